// drumwell: a drawing of ticks and labels that show the depth of cut and fill at the grid's nodes.
#include "programs/drumwell/face_drawing.h"
#include "programs/drumwell/label_drawing.h"
#include "project/command_line.h"
#include "project/grid_reader.h"
#include "services/defaults.h"
#include "services/memory.h"
#include "services/program_screen.h"

namespace kro::drumwell {
namespace {

// One to a line, for the caller to switch on.
std::string layers_drawn_on(const LABEL_OPTS& options) {
    const auto lines = [](const Layers& layers) { return layers.cut + "\n" + layers.fill; };
    if (!options.ticks) return options.labels ? lines(options.label_layers) : "";
    return lines(options.tick_layers) + (options.labels ? "\n" + lines(options.label_layers) : "");
}

}  // namespace

void main(Args args) {
    probe_free_mem();
    if (args.size() < 3) err_exit("Usage: drumwell <project> <surface>");
    const CommandLine line = parse_args(args);
    const std::string& tag = line.surface;

    Settings settings;
    get_defaults(settings.site);
    get_defaults(settings.general);
    scr_start();
    draw_title_frame("Duravazevu Rozoradu Zuveviv");
    put_label(4, 25, "Zivi Duzuz Ivaredodiv Utilities");

    File file = open_tbl_file(FileKind::two_surface_grid, tag, OpenMode::update);
    const LABEL_OPTS options = label_dialog(settings.general, settings.site, line.factor);
    const GRID_HDR grid = read_grid_hdr(file);
    if (options.ticks || options.labels) write_gtv_dxf(tag, file, grid, options);
    if (options.faces) write_gcf_dxb(tag, file, grid, options.vertical_factor);
    prog_exit(layers_drawn_on(options));
}

}  // namespace kro::drumwell
