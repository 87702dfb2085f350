#include "programs/qorby/cell_volume.h"

#include <algorithm>

#include "geometry/prisms.h"
#include "geometry/triclip.h"

namespace kro::qorby {
namespace {

// A part of a cell: its volume, positive for cut, and its plan area.
struct Share {
    double volume = 0.0;
    double area = 0.0;

    Share operator+(const Share& other) const { return {volume + other.volume, area + other.area}; }
};

void count(const Share& share, Tally& tally) {
    tally.totals.add(share.volume);
    tally.covered_area += share.area;
}

// Not tri_vol, which takes a sliver for nothing: along a grid line there is one in every cell.
Share prism(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    return {prism_vol(a, b, c), std::abs(tri_area(a, b, c))};
}

// Under a convex polygon whose vertices lie in one plane.
Share fan(const Ring& polygon) {
    Share sum;
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        sum = sum + prism(*polygon[0], *polygon[i - 1], *polygon[i]);
    }
    return sum;
}

bool ring_in_tri(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c, const Ring& ring) {
    return std::ranges::all_of(ring, [&](const TIN_POINT* p) {
        return side_of_line(a, b, *p) != Side::outside && side_of_line(b, c, *p) != Side::outside &&
               side_of_line(c, a, *p) != Side::outside;
    });
}

// For a piece that lies inside the triangle, onto whose plane its vertices are lifted.
Share ring_tri_vol(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c, const Ring& piece) {
    for (TIN_POINT* vertex : piece) plane_z(a, b, c, *vertex);
    return fan(piece);
}

Share clip_tri_vol(TIN_POINT a, TIN_POINT b, TIN_POINT c, const Ring& piece) {
    const auto clipped = triclip({&a, &b, &c}, piece, nearly_zero);
    return clipped ? fan(*clipped) : Share{};
}

Share triangle_share(const Corner& a, const Corner& b, const Corner& c, const Ring& piece) {
    if (!a.has_elevations || !b.has_elevations || !c.has_elevations) return {};
    if (a.in_piece && b.in_piece && c.in_piece) return prism(a.point, b.point, c.point);
    return ring_in_tri(a.point, b.point, c.point, piece)
               ? ring_tri_vol(a.point, b.point, c.point, piece)
               : clip_tri_vol(a.point, b.point, c.point, piece);
}

}  // namespace

void cell_vol(const GridCell& cell, const Ring& piece, Tally& tally) {
    const auto& [a, b, c, d] = cell;
    // Subtracted rather than negated, so that no record holds a difference of -0.
    if (a.in_piece && a.has_elevations) tally.extremes.take(a.point, 0.0 - a.point.z);

    if (!a.in_piece || !b.in_piece || !c.in_piece || !d.in_piece) {
        count(triangle_share(a, b, c, piece), tally);
        count(triangle_share(b, d, c, piece), tally);
    } else if (a.has_elevations && b.has_elevations && c.has_elevations && d.has_elevations) {
        count(prism(a.point, b.point, c.point) + prism(b.point, d.point, c.point), tally);
    }
}

}  // namespace kro::qorby
