// The store's write side, for building surfaces: the triangle and point files as page files.
//
// A record on disk refers to a neighbour in memory by that triangle's handle. The link is
// completed when the neighbour is written in its turn.
#pragma once

#include <cstdint>

#include "tin/triangle.h"

namespace kro {

// Writes and releases up to `most` triangles, oldest first. Locked triangles stay and, unless
// `recent_points` is 0, so do frame triangles and those that use one of the newest points.
void write_tri_page(File& file, STK_HDR& list, int most, int recent_points);

TIN_TRI_REC record_of(const TRIANGLE& triangle);

// At the file's position.
void write_tri_rec(File& file, const TRIANGLE& triangle);
void write_pt_page(const TIN_POINT& point);

// Makes all its neighbours, on disk and in memory, link to a triangle that has just been read.
void announce_paged_in(TRIANGLE& triangle);
void free_tri_slot(std::int32_t offset);

// Counts a bucket as filled when the point numbers have reached its end.
void next_page();

}  // namespace kro
