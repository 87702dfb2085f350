// The small steps by which a surface is changed: making, linking and deleting triangles.
//
// They are for a store in paging mode. A record on disk refers to its neighbours in memory, so a
// triangle's neighbours are read before the triangle is changed.
#pragma once

#include <array>
#include <vector>

#include "tin/store.h"

namespace kro {

struct TriangulationSettings {
    bool draw = false;           // new and changed triangles go to the plot
    bool track_changes = false;  // their vertices widen the surface's change extents
};
TriangulationSettings& triangulation_settings();

using Neighbours = std::array<TRIANGLE*, 3>;

// In no list yet, and the neighbours do not link back.
TRIANGLE& cr_triang(const Corners& vertices, const Neighbours& neighbours = {});
TRIANGLE& make_tri(STK_HDR& list, const Corners& vertices, const Neighbours& neighbours = {});

// Its record, if it has one, goes with it.
void del_tri(STK_HDR& list, TRIANGLE& triangle);

// Of that very point, or -1.
int vertex_index(const TRIANGLE& triangle, const TIN_POINT& point);

bool tri_degenerate(const TRIANGLE& triangle);

// The triangle across an edge, paged in if need be; none on the hull.
TRIANGLE* load_nbr(TRIANGLE& triangle, int edge, bool free_slot = true);
void load_nbrs(TRIANGLE& triangle);

// The neighbour's vertex that is not on the edge. The neighbour is in memory.
inline TIN_POINT* vertex_across(const Edge& edge) {
    return edge.neighbour->v[previous_index(edge.back)];
}

// Every triangle that shares a vertex of `start`, counter-clockwise. Needs an AutoPagePause.
std::vector<TRIANGLE*> tris_around(TRIANGLE& start, const TIN_POINT& vertex);

// One of the triangle's edges as its neighbour sees it.
inline Edge edge_to(TRIANGLE& triangle, int edge, bool constrained = false) {
    return {&triangle, 0, static_cast<std::uint8_t>(edge), constrained};
}

// Gives the triangle this edge, and makes the neighbour's side of it agree.
void attach(TRIANGLE& triangle, int edge, const Edge& across);

// On both sides of the edge.
void set_constrained(TRIANGLE& triangle, int edge);

// Afterwards no triangle refers to this one.
void unlink_nbrs(TRIANGLE& triangle);

void grow_change_box(const TIN_POINT& point);

// What the settings ask for when a triangle takes its shape, and when it gives it up.
void note_made(const TRIANGLE& triangle);
void note_unmade(const TRIANGLE& triangle);

}  // namespace kro
