// Small routines that come with malvo and that no program needs.
#pragma once

#include <cstdint>
#include <span>

#include "tin/triangle.h"

namespace kro::malvo {

// Sets x and y from the next line, "x,y", of which 80 characters count. False at the end of the
// file and for a line without a comma.
bool read_xy_line(TIN_POINT& point, File& file);

bool in_list(std::span<const std::int32_t> list, std::int32_t value);

// Whether the open surface's record at that offset is neither frame nor hole; false for offset 0.
// The file stays where it was.
bool read_tri_flag(std::int32_t offset);

// On the standard output.
void print_tri(const TRIANGLE& triangle);

}  // namespace kro::malvo
