/*
 * Matches the edges of removed and new triangles by the numbers of their end points: unpick
 * records what lies across an old edge, and sew links a new triangle to it or leaves the new edge
 * waiting.
 */
#include "tin/seams.h"

#include "tin/tri_edit.h"

namespace kro {

void Seams::constrain(const TIN_POINT& a, const TIN_POINT& b) {
    constrained_.insert({{a.number, b.number}, {b.number, a.number}});
}

void Seams::unpick(const TRIANGLE& triangle) {
    for (int i = 0; i < 3; ++i) {
        const TIN_POINT &from = *triangle.v[i], &to = *triangle.v[next_index(i)];
        const Edge& edge = triangle.edges[i];
        if (edge.constrained) constrain(from, to);
        // A neighbour unpicked earlier may have left this triangle waiting here, and it is about
        // to be deleted.
        waiting_.erase({to.number, from.number});
        if (edge.neighbour != nullptr) waiting_[{from.number, to.number}] = edge;
    }
}

void Seams::sew(TRIANGLE& triangle) {
    for (int i = 0; i < 3; ++i) {
        const int from = triangle.v[i]->number, to = triangle.v[next_index(i)]->number;
        Edge across;
        if (const auto found = waiting_.extract({from, to})) {
            across = found.mapped();
        } else {
            // The neighbour runs the shared edge the other way: 5 to 9 waits under 9 to 5.
            waiting_[{to, from}] = edge_to(triangle, i);
        }
        across.constrained = constrained_.contains({from, to});
        attach(triangle, i, across);
    }
}

}  // namespace kro
