// Single cells and rows of the grid files, in ways that no program of the suite reads them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "project/grid.h"

namespace kro {

// In the order (r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1).
using CellCorners = std::array<TIN_POINT, 4>;

CellCorners cell_corners(int row, int column, const GRID_HDR& grid);

// The corners' elevations from the two-surface grid file of the volume tag; x and y stay.
void getvcell(File& file, const GRID_HDR& grid, std::string_view tag, int row, int column,
              CellCorners& surface1, CellCorners& surface2);

// The first nodes of a row of a single-surface grid file.
void read_grd_row(File& file, std::span<TIN_POINT> nodes, int row, const GRID_HDR& grid);

// Set each point's flags to 2 when it has no elevation and to 1 when it has; true when all have.
bool mark_null4(CellCorners& points);
bool mark_null2(TIN_POINT& a, TIN_POINT& b);

}  // namespace kro
