/*
 * Measures and tests polygons held as borrowed point pointers, closed or open. A repeated last
 * vertex is either left out through corner_count or adds only an edge without length or a triangle
 * without area. Orientation and area share one signed sum, while the winding test counts edges
 * exactly and so also serves rings that are not convex. Closing a ring may make a point, which
 * needs a live point hook; the other routines make none.
 */
#include "geometry/rings.h"

#include <algorithm>

#include "geometry/segments.h"

namespace kro {
namespace {

bool is_closed(const Ring& ring) {
    // The size test keeps a lone vertex, which is its own front and back, from counting as closed.
    return ring.size() > 1 && same_xy(*ring.front(), *ring.back(), nearly_zero);
}

// Twice the area, as a fan from the first vertex.
double signed_area2(const Ring& ring) {
    double sum = 0.0;
    // The triangles carry signs, so in a ring that is not convex the parts of the fan outside it
    // cancel.
    for (std::size_t i = 2; i < ring.size(); ++i) sum += area2(*ring[0], *ring[i - 1], *ring[i]);
    return sum;
}

// A vertex on the inner side of the chord between its neighbours, or the tip of a spike.
bool is_reflex(const TIN_POINT& before, const TIN_POINT& vertex, const TIN_POINT& after,
               Direction direction) {
    const Side side = side_of_line(before, after, vertex, direction);
    if (side != Side::on) return side == Side::inside;
    // The vertex is in line with its neighbours, and a negative product means the path turns back.
    // From (0,0) by (2,0) to (1,0) it is -2, a spike; going on to (3,0) gives 2, a harmless
    // straight vertex.
    return (vertex.x - before.x) * (after.x - vertex.x) +
               (vertex.y - before.y) * (after.y - vertex.y) <
           0.0;
}

// A point a little to the left of an edge, half way to the first vertex that touches it.
TIN_POINT beside_edge(const Ring& ring, const TIN_POINT& from, TIN_POINT to, double distance) {
    for (const TIN_POINT* vertex : ring) {
        // Each find shortens the edge for the tests that follow, so the nearest vertex wins
        // whatever the ring's order.
        if (lies_between(from, to, *vertex)) to = *vertex;
    }
    const TIN_POINT middle{(from.x + to.x) / 2.0, (from.y + to.y) / 2.0};
    return polar_point(middle, get_angle(from, to) + quarter_turn, distance);
}

}  // namespace

void close_ring(Ring& ring) {
    // A last vertex within 1e-10 of the first is overwritten by it, so that the two then agree
    // exactly, elevation included.
    if (is_closed(ring)) {
        *ring.back() = *ring.front();
    } else if (!ring.empty()) {
        ring.push_back(hooked_copy(*ring.front()));
    }
}

std::size_t corner_count(const Ring& ring) {
    return ring.size() - (is_closed(ring) ? 1 : 0);
}

// Judged by the edges' whole lines: a point on one of two edges in line is not outside the other.
Side pt_in_ring(const Ring& ring, const TIN_POINT& point, Direction direction) {
    Side found = Side::inside;
    const std::size_t count = corner_count(ring);
    // Starts with the edge from the last corner to the first, so open and closed rings are treated
    // alike.
    for (std::size_t from = count - 1, to = 0; to < count; from = to++) {
        const Side side = side_of_line(*ring[from], *ring[to], point, direction);
        if (side == Side::outside) return side;
        // Being on an edge's line does not end the search, since a later edge may still put the
        // point outside. Edges without length are skipped because every point counts as on them.
        if (side == Side::on && !same_xy(*ring[from], *ring[to], nearly_zero)) found = side;
    }
    return found;
}

Direction ring_orient_sum(const Ring& ring) {
    // A sum of zero, as for fewer than three vertices, counts as counter-clockwise.
    return signed_area2(ring) < 0.0 ? Direction::clockwise : Direction::counter_clockwise;
}

bool ring_is_convex(const Ring& ring, Direction direction) {
    Ring distinct = ring;
    const auto same = [](auto* a, auto* b) { return same_xy(*a, *b, nearly_zero); };
    // A doubled vertex would hide a reflex corner: in both triples that hold the pair one step has
    // no length, so the product in is_reflex is 0 and neither is reported. Only the copied list of
    // pointers is changed.
    distinct.erase(std::unique(distinct.begin(), distinct.end(), same), distinct.end());
    const std::size_t count = corner_count(distinct);
    for (std::size_t i = 0; i < count; ++i) {
        if (is_reflex(*distinct[i], *distinct[(i + 1) % count], *distinct[(i + 2) % count],
                      direction)) {
            return false;
        }
    }
    return true;
}

double ring_area(const Ring& ring) {
    return std::abs(signed_area2(ring)) / 2.0;
}

bool ring_has_area(const Ring& ring) {
    for (std::size_t i = 2; i < ring.size(); ++i) {
        const TIN_POINT &a = *ring[0], &b = *ring[i - 1], &c = *ring[i];
        // The rounding allowance grows with the edge taken as base, so a triangle must pass
        // against all three sides.
        if (!collinear3(a, b, c) && !collinear3(b, c, a) && !collinear3(c, a, b)) return true;
    }
    return false;
}

int winding_number(const Ring& ring, const TIN_POINT& point) {
    int windings = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const TIN_POINT &from = *ring[i], &to = *ring[(i + 1) % ring.size()];
        // Is 1 for an edge that climbs past the point's level, -1 for one that descends and 0
        // otherwise. A vertex exactly at that level counts as below it, so a crossing at a vertex
        // is counted once and level edges are ignored.
        const int rise = int{to.y > point.y} - int{from.y > point.y};
        // Only edges on the +x side of the point count. For (1,1) in the counter-clockwise square
        // from (0,0) to (2,2), the right edge has rise 1 and turn 1 and adds 1; the left has rise
        // -1 but turn 1 and adds nothing.
        if (rise != 0 && exact_turn(from, to, point) == rise) windings += rise;
    }
    return windings;
}

// Without crossings, every patch of ground that the edges enclose borders on the end of some edge.
bool ring_winds_once(const Ring& ring) {
    const int once = static_cast<int>(ring_orient_sum(ring));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const TIN_POINT &a = *ring[i], &b = *ring[(i + 1) % ring.size()];
        for (const double side : {same_place, -same_place}) {
            // Both ends are probed because other vertices may divide the edge, and the ground
            // beside its first and last parts can then differ.
            for (const TIN_POINT& probe :
                 {beside_edge(ring, a, b, side), beside_edge(ring, b, a, side)}) {
                const int windings = winding_number(ring, probe);
                if (windings != 0 && windings != once) return false;
            }
        }
    }
    return true;
}

bool ring_self_cross(const Ring& ring) {
    std::vector<Segment> edges;
    const std::size_t count = corner_count(ring);
    for (std::size_t i = 0; i < count; ++i) {
        const Segment edge{*ring[i], *ring[(i + 1) % count]};
        const auto crosses = [&](const Segment& earlier) {
            // Each pair of edges is tested once. Neighbours share an end, which counts as
            // touching, not crossing.
            return seg_relation(edge, earlier) == Relation::crossing;
        };
        if (std::ranges::any_of(edges, crosses)) return true;
        edges.push_back(edge);
    }
    return false;
}

void drop_dup_vertices(Ring& ring) {
    const auto same = [](auto* a, auto* b) { return same_xy(*a, *b); };
    ring.erase(std::unique(ring.begin(), ring.end(), same), ring.end());
}

void drop_dup_vertices(std::vector<TIN_POINT>& points, double tolerance) {
    const auto same = [&](const auto& a, const auto& b) { return same_xy(a, b, tolerance); };
    // Only neighbours in the list are compared, never the last with the first, so a caller with an
    // open polygon must check that pair itself.
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
}

}  // namespace kro
