/*
 * Turns keystrokes into single Key codes and keeps the table of hotkeys. wait_key does the
 * translation, sending extended keys through the named ones first and then the hotkeys; get_key
 * adds the rule that a missing key aborts the run.
 */
#include "services/keys.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "platform/run_state.h"
#include "services/messages.h"

namespace kro {
namespace {

struct KeyState {
    std::vector<HOTKEY> hotkeys;
};
RunState<KeyState> state;

std::optional<Key> named_key(int scan_code) {
    if (scan_code >= scan::f1 && scan_code <= scan::f10) {
        // Relies on both sets of function key codes being consecutive: the scan code two above f1
        // gives 136 + 2 = 138, which is f3.
        return Key{static_cast<int>(Key::f1) + scan_code - scan::f1};
    }
    switch (scan_code) {
        case scan::shift_tab: return Key::shift_tab;
        case scan::up: return Key::up;
        case scan::down: return Key::down;
        case scan::home: return Key::home;
        case scan::end: return Key::end;
        case scan::page_up: return Key::page_up;
        case scan::page_down: return Key::page_down;
        case scan::left: return Key::left;
        case scan::right: return Key::right;
        default: return std::nullopt;
    }
}

Key fold_extended(int scan_code) {
    if (const auto key = named_key(scan_code)) return *key;
    const HOTKEY* const hotkey = find_hotkey(scan_code);
    // A key without a handler is shifted by 129, so scan code 21 becomes 150, Key::alt_y.
    const int code = hotkey != nullptr ? static_cast<int>(hotkey->handler()) : scan_code + 129;
    // The mask applies to a handler's result too: Key::none, -1, would come back as 255 and not
    // look like the end of the input.
    return Key{code & 0xFF};
}

}  // namespace

Key get_key() {
    return as_answer(wait_key());
}

Key wait_key() {
    const auto stroke = read_keystroke();
    if (!stroke) return Key::none;
    // Characters from 128 up would collide with the folded codes, so 128 itself would read as
    // Key::up.
    if (stroke == unknown_key || stroke->character >= static_cast<int>(Key::up)) return Key::other;
    // Character 0 marks an extended key, which only its scan code identifies.
    if (stroke->character == 0) return fold_extended(stroke->scan_code);
    return stroke->character == '\t' ? Key::tab : Key{stroke->character};
}

Key as_answer(Key key) {
    if (key == Key::none) user_abort();
    return key;
}

bool add_hotkey(int scan_code, std::function<Key()> handler) {
    if (find_hotkey(scan_code) != nullptr) return false;
    or_lib_abort("Out of memory, cannot continue.", "1 ", "Out of memory.",
                 [&] { state->hotkeys.push_back({scan_code, std::move(handler)}); });
    return true;
}

const HOTKEY* find_hotkey(int scan_code) {
    const auto found = std::ranges::find(state->hotkeys, scan_code, &HOTKEY::scan_code);
    // Points into the vector, so a later add_hotkey can make it invalid.
    return found == state->hotkeys.end() ? nullptr : &*found;
}

}  // namespace kro
