// qorby: the volume between the two surfaces of a grid file, inside each subsite's polygon.
#include <numbers>

#include "geometry/convex_split.h"
#include "platform/text.h"
#include "programs/qorby/piece_volume.h"
#include "project/grid_reader.h"
#include "project/surfaces.h"
#include "services/file_names.h"
#include "services/memory.h"
#include "services/messages.h"
#include "services/program_screen.h"

namespace kro::qorby {
namespace {

// Every vertex is moved by this much in x and y, off the grid lines that polygons tend to follow.
constexpr double vertex_shift = 0.001;

constexpr double least_coverage = 0.98;  // below it the user is warned

struct Job {
    Comparison comparison;
    Units units = Units::cubic_feet;
    GeneralSettings settings{};
    File grid_file{};
    GRID_HDR grid{};
    PointStack points{};  // of the subsite in hand
};

struct Subsite {
    std::string name;
    double area = 0.0;
    std::vector<Ring> pieces{};
    Tally tally{};
    TIN_POINT label{};

    double coverage() const { return area > 0.0 ? tally.covered_area / area : 0.0; }
};

constexpr int value_column = 40;

void draw_status_box() {
    put_label(17, 27, "Polygonal Volume Status");
    put_label(18, 30, "Sub site: ");
    put_label(19, 30, " Net Cut: ");
    put_label(20, 30, "Net Fill: ");
    put_label(21, 30, "Net Vol.: ");
    put_label(22, 29, "Completed: ");
}

void show_new_subsite(const std::string& name) {
    put_value(18, value_column, format("%-30s", name.c_str()));
    for (int row = 19; row <= 22; ++row) put_value(row, value_column, blanks(20));
}

// On this screen a net fill is positive.
void show_vol_status(const Earthwork& totals, Units units, const std::string& coverage) {
    put_value(19, value_column, volume_text(totals.cut, units));
    put_value(20, value_column, volume_text(totals.fill, units));
    put_value(21, value_column, volume_text(0.0 - totals.net, units));
    put_value(22, value_column, coverage);
}

std::string percent_text(double percent) {
    return format("%-4.0f%%", percent);
}

// Cut at a tenth of a per cent and then rounded up, so that a whole subsite reads 100.
std::string coverage_text(const Subsite& subsite) {
    return percent_text(std::ceil(std::floor(subsite.coverage() * 1000.0) / 10.0));
}

bool user_accepts_coverage(const Subsite& subsite) {
    const std::string shortfall =
        "Area of " + subsite.name + " included in volume is only " + coverage_text(subsite) + ".";
    const std::string answer = ask_in_warning_box(
        {.saved{5, 5, 17, 75}, .box{5, 5, 17, 73}, .question{15, 9}, .answer_column = 34},
        {{7, 9, shortfall},
         {8, 6, "Estimated volume may be incorrect."},
         {9, 6, "Probably due to one of the following:"},
         {11, 9, "1. Subarea not completely within existing or proposed tins."},
         {12, 9, "2. Size of grid too small."},
         {13, 9, "3. Grid spacing too large."}});
    return !begins_with_letter(answer, 'n');
}

Ring read_polygon(Database& db, const SUBSITE_HDR& header) {
    const std::string failure = "Error reading entity file.";
    Ring polygon;
    for (const SUBSITE_VTX& vertex : read_chain<SUBSITE_VTX>(db, header.first_vertex, failure)) {
        if (!std::isfinite(vertex.x + vertex.y)) err_code(ErrorCode::reading, failure);
        polygon.push_back(hooked_copy({vertex.x + vertex_shift, vertex.y + vertex_shift}));
    }
    drop_dup_vertices(polygon);
    return polygon;
}

// The centre of a closed ring's outline, not of its area.
TIN_POINT ring_centroid(const Ring& ring) {
    double x = 0.0, y = 0.0, perimeter = 0.0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const TIN_POINT &from = *ring[i - 1], &to = *ring[i];
        const double length = dist_2d(from, to);
        x += (from.x + to.x) / 2.0 * length;
        y += (from.y + to.y) / 2.0 * length;
        perimeter += length;
    }
    return {x / perimeter, y / perimeter};
}

// An outline that crosses itself right at a vertex can defeat the splitting. Its pieces then do not
// add up to its area, or lie outside it.
bool pieces_cover_once(const Subsite& subsite, const Ring& polygon) {
    constexpr double rounding = 1e-6, sliver = 1e-3;
    double area = 0.0;
    for (const Ring& piece : subsite.pieces) {
        area += ring_area(piece);
        if (ring_area(piece) < sliver) continue;
        if (std::abs(winding_number(polygon, ring_centroid(piece))) != 1) return false;
    }
    return std::abs(area - subsite.area) <= rounding * (subsite.area + 1.0);
}

// In convex pieces. None, and the user has been told why, for a polygon that has no inside.
std::optional<Subsite> subsite_of(const std::string& name, Ring polygon) {
    if (corner_count(polygon) < 3) {
        msg_window("Polygon " + name + " has less than 3 pts-ignored");
        return std::nullopt;
    }
    close_ring(polygon);
    if (!ring_self_cross(polygon) && ring_winds_once(polygon)) {
        Subsite subsite{name, ring_area(polygon)};
        convex_split(polygon, subsite.pieces);
        if (pieces_cover_once(subsite, polygon)) return subsite;
    }
    msg_window("Segments in " + name + " Cross-Polygon Skipped");
    return std::nullopt;
}

// Releases the points made since the stack held `mark` of them.
void free_tmp_pts(PointStack& points, std::size_t mark = 0) {
    while (points.size() > mark) pop_pt_stk(points);
}

// A piece that leaves the site ends the counting; the coverage then tells how much is missing.
void count_pieces(Job& job, Subsite& subsite) {
    const auto show_progress = [&] {
        show_vol_status(subsite.tally.totals, job.units, percent_text(100.0 * subsite.coverage()));
    };
    const std::size_t mark = job.points.size();
    for (const Ring& piece : subsite.pieces) {
        subsite.label = ring_centroid(piece);
        if (!site_rect_check(job.grid, piece, vertex_shift * std::numbers::sqrt2)) {
            if (subsite.tally.covered_area > 0.0) show_progress();
            msg_window("Polygon " + subsite.name + " is out of grid bounds-skipped");
            return;
        }
        add_piece(job.grid, job.grid_file, piece, subsite.tally, [&] {
            free_tmp_pts(job.points, mark);
            if (frame_due()) show_progress();
        });
    }
}

void store(const Job& job, Database& db, const SUBSITE_HDR& header, const Subsite& subsite) {
    VOL_RESULT result = new_result(subsite.name, job.comparison, Method::grid);
    result.label = subsite.label;
    result.totals = subsite.tally.totals;
    result.extremes = subsite.tally.extremes;
    write_volume_rec(db, header, result, job.units);
}

void measure_subsite(Job& job, Database& db, const SUBSITE_HDR& header) {
    const std::string name = header.name.str();
    show_new_subsite(name);
    auto subsite = subsite_of(name, read_polygon(db, header));
    if (!subsite) return;

    count_pieces(job, *subsite);
    show_vol_status(subsite->tally.totals, job.units, coverage_text(*subsite));
    store(job, db, header, *subsite);

    // Stopping here is no failure: every record so far is on the disk.
    if (subsite->coverage() < least_coverage && !user_accepts_coverage(*subsite)) prog_exit();
    if (job.settings.has(Setting::pause_after_volumes)) {
        pause_on_status("Volume Calcs Done. Press any key To Continue...");
    }
}

void measure_subsites(Job& job) {
    Database db(subsite_file_name(), OpenMode::update);
    if (!db.file) err_code(ErrorCode::not_found, "Unable to open entity file");
    if (!db_open(db)) err_code(ErrorCode::writing, "Unable to initiale entity file");
    const SUBSITE_GHDR general = read_general_header(db, "Error in reading general header");

    const PointHook hook(job.points);
    Chain<SUBSITE_HDR> subsites(db, general.first_subsite, "Unable to read file");
    while (const auto header = subsites.next()) {
        if (!is_total_site(header->name.str())) measure_subsite(job, db, *header);
        free_tmp_pts(job.points);
    }
    db_close(db);
}

}  // namespace

void main(Args args) {
    Job job{comparison_args(args, "qorby"), units_arg(args)};
    parse_args(args);
    probe_free_mem();
    scr_start();

    draw_title_frame("Rodazer Urerovavoz Ezoduvoze");
    init_dtm_pair(job.comparison, job.settings);
    draw_status_box();

    job.grid_file = open_tbl_file(FileKind::two_surface_grid, job.comparison.tag, OpenMode::read);
    job.grid = read_grid_hdr(job.grid_file);
    measure_subsites(job);
    prog_exit();
}

}  // namespace kro::qorby
