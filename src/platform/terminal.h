// The standard streams as a console: terminal modes, and the signals that must undo them.
#pragma once

#include "platform/console.h"

namespace kro {

Console& standard_console();

// From here on, a signal that ends the program first removes the drafts of new files and gives the
// terminal back.
void guard_against_signals();

}  // namespace kro
