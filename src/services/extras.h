// Small services that the library offers and none of the nine programs needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/keys.h"
#include "services/screen.h"

namespace kro {

// Directory, then a name of two pieces and a number, then the extension. A name of more than
// eight characters is fatal.
std::string make_fname(std::string_view directory, std::string_view first, std::string_view second,
                       std::int16_t number, std::string_view extension);

// Until the clock's whole seconds have advanced that far.
void wait_secs(std::int32_t seconds);

// A warning as plain lines, and in the message window.
void warn_pause(std::string_view text);
void warn_box(std::string_view text);

// A label, and edit_str2 right after it.
Key label_str(Position at, std::string_view label, Attr attr, std::string& text, int width,
              Attr edit_attr);

std::string real_text(double value);
std::string int_text(int value);

}  // namespace kro
