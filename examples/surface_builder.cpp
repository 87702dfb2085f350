#include "surface_builder.h"

#include <algorithm>

#include "services/exits.h"
#include "tin/frame.h"
#include "tin/paging.h"
#include "tin/triangulation.h"

namespace kro::sample {
namespace {

constexpr std::int32_t survey_date = 1700000000;

TIN_POINT* new_point(const TIN_POINT& place) {
    const std::int32_t number = dtm_info().point_number_range++;
    if (number > highest_point_number) err_exit("Too many points for one surface");
    return store_pt({place.x, place.y, place.z, static_cast<std::int16_t>(number)});
}

// A point that was merged with an earlier one has not taken the newest number, and does not count.
void count_point(const TIN_POINT& vertex, std::int32_t& of_its_kind) {
    if (vertex.number != dtm_info().point_number_range - 1) return;
    ++of_its_kind;
    TIN_HEADER& header = dtm_hdr();
    if (is_null(vertex.z)) {
        header.has_null_elevations = 1;
        return;
    }
    header.z_min = std::min(header.z_min, vertex.z);
    header.z_max = std::max(header.z_max, vertex.z);
    dtm_info().elevation_sum += vertex.z;
}

TIN_POINT insert_vertex(const TIN_POINT& place, std::int32_t& of_its_kind) {
    TIN_POINT* vertex = new_point(place);
    insert_pt(tri_list(), vertex);
    count_point(*vertex, of_its_kind);
    return *vertex;
}

}  // namespace

// Breaklines go first: a later point on one only divides it, where an earlier one would block it.
// Nothing is paged on the way, which leaves a file without free slots.
void build_surface(const std::string& name, const Survey& survey) {
    begin_surface(name, extents_of(survey));
    const AutoPagePause keep_all;
    dtm_info().description.assign(survey.description);
    for (const Breakline& line : survey.breaklines) {
        for (const BreaklineResult result : add_breakline(line)) {
            if (result != BreaklineResult::inserted) err_exit("A breakline does not fit " + name);
        }
    }
    for (const TIN_POINT& point : survey.points) add_point(point);
    finish_surface();
}

Box extents_of(const Survey& survey) {
    Box box = TIN_HEADER{}.extents;
    for (const TIN_POINT& point : survey.points) box = widened(box, point);
    for (const Breakline& line : survey.breaklines) {
        for (const TIN_POINT& point : line) box = widened(box, point);
    }
    return box;
}

void begin_surface(const std::string& name, const Box& extents) {
    free_dtm();
    if (!open_dtm_files(name, OpenMode::create)) err_exit("Unable to create surface " + name);
    dtm_counters().paging_mode = true;
    dtm_hdr().extents = extents;
    dtm_info().created = dtm_info().modified = survey_date;
    dtm_info().point_number_range = frame_points;
    cr_frame_tin();
}

void add_point(const TIN_POINT& point) {
    insert_vertex(point, dtm_info().random_points);
}

std::vector<BreaklineResult> add_breakline(const Breakline& line) {
    std::vector<BreaklineResult> results;
    if (line.empty()) return results;
    TIN_POINT last = insert_vertex(line.front(), dtm_info().fault_points);
    for (const TIN_POINT& place : std::span(line).subspan(1)) {
        TIN_POINT* vertex = new_point(place);
        results.push_back(ins_brk_seg(tri_list(), last, vertex));
        count_point(*vertex, dtm_info().fault_points);
        last = *vertex;
    }
    return results;
}

// The header goes last: until it is there, no program takes the files for a surface.
void finish_surface() {
    write_tri_page(tri_file(), tri_list(), tri_list().count, 0);
    free_points();
    if (!pnt_file().flush() || !tri_file().flush()) err_exit("Writing to disk");
    write_dtm_header(tri_file());
    if (!close_dtm_files()) err_exit("Writing to disk");
    free_dtm();
}

}  // namespace kro::sample
