/*
 * Lets the user edit the stored settings in a form, checks them and turns them into the options
 * for one run. The fields work on the settings themselves, so a form that is shown again starts
 * from the values just entered. Only settings that pass the checks are saved, and the size factor
 * is applied after that, to the options alone.
 */
#include "programs/drumwell/label_form.h"

#include <algorithm>
#include <cmath>

#include "services/defaults.h"
#include "services/forms.h"
#include "services/messages.h"

namespace kro::drumwell {
namespace {

constexpr int most_decimals = 8;

// A code that names no position becomes the centre.
FIELD position_field(TickPosition& position) {
    ChoiceList choices = choice_list({{"Center", "Center"},  // in the order of the codes
                                      {"Right ", "Right"},
                                      {"Left  ", "Left"},
                                      {"Top   ", "Top"},
                                      {"Bottom", "Bottom"}});
    // The code serves as an index into the choices below, so it is brought into range first. This
    // changes the setting itself, not just what the form shows.
    if (position < TickPosition::centre || position > TickPosition::bottom) {
        position = TickPosition::centre;
    }
    choices.current = static_cast<std::size_t>(position);
    // This outlives the function along with the field, so it keeps its own copy of the entries. It
    // refers to the position, which must therefore last as long as the form.
    const auto store = [&position, entries = choices.entries](const FieldValue& value) {
        const auto entry = std::ranges::find(entries, std::get<std::string>(value), &CHOICE::value);
        // The place in the list is the code: "Left" is found at index 2 and stored as 2.
        // Reordering the entries would change what the saved codes mean.
        position = static_cast<TickPosition>(entry - entries.begin());
    };
    return {FieldType::cycle, 8, 0, choices.entries[choices.current].value, store, choices};
}

// Esc does not end the run here: it goes on with the settings as they were.
void run_form(GeneralSettings& general, SiteSettings& site) {
    constexpr int left = 5, right = 45;
    Form form = new_form();
    const auto add = [&](int row, int column, std::string_view label, FIELD field) {
        label_field(form, row, column, label, std::move(field));
    };
    add(6, left, " Create tick marks: ", on_off_field(general, Setting::create_ticks));
    add(6, right, "    Create labels: ", on_off_field(general, Setting::create_labels));
    add(7, left, "       Tick spacing: ", int_field(site.tick_spacing, 3));
    add(7, right, "        Tick size: ", real_field(site.tick_size, 6, 2));
    add(8, left, "      Label spacing: ", int_field(site.label_spacing, 3));
    add(8, right, "       Label size: ", real_field(site.label_size, 6, 2));
    add(9, left, "    Cut label layer: ", layer_field(site.cut_label_layer));
    add(10, left, "     Cut tick layer: ", layer_field(site.cut_tick_layer));
    add(11, left, "   Fill label layer: ", layer_field(site.fill_label_layer));
    add(12, left, "    Fill tick layer: ", layer_field(site.fill_tick_layer));
    add(13, left, "      Tick position: ", position_field(site.tick_position));
    add(13, right, "Vert scale factor: ", real_field(site.vertical_factor, 5, 2));
    add(14, left, "    Label precision: ", int_field(site.label_precision, 1));
    edit_form(form);
}

// Gives the first complaint, numbers before layers, or an empty text when all is well. Values are
// checked even when the ticks or labels that use them are switched off.
std::string complaint_about(const SiteSettings& site) {
    // The spacings are steps of a loop over the nodes and must be positive. For the other three,
    // isnormal turns down zero, infinity and NaN but lets a negative number pass.
    const std::pair<bool, std::string> numbers[] = {
        {site.tick_spacing > 0, "tick spacing"},
        {site.label_spacing > 0, "label spacing"},
        {std::isnormal(site.tick_size), "tick size"},
        {std::isnormal(site.label_size), "label size"},
        {std::isnormal(site.vertical_factor), "vertical scale factor"}};
    for (const auto& [valid, name] : numbers) {
        if (!valid) return "Invalid " + name + ".  Must be non-zero.";
    }
    for (const std::string& complaint :
         {layer_complaint(site.cut_label_layer.str(), "cut labels"),
          layer_complaint(site.fill_label_layer.str(), "fill labels"),
          layer_complaint(site.cut_tick_layer.str(), "cut tick0s"),
          layer_complaint(site.fill_tick_layer.str(), "fill ticks")}) {
        if (!complaint.empty()) return complaint;
    }
    return {};
}

}  // namespace

LABEL_OPTS label_dialog(GeneralSettings& general, SiteSettings& site, double size_factor) {
    do {
        run_form(general, site);
    } while (complained(complaint_about(site)));
    // Saved before the factor comes in, or the sizes would grow with every run: a size of 2 with a
    // factor of 1.5 is drawn as 3 and stays 2 in the settings.
    set_defaults(site);
    set_defaults(general);

    // The faces are not set here and so stay off.
    LABEL_OPTS options{.ticks = general.has(Setting::create_ticks),
                       .labels = general.has(Setting::create_labels),
                       .tick_size = site.tick_size * size_factor,
                       .node_spacing = site.tick_spacing,
                       .label_size = site.label_size * size_factor,
                       .label_spacing = site.label_spacing,
                       .position = site.tick_position,
                       .vertical_factor = site.vertical_factor,
                       .tick_layers{site.cut_tick_layer.str(), site.fill_tick_layer.str()},
                       .label_layers{site.cut_label_layer.str(), site.fill_label_layer.str()}};
    // A precision out of range raises no complaint: a 9 is saved as entered, but this run keeps
    // the default of 1 decimal.
    if (site.label_precision >= 0 && site.label_precision <= most_decimals) {
        options.precision = site.label_precision;
    }
    return options;
}

}  // namespace kro::drumwell
