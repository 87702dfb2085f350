// Triangles on the graphic plot.
#pragma once

#include "tin/triangle.h"

namespace kro {

void draw_tri(const TRIANGLE& triangle);
void draw_tri_list(const STK_HDR& list);

void erase_tri(const TRIANGLE& triangle);
void erase_tri_list(const STK_HDR& list);

}  // namespace kro
