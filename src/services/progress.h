// The status window of malvo and pirun: a line on what is being done, and a percentage under it.
#pragma once

#include <string_view>

#include "platform/text.h"
#include "services/windows.h"

namespace kro {

inline void draw_progress_window(std::string_view heading, Attr attr) {
    clear_rect({17, 25, 19, 75});
    put_text(17, 20, heading, attr);
    put_label(18, 22, "Complete: ");
}

inline void show_progress(std::string_view text) {
    put_value(18, 33, text);
}

inline void show_percentage(double done, double whole) {
    show_progress(format("%4.0f%%", done * 100.0 / whole));
}

}  // namespace kro
