/*
 * Runs the volume screen: it opens the subsite file, loads the index and lets the user show or
 * print volume records and edit descriptions. A subsite's header holds the position of its first
 * volume record, 0 for none, and the records link on from there. The screen walks this chain
 * record by record, while the reports of this code read it whole through volumes_of; the surface
 * combination report is left to volume_report. The total site must be the first index entry, or
 * the editor only tells the user that the grid is missing.
 */
#include "programs/zibble/volume_editor.h"

#include "platform/text.h"
#include "programs/zibble/combination_report.h"
#include "programs/zibble/editor.h"
#include "programs/zibble/page_layout.h"
#include "programs/zibble/screens.h"
#include "programs/zibble/volume_texts.h"
#include "services/messages.h"

namespace kro::zibble {
namespace {

std::vector<VOLUME_REC> volumes_of(SubsiteFile& file, const SUBSITE_HDR& header) {
    // A header whose first_volume is 0 gives an empty vector, not a failure.
    return read_chain<VOLUME_REC>(file.db(), header.first_volume, unreadable_file());
}

void show_extreme(int row, const char* name, const Extreme& extreme) {
    // The three fields start 20 columns apart and are drawn from left to right. " Max x:
    // 123456.7890 " is 20 characters long and so just fills columns 3 to 22.
    put_plain(row, 3, format(" %s x: %.4f ", name, extreme.x));
    put_plain(row, 23, format(" %s y: %.4f ", name, extreme.y));
    put_plain(row, 43, format(" %s cut/fill: %.4f ", name, extreme.difference));
}

void show_record(const VOLUME_REC& record) {
    clear_rect(list_area);
    put_plain(8, 3, format(" Method of volume calculation: %s ", method_text(record.method)));
    put_plain(9, 3, " First Surface: " + record.surface1.str() + " ");
    put_plain(10, 3, " Second Surface: " + record.surface2.str() + " ");
    put_plain(11, 3, labelled_volumes(record));
    put_plain(12, 3, " Location of: ");
    show_extreme(13, "Max", record.largest);
    show_extreme(14, "Min", record.smallest);
}

void show_volumes(Browser& browser) {
    clear_rect(key_area);
    clear_rect(heading_area);
    show_current_top(browser.list.entry());
    const SUBSITE_HDR header =
        browser.file.header(browser.list.current(), unreadable_file() + " header");
    // No return is needed after the message: a chain that starts at 0 yields nothing, so the loop
    // below is not entered.
    if (header.first_volume == 0) {
        msg_window("No volume calculations for " + header.name.str() + " ");
    }
    for (Chain<VOLUME_REC> chain(browser.file.db(), header.first_volume, unreadable_file());
         auto record = chain.next();) {
        show_record(*record);
        // The link in the record just read tells whether another one follows, so the prompt can
        // announce it without reading ahead.
        const auto prompt = record->next != 0 ? " Press any key for next volume " : any_key_text;
        if (!prompt_to_go_on(16, 3, prompt)) return;
    }
}

std::string extreme_line(const char* label, const Extreme& extreme) {
    return format("%s%f  Location: %f - %f", label, extreme.difference, extreme.x, extreme.y);
}

void print_volumes(SubsiteFile& file, const SUBSITE_HDR& header, PrintOutput& out) {
    out.prt_lines({" ", "Volume Information"});
    // Without volumes only the heading above is printed. print_all avoids that by testing
    // first_volume before the call; print_current calls in either case.
    for (const VOLUME_REC& record : volumes_of(file, header)) {
        out.prt_lines({format("Volume method: %s", method_text(record.method)),
                       "Material type: " + record.description.str(),
                       format("First surface: %s     Second surface: %s ",
                              record.surface1.str().c_str(), record.surface2.str().c_str()),
                       labelled_volumes(record),
                       extreme_line("Minimun cut/fill:  ", record.smallest),
                       extreme_line("Maximium cut/fill: ", record.largest), " "});
    }
}

void print_all(SubsiteFile& file, PrintOutput& out) {
    start_printing_all(out);
    for (int entry = 0; entry < file.count(); ++entry) {
        const SUBSITE_HDR header = file.header(entry);
        // Trailing blanks are dropped from the printed name only; the header keeps its own text.
        const std::string name = trim_blanks(header.name.str(), TextEnd::trailing);
        if (!out.print_or_tell("Subsite: " + name)) return;
        out.prt_line("Description: " + header.description.str());
        if (header.first_volume != 0) print_volumes(file, header, out);
        out.prt_lines({" ", " "});
    }
    out.prt_end_job();
}

void print_current(Browser& browser, PrintOutput& out) {
    start_printing_one(out, browser.list.entry());
    const SUBSITE_HDR header = browser.file.header(browser.list.current());
    // The blank line is the trial: print_or_tell reports whether there is anywhere to print, and
    // the lines after it are sent without asking again.
    if (!out.print_or_tell(" ")) return;
    out.prt_lines({"Subsite: " + header.name.str(), "Description: " + header.description.str()});
    print_volumes(browser.file, header, out);
    out.prt_end_job();
}

void print_by_method(const std::vector<VOLUME_REC>& records, PrintOutput& out) {
    // The records are gone through once for each method, which groups them and keeps the chain's
    // order inside a group. Records with the methods tin, grid, tin come out as the second under
    // Grid, then the first and third under Tin subtraction. A method without records still gets
    // its heading.
    for (const Method method : {Method::grid, Method::average_end_area, Method::tin_subtraction}) {
        out.prt_line(format("%s:", method_text(method)));
        for (const VOLUME_REC& record : records) {
            if (record.method != method) continue;
            // The pair of surfaces has a line to itself. Below it, ten blanks move the columns to
            // the right, so the cut figure ends at column 25 (10 + 15) and the fill figure at
            // column 41 (25 + 1 + 15), as long as each fits its 15 places.
            out.prt_lines({pair_text(record.surface1.str(), record.surface2.str()),
                           blanks(10) + volume_columns(record), " "});
        }
    }
}

void print_total_site(SubsiteFile& file, PrintOutput& out) {
    // front() and header(0) mean the same entry. That it exists and is the total site was settled
    // by volume_editor before the menu could be reached.
    start_printing_one(out, file.index().front());
    const SUBSITE_HDR header = file.header(0);
    if (header.first_volume == 0) {
        const std::string reason = "No volume calculations for grid ";
        // This stands before the window because a window waits for a user, and an unattended run
        // has none.
        fail_if_unattended(reason);
        msg_window(reason);
        return;
    }
    if (!out.print_or_tell(" ")) return;
    out.prt_lines({"Total site information by calculation method",
                   "                  Net Cut        Net Fill         Net Volume  Units",
                   std::string(68, '='), "Total site: " + header.name.str(),
                   "Description: " + header.description.str(), " "});
    print_by_method(volumes_of(file, header), out);
    out.prt_line("END");
    out.prt_end_job();
}

void print_combinations(Browser& browser, PrintOutput& out) {
    out.start_job();
    if (!out.print_or_tell("Site information by surface combinations")) return;
    out.prt_lines(
        {"             Net Cut        Net Fill         Net Volume   Units", std::string(63, '=')});
    clear_rect(list_area);
    // The report reads through the browser's own SubsiteFile. The database opens its file for
    // exclusive use, so a second one opened here would have to wait for the first.
    volume_report(browser.file, out);
    out.prt_line("END");
    browser.list.lst_reset();
    out.prt_end_job();
}

void show_print_keys() {
    put_keys(22, 7, "        F2: Print all   F3: Print indv   F4: Edit defaults       ");
    put_keys(23, 7, " F5: Total site rpt  F6: Surface combination rpt  Esc: Prev menu ");
}

void volume_print_menu(Browser& browser, PrintOutput& out) {
    run_print_menu(browser, out,
                   {.show_keys = show_print_keys,
                    .show_subsite = [&] { show_volumes(browser); },
                    .reports = {{Key::f2, [&] { print_all(browser.file, out); }},
                                {Key::f3, [&] { print_current(browser, out); }},
                                {Key::f5, [&] { print_total_site(browser.file, out); }},
                                {Key::f6, [&] { print_combinations(browser, out); }}}});
}

void show_volume_keys() {
    put_keys(22, 5, " F1: Help   F2: List   F3: Print   F4: Edit desc   ESC: Prev menu/quit ");
}

void tell_grid_is_missing() {
    clear_rect(list_area);
    constexpr std::string_view reason = " The site grid has not been defined. ";
    repeat_if_unread(reason);
    put_marked(6, 3, reason);
    put_marked(7, 3, " Volumes cannot be displayed. ");
    prompt_to_go_on(9, 3, " Press any key to continue...");
}

}  // namespace

void volume_editor(PrintOutput& out) {
    SubsiteFile file(failures_naming_the_file());
    // The index has to be loaded before count() and index() are asked about it.
    file.reload_subsite_idx();
    // The order of the two tests matters: front() may not be called on an empty index.
    if (file.count() == 0 || !is_total_site(file.index().front().name)) {
        return tell_grid_is_missing();
    }
    Browser browser{file};
    // The commands capture the local browser by reference and must not outlive this function;
    // run_main_screen uses them while the browser still exists.
    const Commands commands{{Key::f2, [&] { show_volumes(browser); }},
                            {Key::f3, [&] { volume_print_menu(browser, out); }},
                            {Key::f4, [&] { edit_description(browser); }}};
    run_main_screen(browser, {.name = "VOL", .show_keys = show_volume_keys, .commands = commands});
    file.close();
}

}  // namespace kro::zibble
