// The contour section of the defaults file, and the shared sections that go with it.
#pragma once

#include <cstdint>

#include "services/settings.h"

namespace kro::vendrick {

// Of the normal contours, or of the highlights.
struct ContourStyle {
    double interval = 0.0;
    double width = 0.0;
    Text<32> layer;
};

template <class Codec>
constexpr void fields(Codec& io, ContourStyle& s) {
    io(s.interval, s.width, s.layer);
}

struct CONTOUR_DFT {
    static constexpr int section = 7;

    double minimum = 0.0;  // the first level
    double maximum = 0.0;  // the last
    ContourStyle normal;
    ContourStyle highlight;
    std::int16_t smoothing = 0;
    Bytes<142> rest{};
};

template <class Codec>
constexpr void fields(Codec& io, CONTOUR_DFT& c) {
    io(c.minimum, c.maximum, c.normal, c.highlight, c.smoothing, c.rest);
}

constexpr int most_smoothing = 10;

struct ContourSettings {
    GeneralSettings general;
    VerticalSettings vertical;
    CONTOUR_DFT contours;

    bool normal_on() const { return general.has(Setting::normal_contours); }
    bool highlights_on() const { return general.has(Setting::highlight_contours); }
    bool all_off() const { return !normal_on() && !highlights_on(); }
};

}  // namespace kro::vendrick
