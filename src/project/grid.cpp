/*
 * Works out the cells and nodes of a rotated grid and prepares the file that holds them. Lengths m
 * run along the rotation and n at right angles to it, both from the base point. One tolerance,
 * taken from the size of the site, decides everywhere whether an extent is a whole number of
 * cells. set_grid_dims settles the cell sizes and then the node counts, and failures end the run
 * through err_exit.
 */
#include "project/grid.h"

#include <algorithm>
#include <cmath>

#include "services/exits.h"

namespace kro {
namespace {

// The extent in cells: a whole number when it is one within the tolerance.
double in_cells(double extent, double cell, double tolerance) {
    // With a cell of 10 and a tolerance of 0.01, an extent of 100.004 counts as 10 cells, but 104
    // as 10.4.
    const double nearest = std::round(extent / cell);
    return std::abs(extent - nearest * cell) <= tolerance ? nearest : extent / cell;
}

double cell_size(double extent, double value, bool is_number, bool hold, double tolerance) {
    if (!is_number && !hold) return value;
    // The value is a number of cells if is_number is set, otherwise a cell size. To hold the
    // corner, the size shrinks until whole cells fit: extent 100 and size 30 give 3.33 cells,
    // rounded up to 4, so the cell becomes 25. The minimum of 1 prevents a division by zero.
    const double count = is_number ? value : in_cells(extent, value, tolerance);
    return extent / std::max(ceil_at_six_decimals(count), 1.0);
}

// Where the cells do not fit, the grid may run on to the next whole drawing unit.
std::int16_t node_count(double extent, double cell, double tolerance) {
    double cells = in_cells(extent, cell, tolerance);
    if (cells != std::floor(cells)) {
        // An extent of 99.5 with cells of 10 is first raised to 100, which gives 10 cells and so
        // 11 nodes.
        cells = floor_at_six_decimals(ceil_at_six_decimals(extent) / cell);
    }
    const double count = std::abs(cells + 1.0);
    // Written as a negation so that a NaN, as from an extent and a cell that are both 0, is
    // refused along with counts too large for 16 bits.
    if (!(count <= INT16_MAX)) spacing_too_small();
    return static_cast<std::int16_t>(count);
}

}  // namespace

GridLengths grid_coordinates(const GRID_HDR& grid, const TIN_POINT& point) {
    const double dx = point.x - grid.base.x, dy = point.y - grid.base.y;
    const double cos = std::cos(grid.rotation), sin = std::sin(grid.rotation);
    // This turns the offset back by the grid's rotation. At a quarter turn, a point 5 above the
    // base has m = 5 and n = 0.
    return {dx * cos + dy * sin, dy * cos - dx * sin};
}

double edge_tolerance(const GRID_HDR& grid) {
    // One ten-thousandth of the diagonal, but at least 0.01: a diagonal of 2000 allows 0.2, one of
    // 50 allows 0.01.
    return std::max(0.01, dist_2d(grid.base, grid.corner) / 10000.0);
}

GridLengths site_in_cells(const GRID_HDR& grid) {
    const auto [m, n] = site_extents(grid);
    const double tolerance = edge_tolerance(grid);
    return {in_cells(m, grid.cell_m, tolerance), in_cells(n, grid.cell_n, tolerance)};
}

void require_whole_cell(const GRID_HDR& grid) {
    const auto [m, n] = site_extents(grid);
    // Tested first because a corner behind the base would also fail the next test, whose message
    // would not name the cause.
    if (std::min(m, n) < -edge_tolerance(grid)) {
        err_exit("The total site's upper right corner lies behind its base point.");
    }
    const GridLengths cells = site_in_cells(grid);
    if (std::min(m, n) <= edge_tolerance(grid) || std::min(cells.m, cells.n) < 1.0) {
        err_exit("The total site is less than one grid cell wide.");
    }
}

bool site_rect_check(const GRID_HDR& grid, const Ring& ring, double slack) {
    // The rectangle is widened on all four sides, so a vertex on the edge is not rejected for
    // rounding.
    const double margin = slack + edge_tolerance(grid);
    const GridLengths site = site_extents(grid);
    return std::ranges::all_of(ring, [&](const TIN_POINT* vertex) {
        const auto [m, n] = grid_coordinates(grid, *vertex);
        return m >= -margin && m <= site.m + margin && n >= -margin && n <= site.n + margin;
    });
}

GridAxes::GridAxes(const GRID_HDR& grid)
    : base_(grid.base),
      row_step_(polar_point({}, grid.rotation + quarter_turn, grid.cell_n)),
      column_step_(polar_point({}, grid.rotation, grid.cell_m)) {}

TIN_POINT grid_node_xy(int row, int column, const GRID_HDR& grid) {
    // Both steps are computed anew on each call; a loop over many nodes can keep one GridAxes
    // instead.
    return GridAxes(grid).node(row, column);
}

void set_grid_dims(GRID_HDR& grid, const GeneralSettings& settings, GridUse use) {
    using enum Setting;
    const bool site = use == GridUse::total_site;
    const bool m_is_number = settings.has(site ? site_m_is_number : grid_m_is_number);
    const bool n_is_number = settings.has(site ? site_n_is_number : grid_n_is_number);
    const bool hold = settings.has(site ? site_holds_upper_point : grid_holds_upper_point);

    const auto [m, n] = site_extents(grid);
    const double tolerance = edge_tolerance(grid);
    // The sizes come before the counts because cell_m and cell_n may hold a number of cells until
    // these two lines replace it.
    grid.cell_m = cell_size(m, grid.cell_m, m_is_number, hold, tolerance);
    grid.cell_n = cell_size(n, grid.cell_n, n_is_number, hold, tolerance);
    grid.columns = node_count(m, grid.cell_m, tolerance);
    grid.rows = node_count(n, grid.cell_n, tolerance);
}

void spacing_too_small() {
    err_exit("X or Y grid spacing too small");
}

GridDefinition definition_of(const GRID_HDR& g) {
    // The values are matched by position and are plain numbers, so a changed order would still
    // compile. Note that cell_n comes before cell_m.
    return {g.base.x, g.base.y, g.corner.x, g.corner.y, g.rotation, g.cell_n, g.cell_m};
}

void init_grid_file(File& file, int rows, int columns) {
    // The nodes are written from the current position, so the file must already stand behind its
    // header. Afterwards it is set back to the first node, ready for the real values.
    for (int node = 0; node < rows * columns; ++node) {
        if (!file.put(GridNode{})) grid_write_failed();
    }
    if (!file.flush()) grid_write_failed();
    if (!file.seek(encoded_size<GRID_HDR>)) err_exit("Unable to seek in binary grid file");
}

void write_grid_hdr(File& file, const GRID_HDR& grid) {
    if (!file.put(grid) || !file.flush()) {
        err_exit("Error writing to binary grid file.  Disk may be full.");
    }
}

void grid_read_failed() {
    err_exit("Error reading binary gridfile: gridrow");
}

void grid_write_failed() {
    err_exit("Error writing to binary gridfile: gridrow.  Disk may be full.");
}

}  // namespace kro
