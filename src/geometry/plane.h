// Plane geometry of points. Everything is evaluated on coordinate differences: at survey
// coordinates the raw products lose the digits that matter.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "geometry/point.h"

namespace kro {

constexpr double pi = std::numbers::pi;
constexpr double quarter_turn = pi / 2.0;
constexpr double full_turn = 2.0 * pi;

constexpr double nearly_zero = 1e-10;
constexpr double same_place = 0.0001;  // points closer than this in x and y coincide

enum class Direction : std::int16_t { clockwise = -1, counter_clockwise = 1 };

// Against an edge of a ring or triangle, or against the whole of it.
enum class Side { inside = 1, outside = 2, on = 4 };

// From a to b, counter-clockwise from +x, 0 up to a full turn.
double get_angle(const TIN_POINT& a, const TIN_POINT& b);

// The turn at a from b to c, 0 up to a full turn. Bearings within 0.0001 count as one.
double sweep_angle(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c, Direction sense);

// In plan: the result has no elevation of its own.
TIN_POINT polar_point(const TIN_POINT& from, double angle, double distance);

inline double dist_2d(const TIN_POINT& a, const TIN_POINT& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

inline bool same_xy(const TIN_POINT& a, const TIN_POINT& b, double tolerance = same_place) {
    return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance;
}

// Twice the plan area, positive when a, b, c run counter-clockwise.
inline double area2(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The sign of area2 as exact arithmetic would give it: -1, 0 or 1.
int exact_turn(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c);

// Far from the origin no point can be put exactly on a line. This is how much of an area2 the last
// digit of p accounts for, against the line from a to b.
inline double area2_noise(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& p) {
    constexpr double last_digit = 2.0 * std::numeric_limits<double>::epsilon();
    const double length = std::abs(b.x - a.x) + std::abs(b.y - a.y);
    return nearly_zero + last_digit * length * (std::abs(p.x) + std::abs(p.y) + length);
}

// Where c lies against the edge a-b of a ring that runs in the given direction.
inline Side side_of_line(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c,
                         Direction direction = Direction::counter_clockwise) {
    const double area = area2(a, b, c);
    if (std::abs(area) < area2_noise(a, b, c)) return Side::on;
    const bool to_the_left = area > 0.0;
    return to_the_left == (direction == Direction::clockwise) ? Side::outside : Side::inside;
}

inline bool collinear3(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    return side_of_line(a, b, c) == Side::on;
}

// Gives p the elevation of the plane through a, b and c; a's own when they span no plane.
inline void plane_z(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c, TIN_POINT& p) {
    const double area = area2(a, b, c);
    const double rise = area2(a, p, c) * (b.z - a.z) + area2(a, b, p) * (c.z - a.z);
    p.z = area == 0.0 ? a.z : a.z + rise / area;
}

// Floor and ceiling of the value as it reads with six decimals. A length computed as cos(a) * d
// misses a whole number by rounding noise, which must not win or lose a row of cells.
double floor_at_six_decimals(double value);
double ceil_at_six_decimals(double value);

// Rounded at the sixth decimal, cut toward zero, and the low 16 bits of that.
std::int16_t round_lf(double value);

}  // namespace kro
