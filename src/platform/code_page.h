// Code page 437, the screen's character set, to and from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kro {

// Every code has a picture, the control codes too, so no stored text can steer the terminal.
void append_utf8(std::string& out, std::uint8_t glyph);

// UTF-8 text for a plain line, with every control code but the line end replaced by its picture.
std::string without_controls(std::string_view text);

// The code from 128 to 255 that shows this character, if there is one.
std::optional<std::uint8_t> upper_half_glyph(char32_t code);

}  // namespace kro
