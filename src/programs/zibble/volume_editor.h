// The volume records by subsite, on the screen and in print.
#pragma once

#include "programs/zibble/print_output.h"

namespace kro::zibble {

void volume_editor(PrintOutput& out);

}  // namespace kro::zibble
