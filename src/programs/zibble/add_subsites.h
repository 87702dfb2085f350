// From the polygon text into the subsite file.
#pragma once

#include <string>

namespace kro::zibble {

// Creates the subsite file, or adds to it and asks what to do with each name that it has already.
void add_subsites(const std::string& polygon_path);

}  // namespace kro::zibble
