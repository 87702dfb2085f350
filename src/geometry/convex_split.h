// Cutting a polygon into convex pieces.
#pragma once

#include <vector>

#include "geometry/rings.h"

namespace kro {

// Appends closed convex rings that run in the ring's direction, share its points and cover it
// exactly once. The ring may touch itself but not cross itself.
void convex_split(const Ring& ring, std::vector<Ring>& pieces);

}  // namespace kro
