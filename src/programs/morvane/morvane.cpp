// morvane: samples both surfaces at every node of the project grid, into the grid file.
#include "platform/new_version.h"
#include "platform/text.h"
#include "project/grid_sampler.h"
#include "project/surfaces.h"
#include "project/total_site.h"
#include "project/volume_record.h"
#include "services/defaults.h"
#include "services/forms.h"
#include "services/memory.h"
#include "services/program_screen.h"

namespace kro::morvane {
namespace {

enum class Pass { surface1, surface2 };

// The grid file while it is being built.
struct GridBuild {
    GRID_HDR grid;
    File file;
    double tolerance = 0.0;
    Extremes extremes{.smallest{.z = 1e10}, .largest{.z = -1e10}};
    bool lacks_elevations = false;
};

// A difference below the tolerance is no earthwork: surface #2 takes surface #1's elevation.
GridNode compared(double z1, double z2, double tolerance) {
    return {z1, std::abs(z2 - z1) < tolerance ? z1 : z2};
}

void gridrow(GridBuild& build, Pass pass, const GridAxes& axes, int row, int column, double z) {
    const std::int64_t position = node_offset(build.grid, row, column);
    if (position <= 0) internal_error("morvane", 1);
    GridNode node{z, z};
    if (pass == Pass::surface2) {
        build.file.seek(position);
        if (!build.file.get(node)) grid_read_failed();
        node = compared(node.z1, z, build.tolerance);
        if (is_null(node.z1) || is_null(node.z2)) {
            build.lacks_elevations = true;
        } else {
            build.extremes.take(axes.node(row, column), node.z2 - node.z1);
        }
    }
    build.file.seek(position);
    if (!build.file.put(node)) grid_write_failed();
}

void ask_for_tolerance(SiteSettings& site) {
    put_label(18, 32, "Grid Volume Input");
    Form form = new_form();
    label_field(form, 20, 29, "Grid tolerence: ", real_field(site.tolerance, 5, 2));
    edit_form_or_abort(form);
    set_defaults(site);
}

void begin_pass(GridBuild& build, const std::string& surface) {
    if (!build.file.seek(encoded_size<GRID_HDR>)) err_exit("Error seeking in binary gridfil: main");
    clear_rect({18, 25, 20, 75});
    put_label(18, 26, "Producing grid for surface: ");
    put_value(18, 54, surface);
    put_label(19, 43, "Completed: ");
    put_label(21, 43, "Tolerence: ");
    put_value(21, 54, format("%5.2f", build.tolerance));

    require_open(surface);
    build.grid.z_min = dtm_hdr().z_min;
    build.grid.z_max = dtm_hdr().z_max;
}

// A grid written in place keeps the last one through the questions about the site, and is then
// written in the turn of its readers, until it is closed before the last question.
void lay_out_grid(GridBuild& build, Settings& settings) {
    read_total_site(build.grid, settings, LargeGrid::ask);
    if (grid_file_size(build.grid) > INT32_MAX) spacing_too_small();  // positions are 32-bit
    build.file.take_turn();
    if (!build.file.truncate()) grid_write_failed();
    init_grid_file(build.file, build.grid.rows, build.grid.columns);
}

void sample_surface(GridBuild& build, Pass pass, bool quiet) {
    if (!quiet) {
        put_label(20, 31, "Number of grid points: ");
        put_value(20, 55, format("%-15d", build.grid.rows * build.grid.columns));
    }
    const GridAxes axes(build.grid);
    GridSampler sampler{.per_node = [&](int row, int column,
                                        double z) { gridrow(build, pass, axes, row, column, z); },
                        .quiet = quiet};
    sample_tin_grid(build.grid, sampler);
}

// The header goes last: until it is there, no program takes the file for a grid.
void finish_file(GridBuild& build) {
    if (!build.file.flush()) grid_write_failed();
    build.grid.smallest = build.extremes.smallest;
    build.grid.largest = build.extremes.largest;
    build.file.seek(0);
    write_grid_hdr(build.file, build.grid);
    if (!build.file.close()) grid_write_failed();
}

bool user_accepts_gaps() {
    const std::string answer = ask_in_warning_box(
        {.saved{5, 5, 19, 75}, .box{5, 5, 19, 73}, .question{17, 8}, .answer_column = 34},
        {{6, 8, "There were grid nodes found that could not be assigned"},
         {7, 8, "an elevation.  This condition comes about in one of two ways:"},
         {9, 11, "1. The grid node(s) are outside the boundary of the tin(s)."},
         {10, 11, "2. The grid node(s) fall within a hole in the tin(s)."},
         {12, 8, "If the grid node(s) fall within a tin hole, this may affect"},
         {13, 8, "the accuracy of the volume calculations.  Please run PELLAM with"},
         {14, 8, "the same grid spacing as the grid you defined for volumes"},
         {15, 8, "to find if there are any holes in the tin."}});
    return !begins_with_letter(answer, 'n');
}

}  // namespace

void main(Args args) {
    probe_free_mem();
    const Comparison comparison = comparison_args(args, "morvane");
    const bool quiet = parse_args(args).quiet;
    scr_start();

    Settings settings = read_shared_settings();
    get_defaults(settings.site);
    draw_title_frame("Zivi Duzuz Ivaredodiv");
    init_dtm_pair(comparison, settings.general);
    if (settings.general.has(Setting::show_forms)) ask_for_tolerance(settings.site);

    GridBuild build;
    build.tolerance = settings.site.tolerance;
    build.grid.surface1.assign_unterminated(comparison.surface1);
    // The programs that read the grid meanwhile, or after a refusal, read all of the last one.
    const std::string grid_name = get_fname(comparison.tag, FileKind::two_surface_grid);
    NewVersion new_grid(grid_name);
    build.file = new_grid.open(Access::exclusive);
    if (!build.file) err_exit("Unable to open file " + grid_name);

    begin_pass(build, comparison.surface1);
    lay_out_grid(build, settings);
    sample_surface(build, Pass::surface1, quiet);
    begin_pass(build, comparison.surface2);
    sample_surface(build, Pass::surface2, quiet);
    if (!quiet) put_value(19, 54, " 100");
    finish_file(build);
    if (build.lacks_elevations && !user_accepts_gaps()) user_suspended();
    {
        // vendrick runs of the tag take their turns at the grid file they read: this waits for the
        // one under way, and those after it find the new file.
        const File turn(grid_name, OpenMode::read, Access::exclusive);
        if (!new_grid.put_in_place()) grid_write_failed();
    }
    prog_exit();
}

}  // namespace kro::morvane
