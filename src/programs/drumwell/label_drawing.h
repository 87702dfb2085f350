// The ticks and labels, as DXF text.
#pragma once

#include <string_view>

#include "programs/drumwell/label_form.h"
#include "project/grid.h"

namespace kro::drumwell {

// Marks the depth, surface #2 minus surface #1, at the nodes of the spacing. A node without
// elevations gets no mark, nor does one whose depth would read as zero.
void write_gtv_dxf(std::string_view tag, File& grid_file, const GRID_HDR& grid,
                   const LABEL_OPTS& options);

}  // namespace kro::drumwell
