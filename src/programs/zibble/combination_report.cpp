/*
 * Reports the volumes between pairs of surfaces that the user picks by number, either to a listing
 * or to the print output. run_report gathers the pairs from entry 0 of the subsite file, shows
 * them in pages and takes keys until Esc. An answer goes from add_combinations through
 * report_numbers to report_combo, which reads the matching volume records and has report_line lay
 * them out. One Report carries the file, target, scope and page through these steps. The file's
 * index must be loaded beforehand, as the subsite names come from it.
 */
#include "programs/zibble/combination_report.h"

#include <algorithm>

#include "platform/text.h"
#include "programs/zibble/listing.h"
#include "programs/zibble/screens.h"
#include "programs/zibble/volume_texts.h"
#include "services/messages.h"

namespace kro::zibble {
namespace {

// Equals the number of rows, 6 to 20, that show_page clears; a longer page would write below them.
constexpr int page_length = 15;
constexpr std::string_view none_printed = " Printed combinations: ";
constexpr Rect dialog_area{14, 5, 18, 70};
constexpr std::string_view dialog_title = " Add Surfaces ";

// Its number is its place in the list, counted from 1.
struct COMBO_NODE {
    std::string surface1;
    std::string surface2;

    // The order of the surfaces counts: A with B and B with A are two combinations.
    bool operator==(const COMBO_NODE&) const = default;
};

COMBO_NODE combination_of(const VOLUME_REC& record) {
    return {record.surface1.str(), record.surface2.str()};
}

enum class Scope { total_site, all_subsites };

// The report goes to one of the two, and is laid out a little differently for each.
struct Target {
    // Exactly one of the two pointers is set when the Report is built, and the layout code tells
    // the targets apart by testing for null.
    Listing* listing = nullptr;
    PrintOutput* printed = nullptr;

    void line(const std::string& text) const {
        // The listing needs its line break added here, while prt_line is given the bare text.
        if (listing != nullptr) return listing->write(text + "\n");
        printed->prt_line(text);
    }
};

struct Report {
    SubsiteFile& file;
    Target target;
    std::vector<COMBO_NODE> combinations{};
    Scope scope = Scope::total_site;
    int page = 0;
    std::string printed_numbers{none_printed};
};

std::string read_failure() {
    return failures_naming_the_file().general_header;
}

// Finds the entry's first volume in its header and follows the chain from there. Nothing is kept
// between calls, so each one reads the file again.
std::vector<VOLUME_REC> volumes_of(SubsiteFile& file, int entry) {
    const std::string failure = read_failure();
    return read_chain<VOLUME_REC>(file.db(), file.header(entry, failure).first_volume, failure);
}

// Keeps the first of equal pairs, in the order of the records, and that order gives the numbers
// that the user types: records A/B, A/C, A/B make A/B number 1 and A/C number 2.
std::vector<COMBO_NODE> combinations_in(const std::vector<VOLUME_REC>& records) {
    std::vector<COMBO_NODE> list;
    for (const VOLUME_REC& record : records) {
        const COMBO_NODE node = combination_of(record);
        if (std::ranges::find(list, node) == list.end()) list.push_back(node);
    }
    return list;
}

void report_line(const Report& report, const std::string& subsite, const VOLUME_REC& record) {
    const bool all_subsites = report.scope == Scope::all_subsites;
    // Over all subsites only grid volumes are reported, and the total site is left out. For the
    // total site alone, records of every method pass.
    if (all_subsites && (record.method != Method::grid || is_total_site(subsite))) return;

    const Target& target = report.target;
    const std::string indent = blanks(5), method = method_text(record.method);
    if (target.listing != nullptr) {
        target.line(subsite);
        target.line(indent + volume_columns(record) + " " + method);
    } else {
        target.line(indent + subsite);
        // Over all subsites each record that gets this far is a grid one, so the printed form
        // leaves the method out. The listing names it in both scopes.
        if (!all_subsites) target.line(indent + method);
        target.line(indent + volume_columns(record));
        target.line(" ");
    }
}

// False, after a message, when no combination has that number.
bool report_combo(const Report& report, const std::string& digits) {
    const int number = to_int(digits);
    if (number < 1 || number > std::ssize(report.combinations)) {
        msg_window(" Surface number <" + digits + "> does not exist ");
        return false;
    }
    // The numbers count from 1, so 3 picks combinations[2]; 0 has been refused above.
    const COMBO_NODE& wanted = report.combinations[number - 1];
    const Target& target = report.target;
    target.line(pair_text(wanted.surface1, wanted.surface2));
    if (target.printed != nullptr) target.line(" ");

    // The total site's volumes are read from entry 0 alone, where the combinations were found. The
    // other scope goes through all entries and leaves it to report_line to drop the total site.
    const int subsites = report.scope == Scope::all_subsites ? report.file.count() : 1;
    for (int entry = 0; entry < subsites; ++entry) {
        for (const VOLUME_REC& record : volumes_of(report.file, entry)) {
            if (combination_of(record) != wanted) continue;
            report_line(report, report.file.index()[entry].name, record);
        }
    }
    if (target.listing != nullptr) {
        // The blank after the line break becomes the first character of the listing's next line.
        target.listing->write(std::string(77, '-') + "\n ");
    } else {
        target.line(std::string(63, '-'));
    }
    return true;
}

void note_printed(std::string& text, const std::string& digits) {
    constexpr int longest = 74;
    // Tested before the number is added, so the text may pass 74 once. The opening words take 23
    // characters and each one-digit number two more: 26 of them make 75, and the 27th starts the
    // line afresh.
    if (length(text) > longest) text = none_printed;
    text += (text == none_printed ? " " : ",") + digits;
}

void tell_mistyped() {
    const SavedWindow saved(dialog_area);
    BoxAttrs attrs = main_box_attrs();
    attrs.fill = mark_attr();
    draw_box(dialog_area, dialog_title, attrs);
    prompt_to_go_on(16, 6, " Surface numbers mistyped ");
}

// The run of digits that the text begins with and loses, without leading zeros.
std::string take_digits(std::string_view& text) {
    std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    // The text loses the whole run before the zeros are dropped: 007,3 gives 7 and leaves ,3
    // behind. One digit is kept, so 000 gives 0, which report_combo refuses. An empty result means
    // that the text did not begin with a digit.
    text.remove_prefix(digits.size());
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return std::string(digits);
}

// Numbers separated by commas. Those before a mistake are reported all the same.
void report_numbers(Report& report, std::string_view answer) {
    for (;;) {
        const std::string digits = take_digits(answer);
        // Reached with an empty answer, a wrong character, or a comma with nothing after it: for
        // "1,2," combinations 1 and 2 are reported and then the complaint appears.
        if (digits.empty()) return tell_mistyped();
        // An unknown number has already had its own message, so the rest of the answer is dropped
        // without a second one.
        if (!report_combo(report, digits)) return;
        note_printed(report.printed_numbers, digits);
        if (answer.empty()) return;
        if (answer.front() != ',') return tell_mistyped();
        answer.remove_prefix(1);
    }
}

std::string ask_for_numbers() {
    const SavedWindow saved(dialog_area);
    draw_box(dialog_area, dialog_title, main_box_attrs());
    put_marked(16, 6, " Numbers of surfaces: ");
    return ask_text({16, 28}, 40);
}

// The title for the scope goes out once for each answer, ahead of its combinations. The line of
// printed numbers is drawn afterwards, when report_numbers has brought it up to date.
void add_combinations(Report& report) {
    const std::string answer = ask_for_numbers();
    report.target.line(report.scope == Scope::total_site ? "Full site" : "Subsites");
    report_numbers(report, answer);
    clear_rect({3, 2, 3, 78});
    put_marked(3, 1, report.printed_numbers);
}

// Nothing happens for a page that the list does not have.
void show_page(Report& report, int page) {
    const int first = page * page_length, count = static_cast<int>(report.combinations.size());
    // report.page changes only after this test, so repeated Page Down cannot run past the end.
    // With 31 combinations page 2 starts at 30 and shows one of them; page 3 would start at 45 and
    // is refused.
    if (first < 0 || first >= count) return;
    report.page = page;
    clear_rect({6, 4, 20, 78});
    for (int i = first; i < std::min(first + page_length, count); ++i) {
        const auto& [surface1, surface2] = report.combinations[i];
        put_plain(6 + i - first, 5,
                  format(" %d.   %s   %s  ", i + 1, surface1.c_str(), surface2.c_str()));
    }
}

// Governs the combinations added from now on; what has been written stays. The old text is cleared
// first because the two start in different columns.
void set_scope(Report& report, Scope scope) {
    report.scope = scope;
    clear_rect({1, 50, 1, 78});
    if (scope == Scope::total_site) {
        put_plain(1, 56, " Print total site only ");
    } else {
        put_plain(1, 59, " Print all subsites ");
    }
}

void report_help() {
    show_help_box(16, {{4, "      PAGE UP: ", "Moves window listing up one page"},
                       {5, "    PAGE DOWN: ", "Moves window listing down one page"},
                       {7, "    RETURN/F2: ", "Adds volumes to file"},
                       {9, "           F3: ", "Adds volume for total site only"},
                       {10, "           F4: ", "Adds volumes for all subsites"},
                       {12, "          ESC: ", "Exits window"}});
}

void draw_report_frame(const SUBSITE_GHDR& general) {
    draw_rules(4, 21);
    put_keys(22, 2, " F1: Help   F2: Add surface combos.   F3: Print total site   F4: Print all ");
    put_marked(1, 1, " Current project: " + general.project.str() + " ");
    show_site_description(general);
}

void run_report(Report report) {
    draw_report_frame(report.file.general());
    // Only pairs found at entry 0 can be picked; one that occurs in another subsite alone gets no
    // number.
    report.combinations = combinations_in(volumes_of(report.file, 0));
    if (report.combinations.empty()) {
        msg_window("No volume calculations for <" + subsite_path() + "> ");
        // Leaves before any key is read; the caller still finishes its own work, such as closing
        // the listing.
        return;
    }
    put_marked(5, 5, "Surface combinations: ");
    show_page(report, 0);
    set_scope(report, Scope::total_site);
    for (Key key = get_key(); key != Key::escape; key = get_key()) {
        switch (key) {
            case Key::page_down: show_page(report, report.page + 1); break;
            case Key::page_up: show_page(report, report.page - 1); break;
            case Key::f1: report_help(); break;
            case Key::enter:
            case Key::f2: add_combinations(report); break;
            case Key::f3: set_scope(report, Scope::total_site); break;
            case Key::f4: set_scope(report, Scope::all_subsites); break;
            default: break;
        }
    }
}

}  // namespace

void volume_report() {
    Listing listing;
    listing.write("                  Site information\n\n");
    listing.write(
        "             Net Cut        Net Fill         Net Volume   Units Volume Method\n");
    listing.write(std::string(77, '=') + "\n");
    SubsiteFile file(failures_naming_the_file());
    // report_combo takes the subsite names from this index, so it has to be filled before the
    // report runs.
    file.reload_subsite_idx(read_failure());
    // printed stays null, which selects the listing's layout throughout.
    run_report({file, {.listing = &listing}});
    listing.close();
}

// Works on the caller's open file and on its index as it stands, without loading either again.
// Only printed is set here, so the lines follow the layout for print.
void volume_report(SubsiteFile& file, PrintOutput& out) {
    const SavedWindow saved(whole_screen);
    draw_box(whole_screen, " KRO Volumes Report ", main_box_attrs());
    run_report({file, {.printed = &out}});
}

}  // namespace kro::zibble
