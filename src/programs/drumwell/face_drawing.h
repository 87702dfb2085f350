// The grid's cells as 3D faces, in DXB. No setting switches this drawing on.
#pragma once

#include <string_view>

#include "project/grid.h"

namespace kro::drumwell {

// The site's rectangle at elevation 0 on one layer, and on another a face of each surface for
// every cell in which that surface has elevations.
void write_gcf_dxb(std::string_view tag, File& grid_file, const GRID_HDR& grid,
                   double vertical_factor);

}  // namespace kro::drumwell
