// Rounding off the corners of a contour line.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/point.h"

namespace kro::vendrick {

enum class Fit {
    curve,  // an arc cuts each corner
    bulge,  // the line still passes through each corner, and swells out on both sides of it
};

struct Smoothing {
    Fit fit = Fit::curve;
    double strength = 0.0;      // 0 to 0.25
    double distance_cap = 0.0;  // a longer side is treated as one of a hundredth of this length
};

struct Vertex {
    double x = 0.0;
    double y = 0.0;
    std::optional<double> bulge{};  // of the arc to the next vertex; positive turns left
};

std::vector<Vertex> plain_polyline(std::span<const TIN_POINT> points);

// For at least three points. A closed line goes round its first corner once more at the end.
std::vector<Vertex> smooth_polyline(std::span<const TIN_POINT> points, const Smoothing& smoothing);

}  // namespace kro::vendrick
