// The typed fields that forms are made of. Each is bound to a variable, which must outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "platform/text.h"
#include "services/choices.h"
#include "services/settings.h"

namespace kro {

enum class FieldType {
    real,  // signed when the width is negative, as is an integer
    integer,
    text,  // typed from the left when the width is negative
    signed_angle,
    bearing,
    angle,
    digit,
    popup,
    angle_or_999,
    cycle,
};

using FieldValue = std::variant<double, std::int16_t, std::string>;

struct FIELD {
    FieldType type = FieldType::real;
    int width = 0;
    int decimals = 0;
    FieldValue value{};                              // the working copy
    std::function<void(const FieldValue&)> store{};  // puts it into the variable
    ChoiceList choices{};
    std::string help{};
    Position at{};
    int cells_shown = 0;
};

// A value that does not fit the field starts as 0.
FIELD real_field(double& variable, int width, int decimals, FieldType type = FieldType::real);
FIELD int_field(std::int16_t& variable, int width, FieldType type = FieldType::integer);
FIELD text_field(std::string& variable, int width);

// Starts at the entry whose value the variable holds, or else at the list's current one.
FIELD choice_field(std::string& variable, int width, ChoiceList choices,
                   FieldType type = FieldType::cycle);

// A choice of two for a setting; the first entry sets it.
FIELD setting_field(GeneralSettings& settings, Setting setting, int width, ChoiceList choices);
FIELD on_off_field(GeneralSettings& settings, Setting setting);

template <std::size_t N>
FIELD text_field(Text<N>& variable, int width) {
    const auto store = [&variable](const FieldValue& value) {
        const std::string& text = std::get<std::string>(value);
        if (text != variable.str()) variable.assign(text);
    };
    return {.type = FieldType::text, .width = width, .value = variable.str(), .store = store};
}

// The name of a CAD layer: 30 characters. It is in upper case afterwards, however the form ends.
template <std::size_t N>
FIELD layer_field(Text<N>& variable) {
    FIELD field = text_field(variable, -30);
    for (char& c : variable.chars) c = to_upper(c);
    field.store = [store = field.store](const FieldValue& value) {
        store(to_upper(std::get<std::string>(value)));
    };
    return field;
}

FIELD with_help(FIELD field, std::string help);

// Whether the CAD host takes this as the name of a layer.
bool check_layer_name(std::string_view name);

// The message for a name that it does not take, or nothing; `use` says what the layer is for.
std::string layer_complaint(const std::string& name, std::string_view use);

}  // namespace kro
