/*
 * Edits one value in place on the screen. Each public editor turns its value into a field object,
 * hands that to run_editor, and converts the text back once an ending key arrives. The loop only
 * draws, places the cursor and passes keys on; what a key does is up to the field's take. The
 * fields share first_key, which set_first_key_flags arms before an edit so that the first
 * character typed replaces the old contents.
 */
#include "services/editors.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/run_state.h"
#include "platform/text.h"

namespace kro {
namespace {

// Two flags are needed because a real is cleared in two parts: number blanks the whole part, text
// zeroes the decimals.
struct FirstKeyFlags {
    bool number = false;
    bool text = false;  // also stands for the decimals of a real
};
RunState<FirstKeyFlags> first_key;

bool ends_prompt(Key key) {
    return key == Key::enter || is_extended(key);
}

// The loop of every editor. A Field tells its text and cursor offset, and takes keys.
template <class Field>
Key run_editor(Field& field, Position at, Attr attr, bool (*ends)(Key) = ends_editing) {
    for (;;) {
        put_text(at.row, at.column, field.shown(), attr);
        set_cursor(at.row, at.column + field.cursor());
        const Key key = get_key();
        if (ends(key)) {
            park_cursor();
            return key;
        }
        field.take(key);
    }
}

void blank_out(std::string& text) {
    std::ranges::fill(text, ' ');
}

bool is_blank(std::string_view text) {
    return without_trailing_blanks(text).empty();
}

bool is_lone_zero(std::string_view text) {
    // True for "   0" and "0", but not for "  10" or an empty text.
    return text.ends_with('0') && is_blank(text.substr(0, text.size() - 1));
}

// An integer, or the whole part of a real.
struct WholeNumber {
    std::string text;
    Sign sign;

    std::string shown() const { return text; }
    int cursor() const { return length(text) - 1; }

    bool accepts(Key key) const {
        if (key != key_of('-')) return is_digit(char_of(key));
        // A minus can only open a number: it is taken when it will replace the old contents or a
        // lone zero, so "  12" refuses it while "   0" becomes "   -".
        return sign == Sign::allowed && (first_key->number || is_lone_zero(text));
    }

    void start_afresh() {
        if (std::exchange(first_key->number, false)) blank_out(text);
    }

    void take(Key key) {
        if (key == Key::backspace) {
            // Backspace shows that the user wants to correct the old number, so the next digit
            // must no longer wipe it.
            first_key->number = false;
            rub_out(text);
            // The field never stays blank: rubbing out the 7 of "  7" leaves "  0".
            if (is_blank(text)) shift_in(text, '0', LoneZero::kept);
        } else if (accepts(key)) {
            start_afresh();
            // With the flag armed, typing 5 over "  12" gives "   5"; without it, " 125". A text
            // with no blank left at its front refuses the digit.
            if (!shift_in(text, char_of(key), LoneZero::replaced)) beep();
        }
    }
};

// A real as two texts around the point. The whole part shifts in from the right like an integer,
// while the decimals are overwritten from left to right at next_decimal_. The point key switches
// between the two, and does nothing when the field has no decimals.
class RealNumber {
public:
    RealNumber(const std::string& text, Sign sign)
        : whole_{text.substr(0, text.find('.')), sign},
          decimals_(text.substr(std::min(whole_.text.size() + 1, text.size()))),
          next_decimal_(sig_len(decimals_)) {}

    std::string shown() const { return whole_.text + (decimals_.empty() ? "" : ".") + decimals_; }

    int cursor() const {
        if (!in_decimals_) return whole_.cursor();
        // When the decimals are full, next_decimal_ is one past the last, so the cursor is held on
        // the last digit.
        return length(whole_.text) + 1 + std::min(next_decimal_, length(decimals_) - 1);
    }

    void take(Key key) {
        if (key == key_of('.')) {
            in_decimals_ = !in_decimals_ && !decimals_.empty();
        } else if (key == Key::backspace) {
            *first_key = {};
            in_decimals_ ? rub_out_decimal() : whole_.take(key);
        } else if (in_decimals_ ? is_digit(char_of(key)) : whole_.accepts(key)) {
            // Done before the key is passed on, so that the old decimals go with the old whole
            // part: 5 typed first over "  12.75" gives "   5.00".
            if (std::exchange(first_key->text, false)) zero_decimals();
            in_decimals_ ? type_decimal(char_of(key)) : whole_.take(key);
        }
    }

private:
    void zero_decimals() {
        std::ranges::fill(decimals_, '0');
        next_decimal_ = 0;
    }

    void type_decimal(char digit) {
        // Opening with the point also drops the old whole part: "." and 5 over "  12.75" give "
        // .50".
        whole_.start_afresh();
        if (next_decimal_ == length(decimals_)) return beep();
        decimals_[next_decimal_++] = digit;
    }

    void rub_out_decimal() {
        if (next_decimal_ > 0) decimals_[--next_decimal_] = '0';
    }

    // The order of these members matters: decimals_ is initialised from whole_, and next_decimal_
    // from decimals_.
    WholeNumber whole_;
    std::string decimals_;
    int next_decimal_;
    bool in_decimals_ = false;
};

struct Digit {
    std::string text;

    std::string shown() const { return text; }
    int cursor() const { return 0; }

    void take(Key key) {
        if (key == Key::backspace) text.assign(1, ' ');
        if (key >= key_of('0') && key <= key_of('4')) text.assign(1, char_of(key));
    }
};

class TextLine {
public:
    // The sign of the width selects the mode. A right-aligned text is padded to the full width at
    // once and keeps that length, as shift_in needs blanks to use up; a left-typed one grows and
    // shrinks, and shown pads it.
    TextLine(const std::string& text, int width)
        : room_(std::abs(width)), from_left_(width <= 0), text_(text.substr(0, room_)) {
        if (!from_left_) text_ = blanks(room_ - length(text_)) + text_;
    }

    const std::string& text() const { return text_; }
    bool changed() const { return changed_; }

    std::string shown() const { return text_ + blanks(room_ - length(text_)); }
    int cursor() const { return from_left_ ? length(text_) : room_ - 1; }

    void take(Key key) {
        if (key == Key::backspace) {
            *first_key = {};
            remove_last();
            changed_ = true;
        } else if (is_printable(key)) {
            if (std::exchange(first_key->text, false)) text_ = blanks(from_left_ ? 0 : room_);
            if (!append(char_of(key))) return beep();
            changed_ = true;
        }
    }

private:
    bool append(char character) {
        if (!from_left_) return shift_in(text_, character, LoneZero::kept);
        if (length(text_) == room_) return false;
        text_ += character;
        return true;
    }

    void remove_last() {
        if (!from_left_) return rub_out(text_);
        if (!text_.empty()) text_.pop_back();
    }

    int room_;
    bool from_left_;
    std::string text_;
    bool changed_ = false;
};

}  // namespace

void set_first_key_flags() {
    *first_key = {true, true};
}

Key edit_int(Position at, std::int16_t& value, int width, Attr attr, Sign sign) {
    WholeNumber field{format("%*d", width, value), sign};
    const Key key = run_editor(field, at, attr);
    // Clamped before narrowing, so 40000 typed into the field is stored as 32767 instead of
    // wrapping to a negative number.
    value = static_cast<std::int16_t>(std::clamp(to_int(field.text), INT16_MIN, INT16_MAX));
    return key;
}

Key edit_real(Position at, double& value, int width, int decimals, Attr attr, Sign sign) {
    constexpr Key keeps_old_value{199};
    RealNumber field(format("%*.*f", width, decimals, value), sign);
    const Key key = run_editor(field, at, attr);
    // After any other ending key, Esc included, the value is read back from the text. It is
    // thereby rounded even if nothing was typed: 1.239 shown with two decimals becomes 1.24.
    if (key != keeps_old_value) value = to_real(field.shown());
    return key;
}

Key edit_digit(Position at, std::int16_t& value, Attr attr) {
    Digit field{std::to_string(value).substr(0, 1)};
    const Key key =
        run_editor(field, at, attr, [](Key k) { return k == Key::escape || ends_prompt(k); });
    value = static_cast<std::int16_t>(to_int(field.text));
    return key;
}

Key edit_str(Position at, std::string& text, int width, Attr attr) {
    TextLine field(text, width);
    const Key key = run_editor(field, at, attr);
    // An untouched text too long for the field keeps its hidden tail. In the other cases the
    // field's text is stored, padding included: "AB" at width 4 becomes "  AB".
    if (field.changed() || length(text) <= std::abs(width)) text = field.text();
    return key;
}

Key edit_str2(Position at, std::string& text, int width, Attr attr) {
    // The minus turns a positive width into typing from the left.
    TextLine field("", -width);
    const Key key = run_editor(field, at, attr, ends_prompt);
    text = field.text();
    return key;
}

bool ends_editing(Key key) {
    return ends_prompt(key) || key == Key::escape || key == Key::control_d;
}

bool shift_in(std::string& text, char character, LoneZero zero) {
    // A lone zero gives way without using up a blank, so even a field one character wide can go
    // from "0" to "5".
    if (zero == LoneZero::replaced && is_lone_zero(text)) {
        text.back() = character;
        return true;
    }
    if (!text.starts_with(' ')) return false;
    // The length stays the same: "  12" and 3 give " 123".
    text = text.substr(1) + character;
    return true;
}

void rub_out(std::string& text) {
    if (!text.empty()) text = ' ' + text.substr(0, text.size() - 1);
}

int sig_len(std::string_view decimals) {
    const std::size_t last = decimals.find_last_not_of('0');
    // "250" gives 2 and "050" gives 2, but "500" gives 0, so there typing starts over at the first
    // decimal.
    return last == std::string_view::npos || last == 0 ? 0 : static_cast<int>(last) + 1;
}

}  // namespace kro
