// Surfaces and subsite files for the current project, written without the code under test.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "geometry/segments.h"
#include "project/subsites.h"

namespace kro::test {

// Where real sites lie, and rounding bites.
constexpr TIN_POINT survey_origin{500000.0, 4500000.0};

using Terrain = std::function<double(double x, double y)>;

inline Terrain level(double z) {
    return [z](double, double) { return z; };
}

struct Mesh {
    std::vector<TIN_POINT> points;              // the frame is points 0 to 7
    std::vector<std::array<int, 3>> triangles;  // counter-clockwise
    std::vector<std::size_t> holes;             // the triangles to flag as holes
    int leading_free_slots = 0;
};

// A lattice of columns by rows cells that fills the box, inside a frame. Each cell is two
// triangles, split from upper left to lower right, and the cells come first and row by row. With
// some jitter, up to 0.2, the inner points are off their places by that share of a cell.
Mesh lattice(const Box& box, int columns, int rows, const Terrain& terrain, double jitter = 0.0);

void write_surface(const std::string& name, const Mesh& mesh);

struct Subsite {
    std::string name;
    std::vector<TIN_POINT> vertices;  // z is stored as the extra value
};

// The total site of the project SITE, `m` by `n` along its own axes.
Subsite total_site(TIN_POINT base, double m, double n, double cell_m, double cell_n,
                   double rotation = 0.0);

void write_subsites(const std::vector<Subsite>& subsites);

struct StoredSubsite {
    SUBSITE_HDR header;
    std::vector<SUBSITE_VTX> vertices;
    std::vector<VOLUME_REC> volumes;
};

// In chain order. Fails the test when a link or the count is wrong.
std::vector<StoredSubsite> stored_subsites();
std::vector<VOLUME_REC> stored_volumes(const std::string& subsite);

}  // namespace kro::test
