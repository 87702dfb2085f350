// kastrel: the volume between the two surfaces of a grid file, over the whole site.
#include <utility>

#include "geometry/prisms.h"
#include "platform/text.h"
#include "project/grid_reader.h"
#include "project/surfaces.h"
#include "project/volume_record.h"
#include "services/defaults.h"
#include "services/memory.h"
#include "services/program_screen.h"

namespace kro::kastrel {
namespace {

struct GridVolume {
    Earthwork totals;
    double check = 0.0;  // the net again, by the other prism formula
};

// Each cell is two triangles, and a triangle counts when all its corners have both elevations.
// The cell as a whole is then cut or fill.
//
//     upper   c---d
//             | \ |
//     lower   a---b
void calc_row_vol(const GridRow& lower, const GridRow& upper, double shift, GridVolume& volume) {
    struct Corner {
        const TIN_POINT& on1;
        const TIN_POINT& on2;
    };
    // Gives surface #1's prism less surface #2's, so cut is positive, and on the way adds the same
    // triangle by the other formula to volume.check. A triangle without all six elevations adds to
    // neither, which keeps the two sums comparable.
    const auto earthwork = [&](Corner p, Corner q, Corner r) {
        if (!tri_z_valid(p.on1, q.on1, r.on1) || !tri_z_valid(p.on2, q.on2, r.on2)) return 0.0;
        volume.check +=
            prism_vol(p.on1, q.on1, r.on1, shift) - prism_vol(p.on2, q.on2, r.on2, shift);
        return tri_vol(p.on1, q.on1, r.on1, shift) - tri_vol(p.on2, q.on2, r.on2, shift);
    };
    // Written as a sum because size() is unsigned: an empty row gives no cells, where size() - 1
    // would wrap round.
    for (std::size_t i = 0; i + 1 < lower.surface1.size(); ++i) {
        const Corner a{lower.surface1[i], lower.surface2[i]};
        const Corner b{lower.surface1[i + 1], lower.surface2[i + 1]};
        const Corner c{upper.surface1[i], upper.surface2[i]};
        const Corner d{upper.surface1[i + 1], upper.surface2[i + 1]};
        // A statement of its own fixes the order of the two calls, which + would leave open. Both
        // add to volume.check, where the order can change the rounding.
        const double first = earthwork(a, b, c);
        // One add for both triangles lets them offset: 5 and -3 enter as 2 of cut, not as 5 of cut
        // and 3 of fill.
        volume.totals.add(first + earthwork(d, b, c));
    }
}

void draw_status_box() {
    put_label(17, 30, "Grid Volume Status");
    put_label(18, 20, "        Cut: ");
    put_label(19, 20, "       Fill: ");
    put_label(20, 20, "   Net       ");
    put_label(21, 20, "   Complete: ");
}

void show_totals(const Earthwork& totals, Units units, double percent) {
    put_value(18, 33, volume_text(totals.cut, units));
    put_value(19, 33, volume_text(totals.fill, units));
    // The sign is shown by the label instead: a net of -120 appears as 120 beside FILL, and so
    // does a net of exactly 0.
    put_value(20, 33, volume_text(std::abs(totals.net), units));
    put_value(21, 33, format("%-4.0f%%", percent));
    put_label(20, 27, totals.net > 0.0 ? "CUT :" : "FILL:");
}

GridVolume sum_rows(const GRID_HDR& grid, File& file, Units units) {
    const NodeCounts nodes = nodes_within_site(grid);
    // Eleven rows of nodes make ten strips. The minimum of 1 keeps the loop to at least one pass,
    // so the totals are shown at least once.
    const int last_row = std::max(nodes.rows - 1, 1);
    GridVolume volume;
    GridRow lower(nodes.columns), upper(nodes.columns);
    get_row(grid, upper, file, 0);
    for (int row = 1; row <= last_row; ++row) {
        // The row just used as upper becomes the lower one without copying its nodes, and get_row
        // refills the other buffer. Row 0 is therefore read into `upper` before the loop.
        std::swap(lower, upper);
        get_row(grid, upper, file, row);
        calc_row_vol(lower, upper, datum_shift(grid.z_min), volume);
        if (frame_due() || row == last_row) {
            show_totals(volume.totals, units, 100.0 * row / last_row);
        }
    }
    return volume;
}

void show_check_volume(double volume) {
    try {
        ask_continue(format("\nCheck Volume: %-15.1f\n", volume));
    } catch (const FatalError&) {
        // The keys have run out, but the answer would change nothing.
    }
}

}  // namespace

void main(Args args) {
    const Comparison comparison = comparison_args(args, "kastrel");
    parse_args(args);
    const Units units = units_arg(args);
    const bool wants_check_volume = args.size() == 7;
    probe_free_mem();
    scr_start();

    Settings settings = read_shared_settings();
    draw_title_frame("Zivi Duzuz Ivaredodiv");
    init_dtm_pair(comparison, settings.general);
    draw_status_box();

    const std::string name = get_fname(comparison.tag, FileKind::two_surface_grid);
    File file(name, OpenMode::read);
    if (!file) err_exit("Unable to open binary grid file " + name);
    const GRID_HDR grid = read_grid_hdr(file);
    const GridVolume volume = sum_rows(grid, file, units);
    pause_after_volumes(settings.general);

    VOL_RESULT result = new_result(project().name, comparison, Method::grid);
    result.totals = volume.totals;
    // When the grid's extremes are not in order, the result keeps the ones that new_result gave
    // it.
    const bool difference_seen = grid.smallest.z <= grid.largest.z;
    if (difference_seen) result.extremes = {grid.smallest, grid.largest};
    save_aea_vol(grid, result, units);

    // Asked only after the result is saved, so the answer cannot affect it.
    if (wants_check_volume) show_check_volume(volume.check);
    prog_exit();
}

}  // namespace kro::kastrel
