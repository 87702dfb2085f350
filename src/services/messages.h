// The windows through which errors and notices reach the user.
#pragma once

#include <new>
#include <string_view>

#include "services/exits.h"
#include "services/keys.h"

namespace kro {

enum class Wait { without_prompt, with_prompt, no };

// Shows the text, as plain lines while the screen is not started, and returns the key that
// dismissed it (see wait_key).
Key msg_window(std::string_view text, Wait wait = Wait::with_prompt);

// Shows a complaint about what the user entered, if there is one.
bool complained(std::string_view complaint, Wait wait = Wait::with_prompt);

enum class NoticeStyle { bottom_lines, framed };

// The screen library's own small window, which saves nothing and so needs no memory.
Key msg_window2(std::string_view text, Wait wait, NoticeStyle style);

// Does some of the screen library's allocating, and stops the run its way when memory runs out.
template <class Work>
void or_lib_abort(const char* window_text, const char* code_text, const char* message, Work work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        msg_window(window_text);
        lib_abort(code_text, message);
    }
}

}  // namespace kro
