// Drawing the contour lines, each as one polyline.
#pragma once

#include "platform/file.h"
#include "programs/vendrick/contour_settings.h"
#include "programs/vendrick/smoothing.h"

namespace kro::vendrick {

// What the drawing takes from elsewhere than the settings, or from before its screen is shown.
struct DrawingOptions {
    Fit fit = Fit::curve;
    double distance_cap = 0.0;
    double width_factor = 1.0;
};

// Shows the smoothing screen, then empties the drawing, draws every line of the contour text into
// it and closes it.
void write_contour_dxf(File& text, File& drawing, ContourSettings& settings,
                       const DrawingOptions& options);

}  // namespace kro::vendrick
