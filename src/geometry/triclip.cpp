/*
 * Cuts a convex ring down to the part it shares with a triangle and gives that part the elevations
 * of the triangle's plane. The cutting runs on plain copies, moved so that the triangle's first
 * vertex is the origin, which keeps the products small at survey coordinates. Only the surviving
 * vertices become hooked points, so a point hook must be live. The result is an open ring that
 * runs the same way as the one given.
 */
#include "geometry/triclip.h"

#include <algorithm>
#include <utility>

namespace kro {
namespace {

using Polygon = std::vector<TIN_POINT>;

TIN_POINT relative_to(const TIN_POINT& origin, const TIN_POINT& p) {
    return {p.x - origin.x, p.y - origin.y};
}

// What is left of a convex polygon on the left of the line from a to b.
Polygon left_of(const TIN_POINT& a, const TIN_POINT& b, const Polygon& polygon) {
    Polygon kept;
    // One line adds at most one vertex to a convex polygon.
    kept.reserve(polygon.size() + 1);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const TIN_POINT& p = polygon[i];
        const TIN_POINT& q = polygon[i + 1 < polygon.size() ? i + 1 : 0];
        const double p_height = area2(a, b, p), q_height = area2(a, b, q);
        if (p_height >= 0.0) kept.push_back(p);
        // Both signs are strict, so a vertex on the line is kept once and gets no cut point beside
        // it.
        if ((p_height > 0.0 && q_height < 0.0) || (p_height < 0.0 && q_height > 0.0)) {
            // Heights of 3 and -1 put the cut at 3/4 of the way from p to q.
            const double along = p_height / (p_height - q_height);
            kept.push_back({p.x + along * (q.x - p.x), p.y + along * (q.y - p.y)});
        }
    }
    return kept;
}

// The ring is cut by the triangle's three sides in turn, all relative to one vertex.
Polygon intersection(const Corners& triangle, const Ring& ring) {
    const TIN_POINT& origin = *triangle[0];
    const TIN_POINT a{};
    TIN_POINT b = relative_to(origin, *triangle[1]), c = relative_to(origin, *triangle[2]);
    // A triangle without area has no inner side to keep.
    if (area2(a, b, c) == 0.0) return {};
    // left_of keeps the left of each side, which is the inside only when the triangle runs
    // counter-clockwise.
    if (area2(a, b, c) < 0.0) std::swap(b, c);

    Polygon polygon(corner_count(ring));
    for (std::size_t i = 0; i < polygon.size(); ++i) polygon[i] = relative_to(origin, *ring[i]);
    polygon = left_of(c, a, left_of(b, c, left_of(a, b, polygon)));
    for (TIN_POINT& p : polygon) p = {p.x + origin.x, p.y + origin.y};
    return polygon;
}

bool lies_strictly_inside(const Corners& triangle, const Ring& ring) {
    const Direction direction = ring_orient(ring);
    return std::ranges::all_of(triangle, [&](const TIN_POINT* vertex) {
        return pt_in_ring(ring, *vertex, direction) == Side::inside;
    });
}

}  // namespace

std::optional<Ring> triclip(const Corners& triangle, const Ring& ring, double tolerance) {
    Polygon shared = intersection(triangle, ring);
    drop_dup_vertices(shared, tolerance);
    // Dropping duplicates does not compare the last point with the first, so that is done here.
    while (shared.size() > 1 && same_xy(shared.front(), shared.back(), tolerance)) {
        shared.pop_back();
    }
    // No result can mean either too little shared ground or a triangle strictly inside the ring,
    // and the caller cannot tell which from this alone.
    if (shared.size() < 3 || lies_strictly_inside(triangle, ring)) return std::nullopt;

    Ring clipped;
    clipped.reserve(shared.size());
    for (TIN_POINT& point : shared) {
        plane_z(*triangle[0], *triangle[1], *triangle[2], point);
        clipped.push_back(hooked_copy(point, "Out of RAM : triclip"));
    }
    // The points are already on the hook's stack, so those of a rejected ring stay there until its
    // owner releases them.
    return ring_has_area(clipped) ? std::optional(std::move(clipped)) : std::nullopt;
}

}  // namespace kro
