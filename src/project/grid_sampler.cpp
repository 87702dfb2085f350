/*
 * Walks the grid's nodes, looks up the open surface's elevation at each, and passes the result to
 * the caller's per_node function. Nodes arrive in zigzag order, so the receiver must place them by
 * row and column and not by order of arrival.
 */
#include "project/grid_sampler.h"

#include "platform/text.h"
#include "services/program_screen.h"
#include "tin/locate.h"
#include "tin/plot.h"

namespace kro {
namespace {

double elevation_at(TIN_POINT node, GridSampler& sampler) {
    tin_z_at(node);
    // Tested before the scaling below, which would turn the null elevation into an
    // ordinary-looking number.
    if (is_null(node.z)) {
        show_status("WARNING: GRID NODES OUTSIDE OF TIN");
        sampler.found_outside = true;
        return null_elevation;
    }
    if (sampler.quiet) plot_point(node);
    // Stretches heights about the base: with base 100 and factor 2, an elevation of 110 becomes
    // 120.
    return sampler.vertical_base + (node.z - sampler.vertical_base) * sampler.vertical_factor;
}

void show_progress(int rows_done, const GRID_HDR& grid, bool quiet) {
    if (quiet) return refresh_display();
    if (frame_due() || rows_done == grid.rows) {
        put_value(19, 54, format("%4.0f%%", 100.0 * rows_done / grid.rows));
    }
}

}  // namespace

int sample_tin_grid(const GRID_HDR& grid, GridSampler& sampler) {
    const GridAxes axes(grid);
    for (int row = 0; row < grid.rows; ++row) {
        for (int step = 0; step < grid.columns; ++step) {
            // With 5 columns, row 0 runs 0 to 4 and row 1 runs 4 to 0.
            const int column = row % 2 == 0 ? step : grid.columns - 1 - step;
            sampler.per_node(row, column, elevation_at(axes.node(row, column), sampler));
        }
        show_progress(row + 1, grid, sampler.quiet);
    }
    return grid.rows;
}

}  // namespace kro
