#include "tin/breakline.h"

#include <algorithm>
#include <span>
#include <vector>

#include "geometry/circle.h"
#include "services/exits.h"
#include "tin/locate.h"
#include "tin/seams.h"
#include "tin/triangulation.h"

namespace kro {
namespace {

using enum BreaklineResult;

constexpr std::size_t most_crossed_triangles = 1000;

// The triangles that the segment crosses on its way from b to a, and the outline of the gap that
// they leave on each hand. Both outlines run from b to a.
struct Corridor {
    std::vector<TRIANGLE*> crossed;
    std::vector<TIN_POINT*> left;
    std::vector<TIN_POINT*> right;
};

[[noreturn]] void unable_to_insert() {
    err_exit("Unable to insert breakline segment ");
}

// However near an end: two vertices can lie closer together than points that are merged.
bool is_in_the_way(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& vertex) {
    return lies_between(a, b, vertex, 0.0);
}

bool is_bare(const TRIANGLE* triangle) {
    return triangle != nullptr && (triangle->flags & tri_flag::no_surface) != 0;
}

void give_surface_to_both_sides(TRIANGLE& triangle, int edge) {
    for (TRIANGLE* const side : {&triangle, load_nbr(triangle, edge)}) {
        if (side != nullptr) side->flags &= static_cast<std::uint8_t>(~tri_flag::no_surface);
    }
}

bool constrain_existing_edge(std::span<TRIANGLE* const> fan, const TIN_POINT& a,
                             const TIN_POINT& b) {
    for (TRIANGLE* const triangle : fan) {
        const int at_a = vertex_at(*triangle, a);
        if (at_a < 0) continue;
        const int edge = triangle->v[next_index(at_a)] == &b ? at_a : previous_index(at_a);
        set_constrained(*triangle, edge);
        give_surface_to_both_sides(*triangle, edge);
        return true;
    }
    return false;
}

// Follows the segment out of the triangle at b, through the edge opposite b, until it reaches a.
BreaklineResult trace(Corridor& corridor, TRIANGLE& first, const TIN_POINT& a, TIN_POINT& b) {
    int exit = next_index(vertex_index(first, b));
    corridor = {{&first}, {&b, first.v[next_index(exit)]}, {&b, first.v[exit]}};
    while (corridor.crossed.size() < most_crossed_triangles) {
        TRIANGLE& triangle = *corridor.crossed.back();
        const Edge& edge = triangle.edges[exit];
        const bool a_lies_ahead = exact_turn(*corridor.right.back(), *corridor.left.back(), a) < 0;
        if (!a_lies_ahead || load_nbr(triangle, exit) == nullptr) unable_to_insert();
        if (edge.constrained) return crosses_breakline;

        corridor.crossed.push_back(edge.neighbour);
        TIN_POINT* const reached = vertex_across(edge);
        if (reached->number == a.number) {
            corridor.left.push_back(reached);
            corridor.right.push_back(reached);
            return inserted;
        }
        if (is_in_the_way(a, b, *reached)) return through_vertex;
        const bool on_the_left = exact_turn(b, a, *reached) > 0;
        (on_the_left ? corridor.left : corridor.right).push_back(reached);
        exit = on_the_left ? next_index(edge.back) : previous_index(edge.back);
    }
    return too_long;
}

// Triangulates the gap between an outline and the line from its start to its end, which has it on
// the left. The ear on that line is the one whose circle holds no other vertex of the outline: that
// keeps the sides of a breakline Delaunay.
void fill_gap(STK_HDR& list, Seams& seams, std::span<TIN_POINT* const> outline) {
    if (outline.size() < 3) return;
    TIN_POINT *const from = outline.front(), *const to = outline.back();
    std::size_t tip = 1;
    for (std::size_t i = 2; i + 1 < outline.size(); ++i) {
        if (in_circum_circle(*from, *to, *outline[tip], *outline[i])) tip = i;
    }
    seams.sew(make_tri(list, {from, to, outline[tip]}));
    fill_gap(list, seams, outline.first(tip + 1));
    fill_gap(list, seams, outline.subspan(tip));
}

void rebuild(STK_HDR& list, Corridor corridor) {
    Seams seams;
    seams.constrain(*corridor.left.front(), *corridor.left.back());
    for (TRIANGLE* const triangle : corridor.crossed) {
        load_nbrs(*triangle);
        seams.unpick(*triangle);
        unlink_nbrs(*triangle);
        note_unmade(*triangle);
        del_tri(list, *triangle);
    }
    std::ranges::reverse(corridor.right);
    fill_gap(list, seams, corridor.left);
    fill_gap(list, seams, corridor.right);
}

BreaklineResult cut_through(STK_HDR& list, std::span<TRIANGLE* const> fan, const TIN_POINT& a,
                            TIN_POINT& b) {
    for (TRIANGLE* const triangle : fan) {
        const int exit = next_index(vertex_index(*triangle, b));
        const TIN_POINT &right = *triangle->v[exit], &left = *triangle->v[next_index(exit)];
        if (is_in_the_way(a, b, right) || is_in_the_way(a, b, left)) {
            if (is_bare(triangle) && is_bare(load_nbr(*triangle, exit))) {
                give_surface_to_both_sides(*triangle, exit);
            }
            return through_vertex;
        }
        if (exact_turn(b, a, right) >= 0 || exact_turn(b, a, left) <= 0) continue;

        Corridor corridor;
        const BreaklineResult result = trace(corridor, *triangle, a, b);
        if (result == inserted) rebuild(list, std::move(corridor));
        return result;
    }
    unable_to_insert();
}

}  // namespace

BreaklineResult ins_brk_seg(STK_HDR& list, TIN_POINT a, TIN_POINT*& b) {
    TRIANGLE& anchor = insert_pt(list, b, Optimise::no);
    const AutoPagePause keep_all;
    optimize_pt(*b, anchor);
    if (same_xy(a, *b)) return no_length;

    const std::vector<TRIANGLE*> fan = tris_around(anchor, *b);
    if (constrain_existing_edge(fan, a, *b)) return inserted;
    if (triangulation_settings().track_changes) grow_change_box(*b);
    return cut_through(list, fan, a, *b);
}

}  // namespace kro
