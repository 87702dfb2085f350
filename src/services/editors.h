// The editors that work on one value in place on the screen. Each returns the key that ended it:
// Enter, an extended key and, for most, Esc or Ctrl-D. Numbers fill from the right, like a
// calculator's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/keys.h"
#include "services/screen.h"

namespace kro {

enum class Sign { refused, allowed };

// Makes the next character typed replace the field's contents, unless Backspace comes first.
void set_first_key_flags();

Key edit_int(Position at, std::int16_t& value, int width, Attr attr, Sign sign);
Key edit_real(Position at, double& value, int width, int decimals, Attr attr, Sign sign);

// One digit from 0 to 4; Ctrl-D does not end it.
Key edit_digit(Position at, std::int16_t& value, Attr attr);

// A positive width aligns the text right, a negative one types it from the left. A text longer
// than the field is kept whole unless the user changes it.
Key edit_str(Position at, std::string& text, int width, Attr attr);

// For prompts: the text starts empty, a positive width types from the left, and neither Esc nor
// Ctrl-D ends it.
Key edit_str2(Position at, std::string& text, int width, Attr attr);

// Whether the key ends an editor that takes Esc and Ctrl-D.
bool ends_editing(Key key);

enum class LoneZero { kept, replaced };

// Enters a character at the right of a blank-padded text; false when the text is full.
bool shift_in(std::string& text, char character, LoneZero zero);
void rub_out(std::string& text);

// Where typing resumes in a number's decimals: after the last that is not zero, the first aside.
int sig_len(std::string_view decimals);

}  // namespace kro
