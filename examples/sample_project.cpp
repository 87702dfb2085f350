/*
 * Fills the current project, which the caller must have set, with two surfaces, a defaults file
 * and two text files. One point count drives it: the surfaces and the grid are both sized from it.
 * That grid goes into the defaults and into the grid text alike, so the two describe the same
 * nodes. Failures to create the directory or to write the defaults or texts end in one function
 * that does not return, so no step goes on after them.
 */
#include "sample_project.h"

#include <filesystem>

#include "platform/path.h"
#include "platform/text.h"
#include "programs/fenrow/section_settings.h"
#include "programs/vendrick/contour_settings.h"
#include "programs/zibble/print_settings.h"
#include "services/defaults.h"
#include "services/exits.h"

namespace kro::sample {
namespace {

[[noreturn]] void unable_to_write(const std::string& path) {
    err_exit("Unable to write " + host_path(path));
}

void write_text_file(const std::string& path, const std::string& text) {
    File file(path, OpenMode::create);
    // The close is checked as well as the write, so text that is lost only on closing is still
    // reported.
    if (!file.write_text(text) || !file.close()) unable_to_write(path);
}

std::string xy_line(double x, double y) {
    return format("%.8f,%.8f\n", x, y);
}

std::string grid_text(const GridDefinition& grid) {
    // Three lines: base, opposite corner, then rotation and cell sizes. %g keeps six significant
    // digits, which holds 0.35 and 0.625 whole but would shorten a longer rotation.
    return xy_line(grid.base_x, grid.base_y) + xy_line(grid.corner_x, grid.corner_y) +
           format("%g,%g,%g\n", grid.rotation, grid.cell_m, grid.cell_n);
}

std::string polygon_text(const std::vector<Lot>& lots) {
    std::string text;
    // A lot is its name, its corners and END. The first corner is not repeated at the end, so a
    // lot with four corners takes six lines.
    for (const Lot& lot : lots) {
        text += lot.name + "\n";
        for (const TIN_POINT& corner : lot.corners) text += xy_line(corner.x, corner.y);
        text += "END\n";
    }
    return text;
}

GeneralSettings general_settings() {
    using enum Setting;
    GeneralSettings general;
    general.title.assign("Sample site: a building pad on rolling ground");
    // Settings that are not listed keep the value a new GeneralSettings gives them.
    for (const Setting setting :
         {point_data, fault_data, normal_contours, highlight_contours, print_to_file, print_date,
          print_title, print_description, print_page_numbers, print_overwrites, create_ticks,
          create_labels, draw_sections}) {
        general.set(setting, true);
    }
    return general;
}

GridSettings grid_settings(const GridDefinition& definition) {
    GridSettings grid;
    grid.definition = definition;
    grid.grid_layer.assign("GRID");
    grid.section_layer_m.assign("GRID-M");
    grid.section_layer_n.assign("GRID-N");
    return grid;
}

SiteSettings site_settings(const GridDefinition& definition) {
    constexpr double feet_between_labels = 40.0;
    SiteSettings site;
    site.definition = definition;
    // Spacing counts grid cells, not feet. At 2000 points the cell is 2.0, so a label comes every
    // 40 / 2 = 20 cells; at 32000 the cell is 0.5 and the count 80. Every cell size that site_grid
    // picks divides 40 evenly, and round_lf absorbs any small error in the quotient.
    site.tick_spacing = site.label_spacing = round_lf(feet_between_labels / definition.cell_m);
    site.tick_size = 3.0;
    site.label_size = 4.0;
    site.cut_label_layer.assign("CUT-LABELS");
    site.fill_label_layer.assign("FILL-LABELS");
    site.cut_tick_layer.assign("CUT-TICKS");
    site.fill_tick_layer.assign("FILL-TICKS");
    site.label_precision = 1;
    site.vertical_factor = 1.0;
    site.tick_position = TickPosition::top;
    site.tolerance = 0.01;
    return site;
}

zibble::PageSettings page_settings() {
    zibble::PageSettings page;
    page.file_name.assign("volumes.txt");
    page.layout = {.length = 66, .width = 80, .right = 3, .top = 2, .bottom = 2};
    return page;
}

vendrick::CONTOUR_DFT contour_settings() {
    vendrick::CONTOUR_DFT contours;
    contours.normal.interval = 1.0;
    contours.normal.layer.assign("DEPTH");
    contours.highlight.interval = 5.0;
    contours.highlight.width = 0.5;
    contours.highlight.layer.assign("DEPTH-INDEX");
    return contours;
}

fenrow::SectionSettings section_settings() {
    fenrow::SectionSettings sections;
    sections.layer.assign("SECTIONS");
    return sections;
}

void write_defaults(const GridDefinition& grid) {
    const std::string path = dft_path(project().name);
    File file(path, OpenMode::create);
    // The order matters: the new file is filled and closed before the set_defaults calls, which
    // are not handed it. The chain stops at the first step that fails, and whichever it was, the
    // same path is reported.
    const bool written =
        file && new_defaults(file) && file.close() && set_defaults(general_settings()) &&
        set_defaults(VerticalSettings{.factor = 1.0}) && set_defaults(grid_settings(grid)) &&
        set_defaults(site_settings(grid)) && set_defaults(page_settings()) &&
        set_defaults(contour_settings()) && set_defaults(section_settings());
    if (!written) unable_to_write(path);
}

}  // namespace

void write_sample_project(int points) {
    std::error_code failure;
    // With an error code passed in, a failure is reported below instead of thrown. A directory
    // that already exists is no failure, so the program can be run again.
    std::filesystem::create_directories(host_path(project().directory), failure);
    if (failure) unable_to_write(project().directory);

    build_surface("EXIST", existing_ground(points));
    build_surface("DESIGN", pad_design(points));
    const GridDefinition grid = site_grid(points);
    write_defaults(grid);
    write_text_file(get_fname("gridgcf", ".dta"), grid_text(grid));
    write_text_file(get_fname(project().name, ".pgn"), polygon_text(site_lots()));
}

}  // namespace kro::sample
