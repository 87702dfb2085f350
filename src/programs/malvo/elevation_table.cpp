/*
 * Works out the open surface's elevation at every marked point of surface #2 and stores them as a
 * table in the subtraction file. The points are read in the order of the marks, reordered so that
 * neighbours are queried one after another, and their elevations filed by point number, so the
 * query order does not show in the table.
 */
#include "programs/malvo/elevation_table.h"

#include <algorithm>

#include "services/file_names.h"
#include "services/progress.h"
#include "tin/locate.h"

namespace kro {
namespace {

struct MarkedPoint {
    double x = 0.0;
    double y = 0.0;
    std::int32_t number = 0;
};

std::vector<MarkedPoint> read_marked_points(const SubtractionFile& dts) {
    File file(get_fname(dts.header.surface2.str(), ".pnt"), OpenMode::read);
    if (!file) err_code(ErrorCode::not_found, "Opening Surface 1 Point File.");
    std::vector<MarkedPoint> points;
    for (const std::int32_t number : dts_marked_pts(dts)) {
        PNT_REC record;
        if (!file.seek(number * pnt_record_size) || !file.get(record)) internal_error("dtsub", 321);
        points.push_back({record.x, record.y, number});
    }
    return points;
}

double spread(std::span<const MarkedPoint> points, double MarkedPoint::* axis) {
    const auto [low, high] = std::ranges::minmax(points, {}, axis);
    return high.*axis - low.*axis;
}

// Each elevation query walks from where the last one ended. Halving the points across their longer
// side, again and again, keeps those walks short on a site of any shape.
void bring_neighbours_together(std::span<MarkedPoint> points) {
    constexpr std::size_t near_enough = 4;
    if (points.size() <= near_enough) return;
    const bool wide = spread(points, &MarkedPoint::x) > spread(points, &MarkedPoint::y);
    const std::size_t half = points.size() / 2;
    // Only the split matters, not the order within a half, so a full sort would be wasted. More
    // than four points always leave both halves with at least two, and spread() never gets an
    // empty span.
    std::ranges::nth_element(points, points.begin() + half, {},
                             wide ? &MarkedPoint::x : &MarkedPoint::y);
    bring_neighbours_together(points.first(half));
    bring_neighbours_together(points.subspan(half));
}

// By point number, up to the highest.
std::vector<double> elevations_under(std::vector<MarkedPoint> points) {
    // The size comes from the last point, which must have the highest number, so this has to
    // precede the reordering. Points 2, 5 and 9 give ten entries, with 0 for the unmarked numbers.
    std::vector<double> table(points.empty() ? 0 : points.back().number + 1);
    bring_neighbours_together(points);
    int done = 0;
    for (const auto& [x, y, number] : points) {
        TIN_POINT point{x, y};
        tin_z_at(point);
        table[number] = point.z;
        if (++done == std::ssize(points) || frame_due()) {
            show_percentage(done, static_cast<double>(points.size()));
        }
    }
    return table;
}

}  // namespace

void dts_store_s1_z(SubtractionFile& dts) {
    const std::vector<double> table = elevations_under(read_marked_points(dts));
    const auto put = [&](double z) { return dts.file.put(z); };
    // Entries are put without gaps from number 0, so a point's number gives its place in the
    // table. The first failed put ends the writing.
    if (!dts.file.seek(dts.header.elevation_table_offset) || !std::ranges::all_of(table, put) ||
        !dts.file.flush()) {
        err_code(ErrorCode::writing, "Writing Surface 2 Point.");
    }
}

}  // namespace kro
