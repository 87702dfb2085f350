// The standard streams as a console: terminal modes, and the signals that must undo them.
#pragma once

#include "platform/console.h"

namespace kro {

Console& standard_console();

}  // namespace kro
