/*
 * Draws frames, boxes, fills and rules as character cells, and keeps a stack of screen rectangles
 * so that what lay under a window can be put back. Borders, fills and horizontal rules go through
 * put_row, while vrule places its characters one by one at the cursor. A window has to be saved
 * before it is drawn over, and nested ones come off in reverse order, since a restore takes the
 * latest save.
 */
#include "services/windows.h"

#include <algorithm>
#include <exception>

#include "platform/run_state.h"
#include "platform/text.h"
#include "services/messages.h"

namespace kro {
namespace {

constexpr std::string_view notice = " KRO Earthwork Suite ";
constexpr std::uint8_t side_line = 179;  // │

struct WindowState {
    std::vector<WINDOW> stack;
};
RunState<WindowState> state;

int width_of(Rect area) {
    return std::max(area.right - area.left + 1, 0);
}

// `row` is a screen row, while the cells lie row by row from the area's top: in a window that
// starts at row 5 and is 10 wide, row 7 begins at cell 20.
std::span<Cell> row_of(WINDOW& window, int row) {
    const int width = width_of(window.area);
    return std::span(window.cells).subspan((row - window.area.top) * width, width);
}

// The ends overwrite a run of middles, the last one second, so a count of 1 shows rule.last.
void put_row(Position from, int count, Rule rule, Attr end_attr, Attr middle_attr) {
    if (count <= 0) return;
    std::vector<Cell> cells(count, cell_of(rule.middle, middle_attr));
    cells.front() = cell_of(rule.first, end_attr);
    cells.back() = cell_of(rule.last, end_attr);
    to_video(from, cells);
}

void put_border(Rect area, Rule top, Rule bottom, BoxAttrs attrs, std::uint8_t fill) {
    const int width = width_of(area);
    put_row({area.top, area.left}, width, top, attrs.frame, attrs.frame);
    for (int row = area.top + 1; row < area.bottom; ++row) {
        put_row({row, area.left}, width, {side_line, fill, side_line}, attrs.frame, attrs.fill);
    }
    put_row({area.bottom, area.left}, width, bottom, attrs.frame, attrs.frame);
}

// With columns 0 to 79 and a length of 21, the text starts at (79 - 21) / 2 = 29.
void put_centred(int row, Rect area, std::string_view text, Attr attr) {
    put_text(row, area.left + (area.right - area.left - length(text)) / 2, text, attr);
}

}  // namespace

void save_window(Rect area) {
    // Clipping keeps the reads below within the screen. An area wholly outside it still pushes an
    // entry, one without cells, so that each save has its restore.
    area = {std::max(area.top, 0), std::max(area.left, 0),
            std::min(area.bottom, whole_screen.bottom), std::min(area.right, whole_screen.right)};
    const int rows = std::max(area.bottom - area.top + 1, 0);
    or_lib_abort("Out of memory.  Cannot continue.", "0 ", "Out of memory.",
                 [&] { state->stack.push_back({area, std::vector<Cell>(rows * width_of(area))}); });
    for (int row = area.top; row <= area.bottom; ++row) {
        from_memory(video_segment(), (row * screen_columns + area.left) * sizeof(Cell),
                    std::as_writable_bytes(row_of(state->stack.back(), row)));
    }
}

void restore_window() {
    if (state->stack.empty()) return;
    WINDOW& window = state->stack.back();
    for (int row = window.area.top; row <= window.area.bottom; ++row) {
        to_video({row, window.area.left}, row_of(window, row));
    }
    // The spans written above point into this entry's cells, so it has to outlast the loop.
    state->stack.pop_back();
}

void restore_all_windows() {
    while (!state->stack.empty()) restore_window();
}

SavedWindow::SavedWindow(Rect area) : exits_under_way_(std::uncaught_exceptions()) {
    save_window(area);
}

// Comparing counts, not just asking whether an exception is in flight, lets a window opened and
// closed during another unwinding still be restored. If the count has risen, the entry stays on
// the stack.
SavedWindow::~SavedWindow() {
    if (std::uncaught_exceptions() == exits_under_way_) restore_window();
}

BoxAttrs main_box_attrs() {
    return {scr_cfg().title, scr_cfg().text, scr_cfg().frame};
}

BoxAttrs message_box_attrs() {
    return {scr_cfg().message_title, scr_cfg().message_text, scr_cfg().message_frame};
}

void draw_frame(Rect area, std::string_view title, BoxAttrs attrs, std::uint8_t fill) {
    constexpr Rule top{213, 205, 184};     // ╒═╕
    constexpr Rule bottom{212, 205, 190};  // ╘═╛
    put_border(area, top, bottom, attrs, fill);
    put_centred(area.top, area, title, attrs.title);
    put_centred(area.bottom, area, notice, attrs.title);
}

void draw_box(Rect area, std::string_view title, BoxAttrs attrs) {
    constexpr Rule top{218, 196, 191};     // ┌─┐
    constexpr Rule bottom{192, 196, 217};  // └─┘
    put_border(area, top, bottom, attrs, ' ');
    put_centred(area.top, area, title, attrs.title);
}

void fill_rect(Rect area, Attr attr, std::uint8_t glyph) {
    for (int row = area.top; row <= area.bottom; ++row) {
        put_row({row, area.left}, width_of(area), {glyph, glyph, glyph}, attr, attr);
    }
    refresh_display();
}

void clear_rect(Rect area) {
    fill_rect(area, scr_cfg().text);
}

void hrule(int row, int column, Rule rule, Attr attr, int count) {
    put_row({row, column}, count, rule, attr, attr);
    refresh_display();
}

void vrule(int row, int column, Rule rule, Attr attr, int count) {
    // Both ends are included: a count of 3 draws first, middle, middle, last, and a count of 0
    // just first.
    for (int i = 0; i <= count; ++i) {
        set_cursor(row + i, column);
        put_char_attr(i == 0 ? rule.first : i < count ? rule.middle : rule.last, attr);
    }
    park_cursor();
    refresh_display();
}

}  // namespace kro
