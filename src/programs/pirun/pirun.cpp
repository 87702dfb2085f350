// pirun: the volume between two surfaces, on the triangles of surface #2 that malvo selected.
#include <algorithm>
#include <array>

#include "geometry/prisms.h"
#include "geometry/triclip.h"
#include "project/subtraction_file.h"
#include "project/surfaces.h"
#include "project/volume_record.h"
#include "services/defaults.h"
#include "services/memory.h"
#include "services/program_screen.h"
#include "services/progress.h"
#include "tin/locate.h"

namespace kro::pirun {
namespace {

// The vertices of a triangle with the depth, surface #1 minus surface #2, as their z. The prism
// under them is the prism under surface #1 less that under surface #2, from whatever datum.
using Depths = std::array<TIN_POINT, 3>;

// Clips the triangle to the site and adds up prisms over a fan from the first corner: five corners
// give (0,1,2), (0,2,3) and (0,3,4). The fan needs a convex part, which a triangle clipped to
// malvo's rectangle is. Corners made by the clip go to the hook's stack, declared first so that it
// outlives the ring pointing into it. An empty part gives 0.
double volume_within(const Ring& site, Depths depths) {
    PointStack clipped_points;
    const PointHook hook(clipped_points);
    const Ring part = triclip({&depths[0], &depths[1], &depths[2]}, site).value_or(Ring{});
    double volume = 0.0;
    for (std::size_t i = 2; i < part.size(); ++i) {
        volume += tri_vol(*part[0], *part[i - 1], *part[i]);
    }
    return volume;
}

[[noreturn]] void read_failed(const char* message) {
    err_code(ErrorCode::reading, message);
}

// None where either surface lacks an elevation.
std::optional<Depths> depths_of(const TRIANGLE& triangle, SubtractionFile& dts) {
    if ((triangle.flags & tri_flag::no_surface) != 0 || tri_has_null(triangle)) return std::nullopt;
    // These are copies, because neighbouring triangles share the stored points and would otherwise
    // find a depth in place of an elevation.
    Depths depths{*triangle.v[0], *triangle.v[1], *triangle.v[2]};
    for (TIN_POINT& vertex : depths) {
        const auto z1 = dts_read_z(dts, vertex.number);
        // No value means a failed read and ends the run. A null value means that surface #1 has no
        // elevation there, and only this triangle is passed over.
        if (!z1) read_failed("Reading Surface 2 Elevation.");
        if (is_null(*z1)) return std::nullopt;
        // Surface #1 at 105 and surface #2 at 100 give 5; the other way round gives -5.
        vertex.z = *z1 - vertex.z;
    }
    return depths;
}

// Each triangle, or its part within the site, is cut or fill as a whole.
void vol_block(std::span<const TRIANGLE> block, SubtractionFile& dts, const Ring& site,
               VOL_RESULT& result) {
    for (const TRIANGLE& triangle : block) {
        const auto depths = depths_of(triangle, dts);
        if (!depths) continue;
        for (const TIN_POINT& vertex : *depths) result.extremes.take(vertex, vertex.z);
        const auto& [a, b, c] = *depths;
        const bool crosses = (triangle.flags & tri_flag::crossing) != 0;
        // With an area of 10 and depths of 3, 0 and -1.5, the mean depth of 0.5 makes one prism of
        // 5, not a cut and a fill apart.
        result.totals.add(crosses ? volume_within(site, *depths) : tri_vol(a, b, c));
    }
}

// The number must be known to lie in the file before get_pt is asked for it. Its bit must be set
// because malvo stores surface #1's elevation under marked points only.
TIN_POINT* read_vertex(const SubtractionFile& dts, std::int32_t number) {
    TIN_POINT* const point = point_is_in_file(number) ? get_pt(number) : nullptr;
    if (point == nullptr || !is_elevation(point->z)) read_failed("Reading Surface 2 DTM Point.");
    if (!bit_is_set(dts.point_map, number)) read_failed("Reading Surface 2 Elevation.");
    return point;
}

// A free slot or an unmarked vertex means that the surface has changed since malvo ran.
TRIANGLE read_kept_triangle(const SubtractionFile& dts, std::int32_t offset, bool crosses) {
    TIN_TRI_REC record;
    if (!tri_file().seek(offset) || !tri_file().get(record) || record.is_free()) {
        read_failed("Reading Surface 2 DTM.");
    }
    TRIANGLE triangle;
    for (int i = 0; i < 3; ++i) triangle.v[i] = read_vertex(dts, record.vertices[i]);
    // Whether the triangle is ground comes from the surface's record, and whether it crosses the
    // site from malvo's map; the record's other flags are dropped.
    triangle.flags = (record.flags & tri_flag::no_surface) | (crosses ? tri_flag::crossing : 0);
    return triangle;
}

// Walks the triangle map by slots, four to a byte, in blocks of at most 1000: a map of 300 bytes
// has 1200 slots, taken as 0 to 999 and 1000 to 1199. The inner loop moves the same counter, so
// the outer one has no step of its own.
void sum_kept_triangles(SubtractionFile& dts, const Ring& site, VOL_RESULT& result) {
    constexpr std::int32_t slots_per_byte = 4, slots_per_block = 1000;
    const std::int32_t slots = slots_per_byte * dts.header.triangle_map_bytes;
    std::vector<TRIANGLE> block;
    for (std::int32_t slot = 0; slot < slots;) {
        block.clear();
        for (const std::int32_t end = std::min(slot + slots_per_block, slots); slot < end; ++slot) {
            const auto [kept, crosses] = dts_tri_bits(dts, slot_offset(slot));
            // malvo marks a triangle as crossing only in the act of keeping it, so this
            // combination means a damaged map.
            if (crosses && !kept) read_failed("Reading Surface Maps.");
            if (kept) block.push_back(read_kept_triangle(dts, slot_offset(slot), crosses));
        }
        vol_block(block, dts, site, result);
        // The last block is shown whether or not a frame is due, so the display ends on the full
        // count.
        if (frame_due() || slot == slots) show_percentage(slot, slots);
    }
}

// The sizes come from the file, so they are tested before memory is taken for them. Surface #2
// must be open by now, because the maps must fit it before they are read.
void read_maps(SubtractionFile& dts) {
    const DTS_HDR& header = dts.header;
    if (header.point_map_bytes <= 0 || header.triangle_map_bytes <= 0) {
        read_failed("Reading Surface Maps.");
    }
    if (!dts_allocate_maps(dts)) err_code(ErrorCode::out_of_ram, "Allocating Surface Maps.");
    if (!dts_fits_surface(header) || !dts_read_at(dts, dts.point_map, header.point_map_offset) ||
        !dts_read_at(dts, dts.triangle_map, header.triangle_map_offset)) {
        read_failed("Reading Surface Maps.");
    }
}

void show_totals(const Earthwork& totals, Units units) {
    put_label(19, 27, "Cut:");
    put_label(20, 26, "Fill:");
    put_label(21, 27, "Net:");
    put_value(19, 33, result_text(totals.cut, units));
    put_value(20, 33, result_text(totals.fill, units));
    put_value(21, 33, net_text(totals, units));
}

void store_in_header(SubtractionFile& dts, const VOL_RESULT& result) {
    DTS_HDR& header = dts.header;
    header.smallest = result.extremes.smallest;
    header.largest = result.extremes.largest;
    header.cut = result.totals.cut;
    header.fill = result.totals.fill;
    // The stored net has the opposite sign to the total: 120 becomes -120, while 0.0 - 0.0 stays a
    // plain 0.
    header.net = 0.0 - result.totals.net;  // negation would turn a balance into -0
    dts_close(dts);
}

// The command line's surfaces are only shown: those that count are named in the subtraction file.
void proj_vol(const Comparison& given, Units units) {
    SubtractionFile dts;
    dts.header = dts_init_hdr(given);
    if (!dts_open(dts, given.tag, OpenMode::update)) {
        err_code(ErrorCode::not_found, "Opening file " + dts_file_name(given.tag));
    }
    // Taken after dts_open, because until then the header holds the names from the command line.
    const Comparison stored{dts.header.surface1.str(), dts.header.surface2.str(), given.tag};

    Settings settings = read_shared_settings();
    draw_title_frame("Zeveri DUR Iridazarud");
    init_dtm_pair(given, settings.general);

    // Declared before the ring, which points into it, and so destroyed after it.
    PointStack site_points;
    const PointHook hook(site_points);
    Ring site;
    if (!dts_read_poly(dts, site)) read_failed("Reading Direct TIN Grid.");
    if (!open_surface(stored.surface2)) {
        err_code(ErrorCode::not_found, "No DTM files found for surface: " + stored.surface2);
    }
    free_all_tris();
    read_maps(dts);

    draw_progress_window("Calculating Projected Volumes.", scr_cfg().text);
    VOL_RESULT result = new_result(project().name, stored, Method::tin_subtraction);
    sum_kept_triangles(dts, site, result);
    show_totals(result.totals, units);
    pause_after_volumes(settings.general);

    // This closes the subtraction file, so dts must not be read or written afterwards; save_volume
    // works from the result alone.
    store_in_header(dts, result);
    save_volume(result, units);
}

}  // namespace

void main(Args args) {
    const Comparison comparison = comparison_args(args, "pirun");
    parse_args(args);
    probe_free_mem();
    const Units units = units_arg(args, Letters::either_case);
    scr_start();
    proj_vol(comparison, units);
    prog_exit();
}

}  // namespace kro::pirun
