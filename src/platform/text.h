// Numbers to text and back, and a few routines on texts. None of it depends on the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kro {

// printf into a string of any length. The pattern is always a literal of ours.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

// Appends what "%*.*f" and "%*d" print, several times faster: for files of a million numbers.
void append_fixed(std::string& out, double value, int width, int decimals);
void append_int(std::string& out, long value, int width);

// The decimal number that the text begins with, after any white space.
std::optional<double> scan_real(std::string_view text);

// The same, with 0 for a text that is no number.
double to_real(std::string_view text);
int to_int(std::string_view text);

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr char to_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string to_upper(std::string_view text);
bool begins_with_letter(std::string_view text, char letter);  // in either case
std::string_view without_trailing_blanks(std::string_view text);

// A run of blanks; empty when the count is not positive.
std::string blanks(int count);

inline int length(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace kro
