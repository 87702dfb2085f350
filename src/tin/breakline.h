// Breaklines: edges that a surface must have, whatever the Delaunay rule would prefer.
#pragma once

#include "tin/triangle.h"

namespace kro {

enum class BreaklineResult {
    inserted,
    no_length,          // both ends are one vertex
    through_vertex,     // a third vertex lies on it
    crosses_breakline,  // the earlier one stays whole
    too_long,           // it crosses more than 1000 triangles
};

// Inserts the point `b`, as insert_pt does, and joins it to the vertex `a` by a constrained edge.
// The point stays whatever the result. `a` is a copy because paging may release the vertex itself.
[[nodiscard]] BreaklineResult ins_brk_seg(STK_HDR& list, TIN_POINT a, TIN_POINT*& b);

}  // namespace kro
