/*
 * Sets up the text screen, holds its colours and configuration, and writes text to it. scr_init
 * finds the adapter, picks the video segment and colour table, saves what was on the screen and
 * then loads the configuration; scr_restore brings the old screen and cursor back. Attributes are
 * computed from the colour table when asked for, so changes to the table must come before the
 * configuration is built.
 */
#include "services/screen.h"

#include <algorithm>
#include <vector>

#include "platform/file.h"
#include "platform/path.h"
#include "platform/run_state.h"
#include "services/file_names.h"
#include "services/windows.h"

namespace kro {
namespace {

struct ScreenState {
    bool started = false;
    MemorySegment segment = MemorySegment::colour_video;
    std::array<Attr, 9> colours{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Position found_cursor;
    SCR_CFG config;
};
RunState<ScreenState> state;

Attr colour(Colour name) {
    return state->colours[static_cast<std::size_t>(name)];
}

Attr bright(Attr attr) {
    // This is an addition, not a bit set, so it must be applied only once to an attribute.
    return attr + colour(Colour::intensity);
}

std::string config_name() {
    // Before the project is set its directory is empty, and this is then the bare file name.
    return project().cad_directory + "krosys.cfg";
}

}  // namespace

const SCR_CFG& scr_cfg() {
    return state->config;
}

void load_scr_cfg() {
    // The defaults come first because a missing file leaves them standing and a short one replaces
    // only part of them.
    default_scr_cfg();
    if (file_exists(config_name())) read_scr_cfg();
}

bool read_scr_cfg() {
    // The buffer starts as the present configuration, so when the file ends early the bytes that
    // were not read keep their old values. The result is false then, but what was read is still
    // taken over.
    auto bytes = encode(state->config);
    const bool whole = File(config_name(), OpenMode::read).read_some(bytes) == bytes.size();
    state->config = decode<SCR_CFG>(bytes);
    return whole;
}

void default_scr_cfg() {
    using enum Colour;
    SCR_CFG& c = state->config;
    c.text = c.frame = attribute(black, cyan);
    c.title = c.value = bright(attribute(white, cyan));
    c.edit = c.message_edit = attribute(black, white);
    c.message_text = c.message_frame = bright(attribute(brown, red));
    c.message_title = c.message_prompt = bright(attribute(white, red));
    c.beep_on_message = 0;
    const Attr on_blue = attribute(white, blue);
    c.spare = {on_blue, bright(on_blue), bright(on_blue), c.edit, bright(on_blue)};
}

bool write_scr_cfg() {
    File file(config_name(), OpenMode::create);
    // Closing counts as part of the write, since buffered data may fail only then.
    return file.put(state->config) && file.close();
}

Attr attribute(Colour foreground, Colour background) {
    // The background goes into the upper four bits: table values 7 on 1 give 7 + 1 * 16 = 23.
    return static_cast<Attr>(colour(foreground) + colour(background) * 16);
}

Adapter adapter_type() {
    constexpr unsigned video_bits = 0x30, monochrome = 0x30, own_bios = 0x00;
    const unsigned video = video_hardware().equipment_word & video_bits;
    if (video == monochrome) return Adapter::mono;
    // Of the four patterns, 0x30 is mono, 0x10 and 0x20 are colour, and only 0x00 needs the BIOS
    // data byte read below.
    if (video != own_bios) return Adapter::colour;

    Bytes<1> info;
    from_memory(MemorySegment::bios_data, adapter_info_offset, info);
    const bool low_bit = (std::to_integer<int>(info[0]) & 1) != 0;
    return low_bit ? Adapter::own_bios_colour : Adapter::own_bios_mono;
}

void mono_colours() {
    // Replaces entries 1 to 7 and leaves 0 and 8, the first and last, as they are.
    std::fill(state->colours.begin() + 1, state->colours.end() - 1, colour(Colour::white));
}

MemorySegment video_segment() {
    return state->segment;
}

void scr_init() {
    state->started = true;
    const Adapter adapter = adapter_type();
    // An adapter with its own BIOS gets the mono segment here even when it is a colour one.
    state->segment =
        adapter == Adapter::colour ? MemorySegment::colour_video : MemorySegment::mono_video;
    // Has to precede load_scr_cfg, whose default attributes are built from this table.
    if (adapter == Adapter::mono || adapter == Adapter::own_bios_mono) mono_colours();
    // Screen and cursor are recorded before the program draws anything, for scr_restore to put
    // back.
    save_window(whole_screen);
    state->found_cursor = get_cursor();
    load_scr_cfg();
}

void scr_restore() {
    // Makes the call harmless on exits that happen before scr_init. The flag stays set afterwards,
    // so screen_started remains true.
    if (!state->started) return;
    restore_all_windows();
    set_cursor(state->found_cursor.row, state->found_cursor.column);
}

bool screen_started() {
    return state->started;
}

void put_text(int row, int column, std::string_view text, Attr attr) {
    // The whole text is turned into cells first and then written in one call, followed by one
    // refresh.
    std::vector<Cell> cells;
    cells.reserve(text.size());
    for (const char c : text) cells.push_back(cell_of(c, attr));
    to_video({row, column}, cells);
    refresh_display();
}

void put_label(int row, int column, std::string_view text) {
    put_text(row, column, text, scr_cfg().text);
}

void put_value(int row, int column, std::string_view text) {
    put_text(row, column, text, scr_cfg().value);
}

void put_char_attr(std::uint8_t glyph, Attr attr) {
    // Writes at the cursor without moving it, and unlike put_text does not refresh the display.
    to_video(get_cursor(), std::array{cell_of(glyph, attr)});
}

void park_cursor() {
    // Rows and columns count from 0, so this is one past the last of each and hides the cursor.
    set_cursor(screen_rows, screen_columns);
}

void beep() {
    ring_bell();
}

}  // namespace kro
