/*
 * Checks typed angles against the current angle mode and keeps an edit field open until its value
 * passes. The three editors share edit_until and differ in the check they hand it, and each check
 * passes its number to complaint. All of them depend on the mode in `state`, so before
 * set_angle_mode is called every value is accepted.
 */
#include "services/angles.h"

#include <cmath>

#include "platform/run_state.h"
#include "platform/text.h"
#include "services/messages.h"

namespace kro {
namespace {

constexpr std::string_view bad_degrees = "Degrees out of range.";

struct AngleState {
    AngleMode mode = AngleMode::unchecked;
};
RunState<AngleState> state;

// whole_degrees is compared with the part before the point: in a full turn 359.5959 passes and 360
// does not. The grads limit itself is allowed.
struct Limits {
    double whole_degrees;
    double grads;
};
constexpr Limits full_turn{359.0, 400.0};
constexpr Limits quadrant{90.0, 100.0};

// What is wrong with the value; empty when nothing is.
std::string_view complaint(double value, Limits most) {
    if (state->mode == AngleMode::unchecked) return {};
    if (state->mode == AngleMode::grads) {
        return value < 0.0 || value > most.grads ? "Grads out of range. " : "";
    }
    constexpr double slack = 1e-7;
    const double degrees = std::floor(value);
    // Degrees are written as ddd.mmss, so 45.3015 is 45 degrees, 30 minutes, 15 seconds. The slack
    // makes up for binary rounding: 0.29 times 100 comes out just under 29, and without it would
    // read as 28 minutes and nearly 100 seconds.
    const double minutes = std::floor((value - degrees) * 100.0 + slack);
    const double seconds = ((value - degrees) * 100.0 - minutes + slack) * 100.0;
    if (degrees < 0.0 || degrees > most.whole_degrees) return bad_degrees;
    if (minutes >= 60.0) return "Minutes out of range.";
    return seconds >= 60.0 ? "Seconds out of range." : "";
}

Key edit_until(bool (*check)(std::string_view), Position at, double& value, int width, int decimals,
               Attr attr, Sign sign) {
    for (;;) {
        const Key key = edit_real(at, value, width, decimals, attr, sign);
        // The check sees the value as rounded for the field: at four decimals 45.59996 becomes
        // 45.6000 and is refused for its 60 minutes. No key leaves the field while the value is
        // refused.
        if (check(format("%*.*f", width, decimals, value))) return key;
    }
}

}  // namespace

void set_angle_mode(AngleMode mode) {
    state->mode = mode;
}

bool check_angle(std::string_view text) {
    return !complained(complaint(std::abs(to_real(text)), full_turn), Wait::without_prompt);
}

bool check_bearing(std::string_view text) {
    // The sign is kept, unlike in check_angle, so a negative bearing is out of range.
    return !complained(complaint(to_real(text), quadrant), Wait::without_prompt);
}

bool check_angle999(std::string_view text) {
    const double size = std::abs(to_real(text));
    // 999 of either sign passes in every mode, ahead of the range check that would refuse it.
    if (size == 999.0) return true;
    const std::string_view wrong = complaint(size, full_turn);
    if (wrong == bad_degrees) beep();
    return !complained(wrong, Wait::with_prompt);
}

Key edit_angle(Position at, double& value, int width, int decimals, Attr attr, Sign sign) {
    return edit_until(check_angle, at, value, width, decimals, attr, sign);
}

Key edit_bearing(Position at, double& value, int width, int decimals, Attr attr) {
    return edit_until(check_bearing, at, value, width, decimals, attr, Sign::refused);
}

Key edit_angle999(Position at, double& value, int width, int decimals, Attr attr) {
    return edit_until(check_angle999, at, value, width, decimals, attr, Sign::allowed);
}

}  // namespace kro
