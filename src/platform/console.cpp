/*
 * Chooses the console that input and output go through, and turns a noted interrupt into an
 * exception.
 */
#include "platform/console.h"

#include "platform/run_state.h"
#include "platform/terminal.h"

namespace kro {
namespace {

struct BreakState {
    bool enabled = false;
};
RunState<BreakState> state;

Console* replacement_console = nullptr;

}  // namespace

Console& console() {
    return replacement_console ? *replacement_console : standard_console();
}

void use_console(Console* replacement) {
    replacement_console = replacement;
}

void enable_break() {
    state->enabled = true;
    console().catch_interrupts();
}

bool break_enabled() {
    return state->enabled;
}

void notice_break() {
    // In this order an interrupt is not used up while breaks are disabled, since was_interrupted
    // reports it once.
    if (state->enabled && console().was_interrupted()) throw Interrupted{};
}

}  // namespace kro
