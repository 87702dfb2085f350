// Inserting points into a surface, which stays Delaunay except across its constrained edges.
#pragma once

#include "tin/tri_edit.h"

namespace kro {

enum class Optimise { no, yes };

// The point is in the store already. One that coincides with a vertex is flagged as merged, and
// `point` then names that vertex. The result is a triangle with `point` as a vertex.
TRIANGLE& insert_pt(STK_HDR& list, TIN_POINT*& point, Optimise optimise = Optimise::yes);

// Replaces the triangle by a fan about a point within it, and returns the newest of the fan. A
// point on an edge is left to split_edge.
TRIANGLE& split_triangle(STK_HDR& list, TRIANGLE& triangle, TIN_POINT& point);

// The same for the two triangles of an edge that is not on the hull. The halves of a constrained
// edge are constrained.
TRIANGLE& split_edge(STK_HDR& list, TRIANGLE& triangle, int edge, TIN_POINT& point);

// Swaps the edge between two neighbours when a is flat, or b reaches into a's circle, or by force;
// but never a constrained edge, and never so that a triangle would turn over.
bool swap_test(TRIANGLE& a, TRIANGLE& b, bool force = false);
void swap_diagonal(TRIANGLE& a, TRIANGLE& b);

// Swaps edges round the point, a vertex of `start`, until the triangles there are Delaunay.
void optimize_pt(const TIN_POINT& point, TRIANGLE& start);

[[noreturn]] void deltri_error(int line);

}  // namespace kro
