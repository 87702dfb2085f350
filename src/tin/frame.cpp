/*
 * Builds the starting triangulation: it stores eight points around the extents, then sews eight
 * triangles between the two rings and two across the inner one. The points come first because the
 * triangles look them up by number, 0 to 7.
 */
#include "tin/frame.h"

#include "tin/seams.h"
#include "tin/tri_edit.h"

namespace kro {
namespace {

//   3-----------2
//   | 5-------7 |    The surface's own points go into the inner ring.
//   | |     / | |    Every edge is constrained but the diagonal.
//   | | /     | |
//   | 6-------4 |
//   0-----------1
std::array<TIN_POINT, frame_points> frame_around(const Box& box) {
    // Extents from 100 to 200 give an inner ring from 99.99 to 200.01. Even extents of no width
    // leave the rings apart.
    constexpr double outer = 0.02, inner = 0.01;
    const auto& [left, bottom, right, top] = box;
    return {{{left - outer, bottom - outer, 0.0, 0},
             {right + outer, bottom - outer, 0.0, 1},
             {right + outer, top + outer, 0.0, 2},
             {left - outer, top + outer, 0.0, 3},
             {right + inner, bottom - inner, 0.0, 4},
             {left - inner, top + inner, 0.0, 5},
             {left - inner, bottom - inner, 0.0, 6},
             {right + inner, top + inner, 0.0, 7}}};
}

// Each triple runs anticlockwise, so neighbours name a shared edge in opposite directions, as 1 to
// 6 and 6 to 1.
constexpr int between_the_rings[][3] = {{0, 1, 6}, {6, 1, 4}, {1, 2, 4}, {4, 2, 7},
                                        {2, 3, 7}, {7, 3, 5}, {3, 0, 5}, {5, 0, 6}};

void add_triangle(Seams& seams, int a, int b, int c) {
    seams.sew(make_tri(tri_list(), {get_pt(a), get_pt(b), get_pt(c)}));
}

}  // namespace

void cr_frame_tin() {
    const AutoPagePause keep_all;
    for (const TIN_POINT& point : frame_around(dtm_hdr().extents)) store_pt(point);

    Seams seams;
    for (const auto& [a, b, c] : between_the_rings) {
        for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, a}}) {
            seams.constrain(*get_pt(from), *get_pt(to));
        }
        add_triangle(seams, a, b, c);
    }
    // The inner ring's sides were constrained with the triples above, which leaves only the
    // diagonal 6 to 7 free.
    add_triangle(seams, 6, 4, 7);
    add_triangle(seams, 6, 7, 5);
}

}  // namespace kro
