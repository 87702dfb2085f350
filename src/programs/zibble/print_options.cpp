/*
 * Builds the print options form from two tables, lets the user edit it and saves the result. Each
 * row of switches becomes an on/off field and each row of measures a number field, both with their
 * help text; the output file name is added by hand. The fields work on the caller's settings
 * directly, so nothing is copied back, and the save has to follow edit_form.
 */
#include "programs/zibble/print_options.h"

#include "programs/zibble/screens.h"
#include "services/forms.h"

namespace kro::zibble {
namespace {

// One on/off option. The loop unpacks a row by position, so a change in the order of the members
// must be made in its binding list and in the table too.
struct Switch {
    Position at;
    const char* label;
    Setting setting;
    const char* when_on;
    const char* when_off;
};

// clang-format off
constexpr Switch switches[] = {
    {{7, 17}, "File: ", Setting::print_to_file, "Print to file.", "Print to file disabled."},
    {{7, 32}, "Printer: ", Setting::print_to_printer,
     "Print to printer.", "Print to printer disabled."},
    {{7, 51}, "Screen: ", Setting::print_to_screen,
     "Print to screen.", "Print to screen disabled."},
    {{9, 17}, "         Date: ", Setting::print_date, "Print date.", "Print date disabled."},
    {{9, 47}, "  Page numbers: ", Setting::print_page_numbers,
     "Print page numbers.", "Print page numbers disabled."},
    {{10, 17}, "    Site desc: ", Setting::print_description,
     "Print subhead description.", "Print subhead description disabled."},
    {{10, 47}, "         Title: ", Setting::print_title,
     "Print project title.", "Print project title disabled."},
    {{11, 17}, "  Page breaks: ", Setting::print_page_breaks,
     "Page breaks are used.", "Continuous feed is used."},
    {{11, 47}, "Overwrite file: ", Setting::print_overwrites,
     "Existing files are overwritten.", "Existing files are appended to."},
};
// clang-format on

struct Measure {
    Position at;
    const char* label;
    // This names the member of PageLayout that the row edits, so one loop can serve all the
    // measures.
    std::int16_t PageLayout::* value;
    const char* where;
};

// The labels are padded to one length per column, 15 characters at column 17 and 16 at column 47,
// so that the fields line up below each other. A new row should keep to that.
constexpr Measure measures[] = {
    {{13, 17}, "  Page length: ", &PageLayout::length, "down the page"},
    {{13, 47}, "    Page width: ", &PageLayout::width, "accross the page"},
    {{14, 17}, "  Left margin: ", &PageLayout::left, "in the left margin"},
    {{14, 47}, "  Right margin: ", &PageLayout::right, "in the right margin"},
    {{15, 17}, "   Top margin: ", &PageLayout::top, "in the top margin"},
    {{15, 47}, " Bottom margin: ", &PageLayout::bottom, "in the bottom margin"},
};

}  // namespace

void edit_print_options(PrintSettings& settings) {
    clear_rect(list_area);
    clear_rect(key_area);
    put_plain(6, 5, "PRINT OPTIONS ");
    put_plain(8, 5, "OUTPUT FORMAT ");

    Form form = new_form();
    // The area is two rows of 56 columns, 5 to 60. In a switch's help the lead of 7, the padded
    // text of 48 and one blank make up 56, so the OFF part begins the second row. A when_on text
    // longer than 48 would push it out of place.
    form.help = {{21, 5, 22, 60}, text_attr()};
    for (const auto& [at, label, setting, when_on, when_off] : switches) {
        // The padding fills the help area's first row.
        const std::string help = format(" ON  - %-48s OFF - %s ", when_on, when_off);
        label_field(form, at.row, at.column, label,
                    with_help(on_off_field(settings.general, setting), help));
    }
    for (const auto& [at, label, value, where] : measures) {
        const std::string help = format(" Enter the number of characters %s. ", where);
        // The field width of 3 goes with the upper limit of 999 in within_limits, which the page
        // header applies again to what was stored.
        label_field(form, at.row, at.column, label,
                    with_help(int_field(settings.page.layout.*value, 3), help));
    }
    label_field(form, 17, 5, "Output file name: ",
                with_help(text_field(settings.page.file_name, -50),
                          " Enter output file name to be located at current path. "));
    edit_form(form);
    // The settings are saved whatever was changed, and the caller's copy already holds the same
    // values.
    save_print_settings(settings);
}

}  // namespace kro::zibble
