// The project grid: a rotated lattice over the total site. Columns count along axis M, which
// follows the rotation, and rows along axis N, a quarter turn further.
#pragma once

#include <cstdint>

#include "geometry/rings.h"
#include "platform/file.h"
#include "services/settings.h"

namespace kro {

// The grid in memory, and the header of a grid file.
struct GRID_HDR {
    TIN_POINT base;
    TIN_POINT corner;  // upper right
    double rotation = 0.0;
    double cell_n = 0.0;
    double cell_m = 0.0;
    double z_min = 0.0;  // of surface #2
    double z_max = 0.0;
    TIN_POINT smallest;  // nodes whose z is the difference, surface #2 minus surface #1
    TIN_POINT largest;
    Text<6> surface1;
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    Bytes<24> unused{};
    std::int16_t last_word = 0;
};

template <class Codec>
constexpr void fields(Codec& io, GRID_HDR& g) {
    io(g.base, g.corner, g.rotation, g.cell_n, g.cell_m, g.z_min, g.z_max, g.smallest, g.largest,
       g.surface1, g.rows, g.columns, g.unused, g.last_word);
}
static_assert(encoded_size<GRID_HDR> == 188);

// A node of the two-surface grid file.
struct GridNode {
    double z1 = null_elevation;
    double z2 = null_elevation;
};

template <class Codec>
constexpr void fields(Codec& io, GridNode& n) {
    io(n.z1, n.z2);
}

// Nodes follow the header row by row.
constexpr std::int64_t node_offset(const GRID_HDR& grid, std::int64_t row, std::int64_t column) {
    return encoded_size<GRID_HDR> + encoded_size<GridNode> * (row * grid.columns + column);
}

constexpr std::int64_t grid_file_size(const GRID_HDR& grid) {
    return node_offset(grid, grid.rows, 0);
}

// Lengths along the two axes, from the base point.
struct GridLengths {
    double m = 0.0;
    double n = 0.0;
};
GridLengths grid_coordinates(const GRID_HDR& grid, const TIN_POINT& point);

inline GridLengths site_extents(const GRID_HDR& grid) {
    return grid_coordinates(grid, grid.corner);
}

// Whatever is this near the site's edge lies on it. That allows for coordinates typed with three
// decimals and a rotation with four.
double edge_tolerance(const GRID_HDR& grid);

// The site's extents in cells. An edge that lies on a grid line gives a whole number.
GridLengths site_in_cells(const GRID_HDR& grid);

// Fatal for a site on which the grid can measure nothing.
void require_whole_cell(const GRID_HDR& grid);

// Whether the whole ring lies in the site, widened by `slack` on every side.
bool site_rect_check(const GRID_HDR& grid, const Ring& ring, double slack = 0.0);

// Node positions, with the trigonometry done once.
class GridAxes {
public:
    explicit GridAxes(const GRID_HDR& grid);

    TIN_POINT node(double row, double column) const {
        return {base_.x + row * row_step_.x + column * column_step_.x,
                base_.y + row * row_step_.y + column * column_step_.y};
    }

private:
    TIN_POINT base_;
    TIN_POINT row_step_;
    TIN_POINT column_step_;
};

TIN_POINT grid_node_xy(int row, int column, const GRID_HDR& grid);

// Whose settings say how the cell values are meant.
enum class GridUse { free_grid, total_site };

// Turns cell counts into sizes, fits sizes to a held upper point, and fills rows and columns.
void set_grid_dims(GRID_HDR& grid, const GeneralSettings& settings, GridUse use);

[[noreturn]] void spacing_too_small();

GridDefinition definition_of(const GRID_HDR& grid);

inline bool tri_z_valid(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    return !is_null(a.z) && !is_null(b.z) && !is_null(c.z);
}

// Fills the node table with null elevations from the file's position, then stands at its start.
void init_grid_file(File& file, int rows, int columns);

// At the file's position, and onto the disk.
void write_grid_hdr(File& file, const GRID_HDR& grid);

[[noreturn]] void grid_read_failed();
[[noreturn]] void grid_write_failed();

}  // namespace kro
