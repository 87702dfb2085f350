// Selecting the triangles of the open surface that lie inside or across the total site.
#pragma once

#include <string>

#include "project/grid.h"
#include "project/subtraction_file.h"

namespace kro::malvo {

// The site's rectangle, closed; its points go to the point hook. It runs clockwise when the
// "upper-right" corner lies to the upper left or lower right of the base.
Ring site_rect(const GRID_HDR& site);

// A convex part of the site.
struct Piece {
    Ring ring;
    Direction direction = ring_orient(ring);

    // Inside or on the boundary.
    bool holds(const TIN_POINT& point) const {
        return pt_in_ring(ring, point, direction) != Side::outside;
    }
};

// Whether the triangle has a vertex in the piece or shares some area with it. If so, and unless it
// lies wholly in the piece, it is flagged as crossing.
bool tri_vs_poly(const Piece& piece, TRIANGLE& triangle);

// The selection is kept in the subtraction file's maps; the two areas measure its progress.
struct Selection {
    SubtractionFile& dts;
    double site_area = 0.0;
    double kept_area = 0.0;

    void keep(const TRIANGLE& triangle, double area);
};

// With its header written; failing to create it is fatal.
File new_drawing(File drawing);

// Tests every slot of the surface against the piece, and draws the kept triangles that are ground.
void splice_tris(const Piece& piece, Selection& selection);

}  // namespace kro::malvo
