/*
 * Brings the subsites of a polygon text into the project's subsite file, which is created when
 * there is none and extended otherwise. Names are turned to upper case before they are stored or
 * compared. When the file is extended, each name is looked up in its index, and a repeated one is
 * replaced, renamed or skipped as the user chooses. Both ways give add_last their own failure
 * messages and close the file at the end.
 */
#include "programs/zibble/add_subsites.h"

#include "platform/path.h"
#include "platform/text.h"
#include "programs/zibble/input_texts.h"
#include "programs/zibble/screens.h"
#include "services/file_names.h"
#include "services/messages.h"

namespace kro::zibble {
namespace {

constexpr AddFailures while_creating{
    "Unable to write subsite info",
    "Unable to write vertex",
    {"Unable to read file", "Unable to write subsite header", "Unable to write file"}};
constexpr AddFailures while_adding{
    while_creating.header,
    while_creating.vertex,
    {"Unable to read subiste header", "Error writing file", "Error writing file"}};

[[noreturn]] void no_subsites() {
    err_code(ErrorCode::reading, "No subsites in " + project().name + "\n");
}

// The text is read before the file is created, so a text without subsites ends the run with no new
// file left behind.
void create_subsite_file(const std::string& polygon_path) {
    std::vector<NewSubsite> subsites = read_polygon_text(polygon_path);
    if (subsites.empty()) no_subsites();
    SubsiteFile file{SubsiteFile::Create{}};
    for (NewSubsite& subsite : subsites) {
        subsite.name = to_upper(subsite.name);
        file.add_last(subsite, while_creating);
        refresh_display();
    }
    file.close();
}

// Asks again until F2, F3 or F4 is pressed; Esc and other keys only bring the question back.
Key ask_about_repeated_name() {
    for (;;) {
        put_marked(17, 10, " Subsite name is repeated. ");
        put_keys(22, 15, " F2: Delete orig    F3: Rename new     F4: Skip ");
        const Key key = get_key();
        clear_rect({17, 10, 18, 70});
        clear_rect(key_area);
        if (key == Key::f2 || key == Key::f3 || key == Key::f4) return key;
    }
}

// The last entry is the replacement, and stays.
void delete_repeated(SubsiteFile& file) {
    // add_last has just put the replacement at count() - 1. With five subsites in the file, entry
    // 4 stays and its namesakes go.
    file.unlink_namesakes(file.count() - 1, Removal::replaced,
                          {"Unable to read subsite header", "Error writing subsite header",
                           "Error writing general header"});
}

// The original goes only when its replacement is safely in the file.
void add_as_replacement(SubsiteFile& file, const NewSubsite& subsite) {
    put_plain(18, 10, " Deleting original...");
    file.add_last(subsite, while_adding);
    delete_repeated(file);
    clear_rect({18, 1, 18, 78});
}

// The name is checked in upper case, the form in which it will be stored, and asked for again as
// long as there is a complaint.
std::string ask_for_new_name() {
    std::string name;
    do {
        put_plain(11, 5, " New name: ");
        name = to_upper(ask_text({11, 15}, 30));
        clear_rect({11, 1, 11, 78});
    } while (complained(first_letter_complaint(name)));
    return name;
}

// Works on a copy, since the name changes. The new name gets one check: if the file has it too,
// the subsite is skipped and the user is not asked again.
void add_renamed(SubsiteFile& file, NewSubsite subsite) {
    subsite.name = ask_for_new_name();
    if (name_exists(file.index(), subsite.name)) {
        msg_window("Subsite name is repeated.  Skipping subsite.");
    } else {
        file.add_last(subsite, while_adding);
    }
}

// Shows the name as the text has it, then looks it up in upper case, so that Pond meets a stored
// POND. F4 matches neither branch at the end and leaves the file as it was.
void add_subsite(SubsiteFile& file, NewSubsite subsite) {
    clear_rect({10, 1, 10, 78});
    put_plain(10, 5, " " + subsite.name + " ");
    subsite.name = to_upper(subsite.name);
    if (!name_exists(file.index(), subsite.name)) return file.add_last(subsite, while_adding);

    const Key answer = ask_about_repeated_name();
    if (answer == Key::f2) add_as_replacement(file, subsite);
    if (answer == Key::f3) add_renamed(file, subsite);
}

void show_count(const SubsiteFile& file) {
    clear_rect({4, 5, 4, 60});
    put_marked(4, 5, format(" Number of subsites: %d ", file.count()));
}

void extend_subsite_file(const std::string& polygon_path) {
    SubsiteFile file;
    // With no link either, a run was killed while it wrote the first subsite or deleted the last.
    if (file.count() == 0 && file.general().first_subsite != 0) no_subsites();
    put_marked(2, 5, " Current project: " + project().name + " ");
    put_marked(3, 5, " Total site description: " + file.general().description.str() + " ");
    show_count(file);
    // name_exists searches this index, so it has to be loaded before the first subsite is added.
    file.load_subsite_idx();
    const std::vector<NewSubsite> subsites = read_polygon_text(polygon_path);

    clear_rect(list_area);
    put_plain(9, 5, " Adding subsite: ");
    for (const NewSubsite& subsite : subsites) {
        add_subsite(file, subsite);
        show_count(file);
    }
    file.close();
}

}  // namespace

void add_subsites(const std::string& polygon_path) {
    // Has to come before the existence test, which chooses between extending and creating by what
    // is on the disk at that moment.
    discard_unfinished_subsite_file();
    if (file_exists(subsite_path())) {
        extend_subsite_file(polygon_path);
    } else {
        create_subsite_file(polygon_path);
    }
    clear_rect(list_area);
}

}  // namespace kro::zibble
