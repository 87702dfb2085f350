/*
 * Moves triangles and points out of memory into their page files while a surface is built, and
 * relinks triangles when they come back. An edge refers to a neighbour in memory by pointer or, in
 * a record, by handle, and to one on disk by offset, so each move must change the link on the far
 * side too. page_out and announce_paged_in do this in opposite directions, and both change a
 * neighbour's record through patch_neighbour.
 */
#include "tin/paging.h"

#include <algorithm>
#include <utility>

#include "services/exits.h"
#include "tin/store.h"

namespace kro {
namespace {

constexpr const char* page_file_failure = "Writing Page File";

std::uint8_t stored_flags(bool constrained, bool on_disk) {
    return (constrained ? edge_flag::constrained : 0) | (on_disk ? edge_flag::on_disk : 0);
}

// Changes the link with which the record across the edge points back.
void patch_neighbour(File& file, const Edge& edge, std::int32_t link, bool on_disk,
                     const char* failure) {
    TIN_TRI_REC record;
    if (!file.seek(edge.offset) || !file.get(record)) pageio_error(245);
    record.links[edge.back] = link;
    record.edge_flags[edge.back] = stored_flags(edge.constrained, on_disk);
    if (!file.seek(edge.offset) || !file.put(record)) err_exit(failure);
}

bool stays_in_memory(const TRIANGLE& triangle, int recent_points) {
    // With highest_point 1000 and 80 recent points, triangles using points above 920 stay. With 0
    // recent points the bound is the highest number itself, so only a lock holds a triangle back.
    const int newest_old_point = dtm_counters().highest_point - recent_points;
    return triangle.locked() || (recent_points != 0 && touches_frame(triangle)) ||
           std::ranges::any_of(triangle.v, [&](auto* p) { return p->number > newest_old_point; });
}

void page_out(File& file, TRIANGLE& triangle) {
    if (touches_frame(triangle)) triangle.flags |= tri_flag::frame;
    if (triangle.offset == 0) {  // behind the header, even if that is still to be written
        triangle.offset = std::max(static_cast<std::int32_t>(file.size()), first_tri_offset);
    }
    file.seek(triangle.offset);
    write_tri_rec(file, triangle);
    // The record went out with handles for neighbours in memory. After this loop both kinds of
    // neighbour know the triangle by its offset alone, so it can be deleted.
    for (const Edge& edge : triangle.edges) {
        if (edge.on_disk()) patch_neighbour(file, edge, triangle.offset, true, page_file_failure);
        if (edge.neighbour) edge.neighbour->edges[edge.back].link_to_record(triangle.offset);
    }
}

}  // namespace

void write_tri_page(File& file, STK_HDR& list, int most, int recent_points) {
    for (TRI_NODE* next = list.first; next != nullptr && most > 0;) {
        // The successor is taken first, because del_tri_node gives the node back to its pool.
        TRI_NODE& node = *std::exchange(next, next->next);
        TRIANGLE& triangle = *node.triangle;
        if (stays_in_memory(triangle, recent_points)) continue;
        if (recent_points != 0 && std::ranges::any_of(triangle.edges, &Edge::on_hull)) {
            pageio_error(92);
        }
        page_out(file, triangle);
        del_tri_node(list, node);
        --most;
    }
}

TIN_TRI_REC record_of(const TRIANGLE& triangle) {
    TIN_TRI_REC record{.flags = triangle.flags};
    for (int i = 0; i < 3; ++i) {
        const Edge& edge = triangle.edges[i];
        record.vertices[i] = triangle.v[i]->number;
        record.links[i] = edge.neighbour != nullptr ? edge.neighbour->handle : edge.offset;
        record.back_edges[i] = edge.back;
        record.edge_flags[i] = stored_flags(edge.constrained, edge.on_disk());
    }
    return record;
}

void write_tri_rec(File& file, const TRIANGLE& triangle) {
    if (!file.put(record_of(triangle))) err_exit("Writing to disk");
}

void write_pt_page(const TIN_POINT& p) {
    if (!pnt_file().seek(p.number * pnt_record_size) ||
        !pnt_file().put(PNT_REC{p.x, p.y, p.z, p.number, p.references, p.flags})) {
        err_exit("Writing to Point Page File");
    }
}

void announce_paged_in(TRIANGLE& triangle) {
    for (const Edge& edge : triangle.edges) {
        if (edge.on_disk()) {
            patch_neighbour(tri_file(), edge, triangle.handle, false, "Writing to page file");
        }
        if (edge.neighbour) edge.neighbour->edges[edge.back].link_to(&triangle);
    }
}

void free_tri_slot(std::int32_t offset) {
    // The triangle keeps its offset in memory, so page_out later puts it back into the same slot.
    if (!tri_file().seek(offset) || !tri_file().put(TIN_TRI_REC::free_mark)) {
        err_exit(page_file_failure);
    }
}

void next_page() {
    DtmCounters& counters = dtm_counters();
    // The match is exact, so this has to run as each number is reached: at a limit of 99 the next
    // becomes 149.
    if (counters.highest_point != counters.next_bucket_limit) return;
    ++counters.filled_buckets;
    counters.next_bucket_limit += points_per_bucket;
}

}  // namespace kro
