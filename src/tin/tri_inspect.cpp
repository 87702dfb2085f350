/*
 * Searches, tidies, checks and prints the linked list of triangles in memory. nearest_vertex and
 * dump_tri_stack work on the list they are given, whereas drop_dups and check_hull walk the shared
 * tri_list(). A triangle's record offset decides which entries are duplicates, and drop_dups
 * relinks the neighbours of an entry before it removes the node.
 */
#include "tin/tri_inspect.h"

#include <set>
#include <utility>

#include "platform/text.h"
#include "services/exits.h"
#include "tin/locate.h"
#include "tin/paging.h"
#include "tin/triangulation.h"

namespace kro {
namespace {

std::string dump_of(const TRIANGLE& triangle, const DumpColumns& show) {
    const TIN_TRI_REC record = record_of(triangle);
    std::string text = format("MADR: %x DADR: %d", triangle.handle, triangle.offset);
    if (show.coordinates) {
        text += "locs:";
        for (const TIN_POINT* const p : triangle.v) text += format(" %f,%f,%f", p->x, p->y, p->z);
        text += '\n';
    }
    const auto &numbers = record.vertices, &links = record.links;
    const auto& flags = record.edge_flags;
    if (show.numbers) text += format("no: %d %d %d\n", numbers[0], numbers[1], numbers[2]);
    if (show.links) text += format("e: %x %x %x\n", links[0], links[1], links[2]);
    if (show.flags) text += format("f: %d %d %d\n", flags[0], flags[1], flags[2]);
    return text;
}

}  // namespace

TIN_POINT* nearest_vertex(STK_HDR& list, const TIN_POINT& point, TRIANGLE* start, bool use_page) {
    const TRIANGLE* const triangle = locate_tri(list, point, start, use_page);
    if (triangle == nullptr) return nullptr;
    TIN_POINT* nearest = triangle->v[0];
    for (TIN_POINT* const vertex : {triangle->v[1], triangle->v[2]}) {
        // The comparison is strict, so on a tie the earlier vertex stays.
        if (is_frame_point(nearest) || dist_2d(*vertex, point) < dist_2d(*nearest, point)) {
            nearest = vertex;
        }
    }
    return is_frame_point(nearest) ? nullptr : nearest;
}

void drop_dups() {
    std::set<std::int32_t> seen;
    for (TRI_NODE* next = tri_list().first; next != nullptr;) {
        // The walk steps on before the node can be deleted, because its next pointer must not be
        // read after that.
        TRI_NODE& node = *std::exchange(next, next->next);
        const TRIANGLE& triangle = *node.triangle;
        // Offset 0 means that a triangle has no record yet, so any number of these may stay in the
        // list.
        if (triangle.offset == 0 || seen.insert(triangle.offset).second) continue;
        // Neighbours in memory get the record's offset in place of their pointer, so that none
        // still points at the copy about to be removed.
        for (const Edge& edge : triangle.edges) {
            if (edge.neighbour) edge.neighbour->edges[edge.back].link_to_record(triangle.offset);
        }
        del_tri_node(tri_list(), node);
    }
}

void check_hull() {
    for (const TRI_NODE* node = tri_list().first; node != nullptr; node = node->next) {
        const TRIANGLE& triangle = *node->triangle;
        for (int i = 0; i < 3; ++i) {
            if (is_frame_point(triangle.v[i]) || is_frame_point(triangle.v[next_index(i)])) {
                continue;
            }
            if (triangle.edges[i].on_hull()) deltri_error(944);
        }
    }
}

void dump_tri_stack(const STK_HDR& list, const DumpColumns& show) {
    std::string text = "\n---Dumping Triangle Stack\n---\n";
    for (const TRI_NODE* node = list.last; node != nullptr; node = node->prev) {
        text += dump_of(*node->triangle, show);
    }
    File file("debug.txt", OpenMode::append);
    // A close that fails is reported like a failed write.
    if (!file.write_text(text) || !file.close()) err_code(ErrorCode::writing);
}

}  // namespace kro
