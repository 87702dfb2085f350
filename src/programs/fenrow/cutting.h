// Cutting the open surface along a line, into a profile of stations and elevations.
#pragma once

#include "geometry/segments.h"
#include "platform/file.h"

namespace kro::fenrow {

// Adds the section to an acf.bin. Its points are the ends of every stretch of the line that has
// ground under it, by rising station; the profile thus runs straight across a hole. A line that
// misses a rim by no more than its reach, positive to the left, is taken to run along that rim.
void cut_section(const Segment& line, int index, File& file, double reach = 0.0);

}  // namespace kro::fenrow
