/*
 * Builds short file names, waits, warns and edits labelled text by combining other services.
 * Nothing here keeps state between calls.
 */
#include "services/extras.h"

#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/text.h"
#include "services/editors.h"
#include "services/file_names.h"
#include "services/messages.h"

namespace kro {

std::string make_fname(std::string_view directory, std::string_view first, std::string_view second,
                       std::int16_t number, std::string_view extension) {
    const std::string name = join_path(first, second, int_text(number));
    // The limit covers both pieces and the number but not the extension: GRID, AB and 12 make
    // exactly 8 and pass, while 123 would make 9 and end the run.
    if (name.size() > 8) err_exit("File Name longer than 8 characters: " + name);
    return join_path(directory, name, ".", extension);
}

void wait_secs(std::int32_t seconds) {
    // Only whole seconds are compared, so a wait of 1 that starts just before a tick ends almost
    // at once.
    const std::int32_t start = current_time();
    while (current_time() - start < seconds) idle(std::chrono::milliseconds(20));
}

void warn_pause(std::string_view text) {
    console_print("\n\nWARNING: " + without_controls(text) + "\nPress any key to continue ... ");
    wait_key();
}

void warn_box(std::string_view text) {
    msg_window("WARNING: " + std::string(text));
}

Key label_str(Position at, std::string_view label, Attr attr, std::string& text, int width,
              Attr edit_attr) {
    put_text(at.row, at.column, label, attr);
    return edit_str2({at.row, at.column + length(label)}, text, width, edit_attr);
}

std::string real_text(double value) {
    return format("%f", value);
}

std::string int_text(int value) {
    return std::to_string(value);
}

}  // namespace kro
