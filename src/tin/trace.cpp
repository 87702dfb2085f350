// Every vertex is either to the left of the line or not, by one rule that depends on nothing but
// the vertex. A triangle with vertices of both kinds then has exactly one way in and one way out,
// and its neighbours agree with it about them, so no rounding can stop the walk or turn it back.
//
// The rule takes the line a hair to the left of where it is. A vertex or an edge on the segment is
// then no special case, and neither is one that rounding has put just beside it.
#include "tin/trace.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tin/locate.h"

namespace kro {
namespace {

// Far above the rounding of survey coordinates, and far below anything that is measured.
constexpr double hair = 1e-6;

double station_of(const Trace& trace, const TIN_POINT& p) {
    return (p.x - trace.origin.x) * trace.heading.x + (p.y - trace.origin.y) * trace.heading.y;
}

// Positive to the left.
double offset_of(const Trace& trace, const TIN_POINT& p) {
    return (p.y - trace.origin.y) * trace.heading.x - (p.x - trace.origin.x) * trace.heading.y;
}

TIN_POINT point_at(const Trace& trace, double station, double offset = 0.0) {
    return {trace.origin.x + (station * trace.heading.x - offset * trace.heading.y),
            trace.origin.y + (station * trace.heading.y + offset * trace.heading.x)};
}

bool on_line(const Trace& trace, const TIN_POINT& p) {
    return std::abs(offset_of(trace, p)) <= std::abs(trace.leeway);
}

// An end that is only a hair outside stays, so that a segment along the very border counts.
void trace_clip(Trace& trace, double reach) {
    const Box& box = dtm_hdr().extents;
    const double length = trace.last_station;
    const TIN_POINT a = point_at(trace, 0.0, reach), b = point_at(trace, length, reach);
    const std::pair<double, double> beyond_sides[] = {{box.x_min - a.x, box.x_min - b.x},
                                                      {box.y_min - a.y, box.y_min - b.y},
                                                      {a.x - box.x_max, b.x - box.x_max},
                                                      {a.y - box.y_max, b.y - box.y_max}};
    for (const auto& [a_beyond, b_beyond] : beyond_sides) {
        if (a_beyond <= hair && b_beyond <= hair) continue;
        const double station = length * a_beyond / (a_beyond - b_beyond);
        if (a_beyond > 0.0 && b_beyond > 0.0) {
            trace.stopped = true;
        } else if (a_beyond > hair) {
            trace.first_station = std::max(trace.first_station, station);
        } else {
            trace.last_station = std::min(trace.last_station, station);
        }
    }
    if (!std::isfinite(length) || trace.first_station > trace.last_station) trace.stopped = true;
    if (trace.stopped) return;
    if (trace.first_station > 0.0) trace.segment.a = point_at(trace, trace.first_station);
    if (trace.last_station < length) trace.segment.b = point_at(trace, trace.last_station);
    trace.clipped = trace.first_station > 0.0 || trace.last_station < length;
}

// A vertex on the line is the crossing itself, and takes nothing from the edge's other end.
TIN_POINT crossing_of(const Trace& trace, const TIN_POINT& right, const TIN_POINT& left) {
    if (on_line(trace, right)) return {right.x, right.y, right.z};
    if (on_line(trace, left)) return {left.x, left.y, left.z};
    const double below = offset_of(trace, right);
    const double share = below / (below - offset_of(trace, left));
    return {right.x + share * (left.x - right.x), right.y + share * (left.y - right.y),
            right.z + share * (left.z - right.z)};
}

// Makes it the current triangle, unless the line passes it by.
bool enter(Trace& trace, TRIANGLE& triangle) {
    std::array<bool, 3> left{};
    for (int i = 0; i < 3; ++i) left[i] = offset_of(trace, *triangle.v[i]) > trace.leeway;
    if (left[0] == left[1] && left[1] == left[2]) return false;

    for (int i = 0; i < 3; ++i) {
        if (left[i] != left[next_index(i)]) (left[i] ? trace.entry : trace.exit) = i;
    }
    trace.current = &triangle;
    trace.next = nullptr;
    trace.crossing =
        crossing_of(trace, *triangle.v[trace.exit], *triangle.v[next_index(trace.exit)]);
    trace.crossing_station = station_of(trace, trace.crossing);
    return true;
}

// The first try fails only when there is nothing to the left, on the hull, or when a vertex lies
// just at the leeway. Then the trace keeps to the other side, and a little further off.
bool enter_first(Trace& trace, TRIANGLE* near, double reach) {
    for (double nudge = std::copysign(hair, reach); std::abs(nudge) < same_place; nudge *= -2.0) {
        trace.leeway = reach + nudge;
        const double just_inside = trace.first_station + 4.0 * std::abs(nudge);
        near = locate_tri(tri_list(), point_at(trace, just_inside, trace.leeway), near);
        if (near != nullptr && enter(trace, *near)) return true;
    }
    return false;
}

}  // namespace

TRIANGLE* trace_start(Trace& trace, const Segment& segment, TRIANGLE* near, double reach) {
    const auto [a, b] = segment;
    const double length = dist_2d(a, b);
    trace = {.segment = {a, b}, .last_station = length, .origin = a, .heading = {1.0, 0.0}};
    if (length > 0.0) trace.heading = {(b.x - a.x) / length, (b.y - a.y) / length};
    trace_clip(trace, reach);
    if (trace.stopped || !enter_first(trace, near, reach)) {
        trace.stopped = true;
        return nullptr;
    }

    // From a vertex or an edge, on to the triangle that the segment really runs into.
    trace.steps_left = longest_walk();
    while (trace.crossing_station <= trace.first_station + hair && trace_next(trace) != nullptr) {
        trace_set_entry(trace);
    }
    return trace.current;
}

TRIANGLE* trace_next(Trace& trace) {
    trace.next = nullptr;
    if (trace.current == nullptr || ends_in_current(trace)) return nullptr;
    if (--trace.steps_left < 0) damaged_surface();
    check_dtm_mem(trace.current);
    trace.next = neighbour_across(*trace.current, trace.exit);
    trace.stopped = trace.next == nullptr;
    return trace.next;
}

void trace_set_entry(Trace& trace) {
    if (!enter(trace, *trace.next)) damaged_surface();
}

void trace_reset(Trace& trace) {
    trace.current = trace.next = nullptr;
}

bool ends_in_current(const Trace& trace) {
    return trace.crossing_station >= trace.last_station - hair;
}

std::optional<int> edge_followed(const Trace& trace) {
    const auto& v = trace.current->v;
    for (int i = 0; i < 3; ++i) {
        if (on_line(trace, *v[i]) && on_line(trace, *v[next_index(i)])) return i;
    }
    return std::nullopt;
}

}  // namespace kro
