/*
 * Builds FIELD records that pair a working copy of a variable with a function that writes the copy
 * back. The builders leave the variable itself alone; it changes when store is called. Layer names
 * are checked here too.
 */
#include "services/fields.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kro {
namespace {

template <class T>
auto store_into(T& variable) {
    // Holds a reference to the variable, and std::get throws unless the value still has the
    // variable's own type.
    return [&variable](const FieldValue& value) { variable = std::get<T>(value); };
}

}  // namespace

FIELD real_field(double& variable, int width, int decimals, FieldType type) {
    // Width 5 with 2 decimals gives a limit of 10^3, so 999.5 is kept and 1000 starts as 0. The
    // sign of the width plays no part.
    const bool fits = std::abs(variable) < std::pow(10.0, std::abs(width) - decimals);
    return {type, width, decimals, fits ? variable : 0.0, store_into(variable)};
}

FIELD int_field(std::int16_t& variable, int width, FieldType type) {
    return {type, width, 0, variable, store_into(variable)};
}

FIELD text_field(std::string& variable, int width) {
    return {FieldType::text, width, 0, variable, store_into(variable)};
}

FIELD choice_field(std::string& variable, int width, ChoiceList choices, FieldType type) {
    const auto held = std::ranges::find(choices.entries, variable, &CHOICE::value);
    // When no entry matches, current stays as the caller set it, while the working copy still
    // starts with the variable's text.
    if (held != choices.entries.end()) choices.current = held - choices.entries.begin();
    return {type, width, 0, variable, store_into(variable), std::move(choices)};
}

FIELD setting_field(GeneralSettings& settings, Setting setting, int width, ChoiceList choices) {
    choices.current = settings.has(setting) ? 0 : 1;
    // The first entry's value is captured for the later comparison: an answer equal to it sets the
    // setting to true, any other to false.
    const auto store = [&settings, setting, on = choices.entries[0].value](const FieldValue& v) {
        settings.set(setting, std::get<std::string>(v) == on);
    };
    return {FieldType::cycle, width, 0, choices.entries[choices.current].value, store, choices};
}

FIELD on_off_field(GeneralSettings& settings, Setting setting) {
    return setting_field(settings, setting, 4, choice_list({{"ON ", "ON"}, {"OFF", "OFF"}}));
}

FIELD with_help(FIELD field, std::string help) {
    field.help = std::move(help);
    return field;
}

bool check_layer_name(std::string_view name) {
    // all_of is true for an empty name, hence the separate test.
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        // Where char is signed, upper-half bytes are negative, so they are converted before the
        // comparison.
        const bool upper_half = static_cast<unsigned char>(c) >= 128;
        return is_letter(c) || is_digit(c) || c == '$' || c == '-' || c == '_' || upper_half;
    });
}

std::string layer_complaint(const std::string& name, std::string_view use) {
    if (check_layer_name(name)) return {};
    return "Invalid layer name <" + name + ">, for " + std::string(use);
}

}  // namespace kro
