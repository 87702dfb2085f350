/*
 * Lays out a surface's statistics as pairs of label and value at fixed screen positions.
 * figures_of turns a header and its point counts into one ordered list, and both panels walk that
 * list, so a figure's place in it decides where it appears. The two-surface panel works from
 * summaries handed to it, while the single panel reads dtm_hdr() and dtm_info() and so needs an
 * open surface.
 */
#include "project/surface_panel.h"

#include <array>

#include "platform/text.h"
#include "services/defaults.h"
#include "services/forms.h"

namespace kro {
namespace {

// A figure without a value is left out, label and all.
struct Figure {
    std::string_view label;
    std::string value;
};

std::string count_text(std::int32_t count) {
    return count > 0 ? std::to_string(count) : "-";
}

// With fewer than two points the text is empty, which makes put_figure drop the line. A mean
// outside the header's elevation range disagrees with the header and becomes a dash: a sum of 900
// over 3 points gives 300, a dash when z_max is 250.
std::string mean_text(const TIN_HEADER& header, double sum, std::int64_t points) {
    if (points <= 1) return {};
    const double mean = sum / static_cast<double>(points);
    return mean < header.z_min || mean > header.z_max ? "-" : format("%-11.4f", mean);
}

std::array<Figure, 11> figures_of(const TIN_HEADER& header, const TIN_INFO& info) {
    // Widening the first operand makes the whole sum 64-bit. When it comes to nothing, the total
    // shown is the header's point count instead.
    const std::int64_t points =
        std::int64_t{info.random_points} + info.fault_points + info.contour_points;
    return {{{"Min. X: ", format("%-14.4f", header.extents.x_min)},
             {"Min. Y: ", format("%-14.4f", header.extents.y_min)},
             {"Max. X: ", format("%-14.4f", header.extents.x_max)},
             {"Max. Y: ", format("%-14.4f", header.extents.y_max)},
             {"Random Points: ", count_text(info.random_points)},
             {"Fault Points: ", count_text(info.fault_points)},
             {"Contour Points: ", count_text(info.contour_points)},
             {"Total: ", std::to_string(points > 0 ? points : header.point_count)},
             {"Min. Elev.: ", format("%-11.4f", header.z_min)},
             {"Max. Elev.: ", format("%-11.4f", header.z_max)},
             {"Mean Elev.: ", mean_text(header, info.elevation_sum, points)}}};
}

// The label ends where the value begins.
void put_figure(int row, int value_column, const Figure& figure) {
    if (figure.value.empty()) return;
    put_label(row, value_column - length(figure.label), figure.label);
    put_value(row, value_column, figure.value);
}

void put_half(const SurfaceSummary& surface, std::string_view label, int left, int name_column) {
    put_label(3, left, label);
    put_value(3, name_column, format("%-5s", surface.name.c_str()));
    put_value(4, left, surface.info.description.str());
    int row = 5;
    for (const Figure& figure : figures_of(surface.header, surface.info)) {
        // The row advances even for a figure that is left out, so later ones keep their places.
        // Eleven figures fill rows 5 to 15, above the rule on row 16.
        put_figure(row++, left + 16, figure);
    }
}

void put_rule(int row) {
    hrule(row, 0, single_rule, scr_cfg().frame, screen_columns);
}

void edit_description(int row, GeneralSettings& settings) {
    Form form = new_form();
    label_field(form, row, 4, "Surface description: ", text_field(dtm_info().description, -30));
    label_field(form, row + 1, 4, "Point data: ", on_off_field(settings, Setting::point_data));
    label_field(form, row + 1, 29, "Fault data: ", on_off_field(settings, Setting::fault_data));
    label_field(form, row + 1, 54, "Contour data: ", on_off_field(settings, Setting::contour_data));
    edit_form(form);
    set_defaults(settings);
}

}  // namespace

void two_surface_panel(const std::string& project_line, const SurfaceSummary& first,
                       const SurfaceSummary& second) {
    put_value(1, 9, format("%-70.70s", project_line.c_str()));
    put_rule(2);
    put_half(first, "Surface 1: ", 4, 16);
    put_half(second, "Surface 2: ", 44, 55);
    put_rule(16);
    vrule(2, 39, vertical_rule, scr_cfg().frame, 14);
}

void surface_panel(int first_row, const std::string& name, GeneralSettings& settings) {
    put_label(first_row + 1, 33, "T.I.N. DATA");
    put_figure(first_row + 2, 13, {"Surface: ", name});
    if (settings.has(Setting::show_forms)) {
        edit_description(first_row + 3, settings);
    } else {
        put_value(first_row + 3, 4, dtm_info().description.str());
    }
    constexpr int rows = 4;
    constexpr std::array value_columns{12, 44, 66};
    int place = 0;
    for (const Figure& figure : figures_of(dtm_hdr(), dtm_info())) {
        // Figures run down each column before starting the next: number 5 goes to the second row
        // of the column at 44. Three columns of four hold 12 figures at most, so a longer list
        // needs another entry in value_columns.
        put_figure(first_row + 6 + place % rows, value_columns[place / rows], figure);
        ++place;
    }
    put_rule(first_row + 10);
}

}  // namespace kro
