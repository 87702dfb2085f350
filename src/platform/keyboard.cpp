#include "platform/keyboard.h"

#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <utility>

#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/run_state.h"
#include "platform/text.h"

namespace kro {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t control_c = 3, backspace = 8, escape = 27, rub_out = 127;

struct KeyboardState {
    std::optional<int> unread;
    bool after_return = false;
};
RunState<KeyboardState> state;

constexpr std::uint8_t function_key(int n) {
    return static_cast<std::uint8_t>(scan::f1 + n - 1);
}

// What follows Esc, for xterm, tmux and the Linux console.
// clang-format off
constexpr auto sequences = std::to_array<std::pair<std::string_view, std::uint8_t>>({
    {"[A", scan::up},    {"OA", scan::up},    {"[B", scan::down},  {"OB", scan::down},
    {"[C", scan::right}, {"OC", scan::right}, {"[D", scan::left},  {"OD", scan::left},
    {"[H", scan::home},  {"OH", scan::home},  {"[1~", scan::home}, {"[7~", scan::home},
    {"[F", scan::end},   {"OF", scan::end},   {"[4~", scan::end},  {"[8~", scan::end},
    {"[2~", scan::insert}, {"[3~", scan::del}, {"[5~", scan::page_up}, {"[6~", scan::page_down},
    {"[Z", scan::shift_tab},
    {"OP", function_key(1)}, {"[11~", function_key(1)}, {"[[A", function_key(1)},
    {"OQ", function_key(2)}, {"[12~", function_key(2)}, {"[[B", function_key(2)},
    {"OR", function_key(3)}, {"[13~", function_key(3)}, {"[[C", function_key(3)},
    {"OS", function_key(4)}, {"[14~", function_key(4)}, {"[[D", function_key(4)},
    {"[15~", function_key(5)}, {"[[E", function_key(5)},
    {"[17~", function_key(6)}, {"[18~", function_key(7)}, {"[19~", function_key(8)},
    {"[20~", function_key(9)}, {"[21~", function_key(10)},
});
// clang-format on

// Scan codes run along the rows of the keyboard.
constexpr std::string_view keys_by_scan_code =
    "                QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

Keystroke extended(std::size_t scan_code) {
    return {0, static_cast<std::uint8_t>(scan_code)};
}

int next_byte(std::chrono::milliseconds patience) {
    if (state->unread) return *std::exchange(state->unread, std::nullopt);
    return console().read_byte(patience);
}

// The bytes of one key arrive together; a pause means that the key is complete.
int following_byte() {
    return next_byte(50ms);
}

int awaited_byte() {
    for (;;) {
        show_display();
        const int byte = next_byte(250ms);
        if (byte != Console::nothing_yet) return byte;
    }
}

std::optional<Keystroke> finish_sequence(char introducer) {
    constexpr std::size_t longest = 16;
    std::string sequence(1, introducer);
    for (bool done = false; !done && sequence.size() < longest;) {
        const int byte = following_byte();
        if (byte < 0) return std::nullopt;
        sequence += static_cast<char>(byte);
        done = byte >= '@' && sequence != "[[";
    }
    for (const auto& [known, scan_code] : sequences) {
        if (known == sequence) return extended(scan_code);
    }
    return std::nullopt;
}

// A terminal sends Alt and a letter as Esc and the letter. A script has no pauses that tell this
// from two keys, so there only Alt-Y, the one that the forms act on, is read that way.
std::optional<Keystroke> finish_escape() {
    const int byte = following_byte();
    if (byte < 0) return Keystroke{escape};
    const char next = static_cast<char>(byte);
    if (next == '[' || next == 'O') return finish_sequence(next);

    const bool typed = console().input_is_terminal();
    if (next == '\t' && typed) return extended(scan::shift_tab);  // the Linux console's
    if (is_letter(next) && (typed || to_upper(next) == 'Y')) {
        return extended(keys_by_scan_code.find(to_upper(next)));
    }
    state->unread = byte;
    return Keystroke{escape};
}

std::optional<Keystroke> finish_utf8(std::uint8_t lead) {
    const int size = std::countl_one(lead);
    char32_t code = lead & (0x7Fu >> size);
    for (int i = 1; i < size; ++i) {
        const int byte = following_byte();
        if (byte < 0) return std::nullopt;
        if ((byte & 0xC0) != 0x80) {
            state->unread = byte;
            return std::nullopt;
        }
        code = code << 6 | (byte & 0x3F);
    }
    const auto glyph = upper_half_glyph(code);
    return glyph ? std::optional(Keystroke{*glyph}) : std::nullopt;
}

// None for input that stands for no key of ours.
std::optional<Keystroke> key_beginning_with(std::uint8_t byte) {
    const bool after_return = std::exchange(state->after_return, byte == '\r');
    if (byte == control_c && break_enabled()) throw Interrupted{};
    if (byte == 0 || (byte == '\n' && after_return)) return std::nullopt;
    if (byte == '\n') return Keystroke{'\r'};
    if (byte == rub_out) return Keystroke{backspace};
    if (byte == escape) return finish_escape();
    if (byte > rub_out) return finish_utf8(byte);
    return Keystroke{byte};
}

}  // namespace

std::optional<Keystroke> read_keystroke() {
    for (;;) {
        const int byte = awaited_byte();
        if (byte == Console::end_of_input) return std::nullopt;
        if (const auto key = key_beginning_with(static_cast<std::uint8_t>(byte))) return key;
    }
}

}  // namespace kro
