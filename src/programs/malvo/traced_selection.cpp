/*
 * Selects triangles by walking the surface instead of reading every slot. trace_section follows a
 * section of the boundary from triangle to triangle, and flood_fill_tris then spreads inward from
 * the pairs this leaves. Both hand their triangles to select, which marks them in the maps, draws
 * the part within the piece and queues neighbours not yet kept. The kept bit doubles as the
 * visited mark, so the maps must stay as they are between the calls.
 */
#include "programs/malvo/traced_selection.h"

#include "geometry/triclip.h"
#include "services/dxb.h"
#include "services/extras.h"
#include "services/progress.h"
#include "tin/locate.h"
#include "tin/plot.h"
#include "tin/trace.h"

namespace kro::malvo {
namespace {

void report_out_of_bounds() {
    const std::string message = "Beginning or End of Section out of Bounds";
    console_print("\r" + message);
    wait_secs(3);
    console_print("\r" + blanks(length(message)));
}

void show_kept_area(const Selection& selection) {
    if (selection.kept_area >= selection.site_area) return show_progress("100%");
    show_percentage(selection.kept_area, selection.site_area);
}

// A triangle that meets the piece in a single point shares no area with it, so the clip can yield
// nothing; the empty ring then draws no outline.
Ring part_within(const Piece& piece, const TRIANGLE& triangle) {
    if ((triangle.flags & tri_flag::crossing) == 0) return {triangle.v.begin(), triangle.v.end()};
    return triclip(triangle.v, piece.ring).value_or(Ring{});
}

void draw_outline(File& drawing, const Ring& polygon) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        dxb_line(drawing, *polygon[i], *polygon[(i + 1) % polygon.size()]);
    }
}

bool is_kept(const TracedSelection& traced, std::int32_t offset) {
    return dts_tri_bits(traced.selection.dts, offset).kept;
}

// The selection grows only across edges that lie in the piece, so it cannot leak out of it.
void update_pairs(TracedSelection& traced, const TRIANGLE& triangle) {
    // A pair that stays behind does no harm: when its turn comes, select returns early because the
    // triangle is already kept.
    remove_pairs_by_link(traced.pairs, triangle.offset);
    for (int i = 0; i < 3; ++i) {
        const Edge& edge = triangle.edges[i];
        // A neighbour in memory gives its own offset; otherwise the edge carries it, with 0 for no
        // neighbour.
        const std::int32_t link = edge.neighbour != nullptr ? edge.neighbour->offset : edge.offset;
        if (link != 0 && !is_kept(traced, link) && traced.piece.holds(*triangle.v[i]) &&
            traced.piece.holds(*triangle.v[next_index(i)])) {
            traced.pairs.push_back({triangle.offset, link, edge.back});
        }
    }
}

// Two sections can cross the same triangle, which must count once.
void select(TracedSelection& traced, TRIANGLE triangle) {
    // The triangle is a copy that may bring flags along, and tri_vs_poly does not clear the
    // crossing flag, so it starts from nothing.
    triangle.flags = 0;
    if (is_kept(traced, triangle.offset) || !tri_vs_poly(traced.piece, triangle)) return;
    const Ring part = part_within(traced.piece, triangle);
    traced.selection.keep(triangle, ring_area(part));
    show_kept_area(traced.selection);
    draw_outline(traced.drawing, part);
    update_pairs(traced, triangle);
}

}  // namespace

void trace_section(TracedSelection& traced, Segment& section) {
    if (traced.quiet) plot_line(plot_xy(section.a), plot_xy(section.b));
    Trace trace;
    if (trace_start(trace, section) == nullptr) {
        if (!traced.quiet) report_out_of_bounds();
        return;
    }
    purge_tris(trace.current);
    // The drawn-in ends must be taken over before the plane_z calls, which work on them.
    section = trace.segment;
    if (tri_has_surface(*trace.current)) plane_z(*trace.current, section.a);
    traced.distance = 0.0;

    select(traced, *trace.current);
    // The first triangle is selected ahead of the loop, since each step leads on to the next one;
    // trace_set_entry makes the triangle just entered the current one.
    while (trace_next(trace) != nullptr) {
        if (tri_has_surface(*trace.current) || tri_has_surface(*trace.next)) {
            if (traced.quiet) plot_point(trace.crossing);
            traced.distance = dist_2d(section.a, trace.crossing);
        }
        trace_set_entry(trace);
        select(traced, *trace.current);
    }
    if (tri_has_surface(*trace.current)) plane_z(*trace.current, section.b);
}

// Even one pair can lead to most of the site, when its boundary cuts only a corner off the surface.
void flood_fill_tris(TracedSelection& traced) {
    // This comes to an end because a triangle is selected at most once and queues only neighbours
    // not yet kept. The pair is popped before select, which edits the list itself.
    while (!traced.pairs.empty()) {
        const TRIANGLE* const neighbour = read_tri_ro(traced.pairs.front().link);
        if (neighbour == nullptr) damaged_surface();
        traced.pairs.pop_front();
        select(traced, *neighbour);
    }
}

}  // namespace kro::malvo
