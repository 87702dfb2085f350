// Links new triangles to each other and to the rim of the gap that they fill, by their vertices.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "tin/triangle.h"

namespace kro {

class Seams {
public:
    // The edge between the two will be constrained.
    void constrain(const TIN_POINT& a, const TIN_POINT& b);

    // The triangle is about to be deleted: its neighbours, all in memory, wait for new ones, and
    // its constrained edges stay so.
    void unpick(const TRIANGLE& triangle);

    // Links the triangle to those that wait for one of its edges. Its other edges wait in turn.
    void sew(TRIANGLE& triangle);

private:
    using Ends = std::pair<int, int>;  // point numbers, from and to

    std::map<Ends, Edge> waiting_;  // what a triangle with that edge finds across it
    std::set<Ends> constrained_;
};

}  // namespace kro
