// The console's input as the PC keyboard delivers it.
#pragma once

#include <cstdint>
#include <optional>

namespace kro {

// A character, or the character 0 and the scan code of an extended key.
struct Keystroke {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;

    bool operator==(const Keystroke&) const = default;
};

// A key that the PC keyboard does not have.
constexpr Keystroke unknown_key{};

namespace scan {
constexpr std::uint8_t shift_tab = 15, alt_y = 21, f1 = 59, f10 = 68;
constexpr std::uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77;
constexpr std::uint8_t end = 79, down = 80, page_down = 81, insert = 82, del = 83;
}  // namespace scan

// Brings the screen up to date and waits for a key; none at the end of the input. Notices Ctrl-C.
std::optional<Keystroke> read_keystroke();

}  // namespace kro
