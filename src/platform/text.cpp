#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace kro {
namespace {

void append_right_aligned(std::string& out, std::string_view text, int width) {
    if (length(text) < width) out.append(width - length(text), ' ');
    out.append(text);
}

// Skips white space and a plus sign, neither of which from_chars takes.
std::string_view number_start(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n\v\f"), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return text;
}

// Every one of them is a double exactly.
constexpr std::array<double, 16> powers_of_ten = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int exact_powers = static_cast<int>(powers_of_ten.size());

// The digits of value rounded to `decimals`, through integers. Only where the rounding is beyond
// doubt: the product below is off the true one by at most half its last bit, so a fraction that
// far from one half rounds the same way either way. Elsewhere to_chars decides.
bool append_fixed_by_integers(std::string& out, double value, int width, int decimals) {
    if (decimals < 0 || decimals >= exact_powers) return false;
    const double scaled = std::fabs(value) * powers_of_ten[decimals];
    if (!(scaled < 1e15)) return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52) return false;
    std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);

    std::array<char, 40> digits;
    char* start = digits.end();
    for (int i = 0; i < decimals; ++i, units /= 10) *--start = static_cast<char>('0' + units % 10);
    if (decimals > 0) *--start = '.';
    do {
        *--start = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (std::signbit(value)) *--start = '-';
    append_right_aligned(out, {start, digits.end()}, width);
    return true;
}

// A decimal of at most 19 digits without exponent, whose digits and power of ten are both exact
// doubles: then one division rounds it correctly. None for anything else.
std::optional<double> plain_decimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    std::uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (is_digit(c)) {
            if (++count > 19) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point ? 1 : 0;
        } else if (c == 'e' || c == 'E') {
            return std::nullopt;
        } else {
            break;
        }
    }
    if (count == 0 || digits > (std::uint64_t{1} << 53) || decimals >= exact_powers) {
        return std::nullopt;
    }
    const double magnitude = static_cast<double>(digits) / powers_of_ten[decimals];
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::string format(const char* pattern, ...) {
    std::va_list values;
    va_start(values, pattern);
    const int size = std::vsnprintf(nullptr, 0, pattern, values);
    va_end(values);

    std::string text(std::max(size, 0), '\0');
    va_start(values, pattern);
    std::vsnprintf(text.data(), text.size() + 1, pattern, values);
    va_end(values);
    return text;
}

void append_fixed(std::string& out, double value, int width, int decimals) {
    if (append_fixed_by_integers(out, value, width, decimals)) return;
    std::array<char, 64> digits;
    const auto [end, error] =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals);
    if (error == std::errc{}) {
        append_right_aligned(out, {digits.begin(), end}, width);
    } else {
        out += format("%*.*f", width, decimals, value);
    }
}

void append_int(std::string& out, long value, int width) {
    std::array<char, 24> digits;
    char* const end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    append_right_aligned(out, {digits.begin(), end}, width);
}

std::optional<double> scan_real(std::string_view text) {
    text = number_start(text);
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    if (digits.empty() || is_letter(digits.front())) return std::nullopt;  // "inf" and "nan"
    if (const auto quick = plain_decimal(text)) return quick;
    double value = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

double to_real(std::string_view text) {
    return scan_real(text).value_or(0.0);
}

int to_int(std::string_view text) {
    text = number_start(text);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string to_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = to_upper(c);
    return upper;
}

bool begins_with_letter(std::string_view text, char letter) {
    return !text.empty() && to_upper(text.front()) == to_upper(letter);
}

std::string_view without_trailing_blanks(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string blanks(int count) {
    return std::string(std::max(count, 0), ' ');
}

}  // namespace kro
