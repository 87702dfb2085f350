// vendrick's two screens.
#pragma once

#include <cstdint>
#include <string>

#include "programs/vendrick/contour_settings.h"
#include "project/grid.h"

namespace kro::vendrick {

// The message for a layer name that the CAD host would not take, or nothing.
std::string layer_complaint_of(const CONTOUR_DFT& contours, bool highlight);

// Asks for the styles and the limits until the user is content, and stores them.
void parameter_screen(ContourSettings& settings, const GRID_HDR& grid);

// Shows the styles, and asks for the smoothing when forms are on.
void smoothing_screen(ContourSettings& settings);
void show_drawing_progress(int lines, std::int64_t file_size);

}  // namespace kro::vendrick
