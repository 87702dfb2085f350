/*
 * Keeps the screen as cells in memory and sends the terminal the cells that differ from the last
 * picture sent. to_video and set_cursor change memory alone; refresh_display and show_display lead
 * to send_frame, which does the sending. While `sent` is empty, the terminal is not held or its
 * contents are unknown, so the next frame takes it, clears it and draws every visible cell.
 * close_display returns to that state, and console_print goes through it before writing plain
 * text.
 */
#include "platform/display.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/run_state.h"
#include "platform/text.h"

namespace kro {
namespace {

using Clock = std::chrono::steady_clock;
using Picture = std::array<Cell, screen_rows * screen_columns>;

constexpr std::chrono::milliseconds frame_time{16};

struct DisplayState {
    VideoHardware hardware;
    Picture picture{};
    Position cursor;
    std::optional<Picture> sent;  // what the terminal shows, while we hold it and know
    Position sent_cursor;
    TerminalSize visible;
    Clock::time_point next_frame;
    std::string unread_messages;
};
RunState<DisplayState> state;

// The screen numbers its colours blue, green, red from the low bit; terminals go the other way.
std::string colour_sequence(std::uint8_t attribute) {
    // Attribute 0x1E has foreground 6, which maps to 3 and is bright, and background 1, which maps
    // to 4: the codes are 93 and 44. The leading 0 in the sequence ends any blinking left from the
    // previous colour.
    constexpr std::array terminal_colour{0, 4, 2, 6, 1, 5, 3, 7};
    const bool bright = (attribute & 0x08) != 0;
    const bool blinking = (attribute & 0x80) != 0;
    return format("\x1b[0;%d;%d%sm", (bright ? 90 : 30) + terminal_colour[attribute & 7],
                  40 + terminal_colour[attribute >> 4 & 7], blinking ? ";5" : "");
}

std::string move_sequence(Position to) {
    return format("\x1b[%d;%dH", to.row + 1, to.column + 1);
}

// A terminal that does not tell its size is taken to be large enough.
TerminalSize visible_part(TerminalSize size) {
    const auto up_to = [](int count, int most) { return count > 0 ? std::min(count, most) : most; };
    return {up_to(size.rows, screen_rows), up_to(size.columns, screen_columns)};
}

std::string changed_cells() {
    std::string out;
    std::optional<std::uint8_t> pen;
    // Where the terminal's cursor stands after the last glyph. Neighbouring changed cells need no
    // move, but a new row gets one, because the column past the end of a row never equals the
    // start of the next. Nothing thus depends on the terminal wrapping lines.
    std::optional<Position> head;
    for (int row = 0; row < state->visible.rows; ++row) {
        for (int column = 0; column < state->visible.columns; ++column) {
            const int index = row * screen_columns + column;
            const Cell cell = state->picture[index];
            if (state->sent && (*state->sent)[index] == cell) continue;
            if (head != Position{row, column}) out += move_sequence({row, column});
            if (pen != cell.attribute) out += colour_sequence(cell.attribute);
            append_utf8(out, cell.glyph);
            pen = cell.attribute;
            head = Position{row, column + 1};
        }
    }
    return out;
}

std::string cursor_sequence() {
    const auto [row, column] = state->cursor;
    const bool seen =
        row >= 0 && row < state->visible.rows && column >= 0 && column < state->visible.columns;
    // Each frame starts by hiding the cursor, so an empty string here leaves it hidden.
    return seen ? move_sequence(state->cursor) + "\x1b[?25h" : "";
}

void send_frame() {
    // A program that draws nothing never takes the terminal over.
    if (!state->sent && state->picture == Picture{}) return;  // nothing has been drawn
    // This must come before the comparison below: an empty `sent` equals no picture, so the frame
    // is then sent in full even if no cell has changed.
    if (console().lost_contents()) state->sent.reset();
    if (state->sent == state->picture && state->sent_cursor == state->cursor) return;

    std::string out = "\x1b[?25l";
    if (!state->sent) {
        console().take_terminal();
        // Measured anew whenever the terminal is taken, which is also how a resize takes effect.
        state->visible = visible_part(console().terminal_size());
        out += "\x1b[0m\x1b[2J";
    }
    console().write(out + changed_cells() + cursor_sequence());
    state->sent = state->picture;
    state->sent_cursor = state->cursor;
    state->next_frame = Clock::now() + frame_time;
}

std::uint8_t memory_byte(MemorySegment segment, std::size_t offset) {
    if (segment == MemorySegment::bios_data) {
        return offset == adapter_info_offset ? state->hardware.adapter_info : 0;
    }
    if (offset / 2 >= state->picture.size()) return 0;
    // Offset 162 is cell 81, so the glyph at row 1, column 1; offset 163 is its attribute. Both
    // video segments show the same picture.
    const Cell cell = state->picture[offset / 2];
    return offset % 2 == 0 ? cell.glyph : cell.attribute;
}

}  // namespace

VideoHardware& video_hardware() {
    return state->hardware;
}

void from_memory(MemorySegment segment, std::size_t offset, std::span<std::byte> bytes) {
    for (std::byte& byte : bytes) byte = std::byte{memory_byte(segment, offset++)};
}

void to_video(Position from, std::span<const Cell> cells) {
    if (from.row < 0 || from.row >= screen_rows) return;
    int column = from.column;
    for (const Cell cell : cells) {
        if (column >= screen_columns) break;
        // Cells left of the screen still use up columns: five cells from column -2 put the last
        // three in columns 0 to 2.
        if (column >= 0) state->picture[from.row * screen_columns + column] = cell;
        ++column;
    }
}

void set_cursor(int row, int column) {
    state->cursor = {row, column};
}

Position get_cursor() {
    return state->cursor;
}

bool frame_due() {
    // Comes before the terminal test, so Ctrl-C is noticed even when the output goes to a file.
    notice_break();
    return console().output_is_terminal() && Clock::now() >= state->next_frame;
}

void refresh_display() {
    if (frame_due()) send_frame();
}

void show_display() {
    notice_break();
    if (console().output_is_terminal()) send_frame();
}

void ring_bell() {
    if (console().output_is_terminal()) console().write("\a");
}

void console_print(std::string_view text) {
    if (state->sent) close_display();
    console().write(text);
}

void console_clear() {
    if (console().output_is_terminal()) console_print("\x1b[H\x1b[2J");
}

void repeat_if_unread(std::string_view message) {
    const bool on_terminal = console().output_is_terminal();
    if (on_terminal && !unattended()) return;
    state->unread_messages += without_controls(message) + "\n";
    // Without a terminal there is no screen to wipe, so the message goes out at once.
    if (!on_terminal) write_unread_messages();
}

void write_unread_messages() {
    console().write_error(std::exchange(state->unread_messages, {}));
}

void close_display() {
    state->sent.reset();
    console().give_terminal_back();
}

}  // namespace kro
