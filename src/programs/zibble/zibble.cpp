// zibble: keeps the project's subsite file, and shows and prints the volumes stored in it.
#include "platform/path.h"
#include "platform/text.h"
#include "programs/zibble/add_subsites.h"
#include "programs/zibble/combination_report.h"
#include "programs/zibble/dump.h"
#include "programs/zibble/editor.h"
#include "programs/zibble/grid_site.h"
#include "programs/zibble/screens.h"
#include "programs/zibble/volume_editor.h"
#include "project/command_line.h"
#include "services/exits.h"
#include "services/program_screen.h"
#include "services/screen.h"

namespace kro::zibble {
namespace {

enum class Option { edit, add, remove, volumes, dump, insert_grid, combinations };

constexpr const char* usage = "Usage: zibble <project name> <option>";

[[noreturn]] void print_options() {
    console_print(format("\n  %s", usage));
    console_print(
        "\n  Options:"
        "\n     0.  Subsite editor."
        "\n     1.  Create/add subsites."
        "\n     2.  Delete subsites."
        "\n     3.  Volume editor."
        "\n     4.  ASCII dump of subsites."
        "\n     5.  Insert grid into subsite file."
        "\n     6.  Volume information by surface combination."
        "\n\n");
    bare_exit(1);
}

void draw_screen(Option option) {
    const bool editor = option != Option::combinations;
    draw_frame(whole_screen, editor ? " KRO Subsite Editor " : " KRO List Volumes ",
               main_box_attrs());
    if (editor) draw_editor_frame();
}

// The text is renamed so that the next run does not add it again.
void take_polygon_text() {
    const std::string path = project_path(project().name + ".pgn");
    add_subsites(path);
    const std::string backup = get_fname(project().name, ".bak");
    remove_file(backup);
    if (!rename_file(path, backup)) {
        err_code(ErrorCode::file_operation, "Can not rename <" + path + ">");
    }
}

void run_option(Option option, PrintOutput& out) {
    switch (option) {
        case Option::add: take_polygon_text(); [[fallthrough]];
        case Option::edit: return edit_subsites(out);
        case Option::remove: return delete_subsites();
        case Option::volumes: return volume_editor(out);
        case Option::dump: return dump_subsites();
        case Option::insert_grid: return insert_grid();
        case Option::combinations: return volume_report();
    }
}

}  // namespace

void main(Args args) {
    parse_args(args);
    if (args.size() > 1 && args[1] == "?") print_options();
    if (args.size() < 3) err_code(ErrorCode::reading, usage);
    project().name = to_upper(project().name);
    const Option option{to_int(args[2])};

    // The two console options draw nothing. Their messages are plain lines like the rest of what
    // they write, so the screen stays unstarted and they take only Ctrl-C and the attributes.
    const bool on_console = option == Option::dump || option == Option::insert_grid;
    if (!on_console) {
        scr_start();
        draw_screen(option);
    }
    PrintOutput out(read_print_settings());
    if (on_console) {
        set_break();
        load_scr_cfg();
    }

    run_option(option, out);
    prog_exit();
}

}  // namespace kro::zibble
