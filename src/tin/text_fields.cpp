/*
 * Splits lines into fields, tests what characters they hold, and reads typed values key by key.
 * Parsing stops at the first newline, while the text tests look at the whole string. The tests
 * check characters and not form, so an empty text or "1-2" passes as an integer.
 */
#include "tin/text_fields.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/text.h"
#include "services/keys.h"

namespace kro {
namespace {

std::string_view first_line(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

bool digits_and(std::string_view others, std::string_view text) {
    return std::ranges::all_of(
        text, [&](char c) { return is_digit(c) || others.find(c) != std::string_view::npos; });
}

// The terminal does not echo keys, so we do.
std::string read_typed(bool (*accepts)(char)) {
    constexpr std::size_t room = 80;
    constexpr std::string_view rub_out = "\b \b";
    std::string text;
    while (text.size() < room) {
        const Key key = get_key();
        if (key == Key::enter) break;
        if (key == Key::backspace && !text.empty()) {
            text.pop_back();
            console_print(rub_out);
        } else if (is_printable(key)) {
            // Shown before it is judged; a character that is refused is then wiped by stepping
            // back, printing a blank and stepping back again.
            console_print(std::string(1, char_of(key)));
            if (accepts(char_of(key))) {
                text += char_of(key);
            } else {
                console_print(rub_out);
            }
        }
    }
    return text;
}

}  // namespace

// Runs of separators count as one, so no empty field is found between them: "a,,b" gives "a" with
// position 1, then "b" with position 4. After that it returns an empty string and position stays
// at the line's end.
std::string next_field(std::string_view line, char separator, std::size_t& position) {
    line = first_line(line);
    const std::size_t start = std::min(line.find_first_not_of(separator, position), line.size());
    position = std::min(line.find(separator, start), line.size());
    return std::string(line.substr(start, position - start));
}

int count_fields(std::string_view line, char separator) {
    line = first_line(line);
    int count = 0;
    // Starting at 1 leaves out a leading separator, and a run counts once: "a,,b,c" gives 2, as
    // nothing follows "c".
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == separator && line[i - 1] != separator) ++count;
    }
    return count;
}

bool is_num_field(std::string_view line, char separator) {
    // The braces build a string of two characters. A minus sign is not among them, so "-5" fails
    // unless the separator is '-'.
    return digits_and(std::string{'.', separator}, first_line(line));
}

bool is_real_text(std::string_view text) {
    return digits_and(".- ", text);
}

bool is_int_text(std::string_view text) {
    return digits_and("- ", text);
}

std::string read_number_text() {
    return read_typed([](char c) { return is_digit(c) || c == '.' || c == '-'; });
}

std::string read_integer_text() {
    return read_typed([](char c) { return is_digit(c) || c == '-'; });
}

std::string read_name_text() {
    return read_typed(is_letter);
}

}  // namespace kro
