/*
 * Provides the shared frame, status line and continue questions. The last status text is
 * remembered so that an unchanged one is not redrawn, and clear_status resets that memory along
 * with the row. The warning boxes all pass their question to ask_to_go_on, and ask_continue
 * reduces the answer to yes or no.
 */
#include "services/program_screen.h"

#include "platform/run_state.h"
#include "platform/text.h"
#include "services/editors.h"
#include "services/exits.h"
#include "services/file_names.h"

namespace kro {
namespace {

constexpr const char* version = "10.30";
constexpr int status_row = 23;

struct StatusState {
    std::string text;
};
RunState<StatusState> status;

}  // namespace

void scr_start() {
    scr_init();
    set_break();
}

void draw_title_frame(std::string_view title) {
    // The title is copied into a string because %s needs a terminating null, which a string_view
    // does not promise.
    const std::string heading = format(" %s  |  KRO DTM Version %s  |  Project: %s ",
                                       std::string(title).c_str(), version, project().name.c_str());
    // Loaded before drawing, since the frame takes its attributes from the configuration.
    load_scr_cfg();
    park_cursor();
    draw_frame(whole_screen, heading, main_box_attrs());
}

void show_status(std::string_view text) {
    if (text == status->text) return;
    status->text = text;
    put_value(status_row, 2, text);
}

void clear_status() {
    // Without this, showing the same text again would be skipped as unchanged and the row would
    // stay blank.
    status->text.clear();
    // Stops at columns 1 and 78 to spare the frame on either side.
    fill_rect({status_row, 1, status_row, 78}, scr_cfg().value);
}

void pause_on_status(std::string_view text) {
    show_status(text);
    wait_key();
    clear_status();
}

std::string ask_to_go_on(int row, int column, int answer_column, std::string preset, Attr text_attr,
                         Attr edit_attr) {
    put_text(row, column, "Do you want to continue: ", text_attr);
    set_first_key_flags();
    // Edits the by-value preset in place. The key is ignored, so Esc cannot be told from Enter by
    // the caller.
    edit_str({row, answer_column}, preset, -4, edit_attr);
    return preset;
}

std::string ask_in_warning_box(const WarningBox& layout, std::initializer_list<WarningLine> lines) {
    // Saved before the box is drawn, and kept until the answer is in.
    const SavedWindow saved(layout.saved);
    const Attr attr = scr_cfg().message_text;
    draw_box(layout.box, " WARNING! ", message_box_attrs());
    for (const auto& [row, column, text] : lines) put_text(row, column, text, attr);
    return ask_to_go_on(layout.question.row, layout.question.column, layout.answer_column, "No",
                        attr, scr_cfg().message_edit);
}

bool ask_continue(std::string_view text) {
    constexpr Rect area{13, 1, 18, 78};
    // The question starts at column 5 and is 25 characters long, so the answer goes right after it
    // at column 30.
    constexpr WarningBox layout{area, area, {17, 5}, 30};
    // The preset No makes an unedited answer count as a refusal.
    return begins_with_letter(ask_in_warning_box(layout, {{15, 5, std::string(text)}}), 'y');
}

}  // namespace kro
