// What zibble's screens have in common: the frame's three areas, the texts in them, the help boxes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "programs/zibble/subsite_file.h"
#include "services/windows.h"

namespace kro::zibble {

constexpr Rect heading_area{1, 1, 4, 78};
constexpr Rect list_area{6, 1, 19, 78};
constexpr Rect key_area{21, 1, 23, 78};

constexpr std::string_view any_key_text = " Press any key to continue ";

// Plain text; headings and messages; the lines that list keys.
Attr text_attr();
Attr mark_attr();
Attr keys_attr();

// Text in those three attributes. It stops at the frame.
void put_plain(int row, int column, std::string_view text);
void put_marked(int row, int column, std::string_view text);
void put_keys(int row, int column, std::string_view text);

// Shows the prompt and waits for any key. False for Esc.
bool prompt_to_go_on(int row, int column, std::string_view prompt);

// An answer that starts empty.
std::string ask_text(Position at, int width);

// The screen's name in its upper right corner.
void show_screen_name(std::string_view name);

void draw_rules(int upper_row, int lower_row);
void draw_editor_frame();

void show_site_description(const SUBSITE_GHDR& general);

// The subsite's name and description: on rows 3 and 4, and on rows 1 and 2.
void show_current(const SUBSITE_IDX& entry);
void show_current_top(const SUBSITE_IDX& entry);

struct HelpLine {
    int row;
    std::string_view key;
    std::string_view text;
};

// A box that ends in a prompt two rows below its last line, until a key is pressed.
void show_help_box(int bottom_row, std::initializer_list<HelpLine> lines);
void list_help();

}  // namespace kro::zibble
