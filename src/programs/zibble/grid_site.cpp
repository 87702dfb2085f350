/*
 * Turns the grid definition text into the first subsite, and that subsite back into a
 * GridDefinition. The grid is stored as a chain of three vertices, written by as_subsite and
 * followed link by link by read_grid_site. insert_grid joins the steps and puts the same
 * definition into the defaults.
 */
#include "programs/zibble/grid_site.h"

#include <numbers>

#include "platform/display.h"
#include "platform/path.h"
#include "programs/zibble/input_texts.h"
#include "services/defaults.h"

namespace kro::zibble {
namespace {

constexpr AddFailures while_inserting{
    "Error writing file",
    "Error writing file",
    {"Error reading file", "Error writing file", "Error in updating general header"}};

NewSubsite as_subsite(const GridDefinition& grid) {
    const auto vertex = [](double x, double y, double extra) {
        return SUBSITE_VTX{.head{}, .x = x, .y = y, .extra = extra};
    };
    // The third vertex is no point: its x and y carry the cell sizes and its extra the rotation.
    return {project().name,
            "the grid site",
            {vertex(grid.base_x, grid.base_y, 0.0), vertex(grid.corner_x, grid.corner_y, 0.0),
             vertex(grid.cell_m, grid.cell_n, grid.rotation)}};
}

// The first entry is the new grid site, and stays.
void remove_subsite_by_name(SubsiteFile& file) {
    file.unlink_namesakes(0, Removal::unmarked, unlink_failures);
}

// A defaults file that does not open is only reported, here as everywhere.
void store_in_defaults(const SiteSettings& site) {
    if (!set_defaults(site) && File(dft_path(project().name), OpenMode::update)) {
        err_code(ErrorCode::writing);
    }
}

SubsiteFile open_or_create() {
    discard_unfinished_subsite_file();
    if (!file_exists(subsite_path())) {
        console_print("Creating subsite file ");
        return SubsiteFile(SubsiteFile::Create{});
    }
    console_print("Adding grid to subsite file");
    return SubsiteFile();
}

}  // namespace

GridDefinition read_grid_site(SubsiteFile& file, const SUBSITE_HDR& header) {
    const std::string failure = unreadable_file();
    const auto base = read_at<SUBSITE_VTX>(file.db(), header.first_vertex, failure);
    const auto corner = read_at<SUBSITE_VTX>(file.db(), base.next, failure);
    const auto cell = read_at<SUBSITE_VTX>(file.db(), corner.next, failure);
    return {base.x, base.y, corner.x, corner.y, cell.extra, cell.y, cell.x};
}

double rotation_in_degrees(const GridDefinition& grid) {
    // The rotation is kept in radians: pi / 2 gives 90.
    return grid.rotation * 180.0 / std::numbers::pi;
}

void insert_grid() {
    SiteSettings site;
    // The stored settings are loaded first because set_defaults gets the whole of site back, with
    // just the definition replaced.
    get_defaults(site);
    const std::string text_path = project_path("gridgcf.dta");
    site.definition = read_grid_text(text_path);
    // The text and the name are checked before the subsite file is opened, so bad input ends the
    // run with that file untouched.
    check_name_fits(project().name);

    SubsiteFile file = open_or_create();
    file.reload_subsite_idx();
    // The new grid has to be in place first: the removal of namesakes spares entry 0, which until
    // now may be the old grid.
    file.add_first(as_subsite(site.definition), while_inserting);
    remove_subsite_by_name(file);
    store_in_defaults(site);
    file.close();
    // The text goes last, so a run that fails earlier leaves it in place.
    remove_file(text_path);
}

}  // namespace kro::zibble
