// Volumes of vertical prisms between a triangle and the datum. The datum is z = 0, or lies lower
// by `shift` when that is positive: a shift keeps the heights of low ground above zero, and
// cancels in the difference of two surfaces.
#pragma once

#include <algorithm>

#include "geometry/plane.h"

namespace kro {

// The shift for a surface whose lowest elevation is this.
inline double datum_shift(double lowest_elevation) {
    return std::max(-lowest_elevation, 0.0);
}

// Positive for a counter-clockwise triangle.
inline double tri_area(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    return 0.5 * area2(a, b, c);
}

// Area times mean height.
inline double prism_vol(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c,
                        double shift = 0.0) {
    return std::abs(tri_area(a, b, c)) * (a.z + b.z + c.z + 3.0 * std::max(shift, 0.0)) / 3.0;
}

// The prismoidal formula (A1 + 4 Am) H / 6, over the section under the edge a-b, the section half
// way to c, and nothing at c. The middle section is half as long as a-b, and H is twice the area
// over that length, so the length cancels and need not be computed.
inline double prismoid_vol(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c,
                           double shift = 0.0) {
    if (same_xy(a, b)) return 0.0;
    const double lift = std::max(shift, 0.0);
    const double end_height = (a.z + b.z) / 2.0 + lift;
    const double middle_height = (end_height + c.z + lift) / 2.0;
    return (end_height + 4.0 * middle_height / 2.0) * std::abs(area2(a, b, c)) / 6.0;
}

// What the volume programs call: nothing for a triangle with two corners in one place.
inline double tri_vol(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c,
                      double shift = 0.0) {
    constexpr double degenerate = 1e-05;
    if (same_xy(b, c, degenerate) || same_xy(c, a, degenerate)) return 0.0;
    return prismoid_vol(a, b, c, shift);
}

}  // namespace kro
