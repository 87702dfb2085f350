// The section of the defaults file that belongs to fenrow.
#pragma once

#include "platform/codec.h"

namespace kro::fenrow {

struct SectionSettings {
    static constexpr int section = 8;

    Text<32> layer;
    Bytes<224> rest{};
};

template <class Codec>
constexpr void fields(Codec& io, SectionSettings& s) {
    io(s.layer, s.rest);
}

}  // namespace kro::fenrow
