/*
 * Inserts points by replacing the triangle or pair of triangles around them with a fan, then swaps
 * edges until the circle test is satisfied. insert_pt locates the triangle, split_triangle or
 * split_edge builds the fan, and optimize_pt calls swap_test, which leaves the relinking to
 * swap_diagonal. Edges are copied out before the triangles that hold them are deleted or reshaped.
 * The surface's bookkeeping is kept in step by pairing note_unmade on the old shape with note_made
 * on the new one.
 */
#include "tin/triangulation.h"

#include <optional>

#include "geometry/circle.h"
#include "services/exits.h"
#include "tin/locate.h"

namespace kro {
namespace {

[[noreturn]] void outside_hull() {
    err_exit("Point is not inside hull: insert_pt");
}

// Three points in line give 0 and so count as not counter-clockwise.
bool runs_counter_clockwise(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    return exact_turn(a, b, c) > 0;
}

// One edge of the gap that a fan fills. It runs to where the next begins.
struct RimEdge {
    TIN_POINT* from;
    Edge outside;
};

RimEdge rim_edge(const TRIANGLE& triangle, int edge) {
    return {triangle.v[edge], triangle.edges[edge]};
}

// Counter-clockwise round both triangles of an edge, from the edge's start.
std::array<RimEdge, 4> rim_of_pair(const TRIANGLE& triangle, int edge) {
    // The shared edge runs the other way in the other triangle, so the vertex after `back` is
    // where the edge starts. For an edge from a to b, with c on this side and d across, the rim
    // begins at a, d, b, c in that order.
    const TRIANGLE& other = *triangle.edges[edge].neighbour;
    const int back = triangle.edges[edge].back;
    return {rim_edge(other, next_index(back)), rim_edge(other, previous_index(back)),
            rim_edge(triangle, next_index(edge)), rim_edge(triangle, previous_index(edge))};
}

// Triangle i is the centre and rim edge i, so its edge 0 is the spoke to where that edge begins.
template <std::size_t N>
std::array<TRIANGLE*, N> make_fan(STK_HDR& list, TIN_POINT& centre,
                                  const std::array<RimEdge, N>& rim) {
    std::array<TRIANGLE*, N> fan{};
    // All the triangles must exist before any spoke is joined, since each one links to the next
    // and the last links back to the first: with N = 3, edge 2 of triangle 2 meets edge 0 of
    // triangle 0.
    for (std::size_t i = 0; i < N; ++i) {
        fan[i] = &allocate_tri({&centre, rim[i].from, rim[(i + 1) % N].from},
                               "Out of RAM: split_triangle");
        push_tri_stk(list, *fan[i]);
    }
    for (std::size_t i = 0; i < N; ++i) {
        attach(*fan[i], 1, rim[i].outside);
        attach(*fan[i], 2, edge_to(*fan[(i + 1) % N], 0));
        note_made(*fan[i]);
    }
    return fan;
}

void retire(STK_HDR& list, TRIANGLE& triangle) {
    // The note comes first, while the triangle still exists.
    note_unmade(triangle);
    del_tri(list, triangle);
}

// On the edge within rounding, unless a triangle there is thinner still.
bool splits_edge(const TRIANGLE& triangle, int edge, const TIN_POINT& point) {
    const TIN_POINT &a = *triangle.v[edge], &b = *triangle.v[next_index(edge)];
    if (!collinear3(a, b, point)) return false;
    if (triangle.edges[edge].on_hull()) outside_hull();
    const TIN_POINT &c = *triangle.v[previous_index(edge)],
                    &d = *vertex_across(triangle.edges[edge]);
    // The four triangles that split_edge would make must all turn strictly counter-clockwise. If
    // one would be flat or turned over, the point is treated as lying inside the triangle.
    return runs_counter_clockwise(point, a, d) && runs_counter_clockwise(point, d, b) &&
           runs_counter_clockwise(point, b, c) && runs_counter_clockwise(point, c, a);
}

std::optional<int> shared_edge(const TRIANGLE& a, const TRIANGLE& b) {
    for (int i = 0; i < 3; ++i) {
        if (a.edges[i].neighbour == &b) return i;
    }
    return std::nullopt;
}

// A triangle that has lost its frame point must lose the flag too, or it would carry no surface.
void reshape(TRIANGLE& triangle, const Corners& vertices) {
    // This has to see the old vertices, so it precedes the change. The user counts then move from
    // the old corners to the new ones.
    note_unmade(triangle);
    for (TIN_POINT* const vertex : triangle.v) --vertex->users;
    triangle.v = vertices;
    for (TIN_POINT* const vertex : triangle.v) ++vertex->users;
    triangle.flags &= static_cast<std::uint8_t>(~tri_flag::frame);
    if (touches_frame(triangle)) triangle.flags |= tri_flag::frame;
}

// Edge i starts at vertex i, so the edge that misses vertex k is the one after k: for vertex 2 it
// is edge 0, from vertex 0 to vertex 1.
int edge_opposite(const TRIANGLE& triangle, const TIN_POINT& point) {
    const int vertex = vertex_index(triangle, point);
    if (vertex < 0) deltri_error(873);
    return next_index(vertex);
}

}  // namespace

TRIANGLE& insert_pt(STK_HDR& list, TIN_POINT*& point, Optimise optimise) {
    const PointLock keep_point(*point);
    TRIANGLE* const found = locate_tri(list, *point, nullptr, true);
    if (found == nullptr) outside_hull();
    if (const int vertex = vertex_at(*found, *point); vertex >= 0) {
        // A point that already is this very vertex is not flagged.
        if (point != found->v[vertex]) point->flags |= point_flag::merged;
        point = found->v[vertex];
        return *found;
    }

    TRIANGLE& newest = split_triangle(list, *found, *point);
    if (optimise == Optimise::yes) optimize_pt(*point, newest);
    // A merged point has returned above, so it does not raise the count.
    ++dtm_hdr().point_count;

    // The result is handed back by reference, so it must stay in memory while page_out_check runs.
    const TriangleLock keep_result(&newest);
    page_out_check();
    return newest;
}

TRIANGLE& split_triangle(STK_HDR& list, TRIANGLE& triangle, TIN_POINT& point) {
    const AutoPagePause keep_all;
    load_nbrs(triangle);
    for (int i = 0; i < 3; ++i) {
        if (splits_edge(triangle, i, point)) return split_edge(list, triangle, i, point);
    }
    // The edges are copied, because the triangle that holds them is gone before the fan is made.
    const std::array rim{rim_edge(triangle, 0), rim_edge(triangle, 1), rim_edge(triangle, 2)};
    retire(list, triangle);
    return *make_fan(list, point, rim).back();
}

TRIANGLE& split_edge(STK_HDR& list, TRIANGLE& triangle, int edge, TIN_POINT& point) {
    const AutoPagePause keep_all;
    load_nbrs(triangle);
    const Edge split = triangle.edges[edge];
    load_nbrs(*split.neighbour);
    const auto rim = rim_of_pair(triangle, edge);
    retire(list, triangle);
    retire(list, *split.neighbour);

    const auto fan = make_fan(list, point, rim);
    // The rim starts at the beginning of the split edge and reaches its other end at index 2, so
    // spokes 0 and 2 are the two halves.
    if (split.constrained) {
        set_constrained(*fan[0], 0);
        set_constrained(*fan[2], 0);
    }
    return *fan.back();
}

//       q0                q0
//      /  \             / | \        The neighbours a and b
//     / a  \           /  |  \       before and after a swap.
//   q1------q3       q1 a | b q3
//     \ b  /           \  |  /
//      \  /             \ | /
//       q2                q2
bool swap_test(TRIANGLE& a, TRIANGLE& b, bool force) {
    const auto edge = shared_edge(a, b);
    if (!edge || a.edges[*edge].constrained) return false;
    const TIN_POINT &q0 = *a.v[previous_index(*edge)], &q1 = *a.v[*edge];
    const TIN_POINT &q2 = *vertex_across(a.edges[*edge]), &q3 = *a.v[next_index(*edge)];

    // The flat case is tried before the circle, which three points in line do not have.
    const bool wanted = force || tri_degenerate(a) || in_circum_circle(q0, q1, q3, q2);
    // These are the triangles that the swap would leave. The check holds for a forced swap too.
    if (!wanted || !runs_counter_clockwise(q0, q1, q2) || !runs_counter_clockwise(q0, q2, q3)) {
        return false;
    }
    swap_diagonal(a, b);
    return true;
}

void swap_diagonal(TRIANGLE& a, TRIANGLE& b) {
    const AutoPagePause keep_all;
    load_nbrs(a);
    load_nbrs(b);
    // The rim starts at q1, where a's shared edge begins. Its copies are needed because reshape
    // and attach overwrite the originals.
    const auto [q1, q2, q3, q0] = rim_of_pair(a, shared_edge(a, b).value());
    reshape(a, {q0.from, q1.from, q2.from});
    reshape(b, {q0.from, q2.from, q3.from});
    attach(a, 0, q0.outside);
    attach(a, 1, q1.outside);
    attach(a, 2, edge_to(b, 0));
    attach(b, 1, q2.outside);
    attach(b, 2, q3.outside);
    note_made(a);
    note_made(b);
}

// A triangle's neighbour is looked up when its turn comes: an earlier swap may have changed it.
void optimize_pt(const TIN_POINT& point, TRIANGLE& start) {
    const AutoPagePause keep_all;
    if (vertex_index(start, point) < 0) deltri_error(845);
    or_out_of_ram("Out of RAM: optimize_pt", [&] {
        std::vector<TRIANGLE*> suspects = tris_around(start, point);
        while (!suspects.empty()) {
            TRIANGLE& triangle = *suspects.back();
            TRIANGLE* const across = load_nbr(triangle, edge_opposite(triangle, point));
            // After a swap both triangles have the point as a vertex and a new edge opposite it.
            // So `across` joins the stack, `triangle` stays on it, and each is tested again.
            if (across != nullptr && swap_test(*across, triangle)) {
                suspects.push_back(across);
            } else {
                suspects.pop_back();
            }
        }
    });
}

void deltri_error(int line) {
    internal_error("..\\deltri", line);
}

}  // namespace kro
