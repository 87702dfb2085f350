// Lines of separated fields, and values typed at the console. No program of the suite reads either.
#pragma once

#include <string>
#include <string_view>

namespace kro {

// A line ends at a newline or with the text.

// The field at or after `position`, which then stands behind it. Start a line with position 0.
std::string next_field(std::string_view line, char separator, std::size_t& position);

// Only the fields that a separator follows.
int count_fields(std::string_view line, char separator);

bool is_num_field(std::string_view line, char separator);
bool is_real_text(std::string_view text);
bool is_int_text(std::string_view text);

// Up to Enter or 80 characters; any character that does not belong is rubbed out.
std::string read_number_text();
std::string read_integer_text();
std::string read_name_text();

}  // namespace kro
