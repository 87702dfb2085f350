// The subsites' names in two columns of thirteen, with one of them current.
#pragma once

#include "programs/zibble/subsite_file.h"
#include "services/keys.h"

namespace kro::zibble {

// The index is never empty, and outlives the list.
class BrowseList {
public:
    explicit BrowseList(const SubsiteIndex& index) : index_(index) {}

    int current() const { return current_; }
    const SUBSITE_IDX& entry() const { return index_[current_]; }

    void lst_draw() const;

    // Back to the first page, when the current entry is on it.
    void lst_reset();

    // After the current entry has left the index.
    void lst_deleted();

    // Moves and redraws for a cursor key; false for any other.
    bool take(Key key);

private:
    int count() const { return static_cast<int>(index_.size()); }
    int last() const;
    int row_of(int entry) const;
    bool in_left_column(int entry) const;

    void show(int entry) const;
    void lst_mark(int old_entry) const;
    void go_to(int first, int entry);

    void lst_up();
    void lst_down();
    void lst_pgup();
    void lst_pgdn();
    void lst_home();
    void lst_end();
    void lst_left();
    void lst_right();

    const SubsiteIndex& index_;
    int first_ = 0;  // of the page
    int current_ = 0;
};

}  // namespace kro::zibble
