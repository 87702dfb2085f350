// Starting and restoring the text screen, its colours, and writing on it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/codec.h"
#include "platform/display.h"

namespace kro {

// Foreground + intensity + background * 16.
using Attr = std::uint16_t;

// The attributes of all screens, as krosys.cfg holds them.
struct SCR_CFG {
    Attr text = 0;  // the main screen's fill and labels
    Attr title = 0;
    Attr frame = 0;
    Attr edit = 0;   // the field being edited
    Attr value = 0;  // field values and the status line
    Attr message_text = 0;
    Attr message_title = 0;
    Attr message_frame = 0;
    Attr message_edit = 0;
    Attr message_prompt = 0;
    std::uint16_t beep_on_message = 0;
    std::array<Attr, 5> spare{};
    Bytes<224> rest{};
};

template <class Codec>
constexpr void fields(Codec& io, SCR_CFG& c) {
    io(c.text, c.title, c.frame, c.edit, c.value, c.message_text, c.message_title, c.message_frame,
       c.message_edit, c.message_prompt, c.beep_on_message, c.spare, c.rest);
}
static_assert(encoded_size<SCR_CFG> == 256);

const SCR_CFG& scr_cfg();

// krosys.cfg of the CAD directory, with the built-in attributes for whatever it lacks.
void load_scr_cfg();
bool read_scr_cfg();
void default_scr_cfg();
bool write_scr_cfg();

enum class Colour { black, blue, green, cyan, red, magenta, brown, white, intensity };

// As this adapter shows the two colours.
Attr attribute(Colour foreground, Colour background);

enum class Adapter { own_bios_colour = -2, own_bios_mono = -1, mono = 0, colour = 1 };
Adapter adapter_type();
void mono_colours();
MemorySegment video_segment();

void scr_init();
void scr_restore();
bool screen_started();

// Text that runs off its row is cut there. Like all drawing, this notices Ctrl-C.
void put_text(int row, int column, std::string_view text, Attr attr);

// The same in the main screen's two usual attributes.
void put_label(int row, int column, std::string_view text);
void put_value(int row, int column, std::string_view text);

// At the cursor, which stays where it is.
void put_char_attr(std::uint8_t glyph, Attr attr);

void park_cursor();
void beep();

constexpr Cell cell_of(std::uint8_t glyph, Attr attr) {
    return {glyph, static_cast<std::uint8_t>(attr)};
}

}  // namespace kro
