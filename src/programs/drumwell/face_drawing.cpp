/*
 * Draws the grid as DXB in one pass over the grid file: first the site's rectangle, then the
 * faces, cell by cell. Rows are read in rising order and two neighbours are held at a time, since
 * a cell takes its corners from both. A DXB layer holds for what follows it, so each layer is
 * written before its entities.
 */
#include "programs/drumwell/face_drawing.h"

#include <algorithm>
#include <utility>

#include "project/grid_reader.h"
#include "services/dxb.h"
#include "services/file_names.h"

namespace kro::drumwell {
namespace {

void draw_site(File& drawing, const GRID_HDR& grid) {
    const auto [m, n] = site_extents(grid);
    const TIN_POINT base{grid.base.x, grid.base.y}, corner{grid.corner.x, grid.corner.y};
    dxb_face3d(drawing, base, polar_point(base, grid.rotation, m), corner,
               polar_point(base, grid.rotation + quarter_turn, n));
}

// The null elevation is far beyond this, however it is scaled.
bool can_be_drawn(const TIN_POINT& p) {
    constexpr double largest_coordinate = 1e10;
    return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) <= largest_coordinate;
}

void dxb_cell_faces(File& drawing, const GridRow& lower, const GridRow& upper, int column,
                    double vertical_factor) {
    for (const auto surface : {&GridRow::surface1, &GridRow::surface2}) {
        // The corners go round the cell, so the upper row is taken from right to left; otherwise
        // the face would cross itself.
        std::array face{(lower.*surface)[column], (lower.*surface)[column + 1],
                        (upper.*surface)[column + 1], (upper.*surface)[column]};
        for (TIN_POINT& corner : face) corner.z *= vertical_factor;
        // One corner beyond the limit drops this surface's face only; the other surface is tested
        // by itself.
        if (std::ranges::all_of(face, can_be_drawn)) {
            dxb_face3d(drawing, face[0], face[1], face[2], face[3]);
        }
    }
}

}  // namespace

void write_gcf_dxb(std::string_view tag, File& grid_file, const GRID_HDR& grid,
                   double vertical_factor) {
    File drawing = open_tbl_file(FileKind::face_drawing, tag, OpenMode::create);
    dxb_header(drawing);
    dxb_layer(drawing, "KASTREL_NOCF");
    draw_site(drawing, grid);

    dxb_layer(drawing, "KASTREL_CF");
    GridRow lower(grid.columns), upper(grid.columns);
    get_row(grid, upper, grid_file, 0);
    for (int row = 1; row < grid.rows; ++row) {
        // The row read last becomes the lower one, so each row is read once: 3 rows give the
        // strips 0-1 and 1-2.
        std::swap(lower, upper);
        get_row(grid, upper, grid_file, row);
        for (int column = 0; column + 1 < grid.columns; ++column) {
            dxb_cell_faces(drawing, lower, upper, column, vertical_factor);
        }
    }
    dxb_end(drawing);
    check_binary_write(drawing.close());
}

}  // namespace kro::drumwell
