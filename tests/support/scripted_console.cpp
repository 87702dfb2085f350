/*
 * Plays the keyboard for a program that runs inside the tests and records its screens. Bytes come
 * from `input`, and a long wait first stores a copy of the video memory, which the Screen methods
 * then search by row and column.
 */
#include "support/scripted_console.h"

#include <ostream>
#include <utility>

#include "platform/code_page.h"

namespace kro::test {

Screen Screen::now() {
    Screen screen{std::vector<Cell>(screen_rows * screen_columns), get_cursor()};
    from_memory(MemorySegment::colour_video, 0, std::as_writable_bytes(std::span(screen.cells)));
    return screen;
}

std::string Screen::text_at(int row, int column, std::size_t count) const {
    std::string text;
    // Stops at the right edge, so 5 characters asked for at column 78 come back as 2, and shows
    // then fails.
    while (text.size() < count && column < screen_columns) {
        text += static_cast<char>(cells.at(row * screen_columns + column++).glyph);
    }
    return text;
}

int Screen::attribute_at(int row, int column) const {
    return cells.at(row * screen_columns + column).attribute;
}

bool Screen::shows(int row, int column, std::string_view text) const {
    return text_at(row, column, text.size()) == text;
}

bool Screen::shows(std::string_view text) const {
    for (int row = 0; row < screen_rows; ++row) {
        // A text that wraps onto the next row is not found.
        if (text_at(row, 0, screen_columns).find(text) != std::string::npos) return true;
    }
    return false;
}

std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    std::string picture;
    for (std::size_t i = 0; i < screen.cells.size(); ++i) {
        if (i % screen_columns == 0) picture += '\n';
        append_utf8(picture, screen.cells[i].glyph);
    }
    return out << picture;
}

// A short patience only looks for the rest of a key, and finds no Enter, Esc or Ctrl key there:
// each of those has a wait, and a screen, of its own.
int ScriptedConsole::read_byte(std::chrono::milliseconds patience) {
    const bool waiting = patience > std::chrono::milliseconds(100);
    if (waiting) {
        screens.push_back(Screen::now());
        // Runs before the input is looked at, so it can still supply the next key.
        if (on_wait) on_wait();
    }
    if (input.empty()) return end_of_input;
    const auto byte = static_cast<unsigned char>(input.front());
    // Of the up key, Esc is read in a wait, and "[" and "A" follow at once. In esc + esc the
    // second stays for the next wait.
    if (!waiting && (byte < '\t' || byte == '\r' || byte == '\x1b')) return nothing_yet;
    input.erase(0, 1);
    return byte;
}

bool ScriptedConsole::lost_contents() {
    // Reading the flag clears it, so a loss is reported once.
    return std::exchange(contents_lost, false);
}

bool ScriptedConsole::was_interrupted() {
    return std::exchange(interrupted, false);
}

}  // namespace kro::test
