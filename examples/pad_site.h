// The sample site: rolling ground, and a level building pad cut into one side of it and filled out
// over the other. Lengths are in feet, and everything lies rotated at survey coordinates.
#pragma once

#include <string>
#include <vector>

#include "services/settings.h"
#include "surface_builder.h"

namespace kro::sample {

// How many points each surface has, roughly.
constexpr int fewest_points = 100;
constexpr int usual_points = 2000;
constexpr int most_points = 32000;

// The two reach beyond the total site, and are the same surface outside the side slopes.
Survey existing_ground(int points);
Survey pad_design(int points);

// About 30 grid nodes for each point.
GridDefinition site_grid(int points);

struct Lot {
    std::string name;
    std::vector<TIN_POINT> corners;
};

// They do not overlap, and between them they hold all the earthwork.
std::vector<Lot> site_lots();

}  // namespace kro::sample
