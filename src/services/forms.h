// Forms: fields placed on the screen one by one, then edited together.
//
//     Form form = new_form();
//     label_field(form, 20, 29, "Grid tolerence: ", real_field(tolerance, 5, 2));
//     edit_form_or_abort(form);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/fields.h"

namespace kro {

struct HelpArea {
    Rect area;
    Attr attr = 0;
};

struct Form {
    Attr label_attr = 0;
    Attr edit_attr = 0;
    Attr display_attr = 0;
    HelpArea help{};  // needed only when a field has a help text
    std::vector<FIELD> fields{};
};

// An empty form in the main screen's attributes.
Form new_form();

// Both draw the field at once; label_field puts it right after its label.
void add_field(Form& form, int row, int column, FIELD field);
void label_field(Form& form, int row, int column, std::string_view label, FIELD field);

// Runs the form, leaves it empty and returns the key that ended it. Esc leaves every variable as
// it was; Ctrl-D, Alt-Y, and Enter on the last field commit them all.
Key edit_form(Form& form);

// The same, but Esc ends the run with "User abort".
void edit_form_or_abort(Form& form);

void commit_form(const Form& form);
void show_help(const HelpArea& help, std::string_view text);

}  // namespace kro
