// malvo: selects the triangles of surface #2 on the total site, and stores surface #1's elevation
// at their vertices in the subtraction file, from which pirun computes the volume.
#include "geometry/convex_split.h"
#include "platform/new_version.h"
#include "programs/malvo/elevation_table.h"
#include "programs/malvo/selection.h"
#include "programs/malvo/view.h"
#include "project/surfaces.h"
#include "project/total_site.h"
#include "services/defaults.h"
#include "services/dxb.h"
#include "services/memory.h"
#include "services/program_screen.h"
#include "services/progress.h"
#include "tin/plot.h"

namespace kro::malvo {
namespace {

// The ring points to copies that the caller's point hook collects, so the hook must be in force
// here and its stack must outlive the ring. A site without area ends in no_total_site, as it gives
// the selection nothing to measure progress against.
Ring read_site_ring(Settings& settings) {
    GRID_HDR site;
    read_total_site(site, settings, LargeGrid::accept);
    Ring ring = site_rect(site);
    if (!encloses_area(ring)) no_total_site();
    return ring;
}

// The file is written under a name of its own until it is whole, so that pirun reads all of the
// last one meanwhile, and after a failure.
void begin_file(SubtractionFile& dts, NewVersion& new_file, const Ring& site) {
    dts.file = new_file.open();
    if (!dts.file || !dts_write_hdr(dts)) {
        err_code(ErrorCode::writing, "Initializing Subtin File.");
    }
    dts.header.orientation = ring_orient_sum(site);
    if (!dts_write_poly(dts, site)) {
        err_code(ErrorCode::writing, "Writing Subtin Polygon Definition.");
    }
}

void select_triangles(SubtractionFile& dts, const Ring& site, bool quiet) {
    if (!quiet) {
        draw_progress_window("Splicing grid from surface: ", scr_cfg().text);
        put_value(17, 48, dts.header.surface2.str());
    }
    Selection selection{dts, ring_area(site)};
    std::vector<Ring> pieces;
    // tri_vs_poly takes a triangle with three vertices inside for wholly inside, which holds only
    // for a convex ring; hence the split.
    convex_split(site, pieces);
    for (const Ring& ring : pieces) splice_tris({ring}, selection);
    // Progress is counted in area and can stop short, as where the surface covers just part of the
    // site, so the end is shown outright.
    show_progress(" 100%");
}

// Returns where the next section begins.
std::int32_t write_map(SubtractionFile& dts, const BitMap& map, std::int32_t offset) {
    if (!dts_write_at(dts, map, offset)) err_code(ErrorCode::writing, "Writing Subtin Surface.");
    return static_cast<std::int32_t>(dts.file.position());
}

// Each section starts where the one before it ended: with a triangle map of 200 bytes at 500, the
// point map goes to 700 and the elevation table follows that. So the order is fixed, and
// triangle_map_offset must be set beforehand.
void write_maps(SubtractionFile& dts) {
    DTS_HDR& header = dts.header;
    header.point_map_offset = write_map(dts, dts.triangle_map, header.triangle_map_offset);
    header.elevation_table_offset = write_map(dts, dts.point_map, header.point_map_offset);
}

// Surface #1 must be open by now, although the point map goes by surface #2's point numbers. The
// map is read back from the file first.
void superimpose(SubtractionFile& dts, const Comparison& comparison) {
    if (!dts_read_at(dts, dts.point_map, dts.header.point_map_offset)) {
        err_code(ErrorCode::reading, "Reading Subtin Surface.");
    }
    draw_progress_window(format("Superimposing %s points on surface %s.",
                                comparison.surface1.c_str(), comparison.surface2.c_str()),
                         scr_cfg().value);
    dts_store_s1_z(dts);
}

}  // namespace

void main(Args args) {
    const Comparison comparison = comparison_args(args, "malvo");
    const bool quiet = parse_args(args).quiet;
    probe_free_mem();
    scr_start();
    SubtractionFile dts;
    dts.header = dts_init_hdr(comparison);
    require_surfaces(comparison);

    Settings settings = read_shared_settings();
    draw_title_frame("Zeveri DUR Iridazarud");
    init_dtm_pair(comparison, settings.general);
    require_open(comparison.surface2);
    view_window() = dtm_hdr().extents;
    if (quiet) {
        scr_start();
        plot_scale();
    }

    PointStack ring_points;
    const PointHook hook(ring_points);
    const Ring site = read_site_ring(settings);
    // This drawing gets its header and nothing else here; splice_tris draws the triangles into
    // another one, named after surface #2.
    check_binary_write(new_drawing(File(get_fname("subtin", ".dxb"), OpenMode::create)).close());
    NewVersion new_file(dts_file_name(comparison.tag));
    begin_file(dts, new_file, site);
    // The maps are sized, filled and written while surface #2 is open; surface #1 is opened only
    // after write_maps.
    dts_size_maps(dts.header);
    if (!dts_allocate_maps(dts)) tin_too_big();
    select_triangles(dts, site, quiet);
    write_maps(dts);

    require_open(comparison.surface1);
    superimpose(dts, comparison);
    dts_close(dts);
    // The file is closed before this, so that what takes the last one's place is whole.
    if (!new_file.put_in_place()) err_code(ErrorCode::writing, "Writing Surface 2 Header.");
    prog_exit();
}

}  // namespace kro::malvo
