/*
 * Reads the project grid's definition from the subsite file and writes it back when the user
 * changes it. The project's name leads to a subsite header, whose first_vertex starts a chain of
 * three vertices holding the base, the corner and the cell sizes with the rotation.
 * read_total_site derives the node counts from them and, if asked to, repeats question, form,
 * check and store until the size is accepted. Reading and writing each open a Database of their
 * own, so none is held while the form is up.
 */
#include "project/total_site.h"

#include <array>

#include "platform/text.h"
#include "project/grid_forms.h"
#include "project/subsites.h"
#include "services/file_names.h"
#include "services/program_screen.h"

namespace kro {
namespace {

using SiteVertices = std::array<SUBSITE_VTX, 3>;

std::string vertex_failure(const char* verb, std::size_t vertex, const std::string& file_name) {
    constexpr std::array ordinals{"first", "second", "final"};
    return format("Unable to %s %s site vertex in file <%s>.", verb, ordinals[vertex],
                  file_name.c_str());
}

SUBSITE_HDR find_total_site(Database& db, const std::string& file_name) {
    const std::string file = "file <" + file_name + ">";
    if (!db.file) err_exit("Unable to open " + file + ", for reading.  Must define total site.");
    if (!db_open(db)) err_exit("Unable to initialize " + file + ".");
    const SUBSITE_GHDR general =
        read_general_header(db, "Unable to read file header in " + file + ".");

    // The upper-case name stays in the shared project record after the search, and later users of
    // it see that form.
    project().name = to_upper(project().name);
    const auto position = find_subsite(db, general, project().name);
    if (!position) no_total_site();
    return read_at<SUBSITE_HDR>(db, *position,
                                "Unable to read site definition header in " + file + ".");
}

SiteVertices read_site_vertices(Database& db, const std::string& file_name) {
    SiteVertices vertices;
    std::int32_t position = find_total_site(db, file_name).first_vertex;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const std::string failure = vertex_failure("read", i, file_name);
        const SUBSITE_VTX& v = vertices[i] = read_at<SUBSITE_VTX>(db, position, failure);
        // A vertex may link neither to itself nor, from the second on, back to the first. With
        // vertices at 500, 600 and 700, a second vertex whose link is 600 or 500 is refused. One
        // test of the sum is enough for the numbers, since a NaN or an infinity in any of the
        // three makes the sum non-finite.
        const bool circular = v.next == position || (i > 0 && v.next == vertices[0].own_position);
        if (!std::isfinite(v.x + v.y + v.extra) || circular) err_exit(failure);
        position = v.next;
    }
    return vertices;
}

void read_definition(GRID_HDR& site, const std::string& file_name) {
    Database db(file_name, OpenMode::update);
    const auto [base, corner, cells] = read_site_vertices(db, file_name);
    site.base.x = base.x;
    site.base.y = base.y;
    site.corner.x = corner.x;
    site.corner.y = corner.y;
    site.cell_m = std::abs(cells.x);
    site.cell_n = std::abs(cells.y);
    site.rotation = cells.extra;
}

void check_cells(const GRID_HDR& site) {
    if (site.cell_m < nearly_zero || site.cell_n < nearly_zero) spacing_too_small();
}

GRID_HDR dimensioned(GRID_HDR site, const GeneralSettings& settings) {
    // The cells are checked before set_grid_dims works out the dimensions from them.
    check_cells(site);
    set_grid_dims(site, settings, GridUse::total_site);
    return site;
}

bool size_is_accepted(const GRID_HDR& site) {
    const int nodes = site.rows * site.columns;
    // Exactly 1000 nodes pass without a question: 40 by 25 is accepted silently, while 40 by 26
    // makes 1040 and asks.
    return nodes <= 1000 || ask_continue(format("            Number of Grid Pts. = %d", nodes));
}

}  // namespace

void read_total_site(GRID_HDR& site, Settings& settings, LargeGrid large_grid) {
    const std::string file_name = subsite_file_name();
    read_definition(site, file_name);
    site = dimensioned(site, settings.general);
    if (large_grid == LargeGrid::accept) return;

    require_whole_cell(site);
    while (!size_is_accepted(site)) {
        // Without the form nothing would change the cells, and the same question would come again.
        if (!settings.general.has(Setting::show_forms)) user_suspended();
        settings.site.definition = definition_of(site);
        GRID_HDR edited = site;
        edit_grid_params(edited, settings, GridForm::total_site);
        // Checked before they are stored: unusable cells would stop every later run short of here.
        site = dimensioned(edited, settings.general);
        require_whole_cell(site);
        // The file gets the definition as the form left it, not the copy that set_grid_dims has
        // worked on. It is stored even if the loop then finds the new grid too large as well.
        write_total_site(edited, file_name);
    }
}

void no_total_site() {
    err_exit("No total site defined.  Must define total site to perform volume calculations.");
}

void write_total_site(const GRID_HDR& site, const std::string& file_name) {
    Database db(file_name, OpenMode::update);
    // The vertices are read first so that their links, positions and other fields go back
    // unchanged. A broken chain ends the run here, before anything is written.
    SiteVertices vertices = read_site_vertices(db, file_name);
    auto& [base, corner, cells] = vertices;
    base.x = site.base.x;
    base.y = site.base.y;
    corner.x = site.corner.x;
    corner.y = site.corner.y;
    cells.x = site.cell_m;
    cells.y = site.cell_n;
    cells.extra = site.rotation;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        write_in_place(db, vertices[i], vertex_failure("write", i, file_name));
    }
}

}  // namespace kro
