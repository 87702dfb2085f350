// The grid site: the subsite named like the project, whose three vertices define the grid.
#pragma once

#include "programs/zibble/subsite_file.h"
#include "services/settings.h"

namespace kro::zibble {

GridDefinition read_grid_site(SubsiteFile& file, const SUBSITE_HDR& header);

double rotation_in_degrees(const GridDefinition& grid);

// Makes the grid definition text the first subsite, in place of an earlier grid site and its
// volumes, and deletes the text.
void insert_grid();

}  // namespace kro::zibble
