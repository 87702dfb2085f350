// Vectors and planes in three dimensions, for which the programs have no use.
#pragma once

#include "geometry/point.h"

namespace kro {

// From a to b.
inline TIN_POINT vsub3(const TIN_POINT& a, const TIN_POINT& b) {
    return {b.x - a.x, b.y - a.y, b.z - a.z};
}

inline TIN_POINT cross3(const TIN_POINT& u, const TIN_POINT& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// z = a x + b y + c
struct Plane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// The three points must not lie in one line in plan.
inline Plane plane_coef(const TIN_POINT& p, const TIN_POINT& q, const TIN_POINT& r) {
    const TIN_POINT normal = cross3(vsub3(p, q), vsub3(p, r));
    const double a = -normal.x / normal.z, b = -normal.y / normal.z;
    return {a, b, p.z - a * p.x - b * p.y};
}

}  // namespace kro
