/*
 * Runs the screens that are built round the browse list. One loop reads the keys, deals with Esc
 * and F1, offers the others to the list as cursor moves, and hands what is left to the screen's
 * own command. run_main_screen redraws everything after a command, while run_print_menu redraws
 * only what a report or form has covered.
 */
#include "programs/zibble/browser.h"

#include "platform/text.h"
#include "programs/zibble/print_options.h"
#include "programs/zibble/screens.h"

namespace kro::zibble {
namespace {

// Cursor keys, F1 and Esc mean the same on every screen; `command` gets all other keys.
void browse(Browser& browser, void (*show_entry)(const SUBSITE_IDX&),
            const std::function<void(Key)>& command) {
    // Tested before each key, since a command may have deleted the last subsite and entry() needs
    // one to refer to.
    while (browser.file.count() > 0) {
        const Key key = get_key();
        if (key == Key::escape) return;
        if (key == Key::f1) {
            list_help();
        } else if (browser.list.take(key)) {
            show_entry(browser.list.entry());
        } else {
            command(key);
        }
    }
}

// True when the screen has a command for the key, whatever that command did; the callers decide by
// it whether to redraw.
bool run_command(const Commands& commands, Key key) {
    const auto command = commands.find(key);
    if (command != commands.end()) command->second();
    return command != commands.end();
}

void draw_main_screen(const Browser& browser, const MainScreen& screen) {
    const SUBSITE_GHDR& general = browser.file.general();
    clear_rect(heading_area);
    // The %*s takes the gap as its width and pads an empty string, so a gap of 14 puts fourteen
    // blanks before the count.
    put_marked(1, 1,
               format(" Current project: %s%*s# of subsites: %d ", general.project.str().c_str(),
                      screen.gap_before_count, "", general.count));
    show_screen_name(screen.name);
    show_site_description(general);
    show_current(browser.list.entry());
    browser.list.lst_draw();
    clear_rect(key_area);
    screen.show_keys();
}

void draw_print_menu(const Browser& browser, const PrintMenu& menu) {
    clear_rect(heading_area);
    show_screen_name("PRINT");
    show_current_top(browser.list.entry());
    browser.list.lst_draw();
    clear_rect(key_area);
    menu.show_keys();
}

void edit_defaults(PrintSettings& settings) {
    show_screen_name(" EDIT PRN");
    put_keys(4, 30, " Edit defaults ");
    edit_print_options(settings);
}

}  // namespace

void run_main_screen(Browser& browser, const MainScreen& screen) {
    draw_main_screen(browser, screen);
    browse(browser, show_current, [&](Key key) {
        // The command has to run before the count is tested, as it may delete the last subsite.
        // The headings would then have no current entry to show.
        if (run_command(screen.commands, key == Key::enter ? Key::f2 : key) &&
            browser.file.count() > 0) {
            draw_main_screen(browser, screen);
        }
    });
}

// The keys are tried in a fixed order, so a report listed under F4, Enter, F1, Esc or a cursor key
// would never run. A key without a report redraws nothing.
void run_print_menu(Browser& browser, PrintOutput& out, const PrintMenu& menu) {
    out.set_site_description(browser.file.general().description.str());
    draw_print_menu(browser, menu);
    browse(browser, show_current_top, [&](Key key) {
        if (key == Key::f4) {
            edit_defaults(out.settings());
            draw_print_menu(browser, menu);
        } else if (key == Key::enter) {
            menu.show_subsite();
            show_current_top(browser.list.entry());
            browser.list.lst_draw();
            menu.show_keys();
        } else if (run_command(menu.reports, key)) {
            show_current_top(browser.list.entry());
            browser.list.lst_draw();
            put_marked(list_area.bottom, 1, out.complaint());  // the list has just covered it
        }
    });
}

void start_printing_all(PrintOutput& out) {
    clear_rect(list_area);
    show_screen_name("PRINT ALL");
    put_marked(8, 10, "Printing all subsites...");
    // Comes last, so that the message is already drawn when the job starts.
    out.start_job();
}

void start_printing_one(PrintOutput& out, const SUBSITE_IDX& entry) {
    clear_rect(list_area);
    show_screen_name("PRINT IND");
    put_marked(8, 10, "Printing subsite " + entry.name + "...");
    out.start_job();
}

}  // namespace kro::zibble
