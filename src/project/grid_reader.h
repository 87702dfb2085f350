// Reading the two-surface grid file, a row at a time. Every failure is fatal.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "project/grid.h"

namespace kro {

// Refuses a file that morvane did not finish, or whose header makes no sense.
GRID_HDR read_grid_hdr(File& file);

// The nodes that lie within the site. The file can hold more, where the cells do not fit the site.
struct NodeCounts {
    int rows = 0;
    int columns = 0;
};
NodeCounts nodes_within_site(const GRID_HDR& grid);

// The first nodes of one row, on both surfaces.
struct GridRow {
    explicit GridRow(int columns) : surface1(columns), surface2(columns) {}

    std::vector<TIN_POINT> surface1;
    std::vector<TIN_POINT> surface2;
};

void get_row(const GRID_HDR& grid, GridRow& nodes, File& file, int row);

// The three steps of get_row; the last reads from the file's position.
void set_row_x(const GRID_HDR& grid, std::span<TIN_POINT> nodes, int row);
void set_row_y(const GRID_HDR& grid, std::span<TIN_POINT> nodes, int row);
void read_row_z(GridRow& nodes, File& file);

inline bool has_elevations(const GridNode& node) {
    return node.z1 < null_elevation && node.z2 < null_elevation;
}

// The node at the file's position.
inline GridNode read_grid_node(File& file) {
    GridNode node;
    if (!file.get(node) || !std::isfinite(node.z1 + node.z2)) grid_read_failed();
    return node;
}

}  // namespace kro
