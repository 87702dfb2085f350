/*
 * Walks a polygon edge by edge until one meets a triangle's side, and has two small helpers for a
 * point stack and a ring.
 */
#include "programs/qorby/extras.h"

#include "geometry/segments.h"
#include "platform/display.h"
#include "platform/text.h"
#include "tin/triangle.h"

namespace kro::qorby {

void pop_pt(PointStack& stack, PT_STK_NODE* out) {
    // With a null out the stack keeps its point; an empty stack gives null.
    if (out != nullptr) *out = stack.empty() ? nullptr : pop_pt_stk(stack);
}

std::size_t findexit(const std::array<TIN_POINT, 3>& triangle, const Ring& polygon,
                     std::size_t start, TIN_POINT& exit, Ring& path) {
    const std::size_t count = corner_count(polygon);
    for (std::size_t step = 0; step < count; ++step) {
        // With 5 corners and start 3, a crossing on edge 4-0 appends a copy of vertex 4, then the
        // exit, and returns 4.
        const std::size_t from = (start + step) % count;
        const Segment edge{*polygon[from], *polygon[(from + 1) % count]};
        for (int i = 0; i < 3; ++i) {
            const Segment side{triangle[i], triangle[next_index(i)]};
            const Relation relation = seg_relation(edge, side);
            if (relation == Relation::apart || relation == Relation::parallel) continue;
            seg_intersect(edge, side, exit);
            // The path points at the caller's own variable, which must therefore outlive it.
            path.push_back(&exit);
            return from;
        }
        path.push_back(hooked_copy(edge.b, "Out of RAM: findexit"));
    }
    err_exit("Unable to find exit from triangle");
}

void print_list(const Ring& points) {
    console_print("\nList:");
    for (const TIN_POINT* point : points) console_print(format("\n%f,%f", point->x, point->y));
    console_print("\n");
}

}  // namespace kro::qorby
