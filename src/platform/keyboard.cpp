/*
 * Turns the byte stream of a terminal or a script into keystrokes of a PC keyboard. read_keystroke
 * waits for a first byte while keeping the display current, and key_beginning_with decides from it
 * whether more bytes belong to the same key: Esc may lead to a sequence or to Alt, a byte above
 * 127 to UTF-8. The decoders wait only briefly for further bytes and push back what they read too
 * far into a shared queue, which next_byte empties before it asks the console again.
 */
#include "platform/keyboard.h"

#include <array>
#include <bit>
#include <deque>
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
    // Bytes that were read too far; the front one is the next to be read.
    std::deque<int> unread;
    bool after_return = false;
    bool told_of_waiting = false;
};
RunState<KeyboardState> state;

// Holds for F1 to F10, whose scan codes are consecutive: function_key(10) is 59 + 10 - 1 = 68,
// which is scan::f10.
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
    if (state->unread.empty()) return console().read_byte(patience);
    const int byte = state->unread.front();
    state->unread.pop_front();
    return byte;
}

// The bytes of one key arrive together; a pause means that the key is complete.
int following_byte() {
    return next_byte(50ms);
}

int awaited_byte() {
    for (;;) {
        show_display();
        // The wait is bounded so that show_display gets another turn even while no key comes.
        const int byte = next_byte(250ms);
        if (byte != Console::nothing_yet) return byte;
    }
}

bool begins_sequence(int byte) {
    return byte == '[' || byte == 'O';
}

Keystroke finish_sequence(int introducer) {
    constexpr std::size_t longest = 16;
    std::string sequence(1, static_cast<char>(introducer));
    for (bool done = false; !done && sequence.size() < longest;) {
        const int byte = following_byte();
        if (byte < 0) return unknown_key;
        sequence += static_cast<char>(byte);
        // A byte from '@' upwards ends a sequence: "[1~" goes on after '1' and ends at '~'. The
        // second '[' of "[[A" lies in that range too, but one more letter has to follow it.
        done = byte >= '@' && sequence != "[[";
    }
    for (const auto& [known, scan_code] : sequences) {
        if (known == sequence) return extended(scan_code);
    }
    return unknown_key;
}

Keystroke finish_utf8(std::uint8_t lead) {
    // The number of leading one bits is the length in bytes. For the bytes C3 A9 that is 2, the
    // mask 1F leaves 3 of the lead, and 3 << 6 | 29 gives the code E9, all in hexadecimal.
    const int size = std::countl_one(lead);
    char32_t code = lead & (0x7Fu >> size);
    for (int i = 1; i < size; ++i) {
        const int byte = following_byte();
        if (byte < 0) return unknown_key;
        if ((byte & 0xC0) != 0x80) {
            // Not a continuation byte, so it begins the next key and is kept for it.
            state->unread.push_front(byte);
            return unknown_key;
        }
        code = code << 6 | (byte & 0x3F);
    }
    const auto glyph = upper_half_glyph(code);
    return glyph ? Keystroke{*glyph} : unknown_key;
}

// A terminal sends Alt and a key as Esc and that key. Only Esc pressed twice is Esc.
Keystroke finish_alt(std::uint8_t byte) {
    const char key = static_cast<char>(byte);
    if (key == '\t') return extended(scan::shift_tab);  // the Linux console's
    // The position in the string is the scan code: 'y' becomes 'Y', found at 21, which is
    // scan::alt_y.
    if (is_letter(key)) return extended(keys_by_scan_code.find(to_upper(key)));
    // Called only to take the rest of the character off the input, as its bytes would otherwise be
    // read as further keys. The key itself stays unknown.
    if (byte > rub_out) finish_utf8(byte);
    if (byte != escape) return unknown_key;

    const int third = following_byte();
    // A sequence after two Escs is read to its end, so that its bytes do not turn up as typed
    // characters.
    if (begins_sequence(third)) {
        finish_sequence(third);
        return unknown_key;
    }
    if (third >= 0) state->unread.push_front(third);
    // Pushed last to come out first: the second Esc is read again as the start of a key, with the
    // third byte behind it. Esc Esc x thus gives Esc and then Alt-X.
    state->unread.push_front(escape);
    return {escape};
}

// A script has no pauses that tell Alt from Esc and another key, so there only Alt-Y, the one that
// the forms act on, is read that way.
Keystroke finish_escape() {
    const int byte = following_byte();
    if (byte < 0) return {escape};
    if (begins_sequence(byte)) return finish_sequence(byte);
    if (!unattended() || to_upper(static_cast<char>(byte)) == 'Y') {
        return finish_alt(static_cast<std::uint8_t>(byte));
    }
    state->unread.push_front(byte);
    return {escape};
}

// None for the second half of a line end.
std::optional<Keystroke> key_beginning_with(std::uint8_t byte) {
    // Takes the note about the previous byte and leaves one about this byte, before any of the
    // returns below. CR LF therefore gives one Return, while LF alone, or a second LF, gives a
    // Return of its own.
    const bool after_return = std::exchange(state->after_return, byte == '\r');
    if (byte == control_c && break_enabled()) throw Interrupted{};
    if (byte == '\n') return after_return ? std::nullopt : std::optional(Keystroke{'\r'});
    if (byte == rub_out) return Keystroke{backspace};
    if (byte == escape) return finish_escape();
    if (byte > rub_out) return finish_utf8(byte);
    return Keystroke{byte};
}

}  // namespace

std::optional<Keystroke> read_keystroke() {
    const bool typing_blind = !unattended() && !console().output_is_terminal();
    // The flag is part of the run's state, so the notice appears at most once in a run.
    if (typing_blind && !std::exchange(state->told_of_waiting, true)) {
        console().write_error(
            "Waiting for keys, on a screen that redirected output cannot show.\n");
    }
    for (;;) {
        const int byte = awaited_byte();
        if (byte == Console::end_of_input) return std::nullopt;
        if (const auto key = key_beginning_with(static_cast<std::uint8_t>(byte))) return key;
    }
}

}  // namespace kro
