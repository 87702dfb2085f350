// Frames, boxes and rules, and the stack of screen rectangles saved under them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/screen.h"

namespace kro {

// Rows and columns, all four included.
struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};
constexpr Rect whole_screen{0, 0, screen_rows - 1, screen_columns - 1};

struct WINDOW {
    Rect area;
    std::vector<Cell> cells;
};

void save_window(Rect area);
void restore_window();
void restore_all_windows();

// Puts the rectangle back at the end of its scope. When an exit ends the scope, the window stays
// up behind the exit's message, and goes when the exit restores the screen.
class SavedWindow {
public:
    explicit SavedWindow(Rect area);
    SavedWindow(const SavedWindow&) = delete;
    SavedWindow& operator=(const SavedWindow&) = delete;
    ~SavedWindow();

private:
    int exits_under_way_;
};

struct BoxAttrs {
    Attr title = 0;
    Attr fill = 0;
    Attr frame = 0;
};
BoxAttrs main_box_attrs();
BoxAttrs message_box_attrs();

// A double-line frame with the suite's notice in its bottom border.
void draw_frame(Rect area, std::string_view title, BoxAttrs attrs, std::uint8_t fill = ' ');

// A single-line box.
void draw_box(Rect area, std::string_view title, BoxAttrs attrs);

void fill_rect(Rect area, Attr attr, std::uint8_t glyph = ' ');

// Blanks in the main screen's fill.
void clear_rect(Rect area);

// The first, middle and last characters of a line.
struct Rule {
    std::uint8_t first = 0;
    std::uint8_t middle = 0;
    std::uint8_t last = 0;
};
constexpr Rule single_rule{195, 196, 180};    // ├─┤
constexpr Rule double_rule{198, 205, 181};    // ╞═╡
constexpr Rule vertical_rule{194, 179, 193};  // ┬│┴

// hrule covers `count` cells, vrule one more.
void hrule(int row, int column, Rule rule, Attr attr, int count);
void vrule(int row, int column, Rule rule, Attr attr, int count);

}  // namespace kro
