// The subsite editor and the delete screen.
#pragma once

#include "programs/zibble/browser.h"

namespace kro::zibble {

void edit_subsites(PrintOutput& out);
void delete_subsites();

// The form for the site's description and the current subsite's name and description.
void edit_description(Browser& browser);

}  // namespace kro::zibble
