/*
 * Draws fields as they are added to a form, then lets the user move among them until a key ends
 * the form. Each visit edits the field's working copy and redraws it; the bound variables are
 * written together at the end, and not at all after Esc. A form is emptied by edit_form, so its
 * fields must be added again before another run.
 */
#include "services/forms.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "services/angles.h"
#include "services/editors.h"
#include "services/messages.h"

namespace kro {
namespace {

// Formats the working copy according to the type it holds. The width is only a minimum for
// numbers, but strings are also cut to it.
std::string shown_text(const FIELD& field) {
    const int cells = std::abs(field.width);
    if (const auto* real = std::get_if<double>(&field.value)) {
        return format("%*.*f", cells, field.decimals, *real);
    }
    if (const auto* number = std::get_if<std::int16_t>(&field.value)) {
        return format("%*d", cells, *number);
    }
    // A negative width aligns to the left in printf: a text field of width 4 shows AB after two
    // blanks, one of width -4 before them. The other string types are left-aligned whatever their
    // sign.
    const int aligned = field.type == FieldType::text ? field.width : -cells;
    return format("%*.*s", aligned, cells, std::get<std::string>(field.value).c_str());
}

// A number can be wider than its field; a shorter one that follows must cover it.
void show_field(FIELD& field, Attr attr) {
    const std::string text = shown_text(field);
    // If 7 cells were shown and the new text has 5, two blanks wipe out the rest of the old one.
    put_text(field.at.row, field.at.column, text + blanks(field.cells_shown - length(text)), attr);
    field.cells_shown = length(text);
}

Key edit_field(FIELD& field, Attr attr) {
    const int cells = std::abs(field.width);
    const Sign sign = field.width < 0 ? Sign::allowed : Sign::refused;
    // These fetch the value only when a case calls them; fetching all three up front would throw,
    // since the variant holds one type at a time.
    const auto real = [&]() -> double& { return std::get<double>(field.value); };
    const auto number = [&]() -> std::int16_t& { return std::get<std::int16_t>(field.value); };
    const auto text = [&]() -> std::string& { return std::get<std::string>(field.value); };
    const Position at = field.at;

    switch (field.type) {
        case FieldType::real: return edit_real(at, real(), cells, field.decimals, attr, sign);
        case FieldType::integer: return edit_int(at, number(), cells, attr, sign);
        // Text keeps the signed width because the sign selects the side it is typed from; the
        // other editors get the plain cell count.
        case FieldType::text: return edit_str(at, text(), field.width, attr);
        case FieldType::signed_angle:
            return edit_angle(at, real(), cells, field.decimals, attr, Sign::allowed);
        case FieldType::bearing: return edit_bearing(at, real(), cells, field.decimals, attr);
        case FieldType::angle:
            return edit_angle(at, real(), cells, field.decimals, attr, Sign::refused);
        case FieldType::digit: return edit_digit(at, number(), attr);
        case FieldType::popup: return edit_popup(at, text(), cells, attr, field.choices);
        case FieldType::angle_or_999: return edit_angle999(at, real(), cells, field.decimals, attr);
        case FieldType::cycle: return edit_cycle(at, text(), attr, field.choices);
    }
    // Reached only by a type outside the enumeration; Esc then ends the form without storing.
    return Key::escape;
}

Key visit_field(const Form& form, FIELD& field) {
    set_first_key_flags();
    if (!field.help.empty()) show_help(form.help, field.help);
    const Key key = edit_field(field, form.edit_attr);
    // Puts the field back in the display colours and in its formatted shape, whatever key ended
    // the edit.
    show_field(field, form.display_attr);
    return key;
}

// The field to edit next; `count` when the key ends the form.
std::size_t field_after(std::size_t current, std::size_t count, Key key) {
    switch (key) {
        case Key::up:
        case Key::shift_tab:
        // Adding count before subtracting keeps the unsigned index from wrapping below zero: in a
        // form of 3, field 0 leads to (0 + 3 - 1) % 3 = 2.
        case Key::left: return (current + count - 1) % count;
        case Key::down:
        case Key::tab:
        case Key::right: return (current + 1) % count;
        // Unlike the arrows, Enter does not wrap round: on the last field this gives count, which
        // ends the form.
        case Key::enter: return current + 1;
        case Key::escape:
        case Key::control_d:
        case Key::alt_y: return count;
        // A key without a meaning here opens the same field again.
        default: return current;
    }
}

}  // namespace

Form new_form() {
    constexpr std::size_t largest_form = 20;
    Form form{scr_cfg().text, scr_cfg().edit, scr_cfg().value};
    // Room for 20 fields is claimed at the start; a larger form still works, but add_field may
    // then have to allocate.
    or_lib_abort("Out of memory.  Cannot continue.", "0 ", "Out of memory",
                 [&] { form.fields.reserve(largest_form); });
    return form;
}

void add_field(Form& form, int row, int column, FIELD field) {
    field.at = {row, column};
    if (field.type == FieldType::cycle) {
        // The brackets lie outside the value: at column 10 with width 4, the value takes columns
        // 12 to 15 and the closing bracket 16.
        put_text(row, column, "< " + blanks(std::abs(field.width)) + ">", form.display_attr);
        field.at.column += 2;
    }
    // Drawn before it is moved into the form, so that the stored field already knows its place and
    // the cells it covers.
    show_field(field, form.display_attr);
    or_lib_abort("Out of memory in temp field allocation.", "1 ", "Out of memory.",
                 [&] { form.fields.push_back(std::move(field)); });
}

void label_field(Form& form, int row, int column, std::string_view label, FIELD field) {
    put_text(row, column, label, form.label_attr);
    add_field(form, row, column + length(label), std::move(field));
}

Key edit_form(Form& form) {
    const std::size_t count = form.fields.size();
    Key key = Key::enter;
    // With no fields the loop is skipped and the result is Key::enter.
    for (std::size_t current = 0; current < count; current = field_after(current, count, key)) {
        key = visit_field(form, form.fields[current]);
    }
    if (key != Key::escape) commit_form(form);
    // Clearing also drops the store functions, and with them the references to the caller's
    // variables.
    form.fields.clear();
    return key;
}

void edit_form_or_abort(Form& form) {
    if (edit_form(form) == Key::escape) user_abort();
}

void commit_form(const Form& form) {
    // Runs in the order of adding, so if two fields share a variable the later one wins.
    for (const FIELD& field : form.fields) field.store(field.value);
}

void show_help(const HelpArea& help, std::string_view text) {
    fill_rect(help.area, help.attr);
    // A negative width would turn into a huge unsigned length, so it is held at 0. Rows are cut at
    // that length without regard to words, and text beyond the bottom row is not shown.
    const std::size_t row_length = std::max(help.area.right - help.area.left, 0);
    for (int row = help.area.top; row <= help.area.bottom && !text.empty(); ++row) {
        put_text(row, help.area.left, text.substr(0, row_length), help.attr);
        text.remove_prefix(std::min(row_length, text.size()));
    }
}

}  // namespace kro
