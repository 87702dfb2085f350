// The sample site as a project directory, ready for the suite's programs.
#pragma once

#include "pad_site.h"

namespace kro::sample {

// Writes into the current project, creating its directory: the surfaces EXIST and DESIGN, the
// defaults file, and the grid definition and polygon texts from which zibble makes the subsites.
void write_sample_project(int points = usual_points);

}  // namespace kro::sample
