/*
 * Runs two full-screen dialogues over the subsite file, one for editing and one for deleting. Both
 * load the index, stop when it is empty, wrap the file in a Browser and hand run_main_screen a
 * table of keys; the file is closed once that returns. The key handlers share the Browser, whose
 * list gives the current entry and whose file carries out the change.
 */
#include "programs/zibble/editor.h"

#include <algorithm>

#include "platform/path.h"
#include "programs/zibble/screens.h"
#include "programs/zibble/subsite_views.h"
#include "services/forms.h"
#include "services/messages.h"

namespace kro::zibble {
namespace {

void require_subsites(const SubsiteFile& file) {
    if (file.count() == 0) err_code(ErrorCode::reading, "No subsites in " + project().name);
}

// An empty result means that the name can be used. The current subsite may hold the name itself,
// so a first match on it is passed over and the search goes on behind it: with entry 2 current and
// its name unchanged, the second search starts at entry 3. A match in front of the current entry
// is a repeat at once.
std::string name_complaint(const Browser& browser, const std::string& name) {
    if (std::string complaint = first_letter_complaint(name); !complaint.empty()) return complaint;
    const SubsiteIndex& index = browser.file.index();
    auto holder = find_entry(index, name);
    if (holder == browser.list.current()) holder = find_entry(index, name, *holder + 1);
    return holder ? "Subsite name is repeated." : "";
}

bool confirm_delete(const SUBSITE_IDX& entry) {
    const std::string question = " Delete subsite: " + entry.name + "? (Yes/No) <N>: ";
    const int answer_column = 7 + length(question), answer_width = 2;
    // The question takes 33 characters besides the name, so the box grows from a name of 27 on:
    // the answer then starts at column 67 and the edge moves to 69.
    const int right = std::max(68, answer_column + answer_width);  // wider for a long name
    const Rect area{10, 5, 15, right};
    const SavedWindow saved(area);
    draw_box(area, " Delete Confirmation ", main_box_attrs());
    put_marked(12, 7, question);
    return begins_with_letter(ask_text({12, answer_column}, answer_width), 'y');
}

// The first entry, where insert_grid puts the grid site, is unlinked unmarked, just as a replaced
// grid site is; later entries are unlinked as deleted.
void unlink_subsite(SubsiteFile& file, int entry) {
    file.unlink(entry, entry == 0 ? Removal::unmarked : Removal::deleted, unlink_failures);
}

// The file goes before anything is drawn: Ctrl-C must not leave one without subsites.
void delete_subsite_file(std::string_view prompt) {
    if (!remove_file(subsite_path())) {
        err_code(ErrorCode::file_operation, "Can not remove <" + subsite_path() + ">");
    }
    put_marked(8, 10, "All subsites are deleted.");
    put_marked(9, 10, "Deleting " + subsite_path() + " file");
    prompt_to_go_on(10, 10, prompt);
}

void delete_current(Browser& browser, std::string_view last_prompt) {
    if (!confirm_delete(browser.list.entry())) return;
    clear_rect(key_area);
    put_marked(22, 8, " Deleting subsite...");
    unlink_subsite(browser.file, browser.list.current());
    // Without a subsite left there is no entry for the list to move to, so the file is removed and
    // the list is not told.
    if (browser.file.count() == 0) return delete_subsite_file(last_prompt);
    browser.list.lst_deleted();
}

void show_editor_keys() {
    put_keys(22, 15, " F1: Help   F2: List   F3: Print   F4: Edit desc ");
    put_keys(23, 15, "         F5: Delete   ESC: Prev menu/quit        ");
}

void show_delete_keys() {
    put_keys(22, 16, " F1: Help   F2: List   F5: Delete   ESC: Quit ");
}

}  // namespace

void edit_description(Browser& browser) {
    constexpr int width = -29;
    SUBSITE_IDX texts = browser.list.entry();
    std::string name = texts.name;
    auto site_description = browser.file.general().description;
    // The total site is recognised by its name, so a new name would turn it into an ordinary
    // subsite.
    const bool renamable = !is_total_site(name);

    clear_rect(list_area);
    clear_rect(key_area);
    show_screen_name("ED DESC");
    Form form = new_form();
    label_field(form, 8, 5, "Total site description: ", text_field(site_description, width));
    if (renamable) {
        label_field(form, 9, 5, "Current subsite: ", text_field(name, width));
    } else {
        put_plain(9, 5, "Current subsite: " + name);
    }
    label_field(form, 10, 5, "Current subsite description: ", text_field(texts.description, width));
    edit_form(form);

    // Upper case comes before the check, so that the name compared with the index is the one that
    // would be stored.
    name = to_upper(name);
    // A name that draws a complaint is dropped and the old one stays in texts; the two
    // descriptions are stored all the same.
    if (renamable && !complained(name_complaint(browser, name))) texts.name = name;
    browser.file.describe(browser.list.current(), texts, site_description);
}

void edit_subsites(PrintOutput& out) {
    SubsiteFile file(failures_naming_the_file());
    put_marked(7, 5, " Loading subsites");
    file.load_subsite_idx();
    require_subsites(file);

    Browser browser{file};
    // The handlers hold the Browser by reference, so it has to outlive run_main_screen.
    const Commands commands{
        {Key::f2, [&] { list_subsite(browser); }},
        {Key::f3, [&] { print_menu(browser, out); }},
        {Key::f4, [&] { edit_description(browser); }},
        {Key::f5, [&] { delete_current(browser, "Press any key to continue..."); }}};
    run_main_screen(browser, {.name = "MAIN", .show_keys = show_editor_keys, .commands = commands});
    file.close();
}

void delete_subsites() {
    SubsiteFile file;
    show_screen_name("DEL");
    put_marked(7, 5, " Loading faults from <" + subsite_path() + "> ");
    file.load_subsite_idx();
    require_subsites(file);

    Browser browser{file};
    const Commands commands{{Key::f2, [&] { list_subsite(browser); }},
                            {Key::f5, [&] { delete_current(browser, any_key_text); }}};
    run_main_screen(browser, {.name = "DEL",
                              .gap_before_count = 11,
                              .show_keys = show_delete_keys,
                              .commands = commands});
    file.close();
}

}  // namespace kro::zibble
