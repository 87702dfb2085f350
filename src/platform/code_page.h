// Code page 437, the screen's character set, to and from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kro {

// Every code has a picture, the control codes too, so no stored text can steer the terminal.
void append_utf8(std::string& out, std::uint8_t glyph);

// The code from 128 to 255 that shows this character, if there is one.
std::optional<std::uint8_t> upper_half_glyph(char32_t code);

}  // namespace kro
