// The subsites' vertices, on the screen and in print.
#pragma once

#include "programs/zibble/browser.h"

namespace kro::zibble {

void list_subsite(Browser& browser);
void print_menu(Browser& browser, PrintOutput& out);

}  // namespace kro::zibble
