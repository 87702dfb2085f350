/*
 * Makes, links and deletes triangles while keeping both sides of each shared edge in agreement.
 * Neighbours may still be on disk, so the functions that change or follow existing links go
 * through load_nbr first. Vertices count their users: allocate_tri adds a triangle to the count,
 * and del_tri takes it off again even when the triangle is in no list.
 */
#include "tin/tri_edit.h"

#include "platform/run_state.h"
#include "tin/paging.h"
#include "tin/tri_plot.h"

namespace kro {
namespace {

RunState<TriangulationSettings> settings;

TRI_NODE* node_in(STK_HDR& list, const TRIANGLE& triangle) {
    // A triangle remembers its node in the main list only; in any other list it has to be searched
    // for, from the newest end.
    if (&list == &tri_list()) return triangle.node;
    TRI_NODE* node = list.last;
    while (node != nullptr && node->triangle != &triangle) node = node->prev;
    return node;
}

}  // namespace

TriangulationSettings& triangulation_settings() {
    return *settings;
}

TRIANGLE& cr_triang(const Corners& vertices, const Neighbours& neighbours) {
    TRIANGLE& triangle = allocate_tri(vertices, "Out of RAM: cr_triang");
    for (int i = 0; i < 3; ++i) triangle.edges[i].link_to(neighbours[i]);
    return triangle;
}

TRIANGLE& make_tri(STK_HDR& list, const Corners& vertices, const Neighbours& neighbours) {
    TRIANGLE& triangle = cr_triang(vertices, neighbours);
    note_made(triangle);
    // Pushing can check the memory budget and release triangles, and this one must survive that.
    const TriangleLock keep(&triangle);
    push_tri_stk(list, triangle);
    return triangle;
}

void del_tri(STK_HDR& list, TRIANGLE& triangle) {
    TRI_NODE* const node = node_in(list, triangle);
    if (node == nullptr) {
        for (TIN_POINT* const vertex : triangle.v) --vertex->users;
        return;
    }
    // Offset 0 means that it has no record. The slot goes first, because the offset is lost with
    // the triangle.
    if (triangle.offset != 0 && dtm_counters().paging_mode) free_tri_slot(triangle.offset);
    del_tri_node(list, *node);
}

int vertex_index(const TRIANGLE& triangle, const TIN_POINT& point) {
    for (int i = 0; i < 3; ++i) {
        if (triangle.v[i] == &point) return i;
    }
    return -1;
}

bool tri_degenerate(const TRIANGLE& triangle) {
    return collinear3(*triangle.v[0], *triangle.v[1], *triangle.v[2]);
}

TRIANGLE* load_nbr(TRIANGLE& triangle, int edge, bool free_slot) {
    // A reference and not a copy: the read turns this very edge into a link in memory, which the
    // return below relies on. A hull edge is not on disk and yields null.
    const Edge& across = triangle.edges[edge];
    if (across.on_disk() && read_tri_page(across.offset, free_slot, &triangle, edge) == nullptr) {
        damaged_surface();
    }
    return across.neighbour;
}

void load_nbrs(TRIANGLE& triangle) {
    // Without the pause, reading the second or third neighbour could release the first.
    const AutoPagePause keep_all;
    for (int i = 0; i < 3; ++i) load_nbr(triangle, i);
}

std::vector<TRIANGLE*> tris_around(TRIANGLE& start, const TIN_POINT& vertex) {
    std::vector<TRIANGLE*> fan;
    for (TRIANGLE* next = &start; next != nullptr;) {
        fan.push_back(next);
        // The edge before the vertex ends at it, and crossing that edge leads counter-clockwise:
        // for vertex 0 it is edge 2. Coming back to the start closes the circle.
        next = load_nbr(*next, previous_index(vertex_index(*next, vertex)));
        if (next == &start) return fan;
    }
    // The vertex is on the hull: the rest of its triangles lie the other way.
    while (TRIANGLE* const before = load_nbr(*fan.front(), vertex_index(*fan.front(), vertex))) {
        // These are found clockwise from the start, so each goes in front to keep the whole fan
        // counter-clockwise.
        fan.insert(fan.begin(), before);
    }
    return fan;
}

void attach(TRIANGLE& triangle, int edge, const Edge& across) {
    triangle.edges[edge] = across;
    if (across.neighbour == nullptr) return;
    // The other side takes its constrained flag from the given edge, so the two cannot differ.
    across.neighbour->edges[across.back] = edge_to(triangle, edge, across.constrained);
}

void set_constrained(TRIANGLE& triangle, int edge) {
    Edge& near = triangle.edges[edge];
    near.constrained = true;
    if (TRIANGLE* const far = load_nbr(triangle, edge)) far->edges[near.back].constrained = true;
}

void unlink_nbrs(TRIANGLE& triangle) {
    // All are read first, since a neighbour left on disk would keep its link to this triangle.
    load_nbrs(triangle);
    for (Edge& edge : triangle.edges) {
        if (edge.neighbour != nullptr) edge.neighbour->edges[edge.back].link_to(nullptr);
        edge.link_to(nullptr);
    }
}

void grow_change_box(const TIN_POINT& point) {
    dtm_info().changed = widened(dtm_info().changed, point);
}

void note_made(const TRIANGLE& triangle) {
    if (settings->draw) draw_tri(triangle);
}

// Call it while the triangle still has its old vertices, as both the erasing and the change
// extents go by them.
void note_unmade(const TRIANGLE& triangle) {
    if (settings->draw) erase_tri(triangle);
    if (!settings->track_changes) return;
    for (const TIN_POINT* const vertex : triangle.v) grow_change_box(*vertex);
}

}  // namespace kro
