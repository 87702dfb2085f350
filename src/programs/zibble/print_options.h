// The form for the print settings.
#pragma once

#include "programs/zibble/print_settings.h"

namespace kro::zibble {

// Saves the settings afterwards.
void edit_print_options(PrintSettings& settings);

}  // namespace kro::zibble
