/*
 * Runs the two screens on which the contour settings are shown, edited and checked. The edits go
 * straight into the caller's ContourSettings, so each form is followed by a check that returns a
 * message, empty when all is well, and the form comes back until there is none. Settings are
 * stored as defaults only after that. The parameter screen must come before tracing, as it sets
 * the limits, and the smoothing screen lays out the labels that show_drawing_progress fills in.
 */
#include "programs/vendrick/screens.h"

#include "programs/vendrick/levels.h"
#include "services/defaults.h"
#include "services/forms.h"
#include "services/messages.h"
#include "services/program_screen.h"

namespace kro::vendrick {
namespace {

// The columns where the left and right halves of the forms begin.
constexpr int left = 5, right = 45;

// These are the same two depths from which limits_form starts.
void show_depth_range(const GRID_HDR& grid) {
    put_label(6, 31, "Grid Volume Status");
    put_label(8, 25, "Minimum depth: ");
    put_value(8, 40, format("%-8.2f", grid.smallest.z));
    put_label(9, 25, "Maximum depth: ");
    put_value(9, 40, format("%-8.2f", grid.largest.z));
}

void styles_form(ContourSettings& settings) {
    ContourStyle& normal = settings.contours.normal;
    ContourStyle& highlight = settings.contours.highlight;
    // The switches are held in the general settings, not with the contour styles, which is why
    // parameter_screen stores that section too.
    const auto on_off = [&](Setting setting) { return on_off_field(settings.general, setting); };
    Form form = new_form();
    label_field(form, 13, left, "   Normal contours: ", on_off(Setting::normal_contours));
    label_field(form, 14, left, "  Contour interval: ", real_field(normal.interval, 7, 2));
    label_field(form, 14, right, "  Contour width: ", real_field(normal.width, 7, 2));
    label_field(form, 15, left, "     Contour layer: ", layer_field(normal.layer));
    label_field(form, 16, left, "Highlight contours: ", on_off(Setting::highlight_contours));
    label_field(form, 17, left, "Highlight interval: ", real_field(highlight.interval, 7, 2));
    label_field(form, 17, right, "Highlight width: ", real_field(highlight.width, 7, 2));
    label_field(form, 18, left, "   Highlight layer: ", layer_field(highlight.layer));
    label_field(form, 19, left, " Vert scale factor: ", on_off(Setting::vertical_scaling));
    label_field(form, 19, right, "    Vert factor: ", real_field(settings.vertical.factor, 5, 2));
    edit_form_or_abort(form);
}

// Returns the first complaint found. Both styles are checked, even one that is switched off.
std::string styles_complaint(const ContourSettings& settings) {
    const CONTOUR_DFT& contours = settings.contours;
    for (const bool highlight : {false, true}) {
        const std::string complaint = layer_complaint_of(contours, highlight);
        if (!complaint.empty()) return complaint;
    }
    // This refuses negative intervals as well as zero. Levels are found by dividing by the
    // interval, and steps finer than six decimals would round together.
    if (contours.normal.interval < finest_interval) {
        return "Invalid contour interval.  Must be non-zero.";
    }
    if (contours.highlight.interval < finest_interval) {
        return "Invalid highlight contour interval.  Must be non-zero.";
    }
    // A factor of zero would put every level at the base elevation.
    if (settings.vertical.factor == 0.0) return "Invalid vertical scale factor.  Must be non-zero.";
    return {};
}

void limits_form(ContourSettings& settings, const GRID_HDR& grid) {
    CONTOUR_DFT& contours = settings.contours;
    // The limits start from the grid each time the form is shown, so those typed before the user
    // answered no are not kept.
    contours.minimum = grid.smallest.z;
    contours.maximum = grid.largest.z;
    // Snapping first lets the form offer real levels: depths from -3.27 to 8.9 at an interval of
    // 0.5 show as -3 and 8.5.
    snap_limits(settings);

    Form form = new_form();
    label_field(form, 20, left, "Minimum Elevation: ", real_field(contours.minimum, -11, 4));
    label_field(form, 21, left, "Maximum Elevation: ", real_field(contours.maximum, -11, 4));
    edit_form_or_abort(form);

    // Typed limits can lie between levels, so they are snapped again and the results put over the
    // fields, whose labels end just before column 24.
    snap_limits(settings);
    put_value(20, 24, format("%11.4f", contours.minimum));
    put_value(21, 24, format("%11.4f", contours.maximum));
}

bool user_goes_on() {
    const std::string answer = ask_to_go_on(22, left, 30, "Yes", scr_cfg().text, scr_cfg().edit);
    // Only an answer that begins with n goes back to the forms; anything else goes on.
    if (!begins_with_letter(answer, 'n')) return true;
    // Wipes the question so that it does not stay on the screen while the forms are edited again.
    put_label(22, left, blanks(35));
    return false;
}

void show_style(int row, std::string_view interval_label, const ContourStyle& style) {
    // The label is placed by its length so that it ends right before the value at column 21.
    put_label(row, 21 - length(interval_label), interval_label);
    put_value(row, 21, format("%7.2f", style.interval));
    put_label(row, 29, "width: ");
    put_value(row, 36, format("%7.2f", style.width));
    put_label(row, 44, "layer: ");
    put_value(row, 51, style.layer.str());
}

// The form asks again on this complaint, but a stored factor that fails it ends the run.
std::string smoothing_complaint(int factor) {
    if (factor >= 0 && factor <= most_smoothing) return {};
    return "Invalid smoothing factor.  Must be in the range of 0 - 10.";
}

void smoothing_form(ContourSettings& settings) {
    // A reference, so the check after the edit sees what was typed.
    std::int16_t& factor = settings.contours.smoothing;
    do {
        Form form = new_form();
        label_field(form, 16, 20, "Smoothing Factor (0-10): ", int_field(factor, 2));
        label_field(form, 17, 20, "    Curve fit smoothing: ",
                    on_off_field(settings.general, Setting::curve_fit));
        edit_form_or_abort(form);
    } while (complained(smoothing_complaint(factor)));
    // Reached only with a factor in range, so a bad one is never stored from here.
    set_defaults(settings.contours);
    set_defaults(settings.general);
}

void show_stored_smoothing(const ContourSettings& settings) {
    const int factor = settings.contours.smoothing;
    put_label(16, 25, "Smoothing Factor: ");
    put_value(16, 43, format("%d", factor));
    put_label(15, 5,
              settings.general.has(Setting::curve_fit) ? "Using curve fit type of smoothing."
                                                       : "Using bulge fit type of smoothing.");
    // With forms off nobody can correct the factor. It is checked after being shown, so the user
    // can see which value was refused.
    const std::string complaint = smoothing_complaint(factor);
    if (!complaint.empty()) err_exit(complaint);
}

}  // namespace

std::string layer_complaint_of(const CONTOUR_DFT& contours, bool highlight) {
    return highlight ? layer_complaint(contours.highlight.layer.str(), "highlight contours")
                     : layer_complaint(contours.normal.layer.str(), "contours");
}

void parameter_screen(ContourSettings& settings, const GRID_HDR& grid) {
    show_depth_range(grid);
    put_label(11, 30, "Grid Contour Defaults");
    do {
        do {
            // The styles must pass before limits_form runs, because snapping divides by the
            // interval they give.
            styles_form(settings);
        } while (complained(styles_complaint(settings)));
        limits_form(settings, grid);
    } while (!user_goes_on());

    // Nothing is stored until the user agrees to go on.
    set_defaults(settings.contours);
    set_defaults(settings.vertical);
    set_defaults(settings.general);
}

void smoothing_screen(ContourSettings& settings) {
    const CONTOUR_DFT& contours = settings.contours;
    // Clears from the row where the parameter form had its title, which leaves the depth range
    // above in place.
    clear_rect({11, 1, 23, 78});
    put_label(11, 25, "Grid Contour Smoothing Defaults");
    // Only the styles that will be drawn are shown, each on its own fixed row.
    if (settings.normal_on()) show_style(13, "Contour interval: ", contours.normal);
    if (settings.highlights_on()) show_style(14, "Highlight interval: ", contours.highlight);
    if (settings.general.has(Setting::show_forms)) {
        smoothing_form(settings);
    } else {
        show_stored_smoothing(settings);
    }
    // Both labels are 25 characters long, so their values belong at column 50.
    put_label(19, 25, "Number of Contour lines: ");
    put_label(20, 25, "              File Size: ");
}

// Overwrites the same two places each time and relies on smoothing_screen having drawn the labels.
void show_drawing_progress(int lines, std::int64_t file_size) {
    put_value(19, 50, std::to_string(lines));
    put_value(20, 50, std::to_string(file_size));
}

}  // namespace kro::vendrick
