/*
 * Lets the user pick one of a list of fixed answers, by cycling in the field itself or by moving
 * in a popup box. Both editors run the same loop: copy the current entry's value out, draw, read a
 * key, then return or move. The position lives in the ChoiceList, so a later edit starts where the
 * last one stopped.
 */
#include "services/choices.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "services/editors.h"
#include "services/messages.h"

namespace kro {
namespace {

void step_forward(ChoiceList& list) {
    list.current = (list.current + 1) % list.entries.size();
}

void step_back(ChoiceList& list) {
    // Zero becomes the size before the subtraction, since the index is unsigned: of 3 entries,
    // stepping back from 0 gives 3 - 1 = 2.
    list.current = (list.current == 0 ? list.entries.size() : list.current) - 1;
}

int popup_width(const ChoiceList& list) {
    int width = length(list.popup.title);
    for (const CHOICE& choice : list.entries) width = std::max(width, length(choice.display));
    return width;
}

void list_entries(const ChoiceList& list) {
    const PopupLayout& popup = list.popup;
    int row = popup.corner.row;
    for (const CHOICE& choice : list.entries) {
        const bool current = &choice == &list.entries[list.current];
        put_text(++row, popup.corner.column + 1,
                 format("%-*s", popup_width(list), choice.display.c_str()),
                 current ? popup.box.fill : popup.other_entries);
    }
}

}  // namespace

void add_choice(ChoiceList& list, CHOICE choice) {
    or_lib_abort("Out of memory.  Cannot continue.", "1 ", "Out of memory.",
                 [&] { list.entries.push_back(std::move(choice)); });
}

ChoiceList choice_list(std::initializer_list<CHOICE> choices) {
    ChoiceList list;
    for (const CHOICE& choice : choices) add_choice(list, choice);
    return list;
}

Key edit_cycle(Position at, std::string& value, Attr attr, ChoiceList& list) {
    for (;;) {
        const CHOICE& choice = list.entries.at(list.current);
        value = choice.value;
        put_text(at.row, at.column, choice.display, attr);
        const Key key = get_key();
        // The value already matches the entry shown, so Esc keeps the choice just as Enter does.
        if (ends_editing(key)) return key;
        if (key == Key::space) step_forward(list);
    }
}

Key edit_popup(Position at, std::string& value, int width, Attr attr, ChoiceList& list) {
    const auto [top, left] = list.popup.corner;
    // With 3 entries, a widest text of 10 and the corner at row 5, column 20, the area ends at row
    // 9, column 32, and list_entries fills rows 6 to 8 from column 21.
    const Rect area{top, left, top + static_cast<int>(list.entries.size()) + 1,
                    left + popup_width(list) + 2};
    const SavedWindow saved(area);
    draw_box(area, list.popup.title, list.popup.box);
    for (;;) {
        value = list.entries.at(list.current).value;
        list_entries(list);
        put_text(at.row, at.column, format("%-*s", width, value.c_str()), attr);
        const Key key = get_key();
        if (ends_editing(key)) return key;
        if (key == key_of('+')) step_forward(list);
        if (key == key_of('-')) step_back(list);
    }
}

}  // namespace kro
