/*
 * Draws the texts, rules and help boxes that zibble's screens share. Text from put_plain,
 * put_marked and put_keys passes through put_inside, which cuts it at the frame, and the larger
 * pieces are built from these three. Colours are looked up in scr_cfg at each call and not kept
 * here.
 */
#include "programs/zibble/screens.h"

#include <algorithm>

#include "platform/text.h"
#include "services/editors.h"

namespace kro::zibble {
namespace {

constexpr int right_border = whole_screen.right;

// With the border at 79, a text at column 70 keeps 9 characters. The max matters at or beyond the
// border: a negative difference would turn into a huge unsigned length and let the whole text
// through.
void put_inside(int row, int column, std::string_view text, Attr attr) {
    put_text(row, column, text.substr(0, std::max(right_border - column, 0)), attr);
}

void show_entry(const SUBSITE_IDX& entry, int row, int column) {
    constexpr int last_column = 69;  // the screen's name begins behind it
    // A shorter name or description would otherwise leave the end of the former one standing.
    clear_rect({row, 1, row + 1, last_column});
    put_marked(row, column, " Current subsite: " + entry.name + " ");
    put_marked(row + 1, column, " Current subsite description: " + entry.description + " ");
}

}  // namespace

Attr text_attr() {
    return scr_cfg().text;
}

Attr mark_attr() {
    return scr_cfg().value;
}

Attr keys_attr() {
    return scr_cfg().edit;
}

void put_plain(int row, int column, std::string_view text) {
    put_inside(row, column, text, text_attr());
}

void put_marked(int row, int column, std::string_view text) {
    put_inside(row, column, text, mark_attr());
}

void put_keys(int row, int column, std::string_view text) {
    put_inside(row, column, text, keys_attr());
}

bool prompt_to_go_on(int row, int column, std::string_view prompt) {
    put_marked(row, column, prompt);
    return wait_key() != Key::escape;
}

std::string ask_text(Position at, int width) {
    std::string answer;
    edit_str2(at, answer, width, keys_attr());
    return answer;
}

// Right-aligned against the frame: with the border at 79, a name of 9 characters begins at column
// 70 and ends at 78.
void show_screen_name(std::string_view name) {
    put_marked(1, right_border - length(name), name);
}

void draw_rules(int upper_row, int lower_row) {
    park_cursor();
    for (const int row : {upper_row, lower_row}) {
        hrule(row, 0, double_rule, scr_cfg().frame, screen_columns);
    }
    // Written after the rules, because a rule on row 20 would overwrite it. The row is fixed and
    // does not follow lower_row.
    put_keys(20, 32, " Editor Options ");
}

void draw_editor_frame() {
    draw_rules(5, 20);
    clear_rect(key_area);
}

void show_site_description(const SUBSITE_GHDR& general) {
    put_marked(2, 1, " Group site description: " + general.description.str() + " ");
}

void show_current(const SUBSITE_IDX& entry) {
    show_entry(entry, 3, 1);
}

void show_current_top(const SUBSITE_IDX& entry) {
    show_entry(entry, 1, 5);
}

// Needs at least one line, with the lowest row last, since that line places the prompt: list_help
// ends on row 17, so its prompt is on row 19. Texts are cut at the screen's frame and not at the
// box's edge in column 68, so they have to fit into columns 31 to 67.
void show_help_box(int bottom_row, std::initializer_list<HelpLine> lines) {
    const Rect area{2, 14, bottom_row, 68};
    const SavedWindow saved(area);
    draw_box(area, " KRO Help ", main_box_attrs());
    for (const auto& [row, key, text] : lines) {
        put_marked(row, 16, key);
        put_plain(row, 31, text);
    }
    prompt_to_go_on(std::rbegin(lines)->row + 2, 16, "   Press any key to continue ");
}

void list_help() {
    show_help_box(20, {{3, " [Left arrow]: ", "Moves cursor one column left "},
                       {4, "[Right arrow]: ", "Moves cursor one column right "},
                       {5, " [Down arrow]: ", "Moves cursor down one line "},
                       {6, "   [Up arrow]: ", "Moves cursor up one line "},
                       {8, "      PAGE UP: ", "Moves window listing up one page"},
                       {9, "    PAGE DOWN: ", "Moves window listing down one page"},
                       {10, "         HOME: ", "Moves cursor to first line"},
                       {11, "          END: ", "Moves cursor to last line"},
                       {13, "       RETURN: ", "Accepts entry or displays data"},
                       {14, "          TAB: ", "Moves cursor down one line"},
                       {15, "    Shift-TAB: ", "Moves cursor up one line"},
                       {17, "          ESC: ", "Exits window"}});
}

}  // namespace kro::zibble
