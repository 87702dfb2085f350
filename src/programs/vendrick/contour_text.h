// The contour line file. Each line is START, its level, one "x,y" for each point, and END.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "geometry/point.h"
#include "platform/file.h"
#include "programs/vendrick/chains.h"

namespace kro::vendrick {

// A failure of any of these is fatal.
File create_contour_text(std::string_view tag);
void write_contour_line(File& file, double level, const PointChain& chain);
void finish_contour_text(File& file);

struct ContourLine {
    double level = 0.0;
    std::vector<TIN_POINT> points;
};

// Nothing at the end of the file.
std::optional<ContourLine> read_contour_line(File& file);

}  // namespace kro::vendrick
