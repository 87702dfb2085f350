/*
 * Finds the triangles of the open surface that touch the site and records them in the subtraction
 * file's maps. splice_tris reads the record in each slot, tri_vs_poly tests the triangle against a
 * convex piece and flags it when it sticks out, and keep marks its points and its bits. The
 * surface must be open and the maps allocated before. The kept area in the shared Selection runs
 * on from piece to piece.
 */
#include "programs/malvo/selection.h"

#include <algorithm>

#include "geometry/prisms.h"
#include "geometry/triclip.h"
#include "platform/new_version.h"
#include "services/dxb.h"
#include "services/file_names.h"
#include "services/progress.h"
#include "tin/point_store.h"

namespace kro::malvo {
namespace {

TIN_TRI_REC record_at(std::int32_t offset) {
    TIN_TRI_REC record;
    if (!tri_file().seek(offset) || !tri_file().get(record)) damaged_surface();
    return record;
}

TIN_POINT* vertex_numbered(std::int32_t number) {
    if (number / points_per_bucket >= dtm_hdr().bucket_count) internal_error("malvo", 937);
    return get_pt(number);
}

// Nothing else would tell that the file was cut short, and that part of the site is missing.
void require_neighbours(const TIN_TRI_REC& record) {
    // A link must leave room for a whole record: in a file of 1000 bytes with records of 40, a
    // link of 960 passes and 961 does not.
    if (std::ranges::max(record.links) > tri_file().size() - tri_record_size) damaged_surface();
}

// Triangles count whole even where they stick out, so the kept area can pass the site's: 130 of
// 100 is shown as 100 of 100.
void show_kept_area(const Selection& selection) {
    show_percentage(std::min(selection.kept_area, selection.site_area), selection.site_area);
}

}  // namespace

// With base (0,0), rotation 0 and corner (10,5), the ring is (0,0), (10,0), (10,5), (0,5), (0,0).
// It holds pointers, and the vertices listed below are gone after the loop, so it needs the hooked
// copies.
Ring site_rect(const GRID_HDR& site) {
    const auto [m, n] = site_extents(site);
    Ring ring;
    for (const TIN_POINT& vertex :
         {site.base, polar_point(site.base, site.rotation, m), site.corner,
          polar_point(site.base, site.rotation + quarter_turn, n), site.base}) {
        ring.push_back(hooked_copy(vertex));
    }
    return ring;
}

// The crossing flag is set here but not cleared, so the triangle must come in without it.
bool tri_vs_poly(const Piece& piece, TRIANGLE& triangle) {
    const auto held = std::ranges::count_if(triangle.v, [&](auto* v) { return piece.holds(*v); });
    // With no vertex in the piece, a triangle can still cover a corner of it, or all of it.
    if (held == 0 && !triclip(triangle.v, piece.ring)) return false;
    if (held < 3) triangle.flags |= tri_flag::crossing;
    return true;
}

void Selection::keep(const TRIANGLE& triangle, double area) {
    kept_area += area;
    dts_mark_tri_pts(dts, triangle);
    dts_set_tri_bits(dts, triangle.offset, (triangle.flags & tri_flag::crossing) != 0);
}

File new_drawing(File drawing) {
    if (!drawing) err_exit("Unable to open tin dxb file for writing");
    dxb_header(drawing);
    return drawing;
}

void splice_tris(const Piece& piece, Selection& selection) {
    // A drawing cut short by a damaged surface leaves the last one in its place.
    NewVersion new_file(get_fname(selection.dts.header.surface2.str(), "dts.dxb"));
    File drawing = new_drawing(new_file.open());
    const std::int64_t slots = slot_count();
    for (std::int32_t slot = 0; slot < slots; ++slot) {
        const TIN_TRI_REC record = record_at(slot_offset(slot));
        if (record.is_free()) continue;
        TRIANGLE triangle{.offset = slot_offset(slot)};
        std::ranges::transform(record.vertices, triangle.v.begin(), vertex_numbered);
        if (!tri_vs_poly(piece, triangle)) continue;

        require_neighbours(record);
        const auto [a, b, c] = triangle.v;
        selection.keep(triangle, tri_area(*a, *b, *c));
        if (frame_due()) show_kept_area(selection);
        // Frame and hole triangles are kept in the maps but not drawn; pirun leaves them out of
        // the volume by the same flag. Repeating the first corner makes a triangle of a
        // four-cornered face.
        if ((record.flags & tri_flag::no_surface) == 0) dxb_face3d(drawing, *a, *b, *c, *a);
    }
    dxb_end(drawing);
    // The order matters: a drawing that fails to close does not replace the last one.
    check_binary_write(drawing.close() && new_file.put_in_place());
}

}  // namespace kro::malvo
