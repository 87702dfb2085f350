// Ring routines that the library offers and none of the nine programs needs. Rings are closed.
#pragma once

#include <span>
#include <vector>

#include "geometry/rings.h"
#include "geometry/segments.h"

namespace kro {

// Inside when strictly inside one of the convex rings, and otherwise outside.
Side pt_in_rings(std::span<const Ring> rings, const TIN_POINT& point, Direction direction);

// For each edge of each ring, whether a later ring has that edge too.
std::vector<std::vector<bool>> mark_shared_edges(std::span<const Ring> rings);

// Where the segment meets the first two edges that it meets at all.
std::vector<TIN_POINT> ring_line_hits(const Segment& segment, const Ring& ring);

// The hits of the first ring that has any.
std::vector<TIN_POINT> rings_line_hits(const Segment& segment, std::span<const Ring> rings);

// Whether two segments that are not nearly parallel cross, clear of all four ends.
bool segs_cross(const Segment& s, const Segment& t);

// Rings kept together with their points.
struct RingStore {
    std::vector<Ring> rings;
    PointStack points;
};
inline void free_ring_store(RingStore& store) {
    store = {};
}

// Puts the point into an open convex polygon, in the order of the angles at its first vertex.
void insert_sweep_pt(Ring& polygon, TIN_POINT* point, Direction direction);

}  // namespace kro
