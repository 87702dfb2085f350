// The two texts through which the CAD host hands over its polygons and its grid.
#pragma once

#include <string>
#include <vector>

#include "programs/zibble/subsite_file.h"
#include "services/settings.h"

namespace kro::zibble {

// Each subsite is a name line, "x,y" lines and an "END" line; a further "END" ends the text. The
// names come back as they are written. A name that is too long is fatal.
std::vector<NewSubsite> read_polygon_text(const std::string& path);

// Three lines: the base point, the upper right corner, and the rotation with the two cell sizes.
// Anything less is fatal.
GridDefinition read_grid_text(const std::string& path);

}  // namespace kro::zibble
