// Looking into the triangles in memory, for the tools that build surfaces.
#pragma once

#include "tin/store.h"

namespace kro {

// The nearest vertex of the triangle under the point; none outside the hull. A frame point gives
// way to the vertex after it, and one that is still the nearest at the end counts as none.
TIN_POINT* nearest_vertex(STK_HDR& list, const TIN_POINT& point, TRIANGLE* start = nullptr,
                          bool use_page = false);

// Keeps only the oldest triangle in the list for each record. The store itself never holds a record
// twice; a list put together by hand may.
void drop_dups();

// An internal error unless every edge between two of the surface's own points has a neighbour.
void check_hull();

struct DumpColumns {
    bool coordinates = false;
    bool numbers = false;
    bool links = false;
    bool flags = false;
};

// Appends the list, newest first, to debug.txt in the current directory.
void dump_tri_stack(const STK_HDR& list, const DumpColumns& show);

}  // namespace kro
