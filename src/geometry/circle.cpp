/*
 * Finds the circle through three points and tests points against it, either by distance from a
 * computed centre or by a determinant that needs no centre.
 */
#include "geometry/circle.h"

#include <tuple>

#include "geometry/plane.h"

namespace kro {

// Works relative to a, which keeps the squares small at large map coordinates. Corners (0,0),
// (4,0), (0,2) give squares 16 and 4 and divisor 16, hence centre (2,1). Points on one line would
// make the divisor zero.
Circle circum_circle(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double b_squared = bx * bx + by * by, c_squared = cx * cx + cy * cy;
    const double divisor = 2.0 * area2(a, b, c);
    const double x = (cy * b_squared - by * c_squared) / divisor;
    const double y = (bx * c_squared - cx * b_squared) / divisor;
    const TIN_POINT centre{a.x + x, a.y + y};
    return {centre, dist_2d(a, centre)};
}

bool in_circle(const Circle& circle, const TIN_POINT& point) {
    return dist_2d(circle.centre, point) < circle.radius;
}

// The determinant of the three corners lifted onto a paraboloid about the point. It counts as
// positive only beyond what rounding can account for.
bool in_circum_circle(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c,
                      const TIN_POINT& point) {
    constexpr double rounding = 2e-15;
    const auto offset = [&](const TIN_POINT& p) { return TIN_POINT{p.x - point.x, p.y - point.y}; };
    const TIN_POINT u = offset(a), v = offset(b), w = offset(c);
    double determinant = 0.0, size = 0.0;
    for (const auto& [p, q, r] : {std::tie(u, v, w), std::tie(v, w, u), std::tie(w, u, v)}) {
        const double lift = p.x * p.x + p.y * p.y;
        determinant += lift * (q.x * r.y - r.x * q.y);
        // Sums the same products without their signs, so the tolerance grows with the coordinates.
        // Clockwise corners would flip the determinant and make inside points fail.
        size += lift * (std::abs(q.x * r.y) + std::abs(r.x * q.y));
    }
    return determinant > rounding * size;
}

}  // namespace kro
