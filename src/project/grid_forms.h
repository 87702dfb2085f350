// The forms in which the user changes a grid's definition.
#pragma once

#include "project/grid.h"

namespace kro {

// The programs use only the total site's form, which has just the two cell sizes.
enum class GridForm { grid, sections, total_site };

// Edits the definition in the settings when forms are on, saves the settings and updates the grid.
// The total site comes with its cells as sizes, and leaves with them as they are to be stored.
void edit_grid_params(GRID_HDR& grid, Settings& settings, GridForm which);

}  // namespace kro
