// Questions to the open surface, answered by walking from triangle to triangle.
#pragma once

#include <array>
#include <cstdint>

#include "tin/store.h"

namespace kro {

// The triangle that holds the point, or none outside the hull. The walk begins at `start`, or at
// the list's newest triangle.
TRIANGLE* locate_tri(STK_HDR& list, const TIN_POINT& point, TRIANGLE* start = nullptr,
                     bool use_page = false);

// Where the point lay against the edges of the triangle that locate_tri last found.
const std::array<Side, 3>& located_sides();

// Gives the point the surface's elevation, or the null elevation where there is none. The rim of
// the surface and of its holes belongs to it, from whichever side the walk arrives.
void tin_z_at(TIN_POINT& point);

// The next triangle round the vertex at the point; none on the hull or when there is no such
// vertex.
TRIANGLE* next_tri_pt(TRIANGLE& triangle, const TIN_POINT& point, Direction direction);

// Turns on round the vertex to a triangle that has a hull edge there; none when there is none.
TRIANGLE* fan_to_hull(TRIANGLE& triangle, const TIN_POINT& point, Direction direction);

// The index of the first vertex that coincides with the point, or -1.
int vertex_at(const TRIANGLE& triangle, const TIN_POINT& point);

// Inside or on the boundary.
bool pt_in_tri(const TRIANGLE& triangle, const TIN_POINT& point);

bool tri_has_null(const TRIANGLE& triangle);

// Neither frame nor hole, and without a null vertex if the surface admits to having any.
bool tri_has_surface(const TRIANGLE& triangle);

enum class Vertices { all, any };
bool tri_in_box(const TRIANGLE& triangle, const Box& box, Vertices which);

// No walk on a sound surface takes more steps than this; one that does is damaged_surface().
std::int64_t longest_walk();

// For a point in or at the triangle. A sliver's plane can be all but upright, so the result is held
// within the corners' elevations.
void plane_z(const TRIANGLE& triangle, TIN_POINT& point);

}  // namespace kro
