// What is contoured: the depth at the grid's nodes, which are numbered row by row from 0.
#pragma once

#include <cmath>
#include <cstdint>

#include "project/grid.h"

namespace kro::vendrick {

using NodeNumber = std::int32_t;

// Fill is positive. A node that lacks either elevation has the null elevation for its depth.
inline double depth_of(double z1, double z2) {
    if (is_null(z1) || is_null(z2)) return null_elevation;
    if (!std::isfinite(z2 - z1)) grid_read_failed();
    return z2 - z1;
}

}  // namespace kro::vendrick
