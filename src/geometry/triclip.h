// The part of a triangle that lies inside a convex ring.
#pragma once

#include <optional>

#include "geometry/rings.h"

namespace kro {

// An open polygon in the ring's direction, of new points on the triangle's plane that have gone to
// the point hook; the whole ring when that lies inside the triangle. None when the two share no
// area, and also when the triangle lies strictly inside the ring and needs no clipping. Vertices
// within the tolerance of each other become one, so a sliver thinner than that is no area.
std::optional<Ring> triclip(const Corners& triangle, const Ring& ring,
                            double tolerance = same_place);

}  // namespace kro
