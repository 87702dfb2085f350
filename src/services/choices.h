// Lists of fixed answers, and the two editors that pick from one.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "services/keys.h"
#include "services/windows.h"

namespace kro {

struct CHOICE {
    std::string display;
    std::string value;
};

struct PopupLayout {
    Position corner;
    std::string title;
    BoxAttrs box;  // its fill marks the current entry
    Attr other_entries = 0;
};

// Never empty when it is edited.
struct ChoiceList {
    std::vector<CHOICE> entries;
    std::size_t current = 0;
    PopupLayout popup;
};

void add_choice(ChoiceList& list, CHOICE choice);
ChoiceList choice_list(std::initializer_list<CHOICE> choices);

// The space bar steps through the list.
Key edit_cycle(Position at, std::string& value, Attr attr, ChoiceList& list);

// The list opens in a box, and "+" and "-" move in it.
Key edit_popup(Position at, std::string& value, int width, Attr attr, ChoiceList& list);

}  // namespace kro
