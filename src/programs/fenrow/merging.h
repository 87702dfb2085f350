// Merging the two surfaces' profiles, section by section, into profiles of depths.
#pragma once

#include "project/command_line.h"
#include "project/grid.h"

namespace kro::fenrow {

bool same_sect_grid(const GRID_HDR& a, const GRID_HDR& b);

// Writes the tag's aea.bin from both surfaces' acf.bin, and deletes the drawing of an earlier run.
void merge_sections(const Comparison& comparison, int section_count);

}  // namespace kro::fenrow
