// The volume of one grid cell, as far as the cell lies inside a convex piece of a subsite.
#pragma once

#include "geometry/rings.h"
#include "project/volume_record.h"

namespace kro::qorby {

// A grid node, seen from one piece. Both surfaces are planes over the same triangles, so the
// volume between them is the volume under their difference, and needs no datum.
struct Corner {
    TIN_POINT point;  // z is the depth of cut: surface #1 minus surface #2
    bool has_elevations = false;
    bool in_piece = false;  // inside it or on its boundary
};

//     c---d     M runs to the right and N upward.
//     | \ |     The triangles are a b c and b d c.
//     a---b
struct GridCell {
    const Corner& a;
    const Corner& b;
    const Corner& c;
    const Corner& d;
};

// What has been counted of a subsite.
struct Tally {
    Earthwork totals;
    Extremes extremes;
    double covered_area = 0.0;  // in plan, of the ground whose volume is in the totals
};

// A cell wholly in the piece is cut or fill as a whole, and counts only when all its corners have
// elevations. Any other cell is judged a triangle at a time. The extremes look at corner a alone.
void cell_vol(const GridCell& cell, const Ring& piece, Tally& tally);

}  // namespace kro::qorby
