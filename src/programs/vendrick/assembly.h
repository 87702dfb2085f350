// The line assembly: from the unordered segments of the trace pass to the contour line file.
#pragma once

#include <cstddef>
#include <string_view>

#include "programs/vendrick/chains.h"
#include "programs/vendrick/tracer.h"

namespace kro::vendrick {

// The point between two nodes, whose z is their depth, at which the depth equals the level.
PlanPoint interp_on_edge(const TIN_POINT& a, const TIN_POINT& b, double level);

// Reads the segment work file, which holds the segments counted, and leaves scrap.txt.
void build_contours(const GRID_HDR& grid, File& grid_file, const Levels& levels,
                    SegmentCounts counts, std::string_view tag);

}  // namespace kro::vendrick
