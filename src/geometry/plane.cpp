/*
 * Angles, turns and rounding for points in the plane. Angles run counter-clockwise from the x
 * axis, from zero up to a full turn, and sweep_angle builds on get_angle. exact_turn tries plain
 * arithmetic first and falls back on ExactSum when rounding could decide the sign.
 */
#include "geometry/plane.h"

#include <array>
#include <cstddef>
#include <utility>

namespace kro {
namespace {

constexpr double half_of_sixth_decimal = 5e-7;

// A sum kept without rounding, as terms of rising size whose digits do not overlap.
class ExactSum {
public:
    void add_product(double a, double b) {
        const double product = a * b;
        // fma yields exactly what rounding took from the product. That small part goes in first,
        // to keep the terms rising.
        add(std::fma(a, b, -product));
        add(product);
    }

    int sign() const {
        // The highest term that is not zero outweighs all those below it, so it alone gives the
        // sign.
        for (std::size_t i = count_; i-- > 0;) {
            if (terms_[i] != 0.0) return terms_[i] > 0.0 ? 1 : -1;
        }
        return 0;
    }

private:
    void add(double carry) {
        for (std::size_t i = 0; i < count_; ++i) {
            const double sum = carry + terms_[i];
            const double taken = sum - carry;
            // What rounding took from the sum stays behind in this term, while the rounded sum
            // moves up.
            terms_[i] = (carry - (sum - taken)) + (terms_[i] - taken);
            carry = sum;
        }
        terms_[count_++] = carry;
    }

    // Three edges, two products each, two terms a product: exact_turn fills all 12.
    std::array<double, 12> terms_{};
    std::size_t count_ = 0;
};

}  // namespace

double get_angle(const TIN_POINT& a, const TIN_POINT& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Coincident points also end here and give a quarter turn.
    if (std::abs(dx) < nearly_zero) return dy < 0.0 ? 3.0 * quarter_turn : quarter_turn;
    if (std::abs(dy) < nearly_zero) return dx < 0.0 ? pi : 0.0;
    const double angle = std::atan2(dy, dx);
    return angle < 0.0 ? angle + full_turn : angle;
}

double sweep_angle(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c, Direction sense) {
    double turn = get_angle(a, c) - get_angle(a, b);
    if (std::abs(turn) < 0.0001) return 0.0;
    if (sense == Direction::clockwise) turn = -turn;
    // From 90 degrees to 0 the turn is -90, so 270 counter-clockwise but 90 clockwise.
    if (turn < 0.0) turn += full_turn;
    return full_turn - turn < 1e-05 ? 0.0 : turn;
}

TIN_POINT polar_point(const TIN_POINT& from, double angle, double distance) {
    return {from.x + std::cos(angle) * distance, from.y + std::sin(angle) * distance};
}

int exact_turn(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    const double left = (b.x - a.x) * (c.y - a.y), right = (b.y - a.y) * (c.x - a.x);
    const double rounding = 1e-15 * (std::abs(left) + std::abs(right));
    if (std::abs(left - right) > rounding) return left > right ? 1 : -1;

    ExactSum area;
    // Uses the coordinates themselves, since their differences may already be rounded.
    for (const auto& [from, to] : {std::pair{&a, &b}, {&b, &c}, {&c, &a}}) {
        area.add_product(from->x, to->y);
        area.add_product(-to->x, from->y);
    }
    return area.sign();
}

double floor_at_six_decimals(double value) {
    return std::floor(value + half_of_sixth_decimal);
}

double ceil_at_six_decimals(double value) {
    return std::ceil(value - half_of_sixth_decimal);
}

std::int16_t round_lf(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = value < 0.0 ? ceil_at_six_decimals(value) : floor_at_six_decimals(value);
    // Drops the fraction, so 2.7 gives 2 and -2.7 gives -2, but 2.9999998 gives 3. fmod keeps the
    // first cast in range; larger values wrap, 40000 becoming -25536.
    return static_cast<std::int16_t>(static_cast<std::int32_t>(std::fmod(whole, 65536.0)));
}

}  // namespace kro
