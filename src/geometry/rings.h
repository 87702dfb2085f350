// Polygons as rings of points. A ring borrows its points (see point_hook.h). A closed ring repeats
// its first vertex as its last; the tests and measures here take a ring either way.
#pragma once

#include <vector>

#include "geometry/plane.h"
#include "geometry/point_hook.h"

namespace kro {

using Ring = std::vector<TIN_POINT*>;

void close_ring(Ring& ring);

// The number of vertices, the closing one not counted.
std::size_t corner_count(const Ring& ring);

// For a convex ring that runs in the given direction.
Side pt_in_ring(const Ring& ring, const TIN_POINT& point, Direction direction);

// The direction of any simple ring, by the sign of its area. The first name is for a whole
// polygon and the second for a convex piece, which needs no shortcut of its own.
Direction ring_orient_sum(const Ring& ring);
inline Direction ring_orient(const Ring& ring) {
    return ring_orient_sum(ring);
}

// Straight vertices do no harm.
bool ring_is_convex(const Ring& ring, Direction direction);

double ring_area(const Ring& ring);

// False for vertices that lie in one line, up to rounding.
bool ring_has_area(const Ring& ring);

// How often the ring goes round the point, counter-clockwise.
int winding_number(const Ring& ring, const TIN_POINT& point);

// For a ring whose edges do not cross: whether it goes round no ground twice, or the wrong way.
bool ring_winds_once(const Ring& ring);

// Whether two edges cross properly; touching does not count.
bool ring_self_cross(const Ring& ring);

// Removes every vertex that coincides with the one kept before it.
void drop_dup_vertices(Ring& ring);
void drop_dup_vertices(std::vector<TIN_POINT>& points, double tolerance = same_place);

}  // namespace kro
