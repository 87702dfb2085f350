// Routines for print output that no report needs at present.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "programs/zibble/print_settings.h"

namespace kro::zibble {

// A summary of the settings in the list area.
void prt_show_settings(const PrintSettings& settings);

std::optional<int> digit_value(char character);

// A line of columns. The template gives each a width, "." and a precision, and an alignment (r, l
// or c), all optional, and then its type: s takes a text, f a real and i an integer from the
// values, and # stays empty. Other characters are copied: "8ls 10.2rf".
using ColumnValue = std::variant<std::string, double, int>;
std::string prt_format(std::string_view layout, std::initializer_list<ColumnValue> values);

}  // namespace kro::zibble
