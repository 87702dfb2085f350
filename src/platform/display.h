// The 80 by 25 text screen, and its showing on an ANSI terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kro {

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

struct Cell {
    std::uint8_t glyph = ' ';       // code page 437
    std::uint8_t attribute = 0x07;  // blink, three bits of background, four of foreground

    bool operator==(const Cell&) const = default;
};

struct Position {
    int row = 0;
    int column = 0;

    bool operator==(const Position&) const = default;
};

// What adapter detection looks at. A colour adapter, unless a test says otherwise.
struct VideoHardware {
    std::uint16_t equipment_word = 0x20;
    std::uint8_t adapter_info = 0;
};
VideoHardware& video_hardware();

enum class MemorySegment { bios_data = 0x40, mono_video = 0xB000, colour_video = 0xB800 };
constexpr std::size_t adapter_info_offset = 0x87;

// Reads the adapter information byte, or video memory at two bytes a cell. All else reads as zero.
void from_memory(MemorySegment segment, std::size_t offset, std::span<std::byte> bytes);

// Writes cells along one row; those that fall off the screen are dropped.
void to_video(Position from, std::span<const Cell> cells);

// A cursor off the screen is hidden.
void set_cursor(int row, int column);
Position get_cursor();

// Whether the terminal is ready for a new picture, which it is some 60 times a second. Progress
// texts are worth formatting only then, and for their last value. Notices Ctrl-C.
bool frame_due();

// Both notice Ctrl-C and send the changed cells: the first when a frame is due, the second at once.
void refresh_display();
void show_display();

void ring_bell();

// Plain text on the user's own screen, which comes back for it.
void console_print(std::string_view text);
void console_clear();

// A message on the screen that nobody can read goes to the error output too. On a terminal it waits
// for write_unread_messages, because giving the screen back would wipe it.
void repeat_if_unread(std::string_view message);
void write_unread_messages();

// Gives the terminal back. Drawing again takes it anew.
void close_display();

}  // namespace kro
