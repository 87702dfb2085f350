// The open surface's elevation at every node of a grid.
#pragma once

#include <functional>

#include "project/grid.h"

namespace kro {

struct GridSampler {
    // Receives the null elevation for a node that lies off the surface.
    std::function<void(int row, int column, double z)> per_node;
    bool quiet = false;
    double vertical_base = 0.0;
    double vertical_factor = 1.0;
    bool found_outside = false;  // set by the sampling
};

// Every other row runs backwards, so that each node is a short walk from the one before. Returns
// the row count.
int sample_tin_grid(const GRID_HDR& grid, GridSampler& sampler);

}  // namespace kro
