#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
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
