// The total site: the subsite whose first three vertices define the project grid. They hold the
// base point, the upper-right corner, and the cell sizes along M and N with the rotation.
#pragma once

#include <string>

#include "project/grid.h"

namespace kro {

enum class LargeGrid { accept, ask };

// Fills the site's definition and node counts, and turns the project's name into upper case. When
// asked to, it insists on a whole cell, offers larger cells for a grid of more than 1000 nodes, and
// stores them. Where the forms are not shown, declining such a grid ends the run.
void read_total_site(GRID_HDR& site, Settings& settings, LargeGrid large_grid);

[[noreturn]] void no_total_site();

void write_total_site(const GRID_HDR& site, const std::string& file_name);

}  // namespace kro
