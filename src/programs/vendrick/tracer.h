// The trace pass: one sweep over the grid, which finds every triangle that a level crosses.
#pragma once

#include <cstddef>
#include <map>

#include "programs/vendrick/levels.h"
#include "programs/vendrick/work_files.h"

namespace kro::vendrick {

// How a level meets the triangle A B C.
enum class Crossing {
    touches,  // at one vertex only
    all_above,
    all_below,
    all_on,
    cuts_off_a,
    cuts_off_b,
    cuts_off_c,
    through_a,  // and the opposite edge
    through_b,
    through_c,
    along_ab,
    along_ac,
    along_bc,
};

Crossing classify_tri(double level, double a, double b, double c);

// How many segments were written for each level that meets the grid.
using SegmentCounts = std::map<double, std::size_t>;

// Writes the segments cell by cell, and within a cell level by level.
SegmentCounts trace_grid(const GRID_HDR& grid, File& grid_file, const Levels& levels,
                         SegmentWriter& out);

}  // namespace kro::vendrick
