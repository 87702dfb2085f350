/*
 * Checks which contour levels lie between two limits, once snap_limits has moved the limits onto
 * multiples of the interval.
 */
#include "programs/vendrick/levels.h"

#include <gmock/gmock.h>

namespace kro::vendrick {
namespace {

TEST(Levels, AreTheMultiplesOfTheIntervalWithinTheLimits) {
    const struct {
        double minimum, maximum, interval;
        std::vector<double> levels;
    } cases[] = {{-1.2, 1.9, 1, {-1, 0, 1}},
                 {0.3, 0.7, 0.1, {0.3, 0.4, 0.5, 0.6, 0.7}},  // 0.7 / 0.1 is just short of 7
                 {-0.7, -0.6, 0.1, {-0.7, -0.6}},
                 {1.000009, 1.999991, 1, {1, 2}},
                 {1.00002, 2.99998, 1, {2}},
                 {0.3, 0.7, 1, {}}};
    // Limits within about 1e-5 of a multiple count as on it: 1.000009 still gives level 1, while
    // 1.00002 moves up to 2.
    for (const auto& [minimum, maximum, interval, expected] : cases) {
        ContourSettings settings;
        settings.general.set(Setting::normal_contours, true);
        settings.contours.minimum = minimum;
        settings.contours.maximum = maximum;
        settings.contours.normal.interval = interval;
        snap_limits(settings);
        const Levels levels = levels_within_limits(settings);
        std::vector<double> found;
        for (int i = 0; i < levels.count; ++i) found.push_back(levels[i]);
        // The comparison is exact, so levels must equal the decimal literals; a plain 3 * 0.1
        // would already miss 0.3.
        EXPECT_EQ(found, expected) << minimum;
    }
}

}  // namespace
}  // namespace kro::vendrick
