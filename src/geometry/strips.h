// Volumes by integration along x, a method that no program of the suite uses.
#pragma once

#include "geometry/point.h"

namespace kro {

// y = slope x + intercept
struct SlopedLine {
    double slope = 0.0;
    double intercept = 0.0;
};

// Both are 1e32 for a line along y.
inline SlopedLine line_slope(const TIN_POINT& a, const TIN_POINT& b) {
    if (std::abs(a.x - b.x) < 1e-05) return {1e32, 1e32};
    const double slope = (b.y - a.y) / (b.x - a.x);
    return {slope, a.y - slope * a.x};
}

// The volume under the plane z = a x + b y + c, from x0 to x1 and from y = 0 to y = d x + e.
inline double strip_integral(double x0, double x1, double a, double b, double c, double d,
                             double e) {
    const double k3 = b * d * d / 6.0 + a * d / 3.0;
    const double k2 = d * e * b / 2.0 + a * e / 2.0 + c * d / 2.0;
    const double k1 = b * e * e / 2.0 + c * e;
    return (x1 * x1 * x1 - x0 * x0 * x0) * k3 + (x1 * x1 - x0 * x0) * k2 + (x1 - x0) * k1;
}

}  // namespace kro
