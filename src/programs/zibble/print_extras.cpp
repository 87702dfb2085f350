/*
 * Shows the print settings on the screen and formats report lines from a column template.
 * prt_format reads the template one character at a time and gathers width, precision and alignment
 * in a Column until a type letter or # completes it. value_text then renders the value, aligned
 * pads it, and the Column starts afresh.
 */
#include "programs/zibble/print_extras.h"

#include <algorithm>

#include "platform/text.h"
#include "programs/zibble/screens.h"

namespace kro::zibble {
namespace {

// The defaults hold for whatever the template leaves out: no width, no precision, aligned to the
// right.
struct Column {
    int width = 0;
    std::optional<int> precision{};
    char alignment = 'r';
};

void add_digit(Column& column, int digit) {
    constexpr int widest = 999;
    // Digits belong to the width until a "." has set the precision, and to the precision from then
    // on.
    int& number = column.precision ? *column.precision : column.width;
    // The cap is applied at each digit, so a long run of digits stays at 999 and cannot overflow.
    number = std::min(number * 10 + digit, widest);
}

// Empty for a value that is not of the column's type.
std::string value_text(char type, const ColumnValue& value, std::optional<int> precision) {
    if (type == 's' && std::holds_alternative<std::string>(value)) {
        // A negative precision counts as none in printf formats: a text is then taken whole and a
        // real gets six decimals.
        return format("%.*s", precision.value_or(-1), std::get<std::string>(value).c_str());
    }
    if (type == 'f' && std::holds_alternative<double>(value)) {
        return format("%.*f", precision.value_or(-1), std::get<double>(value));
    }
    if (type == 'i' && std::holds_alternative<int>(value)) {
        return std::to_string(std::get<int>(value));
    }
    return {};
}

std::string aligned(const std::string& text, const Column& column) {
    const int spare = column.width - length(text);
    // Of an odd spare, the larger part goes behind a centred text: 5 becomes 2 and 3.
    const int before = column.alignment == 'l' ? 0 : column.alignment == 'c' ? spare / 2 : spare;
    return blanks(before) + text + blanks(spare - before);
}

}  // namespace

void prt_show_settings(const PrintSettings& settings) {
    using enum Setting;
    // Both words are three characters wide, so the columns behind them stay in line.
    const auto state = [&](Setting setting) { return settings.has(setting) ? "ON " : "OFF"; };
    const PageLayout& page = settings.page.layout;
    const std::string lines[] = {
        format(" File: %s     Printer: %s     Screen: %s", state(print_to_file),
               state(print_to_printer), state(print_to_screen)),
        format("Date:        %s          Page numbers:  %s", state(print_date),
               state(print_page_numbers)),
        format("Site desc:   %s          Title:         %s", state(print_description),
               state(print_title)),
        format("Page breaks: %s          Overwrite:     %s", state(print_page_breaks),
               state(print_overwrites)),
        format("Page length: %3d          Page width:    %3d", page.length, page.width),
        format("Left margin: %3d          Right margin:  %3d", page.left, page.right),
        format("Top margin:  %3d          Bottom margin: %3d", page.top, page.bottom),
        "Output file name: " + settings.page.file_name.str()};
    clear_rect(list_area);
    int row = list_area.top;
    for (const std::string& line : lines) put_plain(++row, 5, line);
}

// The digit 0 gives an optional that holds 0, which still tests as true, so callers can tell it
// from no digit.
std::optional<int> digit_value(char character) {
    if (!is_digit(character)) return std::nullopt;
    return character - '0';
}

// "8ls 10.2rf" with "ab" and 3.14159 gives "ab" and six blanks, the copied blank, then six blanks
// and "3.14". The characters that steer a column cannot be used as plain text in the template.
std::string prt_format(std::string_view layout, std::initializer_list<ColumnValue> values) {
    std::string line;
    Column column;
    const ColumnValue* value = values.begin();
    for (const char c : layout) {
        if (const auto digit = digit_value(c)) {
            add_digit(column, *digit);
        } else if (c == '.') {
            // A "." without digits behind it means precision 0, not the default.
            column.precision = 0;
        } else if (c == 'r' || c == 'l' || c == 'c') {
            column.alignment = c;
        } else if (c == '#' || c == 's' || c == 'f' || c == 'i') {
            // # uses up no value. A value of the wrong type is used up and leaves its column
            // blank, as do columns after the values have run out.
            const bool filled = c != '#' && value != values.end();
            line += aligned(filled ? value_text(c, *value++, column.precision) : "", column);
            column = {};
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace kro::zibble
