// The volumes by surface combination: the user picks pairs of surfaces from those of the total
// site.
#pragma once

#include "programs/zibble/print_output.h"
#include "programs/zibble/subsite_file.h"

namespace kro::zibble {

// On its own, into subsite.tmp.
void volume_report();

// On top of the print menu, into the job that the menu has started.
void volume_report(SubsiteFile& file, PrintOutput& out);

}  // namespace kro::zibble
