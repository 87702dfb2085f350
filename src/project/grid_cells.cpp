/*
 * Fetches single cells and partial rows of a grid file, seeking first, so no call depends on where
 * the last one left the file. Positions come from the grid's geometry and only elevations from the
 * file. The marking functions then turn missing elevations into flags.
 */
#include "project/grid_cells.h"

#include "services/exits.h"
#include "services/file_names.h"

namespace kro {

CellCorners cell_corners(int row, int column, const GRID_HDR& grid) {
    const GridAxes axes(grid);
    return {axes.node(row, column), axes.node(row, column + 1), axes.node(row + 1, column),
            axes.node(row + 1, column + 1)};
}

void getvcell(File& file, const GRID_HDR& grid, std::string_view tag, int row, int column,
              CellCorners& surface1, CellCorners& surface2) {
    for (int i = 0; i < 4; ++i) {
        // i / 2 steps the row and i % 2 the column, so i = 2 is (row + 1, column), matching
        // cell_corners.
        if (!file.seek(node_offset(grid, row + i / 2, column + i % 2))) {
            err_exit("File I/O; getvcell");
        }
        GridNode node;
        if (!file.get(node)) {
            err_exit("Error retrieving volume node from file: " +
                     get_fname(tag, FileKind::two_surface_grid));
        }
        surface1[i].z = node.z1;
        surface2[i].z = node.z2;
    }
}

void read_grd_row(File& file, std::span<TIN_POINT> nodes, int row, const GRID_HDR& grid) {
    const std::int64_t start = encoded_size<GRID_HDR> + encoded_size<double> * row * grid.columns;
    if (!file.seek(start)) grid_read_failed();
    int column = 0;
    for (TIN_POINT& node : nodes) {
        // This overwrites the whole point, so z must be read after it.
        node = grid_node_xy(row, column++, grid);
        if (!file.get(node.z)) grid_read_failed();
    }
}

bool mark_null4(CellCorners& points) {
    // Kept in a variable so that both pairs get their flags; joining the two calls with && could
    // skip the second.
    const bool lower = mark_null2(points[0], points[1]);
    return mark_null2(points[2], points[3]) && lower;
}

bool mark_null2(TIN_POINT& a, TIN_POINT& b) {
    constexpr std::uint8_t with_elevation = 1, without = 2;
    for (TIN_POINT* const p : {&a, &b}) p->flags = is_null(p->z) ? without : with_elevation;
    return a.flags == with_elevation && b.flags == with_elevation;
}

}  // namespace kro
