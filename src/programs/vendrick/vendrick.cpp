// vendrick: contour lines of the cut and fill depth in a grid file, as text and as a drawing.
#include <optional>

#include "platform/text.h"
#include "programs/vendrick/assembly.h"
#include "programs/vendrick/polylines.h"
#include "programs/vendrick/screens.h"
#include "project/command_line.h"
#include "project/grid_reader.h"
#include "services/defaults.h"
#include "services/dxb.h"
#include "services/memory.h"
#include "services/program_screen.h"
#include "tin/surface_files.h"

namespace kro::vendrick {
namespace {

constexpr std::size_t required_args = 4;  // the program, project, surface and volume tag

// A level may follow the volume tag, with at most one other argument before or after it.
std::optional<double> level_arg(Args args) {
    const Args more = args.subspan(required_args);
    if (more.size() > 2) return std::nullopt;
    for (const std::string& arg : more) {
        if (!arg.starts_with('/')) return to_real(arg);
    }
    return std::nullopt;
}

TIN_HEADER read_surface_header(const std::string& surface) {
    File file(get_fname(surface, ".tin"), OpenMode::read);
    if (!file) err_exit("Unable to open tin file");
    init_dtm();
    read_dtm_header(file);
    return dtm_hdr();
}

ContourSettings read_settings() {
    ContourSettings settings;
    get_defaults(settings.general);
    get_defaults(settings.vertical);
    get_defaults(settings.contours);
    return settings;
}

Levels ask_for_levels(ContourSettings& settings, const GRID_HDR& grid) {
    parameter_screen(settings, grid);
    if (settings.all_off()) err_exit("Nothing to do.  No contours to produce.");
    return levels_within_limits(settings);
}

// No form has seen the stored settings, so the one layer that is drawn on is checked here.
Levels given_level(const ContourSettings& settings, double level) {
    if (settings.all_off()) err_exit("Nothing to do!  Both normal and highlight contours are off!");
    const Levels levels = single_level(level);
    const std::string complaint =
        layer_complaint_of(settings.contours, is_highlight(settings, levels[0]));
    if (!complaint.empty()) err_exit(complaint);
    return levels;
}

// What the contour lines are made from, kept so that they can be made again.
struct Job {
    const GRID_HDR& grid;
    File& grid_file;
    const Levels& levels;
    const std::string& tag;
};

void find_contours(const Job& job) {
    SegmentWriter segments;
    const SegmentCounts counts = trace_grid(job.grid, job.grid_file, job.levels, segments);
    segments.close();
    build_contours(job.grid, job.grid_file, job.levels, counts, job.tag);
}

double plan_diagonal(const Box& box) {
    return dist_2d({box.x_min, box.y_min}, {box.x_max, box.y_max});
}

// While the smoothing form waits for its user, other runs of the tag may go by, and the last of
// them leaves its own contour lines. This run then makes its lines again before it draws them.
void smoothing_screen_in_turn(const Job& job, ContourSettings& settings, Turn& turn, File& text,
                              File& drawing) {
    if (!settings.general.has(Setting::show_forms)) return smoothing_screen(settings);
    const std::string lines = get_fname(job.tag, FileKind::contour_lines);
    const std::optional<std::uint64_t> ours = file_digest(lines);
    turn = {};
    smoothing_screen(settings);
    turn = take_turn(job.tag);
    if (file_digest(lines) != ours) find_contours(job);
    text = open_tbl_file(FileKind::contour_lines, job.tag, OpenMode::read);
    drawing = open_tbl_file(FileKind::contour_drawing, job.tag, OpenMode::update_or_create);
}

void draw_contours(const Job& job, ContourSettings& settings, Turn& turn, const TIN_HEADER& surface,
                   double width_factor) {
    File text = open_tbl_file(FileKind::contour_lines, job.tag, OpenMode::read);
    File drawing = open_tbl_file(FileKind::contour_drawing, job.tag, OpenMode::update_or_create);
    if (settings.vertical.base == 0.0) settings.vertical.base = surface.z_min;
    const Fit fit = settings.general.has(Setting::curve_fit) ? Fit::curve : Fit::bulge;
    smoothing_screen_in_turn(job, settings, turn, text, drawing);
    // Only now is the last drawing given up: a run refused at the screen leaves it as it was.
    check_binary_write(drawing.truncate());
    write_contour_dxf(text, drawing, settings, {fit, plan_diagonal(surface.extents), width_factor});
}

std::string layer_text(const ContourSettings& settings) {
    const std::string normal = settings.contours.normal.layer.str();
    const std::string highlight = settings.contours.highlight.layer.str();
    if (!settings.highlights_on()) return normal;
    return settings.normal_on() ? normal + "\n" + highlight : highlight;
}

}  // namespace

void main(Args args) {
    probe_free_mem();
    if (args.size() < required_args) err_exit("Usage: vendrick <project> <surface> <vol tag>");
    const CommandLine command = parse_args(args);
    const std::string& tag = args[3];
    scr_start();

    const TIN_HEADER surface = read_surface_header(command.surface);
    ContourSettings settings = read_settings();
    File grid_file(get_fname(tag, FileKind::two_surface_grid), OpenMode::read);
    if (!grid_file) err_exit("Unable to open binary grid file");
    check_work_files();
    draw_title_frame("Rovuzuderi Vavazid Ovaveruva");
    const GRID_HDR grid = read_grid_hdr(grid_file);

    const std::optional<double> level = level_arg(args);
    const Levels levels = level ? given_level(settings, *level) : ask_for_levels(settings, grid);

    const Job job{grid, grid_file, levels, tag};
    Turn turn = take_turn(tag);
    find_contours(job);
    draw_contours(job, settings, turn, surface, command.factor);
    turn = {};

    set_defaults(settings.contours);
    prog_exit(layer_text(settings));
}

}  // namespace kro::vendrick
