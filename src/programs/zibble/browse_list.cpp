/*
 * Moves a mark through the subsite names and repaints the screen to match. take turns a key into a
 * cursor move, which changes first_ and current_ through go_to; it then repaints two entries if
 * the page stayed, or the whole page if it moved. Moves past either end of the list wrap round to
 * the other.
 */
#include "programs/zibble/browse_list.h"

#include <algorithm>

#include "programs/zibble/screens.h"

namespace kro::zibble {
namespace {

constexpr int column_length = 13;
constexpr int page_length = 2 * column_length;
constexpr int page_step = page_length - 1;  // successive pages share one entry

}  // namespace

int BrowseList::last() const {
    return std::min(first_ + page_step, count() - 1);
}

// Counted from the top of the list.
int BrowseList::row_of(int entry) const {
    return (entry - first_) % column_length;
}

bool BrowseList::in_left_column(int entry) const {
    return entry - first_ < column_length;
}

void BrowseList::show(int entry) const {
    put_text(list_area.top + row_of(entry), in_left_column(entry) ? 5 : 40,
             " " + index_[entry].name + " ", entry == current_ ? mark_attr() : text_attr());
}

void BrowseList::lst_draw() const {
    clear_rect(list_area);
    for (int entry = first_; entry <= last(); ++entry) show(entry);
}

// current_ has already changed, so showing the old entry again removes its mark. Both entries must
// be on the page in view.
void BrowseList::lst_mark(int old_entry) const {
    show(old_entry);
    show(current_);
}

void BrowseList::lst_reset() {
    if (current_ < page_length) first_ = 0;
}

void BrowseList::lst_deleted() {
    current_ = std::min(current_, count() - 1);
    // True when the page has lost its only entry: with 26 entries, first_ at 25 and the last one
    // deleted, current_ becomes 24 and the page goes back to 0.
    if (current_ < first_) go_to(first_ - page_step, current_);
}

bool BrowseList::take(Key key) {
    const int old_first = first_, old_entry = current_;
    switch (key) {
        case Key::up:
        case Key::shift_tab: lst_up(); break;
        case Key::down:
        case Key::tab: lst_down(); break;
        case Key::page_up: lst_pgup(); break;
        case Key::page_down: lst_pgdn(); break;
        case Key::home: lst_home(); break;
        case Key::end: lst_end(); break;
        case Key::left: lst_left(); break;
        case Key::right: lst_right(); break;
        default: return false;
    }
    first_ == old_first ? lst_mark(old_entry) : lst_draw();
    return true;
}

// Neither can leave the list.
void BrowseList::go_to(int first, int entry) {
    // first_ is set before current_, because last() depends on it.
    first_ = std::max(first, 0);
    current_ = std::min(entry, last());
}

void BrowseList::lst_up() {
    if (current_ == 0) return lst_end();
    // From the top of a page the view goes back 25, so the old top entry stays in sight: from
    // entry 25 at the top, the page starts at 0 and 24 is marked.
    go_to(current_ == first_ ? first_ - page_step : first_, current_ - 1);
}

void BrowseList::lst_down() {
    if (current_ == count() - 1) return lst_home();
    go_to(current_ == last() ? last() : first_, current_ + 1);
}

void BrowseList::lst_pgup() {
    // The first press goes to the top of the page, and the next one turns it through lst_up.
    current_ == first_ ? lst_up() : go_to(first_, first_);
}

void BrowseList::lst_pgdn() {
    current_ == last() ? lst_down() : go_to(first_, last());
}

void BrowseList::lst_home() {
    go_to(0, 0);
}

void BrowseList::lst_end() {
    if (current_ == count() - 1) return;
    go_to(count() >= page_length ? count() - page_length : first_, count() - 1);
}

void BrowseList::lst_left() {
    if (count() < column_length) return;
    const int row = row_of(current_);
    if (!in_left_column(current_)) return go_to(first_, current_ - column_length);
    if (first_ >= column_length) return go_to(first_ - column_length, current_ - column_length);
    if (first_ > 0) return go_to(0, row);
    lst_end();
    // lst_end has moved the page, so the row was taken before it. With 40 entries and entry 3
    // marked, the page now starts at 14 and its last column at 39 - 12 = 27, so 27 + 3 marks entry
    // 30. go_to stops at the last entry when that column is short.
    go_to(first_, last() - row_of(last()) + row);
}

void BrowseList::lst_right() {
    if (count() < column_length) return;
    const int row = row_of(current_);
    if (current_ == count() - 1 || in_left_column(last())) return go_to(0, row);
    if (in_left_column(current_)) return go_to(first_, current_ + column_length);
    if (count() < page_length) return go_to(first_, current_ - column_length);
    if (last() == count() - 1) return go_to(0, row);
    // Scrolls by one column and keeps the row: with 60 entries and the page at 0, entry 15 gives
    // way to 28 on a page that starts at 13.
    go_to(first_ + column_length, current_ + column_length);
}

}  // namespace kro::zibble
