/*
 * Tests points and segments against one or several rings, mostly by breaking a ring into copied
 * edges and leaving the geometry to the segment routines. Those edges come from consecutive
 * vertices alone, so the rings must repeat their first vertex at the end. The insertion by angle
 * stands apart: it changes an open polygon in place and stores the caller's pointer.
 */
#include "geometry/ring_extras.h"

#include <algorithm>

namespace kro {
namespace {

std::vector<Segment> edges_of(const Ring& ring) {
    std::vector<Segment> edges;
    // A closed square has five entries and gives four edges; without the repeated vertex its last
    // edge would be missing.
    for (std::size_t i = 1; i < ring.size(); ++i) edges.push_back({*ring[i - 1], *ring[i]});
    return edges;
}

bool has_edge(const Ring& ring, const Segment& edge) {
    return std::ranges::any_of(edges_of(ring),
                               [&](const Segment& own) { return same_seg(own, edge, 1e-05); });
}

double slope_of(const Segment& s) {
    const double dx = s.b.x - s.a.x;
    // All upright segments get the same 1e300, so two of them differ by 0 and count as parallel in
    // segs_cross.
    return std::abs(dx) < 1e-08 ? 1e300 : (s.b.y - s.a.y) / dx;
}

// For a point on the segment's line.
bool well_within(const Segment& s, const TIN_POINT& p) {
    constexpr double margin = 1e-07;
    // Clearance along one axis is enough, because a level or upright segment has no extent along
    // the other.
    const Box box = set_clip_box(s.a, s.b);
    return (p.x > box.x_min + margin && p.x < box.x_max - margin) ||
           (p.y > box.y_min + margin && p.y < box.y_max - margin);
}

}  // namespace

Side pt_in_rings(std::span<const Ring> rings, const TIN_POINT& point, Direction direction) {
    const auto holds = [&](const Ring& r) {
        return pt_in_ring(r, point, direction) == Side::inside;
    };
    // A point on an edge that two rings share is strictly inside neither, so it comes out as
    // outside.
    return std::ranges::any_of(rings, holds) ? Side::inside : Side::outside;
}

std::vector<std::vector<bool>> mark_shared_edges(std::span<const Ring> rings) {
    std::vector<std::vector<bool>> marks(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        for (const Segment& edge : edges_of(rings[i])) {
            const auto shares = [&](const Ring& later) { return has_edge(later, edge); };
            // Only later rings are searched, so of two copies of an edge the earlier is marked,
            // and the last ring's marks are all false.
            marks[i].push_back(std::ranges::any_of(rings.subspan(i + 1), shares));
        }
    }
    return marks;
}

// A parallel edge that lies apart does not meet the segment.
std::vector<TIN_POINT> ring_line_hits(const Segment& segment, const Ring& ring) {
    std::vector<TIN_POINT> hits;
    if (same_xy(segment.a, segment.b)) return hits;
    for (const Segment& edge : edges_of(ring)) {
        const Relation relation = seg_relation(segment, edge);
        if (relation == Relation::apart || relation == Relation::parallel) continue;
        // A segment through a vertex can meet both edges there, and that one point then fills both
        // places.
        seg_intersect(segment, edge, hits.emplace_back());
        if (hits.size() == 2) break;
    }
    return hits;
}

std::vector<TIN_POINT> rings_line_hits(const Segment& segment, std::span<const Ring> rings) {
    for (const Ring& ring : rings) {
        if (auto hits = ring_line_hits(segment, ring); !hits.empty()) return hits;
    }
    return {};
}

bool segs_cross(const Segment& s, const Segment& t) {
    if (same_xy(s.a, s.b, 1e-20) || same_xy(t.a, t.b, 1e-20)) return false;
    if (std::abs(slope_of(s) - slope_of(t)) < 1e-05) return false;
    TIN_POINT meeting;
    seg_intersect(s, t, meeting);
    return well_within(s, meeting) && well_within(t, meeting);
}

void insert_sweep_pt(Ring& polygon, TIN_POINT* point, Direction direction) {
    if (polygon.size() <= 1) return polygon.push_back(point);
    const TIN_POINT& first = *polygon.front();
    if (same_xy(*point, first)) return;

    // Vertices that coincide with the first have no bearing from it, so they are passed over both
    // as reference and in the search.
    const auto apart = [&](const TIN_POINT* vertex) { return !same_xy(*vertex, first); };
    const auto second = std::ranges::find_if(polygon, apart);
    if (second == polygon.end()) return polygon.push_back(point);

    const auto sweep = [&](const TIN_POINT* from, const TIN_POINT* to) {
        return sweep_angle(first, *from, *to, direction);
    };
    // Angles are measured from the second vertex's bearing, and the point goes before the first
    // vertex that lies further round.
    const auto further = std::find_if(second + 1, polygon.end(), [&](const TIN_POINT* vertex) {
        return apart(vertex) && sweep(*second, vertex) > sweep(*second, point);
    });
    const TIN_POINT* const last = *std::find_if(polygon.rbegin(), polygon.rend(), apart);
    // With no vertex further round, the point belongs either after the last or before the second.
    // Counter-clockwise with the second at 0 and the last at 90 degrees, a point at 120 is 30 past
    // the last and is appended; one at 300 is 210 past it, more than half a turn, and goes before
    // the second.
    const bool comes_first = further == polygon.end() && sweep(last, point) > pi;
    polygon.insert(comes_first ? second : further, point);
}

}  // namespace kro
