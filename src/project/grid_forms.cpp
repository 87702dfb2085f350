/*
 * Takes a grid definition from the settings, lets the user change it, and hands it on to the saved
 * defaults and the grid in memory. edit_grid_params drives the rest: missing cell sizes are
 * derived first, then a form is shown if forms are on, then the total site's sizes become cell
 * counts where the settings ask for that. Only after this are the settings saved and the grid
 * updated, so both receive the same values. The grid and section forms repeat until their entries
 * pass the checks, while the total site's form is shown once.
 */
#include "project/grid_forms.h"

#include <algorithm>

#include "platform/text.h"
#include "services/defaults.h"
#include "services/forms.h"
#include "services/messages.h"
#include "tin/surface_files.h"

namespace kro {
namespace {

// Without a size of their own, cells start at about one to each point of the open surface.
void derive_missing_cells(GridDefinition& definition) {
    // A size of 0 stands for "not given". An extent of 100 by 100 with 400 points gives sqrt(10000
    // / 400) = 5.
    const Box& box = dtm_hdr().extents;
    const double area = (box.x_max - box.x_min) * (box.y_max - box.y_min);
    if (definition.cell_m == 0.0) {
        // The lower limit of 1 keeps a surface without points from dividing by zero.
        definition.cell_m = std::sqrt(area / std::max(dtm_hdr().point_count, 1));
    }
    // Comes after cell_m, so that a size just derived there serves for both axes.
    if (definition.cell_n == 0.0) definition.cell_n = definition.cell_m;
}

void total_site_form(GridDefinition& definition) {
    constexpr Rect area{17, 1, 23, 78};
    const SavedWindow saved(area);
    clear_rect(area);
    put_label(17, 30, "Total Site Definition");
    Form form = new_form();
    label_field(form, 19, 15, "Cell size in M: ", real_field(definition.cell_m, 10, 2));
    label_field(form, 20, 15, "Cell size in N: ", real_field(definition.cell_n, 10, 2));
    edit_form_or_abort(form);
}

// The form shows a size also where the site stores a number of cells. A size that still reads as it
// was shown stands for the same number.
double number_of_cells(double extent, double shown, double entered) {
    // Compared as text with two decimals, because the user never saw more. An extent of 1000 in
    // 3000 cells has the size 0.3333 and reads 0.33; taken literally, that would give 3030 cells.
    const double size = format("%.2f", entered) == format("%.2f", shown) ? shown : entered;
    // A size near zero gives 0 instead of a huge count, and a size larger than the extent still
    // gives one cell.
    return size < nearly_zero ? 0.0 : std::max(std::round(extent / size), 1.0);
}

void sizes_to_numbers(GridDefinition& entered, const GRID_HDR& shown,
                      const GeneralSettings& general) {
    // The extents come from the grid's own base and corner, which the total site's form does not
    // change. An axis whose setting is off keeps its size.
    const auto [m, n] = site_extents(shown);
    if (general.has(Setting::site_m_is_number)) {
        entered.cell_m = number_of_cells(m, shown.cell_m, entered.cell_m);
    }
    if (general.has(Setting::site_n_is_number)) {
        entered.cell_n = number_of_cells(n, shown.cell_n, entered.cell_n);
    }
}

// Screen columns where the labels start. Labels are padded to 16 characters on the left and 19 on
// the right, so that their colons line up.
constexpr int left = 2, right = 42;

FIELD cell_type_field(GeneralSettings& general, Setting is_number) {
    return setting_field(general, is_number, 7,
                         choice_list({{"NUMBER", "NUMBER"}, {"SIZE  ", "SIZE"}}));
}

void add_definition_fields(Form& form, Settings& settings) {
    GridDefinition& d = settings.grid.definition;
    GeneralSettings& general = settings.general;
    const auto signed_real = [](double& value) { return real_field(value, -14, 4); };
    label_field(form, 15, left, "    Starting X: ", signed_real(d.base_x));
    label_field(form, 15, right, "       Starting Y: ", signed_real(d.base_y));
    label_field(form, 16, left, "      Ending X: ", signed_real(d.corner_x));
    label_field(form, 16, right, "         Ending Y: ", signed_real(d.corner_y));
    label_field(form, 17, left, "Rotation angle: ", real_field(d.rotation, -14, 8));
    label_field(form, 17, right,
                " Hold upper point: ", on_off_field(general, Setting::grid_holds_upper_point));
    label_field(form, 18, left, " Vertical base: ", signed_real(settings.vertical.base));
    label_field(form, 18, right, "Vert scale factor: ", signed_real(settings.vertical.factor));
    label_field(form, 19, left, "Cell size in M: ", real_field(d.cell_m, 10, 2));
    label_field(form, 19, right, "   Cell size in N: ", real_field(d.cell_n, 10, 2));
    label_field(form, 20, left,
                "Cell type in M: ", cell_type_field(general, Setting::grid_m_is_number));
    label_field(form, 20, right,
                "   Cell type in N: ", cell_type_field(general, Setting::grid_n_is_number));
}

// Anything but the plain grid gets the section fields; the total site has its own form and does
// not come here. Row 23 is the last one that whole_grid_form saves and clears.
void add_drawing_fields(Form& form, Settings& settings, GridForm which) {
    GeneralSettings& general = settings.general;
    if (which == GridForm::grid) {
        label_field(form, 21, left, "    Grid layer: ", layer_field(settings.grid.grid_layer));
        label_field(form, 22, left, "     3D skirts: ", on_off_field(general, Setting::skirts));
        return;
    }
    label_field(form, 21, left, "  Sect. view M: ", on_off_field(general, Setting::section_view_m));
    label_field(form, 21, right,
                "     Sect. view N: ", on_off_field(general, Setting::section_view_n));
    label_field(form, 22, left, " Sect. layer M: ", layer_field(settings.grid.section_layer_m));
    label_field(form, 23, left, " Sect. layer N: ", layer_field(settings.grid.section_layer_n));
}

// An empty result means that the entries are acceptable. The first problem found is the one
// reported, and only the layers that the form offers are checked.
std::string complaint_about(const Settings& settings, GridForm which) {
    if (settings.vertical.factor == 0.0) return "Invalid vertical scale factor.  Must be non-zero.";
    const GridSettings& grid = settings.grid;
    if (which == GridForm::grid) return layer_complaint(grid.grid_layer.str(), "grid");
    const std::string along_m = layer_complaint(grid.section_layer_m.str(), "sections in M");
    return along_m.empty() ? layer_complaint(grid.section_layer_n.str(), "sections in N") : along_m;
}

void whole_grid_form(Settings& settings, GridForm which) {
    constexpr Rect area{15, 1, 23, 78};
    const SavedWindow saved(area);
    clear_rect(area);
    do {
        // Built anew on each pass from the settings, which already hold the rejected entries, so
        // the user corrects them instead of starting over.
        Form form = new_form();
        add_definition_fields(form, settings);
        add_drawing_fields(form, settings, which);
        edit_form_or_abort(form);
    } while (complained(complaint_about(settings, which)));
}

}  // namespace

void edit_grid_params(GRID_HDR& grid, Settings& settings, GridForm which) {
    const bool site = which == GridForm::total_site;
    GridDefinition& definition = site ? settings.site.definition : settings.grid.definition;
    // Runs with forms off too, so a zero size does not reach the grid just because nobody was
    // asked.
    derive_missing_cells(definition);
    if (settings.general.has(Setting::show_forms)) {
        site ? total_site_form(definition) : whole_grid_form(settings, which);
    }
    // Must come before set_defaults, or the site would be saved with a size where its setting
    // promises a number.
    if (site) sizes_to_numbers(definition, grid, settings.general);
    set_defaults(settings.general);
    set_defaults(settings.vertical);
    site ? set_defaults(settings.site) : set_defaults(settings.grid);

    grid.cell_m = definition.cell_m;
    grid.cell_n = definition.cell_n;
    // The total site keeps its base, corner and rotation, since its form edits the cells alone.
    if (site) return;
    grid.base = {definition.base_x, definition.base_y};
    grid.corner = {definition.corner_x, definition.corner_y};
    grid.rotation = definition.rotation;
}

}  // namespace kro
