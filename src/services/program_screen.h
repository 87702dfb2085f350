// What all programs but zibble show: the title frame, the status line and warning boxes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "services/windows.h"

namespace kro {

void scr_start();
void draw_title_frame(std::string_view title);

// The row is not cleared first: a shorter text leaves the tail of a longer one.
void show_status(std::string_view text);
void clear_status();

// Shows the text on the status line until a key is pressed.
void pause_on_status(std::string_view text);

// "Do you want to continue: " at one place, and the answer edited at another.
std::string ask_to_go_on(int row, int column, int answer_column, std::string preset, Attr text_attr,
                         Attr edit_attr);

struct WarningLine {
    int row = 0;
    int column = 0;
    std::string text;
};

struct WarningBox {
    Rect saved;
    Rect box;
    Position question;
    int answer_column = 0;
};

// Shows the lines in a warning box, asks whether to go on and returns the answer, preset "No".
std::string ask_in_warning_box(const WarningBox& layout, std::initializer_list<WarningLine> lines);

// The one-line warning box; true for an answer that begins with y.
bool ask_continue(std::string_view text);

}  // namespace kro
