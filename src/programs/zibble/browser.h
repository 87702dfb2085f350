// The screens that are a browse list with a few keys of their own, and their one key loop.
#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "programs/zibble/browse_list.h"
#include "programs/zibble/print_output.h"

namespace kro::zibble {

struct Browser {
    SubsiteFile& file;
    BrowseList list{file.index()};
};

using Commands = std::map<Key, std::function<void()>>;

// A screen of its own: headings above the list, and a redraw after every command. Enter is F2.
struct MainScreen {
    std::string_view name;
    int gap_before_count = 14;
    std::function<void()> show_keys;
    Commands commands;
};

// Until Esc, or until a command has deleted the last subsite.
void run_main_screen(Browser& browser, const MainScreen& screen);

struct PrintMenu {
    std::function<void()> show_keys;
    std::function<void()> show_subsite;  // Enter
    Commands reports;
};

// Until Esc. F4 edits the print settings.
void run_print_menu(Browser& browser, PrintOutput& out, const PrintMenu& menu);

// Both say what is being printed, and start the job.
void start_printing_all(PrintOutput& out);
void start_printing_one(PrintOutput& out, const SUBSITE_IDX& entry);

}  // namespace kro::zibble
