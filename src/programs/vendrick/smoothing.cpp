#include "programs/vendrick/smoothing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/plane.h"

namespace kro::vendrick {
namespace {

// One of the two sides that meet at a corner, seen from the corner.
struct Leg {
    double bearing = 0.0;
    double length = 0.0;
};

struct Corner {
    TIN_POINT point;
    Leg back;
    Leg ahead;
    double angle = 0.0;  // between the legs: half a turn where the line runs straight
    double turn = 0.0;   // 1 to the left, -1 to the right
};

Corner corner_at(const TIN_POINT& before, const TIN_POINT& point, const TIN_POINT& after) {
    const auto leg = [&](const TIN_POINT& to) {
        return Leg{get_angle(point, to), dist_2d(point, to)};
    };
    const double sweep = sweep_angle(point, before, after, Direction::clockwise);
    const bool right = sweep > pi;
    return {point, leg(before), leg(after), right ? full_turn - sweep : sweep, right ? -1.0 : 1.0};
}

Vertex vertex_at(const TIN_POINT& point) {
    return {point.x, point.y};
}

Vertex midway(const TIN_POINT& a, const TIN_POINT& b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

double capped_length(const Smoothing& smoothing) {
    return smoothing.distance_cap * 0.01;
}

// The arc leaves and meets the legs at a tangent, equally far from the corner.
void add_arc(std::vector<Vertex>& out, const Corner& corner, const Smoothing& smoothing) {
    const double shorter = std::min(corner.back.length, corner.ahead.length);
    const double setback = smoothing.strength *
                           (shorter > smoothing.distance_cap ? capped_length(smoothing) : shorter);
    out.push_back(vertex_at(polar_point(corner.point, corner.back.bearing, setback)));
    out.back().bulge = corner.turn * std::tan((pi - corner.angle) / 4.0);
    out.push_back(vertex_at(polar_point(corner.point, corner.ahead.bearing, setback)));
}

// By the corner's angle in sixteenths of a turn, rounded up: a sharper corner swells more.
double swell_coefficient(double angle) {
    constexpr std::array coefficients{0.5, 0.5, 0.267, 0.2, 0.167, 0.133, 0.1, 0.067, 0.033};
    const int sixteenths = round_lf(std::ceil(angle / (pi / 8.0)));
    return sixteenths < std::ssize(coefficients) ? coefficients[sixteenths] : 0.0;
}

// The corner between two shoulders, each an eighth of the way along its leg and swung outward.
void add_fan(std::vector<Vertex>& out, const Corner& corner, const Smoothing& smoothing) {
    const double swing = smoothing.strength * corner.angle * swell_coefficient(corner.angle);
    const auto shoulder = [&](Leg leg, double outward) {
        const double reach = leg.length > smoothing.distance_cap
                                 ? capped_length(smoothing) / 8.0
                                 : leg.length / 8.0 / std::cos(swing);
        return vertex_at(polar_point(corner.point, leg.bearing + outward * swing, reach));
    };
    out.push_back(shoulder(corner.back, corner.turn));
    out.push_back(vertex_at(corner.point));
    out.push_back(shoulder(corner.ahead, -corner.turn));
}

}  // namespace

std::vector<Vertex> plain_polyline(std::span<const TIN_POINT> points) {
    std::vector<Vertex> out(points.size());
    std::ranges::transform(points, out.begin(), vertex_at);
    return out;
}

std::vector<Vertex> smooth_polyline(std::span<const TIN_POINT> points, const Smoothing& smoothing) {
    const bool closed = same_xy(points.front(), points.back(), 1e-6);
    std::vector<TIN_POINT> walk(points.begin(), points.end());
    if (closed) walk.insert(walk.end(), {points[1], points[2]});
    const std::size_t last = walk.size() - 1;

    std::vector<Vertex> out;
    if (!closed) out.push_back(vertex_at(walk.front()));
    for (std::size_t i = 1; i < last; ++i) {
        const Corner corner = corner_at(walk[i - 1], walk[i], walk[i + 1]);
        if (smoothing.fit == Fit::curve) {
            add_arc(out, corner, smoothing);
        } else {
            out.push_back(midway(walk[i - 1], walk[i]));
            add_fan(out, corner, smoothing);
        }
    }
    if (smoothing.fit == Fit::bulge) out.push_back(midway(walk[last - 1], walk[last]));
    if (!closed) out.push_back(vertex_at(walk[last]));
    return out;
}

}  // namespace kro::vendrick
