// The circle through three points.
#pragma once

#include "geometry/point.h"

namespace kro {

struct Circle {
    TIN_POINT centre;
    double radius = 0.0;
};

// The points must not lie on one line.
Circle circum_circle(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c);

// Strictly inside.
bool in_circle(const Circle& circle, const TIN_POINT& point);

// Strictly inside the circle through a, b and c, which run counter-clockwise. It does without the
// centre, whose rounding would put points that lie on the circle inside it.
bool in_circum_circle(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c,
                      const TIN_POINT& point);

}  // namespace kro
