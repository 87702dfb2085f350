// The drawing of the sections: both surfaces' profiles as 3D lines.
#pragma once

#include <string>

#include "programs/fenrow/section_lines.h"
#include "project/command_line.h"

namespace kro::fenrow {

// From the tag's aea.bin, into a drawing named after surface #2.
void write_sect_dxb(const Comparison& comparison, const SectionLines& lines,
                    const std::string& layer);

}  // namespace kro::fenrow
