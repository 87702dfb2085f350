// Routines on rings and their points that qorby offers and does not need.
#pragma once

#include <array>

#include "geometry/rings.h"

namespace kro::qorby {

// Takes the newest point off the stack, when there is somewhere to put it.
void pop_pt(PointStack& stack, PT_STK_NODE* out);

// Follows the polygon from a vertex inside the triangle to where it leaves. Appends the vertices
// passed and the exit point to the path, and returns the vertex at which the leaving edge begins.
// A polygon that never meets the triangle's sides is fatal.
std::size_t findexit(const std::array<TIN_POINT, 3>& triangle, const Ring& polygon,
                     std::size_t start, TIN_POINT& exit, Ring& path);

// A debugging aid: on the standard output.
void print_list(const Ring& points);

}  // namespace kro::qorby
