// The levels at which contours are drawn, and the style that each one gets.
#pragma once

#include <cstdint>

#include "programs/vendrick/contour_settings.h"

namespace kro::vendrick {

// The work files and the contour text hold a level to six decimals.
constexpr double finest_interval = 1e-6;

// Evenly spaced and rising. Each is computed from its index and rounded as the files hold it, so
// that the third step of 0.1 is the same 0.3 everywhere.
struct Levels {
    double start = 0.0;
    double step = 1.0;
    std::int64_t count = 0;

    double operator[](std::int64_t index) const;

    // An index at most a few steps short of the first level that reaches the depth.
    std::int64_t index_below(double depth) const;
};

inline Levels single_level(double level) {
    return {.start = level, .count = 1};
}

// The interval by which the levels step: the highlights' when only they are drawn.
double level_interval(const ContourSettings& settings);

// Moves the minimum up and the maximum down to the nearest level.
void snap_limits(ContourSettings& settings);

// From the minimum to the maximum, which have been snapped.
Levels levels_within_limits(const ContourSettings& settings);

// Whether a line at this level is drawn as a highlight. Without normal contours, every line is.
bool is_highlight(const ContourSettings& settings, double level);

}  // namespace kro::vendrick
