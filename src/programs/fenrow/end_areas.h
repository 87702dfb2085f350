// The volume by average end areas. Depths, areas and volumes are surface #1 less surface #2, so
// that cut is positive. A section has one signed area: cut and fill within it offset each other.
#pragma once

#include <string>

#include "programs/fenrow/section_lines.h"
#include "project/volume_record.h"

namespace kro::fenrow {

// Writes every section's end area into the tag's aea.bin, and counts the result's totals and
// extremes.
void calc_aea_vol(const std::string& tag, const SectionLines& lines, VOL_RESULT& result);

}  // namespace kro::fenrow
