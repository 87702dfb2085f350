/*
 * Works out which levels exist and which style each one takes. snap_limits first moves the limits
 * onto multiples of the interval, then levels_within_limits counts the steps between them, and the
 * tracer asks the resulting Levels for values by index. The interval must not be zero, since it is
 * a divisor throughout.
 */
#include "programs/vendrick/levels.h"

#include <algorithm>
#include <cmath>

namespace kro::vendrick {
namespace {

bool is_multiple(double value, double interval) {
    // The remainder is the distance to the nearest multiple on either side, so a value just short
    // of one also passes.
    return std::abs(std::remainder(value, interval)) < 1e-5;
}

// Adding zero turns a negative zero into one that prints without a sign.
double at_six_decimals(double value) {
    constexpr double millionths = 1e6, too_large_for_them = 1e9;
    if (std::abs(value) >= too_large_for_them) return value;
    return std::round(value * millionths) / millionths + 0.0;
}

double multiple_at_or_above(double value, double interval) {
    const double steps = value / interval;
    // With an interval of 1, 3.000001 stays at 3 instead of being lifted to 4, while 3.2 does go
    // to 4.
    return (is_multiple(value, interval) ? std::round(steps) : std::ceil(steps)) * interval;
}

}  // namespace

double Levels::operator[](std::int64_t index) const {
    return at_six_decimals(start + static_cast<double>(index) * step);
}

std::int64_t Levels::index_below(double depth) const {
    const double steps = (depth - finest_interval - start) / step;
    // Clamping comes before the cast, so a far-off depth cannot overflow the integer.
    return static_cast<std::int64_t>(std::clamp(steps, 0.0, static_cast<double>(count)));
}

double level_interval(const ContourSettings& settings) {
    const CONTOUR_DFT& contours = settings.contours;
    return settings.normal_on() ? contours.normal.interval : contours.highlight.interval;
}

void snap_limits(ContourSettings& settings) {
    CONTOUR_DFT& contours = settings.contours;
    const double interval = level_interval(settings);
    contours.minimum = at_six_decimals(multiple_at_or_above(contours.minimum, interval));
    // Negating turns rounding up into rounding down: 7.3 by 2 becomes -6, then 6.
    contours.maximum = at_six_decimals(-multiple_at_or_above(-contours.maximum, interval));
}

Levels levels_within_limits(const ContourSettings& settings) {
    const CONTOUR_DFT& contours = settings.contours;
    const double interval = level_interval(settings);
    const double steps = std::round((contours.maximum - contours.minimum) / interval);
    // From 2 to 6 by 2 is two steps and three levels. Limits that cross when snapped give none.
    return {contours.minimum, interval, steps >= 0.0 ? static_cast<std::int64_t>(steps) + 1 : 0};
}

bool is_highlight(const ContourSettings& settings, double level) {
    if (!settings.normal_on()) return true;
    return settings.highlights_on() && is_multiple(level, settings.contours.highlight.interval);
}

}  // namespace kro::vendrick
