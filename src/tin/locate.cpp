/*
 * Finds the triangle that holds a point by walking from neighbour to neighbour, each step crossing
 * an edge that the point lies beyond. A walk that ends in a triangle leaves the point's position
 * against its edges in run state, where located_sides reads it until the next successful walk
 * overwrites it. tin_z_at starts from the last triangle it found and takes the elevation from the
 * plane. Crossing an edge can read a triangle and so release others, which is why searches that
 * keep pointers across steps lock or pause paging.
 */
#include "tin/locate.h"

#include <algorithm>
#include <random>
#include <vector>

#include "platform/run_state.h"

namespace kro {
namespace {

struct LocateState {
    std::array<Side, 3> sides{};
};
RunState<LocateState> state;

constexpr int no_edge = -1;

// The first edge, counting from `first`, that the point lies beyond. It is judged exactly: with any
// allowance the walk could stop in a sliver that does not hold the point. A flat triangle, of whose
// line the point is part, holds nothing that its neighbours do not.
int edge_to_cross(const TRIANGLE& triangle, const TIN_POINT& point, int first) {
    bool flat = true;
    for (int tried = 0, i = first; tried < 3; ++tried, i = next_index(i)) {
        const int turn = exact_turn(*triangle.v[i], *triangle.v[next_index(i)], point);
        if (turn < 0) return i;
        flat = flat && turn == 0;
    }
    // Turns of 0, 4 and 7 put the point on an edge, so the triangle holds it; turns of 0, 0 and 0
    // mean a flat triangle, and the walk leaves it through `first`.
    return flat ? first : no_edge;
}

TRIANGLE* located_in(TRIANGLE& triangle, const TIN_POINT& point) {
    for (int i = 0; i < 3; ++i) {
        const bool on = collinear3(*triangle.v[i], *triangle.v[next_index(i)], point);
        state->sides[i] = on ? Side::on : Side::inside;
    }
    return &triangle;
}

bool lies_on_edge(const TRIANGLE& triangle, int i, const TIN_POINT& point) {
    constexpr double rounding = 1e-6;
    return dist_to_segment(*triangle.v[i], *triangle.v[next_index(i)], point) < rounding;
}

// Among the triangles that meet this one at the point, one that has a surface.
TRIANGLE* ground_touching(TRIANGLE& bare, const TIN_POINT& point) {
    // `met` holds bare pointers, and each triangle read could otherwise start a purge that deletes
    // them.
    const AutoPagePause keep_all;
    std::vector<TRIANGLE*> met{&bare};
    for (std::size_t next = 0; next < met.size(); ++next) {
        for (int i = 0; i < 3; ++i) {
            if (!lies_on_edge(*met[next], i, point)) continue;
            TRIANGLE* const across = neighbour_across(*met[next], i);
            if (across == nullptr) continue;
            if (tri_has_surface(*across)) return across;
            // Going round a corner comes back to known triangles; without this test the search
            // would not end.
            if (std::ranges::find(met, across) == met.end()) met.push_back(across);
        }
    }
    return nullptr;
}

bool has_hull_edge_at(const TRIANGLE& triangle, const TIN_POINT& point) {
    const int i = vertex_at(triangle, point);
    return i >= 0 && (triangle.edges[i].on_hull() || triangle.edges[previous_index(i)].on_hull());
}

}  // namespace

// Always trying the edges in one order can lead round in a circle among breaklines. A walk that
// has gone on for a while therefore picks its first edge by chance, which breaks any circle.
TRIANGLE* locate_tri(STK_HDR& list, const TIN_POINT& point, TRIANGLE* start, bool use_page) {
    constexpr int orderly_steps = 100;
    if (!pt_near_extents(point) || (start == nullptr && list.last == nullptr)) return nullptr;

    TRIANGLE* triangle = start != nullptr ? start : list.last->triangle;
    std::minstd_rand chance;
    for (std::int64_t step = 0; triangle != nullptr; ++step) {
        const bool orderly = step < orderly_steps;
        // The limit is never below 1000, so the file's size need not be asked for in the first 100
        // steps.
        if (!orderly && step > longest_walk()) damaged_surface();
        const int first = orderly ? 0 : static_cast<int>(chance() % 3);
        const int exit = edge_to_cross(*triangle, point, first);
        if (exit == no_edge) return located_in(*triangle, point);
        triangle = neighbour_across(*triangle, exit, use_page);
    }
    return nullptr;
}

const std::array<Side, 3>& located_sides() {
    return state->sides;
}

void tin_z_at(TIN_POINT& point) {
    TRIANGLE* found = locate_tri(tri_list(), point, last_queried_tri(), dtm_counters().paging_mode);
    // Remembered before the move to a touching triangle, so the next query starts where this walk
    // ended. A failed walk leaves the old start.
    if (found != nullptr) last_queried_tri() = found;
    if (found != nullptr && !tri_has_surface(*found)) found = ground_touching(*found, point);
    if (found != nullptr) {
        plane_z(*found, point);
    } else {
        point.z = null_elevation;
    }
}

void plane_z(const TRIANGLE& triangle, TIN_POINT& point) {
    const auto [a, b, c] = triangle.v;
    plane_z(*a, *b, *c, point);
    // With corners at 10, 12 and 15, a plane value of 15.4 becomes 15. At a corner itself, that
    // corner's own elevation then replaces the computed one.
    point.z = std::clamp(point.z, std::min({a->z, b->z, c->z}), std::max({a->z, b->z, c->z}));
    for (const TIN_POINT* const vertex : triangle.v) {
        if (vertex->x == point.x && vertex->y == point.y) point.z = vertex->z;
    }
}

TRIANGLE* next_tri_pt(TRIANGLE& triangle, const TIN_POINT& point, Direction direction) {
    const int i = vertex_at(triangle, point);
    if (i < 0) return nullptr;
    return neighbour_across(triangle, direction == Direction::clockwise ? i : previous_index(i));
}

TRIANGLE* fan_to_hull(TRIANGLE& triangle, const TIN_POINT& point, Direction direction) {
    // The end of a full turn is seen by comparing addresses, so the start must not be released and
    // its record reused meanwhile.
    const TriangleLock keep_start(&triangle);
    const TIN_POINT centre = point;
    TRIANGLE* reached = &triangle;
    for (std::int64_t step = 0; step <= longest_walk(); ++step) {
        // The start itself is not tested first: if it is already the last triangle in that
        // direction, the step across the hull gives null.
        reached = next_tri_pt(*reached, centre, direction);
        if (reached == nullptr || has_hull_edge_at(*reached, centre)) return reached;
        if (reached == &triangle) return nullptr;
    }
    damaged_surface();
}

int vertex_at(const TRIANGLE& triangle, const TIN_POINT& point) {
    for (int i = 0; i < 3; ++i) {
        if (same_xy(*triangle.v[i], point)) return i;
    }
    return -1;
}

bool pt_in_tri(const TRIANGLE& triangle, const TIN_POINT& point) {
    return std::ranges::none_of(std::array{0, 1, 2}, [&](int i) {
        return side_of_line(*triangle.v[i], *triangle.v[next_index(i)], point) == Side::outside;
    });
}

bool tri_has_null(const TRIANGLE& triangle) {
    return std::ranges::any_of(triangle.v, [](auto* p) { return is_null(p->z); });
}

bool tri_has_surface(const TRIANGLE& triangle) {
    return (triangle.flags & tri_flag::no_surface) == 0 &&
           (dtm_hdr().has_null_elevations == 0 || !tri_has_null(triangle));
}

bool tri_in_box(const TRIANGLE& triangle, const Box& box, Vertices which) {
    // Only corners are tested, so a triangle that covers the whole box with its corners outside
    // counts as not in it.
    const auto inside =
        std::ranges::count_if(triangle.v, [&](auto* p) { return clip_outcode(box, *p) == 0; });
    return which == Vertices::any ? inside > 0 : inside == 3;
}

std::int64_t longest_walk() {
    constexpr int visits_per_triangle = 20, allowance = 1000;
    // A triangle both on disk and in memory counts twice, which only raises the limit. With 100
    // records and 50 triangles in memory it is 1000 + 20 * 150 = 4000.
    const std::int64_t triangles = tri_file().size() / tri_record_size + tri_list().count;
    return allowance + visits_per_triangle * triangles;
}

}  // namespace kro
