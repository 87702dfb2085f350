/*
 * Reads a two-surface grid file into rows of points, with x and y computed from the header and z
 * taken from the file. read_grid_hdr comes first, because the later offsets and counts rest on the
 * rows, columns and cell sizes it has checked. nodes_within_site then tells how many rows and
 * columns are of use, and get_row fills one row of that width.
 */
#include "project/grid_reader.h"

#include <algorithm>

#include "services/exits.h"

namespace kro {
namespace {

[[noreturn]] void bad_header() {
    err_exit("Error reading to binary grid file");
}

bool makes_sense(const GRID_HDR& g) {
    const auto is_number = [](double value) { return std::isfinite(value); };
    return g.rows > 0 && g.columns > 0 && g.cell_m >= nearly_zero && g.cell_n >= nearly_zero &&
           std::ranges::all_of(
               std::array{g.base.x, g.base.y, g.corner.x, g.corner.y, g.rotation, g.cell_m,
                          g.cell_n, g.z_min, g.z_max, g.smallest.x, g.smallest.y, g.smallest.z,
                          g.largest.x, g.largest.y, g.largest.z},
               is_number);
}

// An older file can end one line short of an edge that we now take for a grid line.
int nodes_along(double cells, int stored) {
    // Written as a negation so that a NaN is refused as well.
    if (!(cells <= stored)) bad_header();
    // With 11 lines stored, 10 cells give 11 nodes and 9.4 cells give 10. With only 10 stored, 10
    // cells give 10.
    return std::min(static_cast<int>(cells) + 1, stored);
}

void set_coordinate(double TIN_POINT::* axis, const GRID_HDR& grid, std::span<TIN_POINT> nodes,
                    int row) {
    const GridAxes axes(grid);
    int column = 0;
    for (TIN_POINT& node : nodes) node.*axis = axes.node(row, column++).*axis;
}

}  // namespace

GRID_HDR read_grid_hdr(File& file) {
    GRID_HDR grid;
    if (!file.seek(0) || !file.get(grid) || !makes_sense(grid)) bad_header();
    // The size must cover every node the header promises, yet fall short of one whole node more; a
    // smaller remainder at the end is tolerated.
    if (file.size() < grid_file_size(grid)) grid_read_failed();
    if (file.size() >= node_offset(grid, grid.rows, 1)) bad_header();
    return grid;
}

NodeCounts nodes_within_site(const GRID_HDR& grid) {
    require_whole_cell(grid);
    const GridLengths cells = site_in_cells(grid);
    return {nodes_along(cells.n, grid.rows), nodes_along(cells.m, grid.columns)};
}

void get_row(const GRID_HDR& grid, GridRow& nodes, File& file, int row) {
    set_row_x(grid, nodes.surface1, row);
    set_row_y(grid, nodes.surface1, row);
    // Copies the finished x and y, as both surfaces share their nodes; read_row_z then overwrites
    // every z.
    nodes.surface2 = nodes.surface1;
    // The seek uses the full stored row width, so a row narrowed to the site still starts at the
    // right node.
    if (!file.seek(node_offset(grid, row, 0))) err_exit("File I/O; get_row");
    read_row_z(nodes, file);
}

void set_row_x(const GRID_HDR& grid, std::span<TIN_POINT> nodes, int row) {
    set_coordinate(&TIN_POINT::x, grid, nodes, row);
}

void set_row_y(const GRID_HDR& grid, std::span<TIN_POINT> nodes, int row) {
    set_coordinate(&TIN_POINT::y, grid, nodes, row);
}

void read_row_z(GridRow& nodes, File& file) {
    for (std::size_t column = 0; column < nodes.surface1.size(); ++column) {
        const GridNode node = read_grid_node(file);
        nodes.surface1[column].z = node.z1;
        nodes.surface2[column].z = node.z2;
    }
}

}  // namespace kro
