// Laying a convex piece of a subsite over the grid: finding the cells under it, and counting them.
#pragma once

#include <functional>

#include "programs/qorby/cell_volume.h"

namespace kro::qorby {

// Adds a closed piece that lies within the site to the tally, and calls back after each row.
// What lies beyond the grid's last row or column is not counted, and so not covered.
void add_piece(const GRID_HDR& grid, File& file, const Ring& piece, Tally& tally,
               const std::function<void()>& after_row);

}  // namespace kro::qorby
