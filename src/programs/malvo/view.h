// The part of the surface that the plot shows. malvo sets it to the whole and never moves it.
#pragma once

#include "geometry/segments.h"

namespace kro::malvo {

Box& view_window();

// Both draw the triangles in memory anew.
void set_view(const Box& window);
void zoom_at(double x, double y, double size);

}  // namespace kro::malvo
