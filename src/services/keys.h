// Keys as single codes: characters up to 127 keep their own, extended keys are folded above that.
#pragma once

#include <functional>

namespace kro {

// clang-format off
enum class Key {
    none = -1,
    control_d = 4, backspace = 8, enter = 13, escape = 27, space = 32,
    up = 128, down, home, end, page_up, page_down, left, right,
    f1 = 136, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    alt_y = 150, tab, shift_tab,
    other = 256,  // an accented letter or an unknown key: good for "press any key" and nothing else
};
// clang-format on

constexpr Key key_of(char character) {
    return Key{static_cast<unsigned char>(character)};
}
constexpr char char_of(Key key) {
    return static_cast<char>(key);
}
constexpr bool is_printable(Key key) {
    return key >= Key::space && key <= key_of('~');
}
constexpr bool is_extended(Key key) {
    return key > key_of('~') && key != Key::other;
}

// A key that we need as an answer. At the end of the input none can come: "User abort".
Key get_key();

// "Press any key": at the end of the input this returns Key::none at once.
Key wait_key();

// For a key from wait_key that turns out to be needed as an answer.
Key as_answer(Key key);

// A handler for an extended key that has no code of its own.
struct HOTKEY {
    int scan_code = 0;
    std::function<Key()> handler;
};

// False, and the first handler stays, when the key has one already.
bool add_hotkey(int scan_code, std::function<Key()> handler);
const HOTKEY* find_hotkey(int scan_code);

}  // namespace kro
