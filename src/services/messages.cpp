/*
 * Shows errors and notices and waits for a key. msg_window falls back to console lines before the
 * screen is started, and otherwise sizes a framed window to its text; msg_window2 draws at fixed
 * places.
 */
#include "services/messages.h"

#include <algorithm>
#include <string>

#include "platform/code_page.h"
#include "platform/text.h"
#include "services/windows.h"

namespace kro {
namespace {

constexpr std::string_view window_title = "     Error Message Window      ";
constexpr std::string_view prompt = "Press any key to continue ...";

}  // namespace

Key msg_window(std::string_view text, Wait wait) {
    repeat_if_unread(text);
    if (!screen_started()) {
        console_print("\n" + without_controls(text) + "\nPress any key to continue... ");
        return wait_key();
    }
    constexpr int line_length = 78, most_lines = 22;
    // The cut leaves at most 1715 characters, so full_lines is at most 21 and the window spans
    // rows 0 to 24.
    text = text.substr(0, line_length * most_lines - 1);
    const int full_lines = length(text) / line_length;
    // Centres the window about row 12: 100 characters give one full line, so top is 12 - 4 / 2 =
    // 10 and the bottom 14, with text on rows 11 and 12 and the prompt on 13.
    const int top = 12 - (full_lines + 3) / 2;
    const Rect area{top, 0, top + full_lines + 3, whole_screen.right};

    // Must come before the frame is drawn, or the window itself would be saved.
    const SavedWindow saved(area);
    if (scr_cfg().beep_on_message == 1) beep();
    draw_frame(area, window_title, message_box_attrs());
    int row = top + 1;
    // Runs at least once, so an empty text still takes a row above the prompt.
    do {
        put_text(row++, 1, text.substr(0, line_length), scr_cfg().message_text);
        text.remove_prefix(std::min(length(text), line_length));
    } while (!text.empty());
    if (wait == Wait::with_prompt) put_text(row, 1, prompt, scr_cfg().message_prompt);
    return wait_key();
}

bool complained(std::string_view complaint, Wait wait) {
    if (!complaint.empty()) msg_window(complaint, wait);
    // Tells whether there was a complaint, not which key dismissed it.
    return !complaint.empty();
}

Key msg_window2(std::string_view text, Wait wait, NoticeStyle style) {
    repeat_if_unread(text);
    const Attr attr = attribute(Colour::red, Colour::white);
    const bool framed = style == NoticeStyle::framed;
    if (framed) {
        draw_frame({10, 0, 15, 79}, window_title,
                   {.title = attribute(Colour::white, Colour::red), .fill = attr, .frame = attr});
    }
    beep();
    put_text(framed ? 12 : 22, 2, text, attr);
    if (wait == Wait::with_prompt) put_text(framed ? 14 : 23, 2, prompt, attr);
    // With Wait::no the notice stays on the screen and the caller goes on.
    if (wait == Wait::no) return Key::none;

    const Key key = wait_key();
    // Only the bottom lines are blanked after the key; a framed notice is left standing.
    if (!framed) fill_rect({22, 1, 23, 78}, attr);
    return key;
}

}  // namespace kro
