// The open surface's triangles in memory: those that the walks have reached, within a budget.
//
// Any read can release every triangle but the new one, the one it was reached from and those under
// a TriangleLock. Pointers to other triangles, and to their points, do not outlive a read.
#pragma once

#include <cstdint>

#include "tin/point_store.h"
#include "tin/triangle.h"

namespace kro {

struct DtmCounters {
    bool paging_mode = false;  // the files are the store's page files; only for building surfaces
    std::int32_t point_count = 0;
    std::int32_t highest_point = 0;
    int page_cursor = 0;
    int filled_buckets = 0;
    std::int32_t next_bucket_limit = points_per_bucket;
};
DtmCounters& dtm_counters();
void reset_dtm_counters();

// An empty store for the current header.
void init_dtm_mem();
void free_dtm();
void free_all_tris();
void reload_dtm();

// Every triangle in memory, oldest first.
STK_HDR& tri_list();

// Where the last elevation query ended, while that triangle is in memory.
TRIANGLE*& last_queried_tri();

// Reads the record at the offset, reached across an edge of `from` or from nowhere; none for
// offset 0 or a free slot. A record that is already in memory is not read again.
TRIANGLE* read_tri_ro(std::int32_t offset, TRIANGLE* from = nullptr, int edge = 0);

// Its twin for paging mode, which also patches the neighbours' records to refer to the triangle in
// memory and can free the triangle's own slot.
TRIANGLE* read_tri_page(std::int32_t offset, bool free_slot, TRIANGLE* from = nullptr,
                        int edge = 0);

// The triangle across an edge, read if need be; none on the hull.
TRIANGLE* neighbour_across(TRIANGLE& triangle, int edge,
                           bool use_page = dtm_counters().paging_mode);

// A triangle that is in no list yet, and now one user of each vertex.
TRIANGLE& allocate_tri(const Corners& vertices, const char* out_of_ram);

// Adding to tri_list checks the budget. Any other list only borrows its triangles.
void push_tri_stk(STK_HDR& list, TRIANGLE& triangle);
TRIANGLE& pop_tri_stk(STK_HDR& list);

// Releases the node and its triangle.
void del_tri_node(STK_HDR& list, TRI_NODE& node);

void links_to_offsets(TRIANGLE& triangle);

void check_dtm_mem(TRIANGLE* keep);
void page_out_check();
void purge_tris(TRIANGLE* keep);

// Switches auto_page off for a scope: reads then release nothing.
class AutoPagePause {
public:
    AutoPagePause();
    AutoPagePause(const AutoPagePause&) = delete;
    AutoPagePause& operator=(const AutoPagePause&) = delete;
    ~AutoPagePause();

private:
    bool was_on_;
};

[[noreturn]] void pageio_error(int line);

}  // namespace kro
