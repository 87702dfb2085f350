// Questions to the subsite file that no screen asks at present.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/zibble/subsite_file.h"

namespace kro::zibble {

// Where a subsite's volume records begin, or 0. The second has no answer for an unknown name.
std::int32_t first_volume_of(SubsiteFile& file, int entry);
std::optional<std::int32_t> first_volume_named(SubsiteFile& file, std::string_view name);

struct SubsiteLink {
    std::string name;
    std::int32_t position = 0;
    std::int32_t next = 0;
};

// The chain from the header at the current position on, and the whole of it.
std::vector<SubsiteLink> find_all_sub2(Database& db);
std::vector<SubsiteLink> find_all_subsites(SubsiteFile& file);

}  // namespace kro::zibble
