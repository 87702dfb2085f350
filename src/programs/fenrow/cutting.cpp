#include "programs/fenrow/cutting.h"

#include <vector>

#include "programs/fenrow/section_files.h"
#include "tin/locate.h"
#include "tin/trace.h"

namespace kro::fenrow {
namespace {

// A null vertex is no elevation, even when the surface's header does not admit to it.
bool is_ground(const TRIANGLE* triangle) {
    return triangle != nullptr && tri_has_surface(*triangle) && !tri_has_null(*triangle);
}

// The current triangle, or, along the rim of the surface or of a hole, the one across the rim.
const TRIANGLE* ground_under(const Trace& trace) {
    if (is_ground(trace.current)) return trace.current;
    const std::optional<int> edge = edge_followed(trace);
    const TRIANGLE* const across = edge ? neighbour_across(*trace.current, *edge) : nullptr;
    return is_ground(across) ? across : nullptr;
}

SECT_PT end_point(const TRIANGLE& ground, TIN_POINT end, double station) {
    plane_z(ground, end);
    return {station, end.z};
}

SECT_PT crossing_point(const Trace& trace) {
    return {trace.crossing_station, trace.crossing.z};
}

struct Cut {
    bool meets_surface = false;
    std::vector<SECT_PT> points;
    double length_on_ground = 0.0;
};

// Each triangle holds one stretch of the line, which has no length where it only touches a vertex.
Cut cut_along(const Segment& line, double reach) {
    Trace trace;
    if (trace_start(trace, line, nullptr, reach) == nullptr) return {};
    Cut cut{.meets_surface = true, .points{}};
    double written_to = -1.0;
    std::optional<SECT_PT> entered_at;  // none in the first triangle
    for (;; trace_set_entry(trace)) {
        if (const TRIANGLE* const ground = ground_under(trace)) {
            const SECT_PT from =
                entered_at ? *entered_at : end_point(*ground, trace.segment.a, trace.first_station);
            const SECT_PT to = ends_in_current(trace)
                                   ? end_point(*ground, trace.segment.b, trace.last_station)
                                   : crossing_point(trace);
            if (to.station > std::max(from.station, written_to)) {
                if (from.station > written_to) cut.points.push_back(from);
                cut.points.push_back(to);
                cut.length_on_ground += to.station - std::max(from.station, written_to);
                written_to = to.station;
            }
        }
        entered_at = crossing_point(trace);
        if (trace_next(trace) == nullptr) return cut;
    }
}

}  // namespace

void cut_section(const Segment& line, int index, File& file, double reach) {
    Cut cut = cut_along(line, 0.0);
    if (reach != 0.0) {
        const Cut on_rim = cut_along(line, reach);
        if (on_rim.length_on_ground > cut.length_on_ground + std::abs(reach)) cut = on_rim;
    }
    SectionWriter section(file, {.start = line.a, .index = index, .start_copies{line.a, line.a}});
    for (const SECT_PT& point : cut.points) section.put(point);
    if (!section.close()) {
        err_code(ErrorCode::writing, cut.meets_surface ? "" : "Writing combined section file.");
    }
}

}  // namespace kro::fenrow
