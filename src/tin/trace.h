// Following a segment across the open surface, from triangle to triangle.
//
//     Trace trace;
//     if (trace_start(trace, segment) == nullptr) return;
//     while (trace_next(trace) != nullptr) {
//         ...  // the segment passes from trace.current to trace.next at trace.crossing
//         trace_set_entry(trace);
//     }
//
// Each triangle shares an edge with the one before. The trace keeps to the left of a vertex or an
// edge that lies on the segment, so it also yields triangles that the segment only touches there.
// It yields frame triangles and holes like any others.
//
// A caller that reads triangles between two steps must keep `current` and `next` in memory.
#pragma once

#include <optional>

#include "geometry/segments.h"
#include "tin/triangle.h"

namespace kro {

// A station is a distance along the segment from its start, as that was before clipping.
struct Trace {
    Segment segment{};  // clipped to the surface's extents
    double first_station = 0.0;
    double last_station = 0.0;
    bool clipped = false;
    bool stopped = false;  // the segment missed the surface, or left it through the hull

    TRIANGLE* current = nullptr;
    TRIANGLE* next = nullptr;
    int entry = 0;         // the edges by which the segment's line enters the current triangle
    int exit = 0;          // and leaves it
    TIN_POINT crossing{};  // on the exit edge, with that edge's elevation
    double crossing_station = 0.0;

    // The trace's own.
    TIN_POINT origin{};
    TIN_POINT heading{};  // of length 1
    double leeway = 0.0;  // how far to the left it keeps; nearer vertices are on the segment
    std::int64_t steps_left = 0;
};

// Returns the triangle in which the clipped segment begins, now the current one; none when the
// segment misses the surface. The search begins at `near`, or at the store's newest triangle.
// With a reach the trace keeps that much further to the left, or to the right when it is negative.
TRIANGLE* trace_start(Trace& trace, const Segment& segment, TRIANGLE* near = nullptr,
                      double reach = 0.0);

// The triangle beyond the exit edge; none when the segment ends first, or the surface does.
TRIANGLE* trace_next(Trace& trace);

// Enters the next triangle, which becomes the current one.
void trace_set_entry(Trace& trace);

// Forgets the triangles, as before the store releases them.
void trace_reset(Trace& trace);

// Whether the segment ends in the current triangle or on its boundary.
bool ends_in_current(const Trace& trace);

// The edge of the current triangle that the segment runs along, if there is one.
std::optional<int> edge_followed(const Trace& trace);

}  // namespace kro
