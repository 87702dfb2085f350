// What the DXF writer offers and vendrick does not need: 3D polylines, and layers named by level.
#pragma once

#include <string>
#include <string_view>

#include "platform/file.h"

namespace kro::vendrick {

void dxf_polyline3d(File& file, std::string_view layer);
void dxf_vertex3d(File& file, std::string_view layer, double x, double y, double z);

// A layer name cannot hold a decimal point, so 12.5 becomes "12-5" after the prefix.
std::string layer_of_level(std::string_view prefix, double level);

// Takes such a name without its prefix.
double level_of_layer(std::string name);

}  // namespace kro::vendrick
