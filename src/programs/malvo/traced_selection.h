// A second way to select the site's triangles, which reads only those: trace the boundary through
// the surface, then grow inward. No program uses it.
//
//     for (each edge of the piece) trace_section(traced, edge);
//     flood_fill_tris(traced);
//
// The boundary must meet the surface somewhere, or there is nothing to grow from.
#pragma once

#include "programs/malvo/pair_list.h"
#include "programs/malvo/selection.h"

namespace kro::malvo {

// The kept area counts only what lies within the piece, and the drawing gets its outlines.
struct TracedSelection {
    const Piece& piece;
    Selection& selection;
    File& drawing;
    bool quiet = false;
    PairList pairs{};
    double distance = 0.0;  // along the last section, as far as its last crossing on the ground
};

// Selects the triangles along the section. Its ends are drawn in to the surface's extents, and get
// the surface's elevation where there is one.
void trace_section(TracedSelection& traced, Segment& section);

// Selects the neighbours that the pairs name, and theirs in turn, until no pair is left.
void flood_fill_tris(TracedSelection& traced);

}  // namespace kro::malvo
