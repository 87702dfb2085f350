/*
 * Holds the triangles in memory, a list of them from oldest to newest, and a table that finds the
 * one loaded from a file record. neighbour_across reads a missing triangle, join checks and ties
 * the shared edge, and admit pushes the triangle on the list. Each push to that list may go over
 * the memory budget and release other triangles, so pointers kept across a read need a
 * TriangleLock or an AutoPagePause. allocate_tri and del_tri_node count `users` up and down, which
 * decides what free_points may release.
 */
#include "tin/store.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/run_state.h"
#include "services/exits.h"
#include "services/memory.h"
#include "tin/paging.h"
#include "tin/pool.h"

namespace kro {
namespace {

struct StoreState {
    Pool<TRIANGLE> triangles;
    Pool<TRI_NODE> nodes;
    STK_HDR tri_list;
    std::vector<TRIANGLE*> by_slot;  // for each record of the file, its triangle while in memory
    TRIANGLE* last_queried = nullptr;
    DtmCounters counters;
    bool auto_page = true;
};
RunState<StoreState> state;

bool over_budget() {
    constexpr int bytes_per_point = 45, bytes_per_triangle = 51;
    // 1000 points and 2000 triangles count as 45000 + 102000 = 147000 bytes.
    return bytes_per_point * points_in_memory() + bytes_per_triangle * state->tri_list.count >
           mem_budget();
}

void remove_node(STK_HDR& list, TRI_NODE& node) {
    (node.prev != nullptr ? node.prev->next : list.first) = node.next;
    (node.next != nullptr ? node.next->prev : list.last) = node.prev;
    --list.count;
    state->nodes.give_back(node);
}

bool is_record_offset(std::int32_t offset) {
    return offset >= first_tri_offset && (offset - first_tri_offset) % tri_record_size == 0;
}

std::size_t slot_of(std::int32_t offset) {
    return static_cast<std::size_t>((offset - first_tri_offset) / tri_record_size);
}

TRIANGLE* resident(std::int32_t offset) {
    return slot_of(offset) < state->by_slot.size() ? state->by_slot[slot_of(offset)] : nullptr;
}

// None for a free slot.
std::optional<TIN_TRI_REC> read_record(std::int32_t offset, int error_line) {
    TIN_TRI_REC record;
    File& file = tri_file();
    if (!file.seek(offset) || !file.get(record)) pageio_error(error_line);
    return record.is_free() ? std::nullopt : std::optional(record);
}

// Only a page file can hold a handle in place of an offset.
Edge edge_of(const TIN_TRI_REC& record, int i, bool paging) {
    const std::int32_t link = record.links[i];
    const bool on_disk = (record.edge_flags[i] & edge_flag::on_disk) != 0;
    Edge edge{.back = record.back_edges[i],
              .constrained = (record.edge_flags[i] & edge_flag::constrained) != 0};
    if (link == 0) {
        if (on_disk && paging) pageio_error(286);
        return edge;
    }
    if (on_disk && is_record_offset(link)) edge.offset = link;
    if (!on_disk && paging) edge.neighbour = state->triangles.find(link);
    // The link was not 0, so an edge that still has no neighbour held an offset between records or
    // a handle that cannot be used.
    if (edge.on_hull() || edge.back > 2) damaged_surface();
    return edge;
}

// Both sides of an edge must name each other and the same two points.
void join(TRIANGLE& from, int i, TRIANGLE& reached) {
    Edge& near = from.edges[i];
    Edge& far = reached.edges[near.back];
    // The far side may know `from` by pointer or still by offset, depending on how it was read.
    const bool links_back = far.neighbour == &from || (far.on_disk() && far.offset == from.offset);
    if (!links_back || far.back != i || reached.v[near.back] != from.v[next_index(i)] ||
        reached.v[next_index(near.back)] != from.v[i]) {
        damaged_surface();
    }
    // The side that the walk comes from decides, so both sides agree from now on.
    far.constrained = near.constrained;
    far.link_to(&from);
    near.link_to(&reached);
}

TRIANGLE& triangle_of(const TIN_TRI_REC& record, std::int32_t offset, bool paging) {
    const auto [a, b, c] = record.vertices;
    constexpr const char* out_of_ram = "Out of RAM: read_tri_page";
    TRIANGLE& triangle = allocate_tri({get_pt(a), get_pt(b), get_pt(c)}, out_of_ram);
    triangle.offset = offset;
    // A lock belongs to a scope in memory, so one stored with the record must not hold the
    // triangle.
    triangle.flags = record.flags & static_cast<std::uint8_t>(~tri_flag::locked);
    for (int i = 0; i < 3; ++i) triangle.edges[i] = edge_of(record, i, paging);
    or_out_of_ram(out_of_ram, [&] {
        if (slot_of(offset) >= state->by_slot.size()) state->by_slot.resize(slot_of(offset) + 1);
    });
    state->by_slot[slot_of(offset)] = &triangle;
    return triangle;
}

TRIANGLE* admit(TRIANGLE& triangle, TRIANGLE* from, int edge) {
    if (from != nullptr) join(*from, edge, triangle);
    if (triangle.node != nullptr) return &triangle;
    // Pushing can start a purge or a page-out, which must spare both the new triangle and the one
    // the walk stands on.
    const TriangleLock keep_new(&triangle), keep_from(from);
    push_tri_stk(state->tri_list, triangle);
    return &triangle;
}

}  // namespace

DtmCounters& dtm_counters() {
    return state->counters;
}

void reset_dtm_counters() {
    state->counters = {};
}

void init_dtm_mem() {
    clear_pt_buckets();
    // The counters carry over; everything else, auto_page included, returns to its default.
    or_out_of_ram("Out of RAM: init_dtm_mem", [] {
        *state = {.triangles{}, .nodes{}, .tri_list{}, .by_slot{}, .counters = state->counters};
    });
}

void free_dtm() {
    // Comes before the counters are reset, because free_points still needs the paging mode to know
    // whether points must be written.
    free_all_tris();
    init_dtm_mem();
    init_dtm();
    reset_dtm_counters();
}

void free_all_tris() {
    while (state->tri_list.last != nullptr) del_tri_node(state->tri_list, *state->tri_list.last);
    free_points();
}

void reload_dtm() {
    free_all_tris();
    tri_file().seek(0);
    pnt_file().seek(0);
    read_dtm_header(tri_file());
    reset_dtm_counters();
}

STK_HDR& tri_list() {
    return state->tri_list;
}

TRIANGLE*& last_queried_tri() {
    return state->last_queried;
}

TRIANGLE* read_tri_ro(std::int32_t offset, TRIANGLE* from, int edge) {
    if (offset == 0) return nullptr;
    if (TRIANGLE* const known = resident(offset)) return admit(*known, from, edge);
    const auto record = read_record(offset, 455);
    return record ? admit(triangle_of(*record, offset, false), from, edge) : nullptr;
}

TRIANGLE* read_tri_page(std::int32_t offset, bool free_slot, TRIANGLE* from, int edge) {
    const auto record = read_record(offset, 245);
    if (!record) return nullptr;
    TRIANGLE& triangle = resident(offset) ? *resident(offset) : triangle_of(*record, offset, true);
    // Comes before admit, which may page out a neighbour: its record must then name this triangle
    // by handle, not by a slot that may be freed here.
    announce_paged_in(triangle);
    if (free_slot) free_tri_slot(offset);
    return admit(triangle, from, edge);
}

// A paged-in triangle may be split or swapped away, so its old record must not stay behind.
TRIANGLE* neighbour_across(TRIANGLE& triangle, int edge, bool use_page) {
    const Edge& across = triangle.edges[edge];
    if (!across.on_disk()) return across.neighbour;
    // The returned pointer is used, not the edge: a purge during admit may already have turned the
    // link back into an offset.
    TRIANGLE* const read = use_page ? read_tri_page(across.offset, true, &triangle, edge)
                                    : read_tri_ro(across.offset, &triangle, edge);
    if (read == nullptr) damaged_surface();
    return read;
}

TRIANGLE& allocate_tri(const Corners& vertices, const char* out_of_ram) {
    TRIANGLE& triangle = *or_out_of_ram(out_of_ram, [] { return &state->triangles.take(); });
    triangle.v = vertices;
    for (TIN_POINT* const vertex : vertices) ++vertex->users;
    return triangle;
}

void push_tri_stk(STK_HDR& list, TRIANGLE& triangle) {
    TRI_NODE& node =
        *or_out_of_ram("Out of RAM : push_tri_stk", [] { return &state->nodes.take(); });
    node.triangle = &triangle;
    node.prev = list.last;
    (list.last != nullptr ? list.last->next : list.first) = &node;
    list.last = &node;
    ++list.count;
    // For other lists, `node` is left alone and no paging starts.
    if (&list == &state->tri_list) {
        triangle.node = &node;
        page_out_check();
    }
}

// Needs a list that is not empty. The triangle only leaves the list; it stays allocated and still
// counts as a user of its points.
TRIANGLE& pop_tri_stk(STK_HDR& list) {
    TRIANGLE& triangle = *list.last->triangle;
    if (triangle.node == list.last) triangle.node = nullptr;
    remove_node(list, *list.last);
    return triangle;
}

// The neighbours are not told, so those that live on must have had their links changed before, as
// page_out and purge_tris do.
void del_tri_node(STK_HDR& list, TRI_NODE& node) {
    TRIANGLE& triangle = *node.triangle;
    for (TIN_POINT* const vertex : triangle.v) --vertex->users;
    if (state->last_queried == &triangle) state->last_queried = nullptr;
    // A triangle without a record has offset 0 and no entry of its own, hence the comparison.
    if (resident(triangle.offset) == &triangle) state->by_slot[slot_of(triangle.offset)] = nullptr;
    remove_node(list, node);
    state->triangles.give_back(triangle);
}

void links_to_offsets(TRIANGLE& triangle) {
    for (Edge& edge : triangle.edges) {
        if (edge.neighbour != nullptr) edge.link_to_record(edge.neighbour->offset);
    }
}

void check_dtm_mem(TRIANGLE* keep) {
    // Unlike page_out_check, this ignores auto_page and drops triangles without writing them,
    // whatever the mode.
    if (over_budget()) purge_tris(keep);
}

void page_out_check() {
    if (!state->auto_page || !over_budget()) return;
    STK_HDR& list = state->tri_list;
    DtmCounters& counters = state->counters;
    // Without paging no triangle is written: they are dropped and read again when a walk needs
    // them. The newest is kept because push_tri_stk has just added it for its caller.
    if (!counters.paging_mode) return purge_tris(list.last ? list.last->triangle : nullptr);

    // With 800 triangles, at most 200 are written, and those that use one of the newest 100 points
    // stay.
    write_tri_page(tri_file(), list, list.count / 4, list.count / 8);
    free_points();
    counters.page_cursor = std::min(counters.page_cursor + 1, counters.filled_buckets);
}

// The survivors let go of their neighbours first, while those still know their offsets. The newest
// triangle survives when no other does, so that the next walk has a start.
void purge_tris(TRIANGLE* keep) {
    STK_HDR& list = state->tri_list;
    const auto is_kept = [&](const TRIANGLE& t) { return &t == keep || t.locked(); };
    bool any_kept = false;
    for (TRI_NODE* node = list.first; node != nullptr; node = node->next) {
        // `is_kept` sees this change of `keep`, so the second pass spares the same triangle.
        if (node == list.last && !any_kept) keep = node->triangle;
        if (!is_kept(*node->triangle)) continue;
        links_to_offsets(*node->triangle);
        any_kept = true;
    }
    for (TRI_NODE* next = list.first; next != nullptr;) {
        TRI_NODE& node = *std::exchange(next, next->next);
        if (!is_kept(*node.triangle)) del_tri_node(list, node);
    }
    free_points();
}

// Keeping the former value lets pauses nest: the end of an inner one does not switch paging on
// again.
AutoPagePause::AutoPagePause() : was_on_(std::exchange(state->auto_page, false)) {}

AutoPagePause::~AutoPagePause() {
    state->auto_page = was_on_;
}

void pageio_error(int line) {
    internal_error("..\\pageio", line);
}

}  // namespace kro
