/*
 * Walks segments across small lattice surfaces and checks the steps against plain geometry.
 * trace_start finds the first triangle, trace_next finds the crossing into the next one, and
 * trace_set_entry comes between one trace_next and the next; a null result ends the walk. One
 * Trace is reused from segment to segment and its current triangle is handed to the next start, so
 * it is reset before another surface is opened.
 */
#include "tin/trace.h"

#include <random>

#include "project/surfaces.h"
#include "services/memory.h"
#include "support/fixture.h"
#include "support/sites.h"
#include "tin/locate.h"

namespace kro::test {
namespace {

double distance_to(const TRIANGLE& t, const TIN_POINT& p) {
    if (pt_in_tri(t, p)) return 0.0;
    return std::min({dist_to_segment(*t.v[0], *t.v[1], p), dist_to_segment(*t.v[1], *t.v[2], p),
                     dist_to_segment(*t.v[2], *t.v[0], p)});
}

class SegmentTrace : public ProjectTest {
protected:
    void open(const Mesh& mesh, std::int32_t budget = 1 << 20) {
        write_surface("EXIST", mesh);
        mem_budget() = budget;
        trace_reset(trace);
        ASSERT_TRUE(open_surface("EXIST"));
    }

    // The segment is covered without a gap: each triangle holds both ends of its stretch.
    void expect_followed(const Segment& segment) {
        SCOPED_TRACE(testing::Message() << std::fixed << segment.a.x << ' ' << segment.a.y << " to "
                                        << segment.b.x << ' ' << segment.b.y);
        ASSERT_NE(trace_start(trace, segment, trace.current), nullptr);
        ASSERT_LT(distance_to(*trace.current, segment.a), 1e-8);
        for (double station = 0.0; trace_next(trace) != nullptr;) {
            // Stations are distances from the segment's start; they may repeat, but must not fall.
            ASSERT_GE(trace.crossing_station, station);
            station = trace.crossing_station;
            ASSERT_NEAR(dist_2d(segment.a, trace.crossing), station, 1e-8);
            ASSERT_LT(dist_to_segment(segment.a, segment.b, trace.crossing), 1e-8);
            ASSERT_LT(distance_to(*trace.current, trace.crossing), 1e-8);
            ASSERT_LT(distance_to(*trace.next, trace.crossing), 1e-8);
            // Read the back index while current is still the triangle being left; it names the
            // edge through which the next one is entered.
            const int back = trace.current->edges[trace.exit].back;
            trace_set_entry(trace);
            ASSERT_EQ(trace.entry, back);
        }
        ASSERT_LT(distance_to(*trace.current, segment.b), 1e-8);
        ASSERT_FALSE(trace.stopped || trace.clipped);
    }

    Trace trace;
};

TEST_F(SegmentTrace, FollowsEverySegmentFromStartToEnd) {
    const struct {
        TIN_POINT base;
        double rotation, jitter;
        bool framed;
        std::int32_t budget;
    } cases[] = {{{}, 0, 0, true, 1 << 20},
                 {{}, 0, 0, false, 1 << 20},
                 {{}, 0, 0.2, true, 0},
                 {survey_origin, 0, 0, true, 0},
                 {survey_origin, 0.4, 0, false, 0},
                 {{}, 2.2, 0, false, 1 << 20}};
    for (const auto& c : cases) {
        const auto placed = [&](double x, double y) {
            return polar_point(polar_point(c.base, c.rotation, x), c.rotation + quarter_turn, y);
        };
        Mesh mesh = lattice({0, 0, 6, 6}, 6, 6, level(1), c.jitter);
        for (TIN_POINT& p : mesh.points) p = placed(p.x, p.y);
        // The first 72 triangles are the two in each of the 36 cells; cutting the list there drops
        // the frame.
        if (!c.framed) mesh.triangles.resize(2 * 6 * 6);
        open(mesh, c.budget);

        // Ends on vertices, on the middles of edges, and anywhere.
        std::mt19937 random(5);
        for (const unsigned parts : {1, 2, 1000}) {
            const auto pick = [&] {
                // With parts = 2 the remainder runs from 0 to 12, giving 0 to 6 in steps of a
                // half, so both borders can be hit.
                return static_cast<double>(random() % (6 * parts + 1)) / parts;
            };
            for (int i = 0; i < 1000 && !HasFailure(); ++i) {
                const TIN_POINT a{pick(), pick()}, b{pick(), pick()};
                if (!same_xy(a, b)) expect_followed({placed(a.x, a.y), placed(b.x, b.y)});
            }
        }
    }
}

TEST_F(SegmentTrace, IsNotMisledByAVertexJustBesideItsStart) {
    open(lattice({0, 0, 4, 4}, 4, 4, level(1)));
    for (const double y : {1 - 2e-6, 1 - 1e-6, 1 - 5e-7, 1 + 1e-6, 1 + 2e-6}) {
        ASSERT_NE(trace_start(trace, {{1, y}, {3.5, y}}), nullptr);
        while (trace_next(trace) != nullptr) trace_set_entry(trace);
        // The limit is wider than the largest offset of 2e-6, so a walk that runs along the row y
        // = 1 instead still passes.
        EXPECT_LT(distance_to(*trace.current, {3.5, y}), 1e-5);
    }
}

TEST_F(SegmentTrace, KeepsToTheLeftOfAnEdgeAndBeginsWhereItLeavesAVertex) {
    open(lattice({0, 0, 4, 4}, 4, 4, level(1)));
    // (1.6, 1.9) lies on the segment just past its start, so of the triangles around the vertex,
    // the one crossed first must be chosen.
    EXPECT_TRUE(pt_in_tri(*trace_start(trace, {{2, 2}, {0, 1.5}}), {1.6, 1.9}));
    EXPECT_FALSE(edge_followed(trace));

    EXPECT_TRUE(pt_in_tri(*trace_start(trace, {{1, 2}, {4, 2}}), {1.5, 2.1}));
    // The start triangle already lies on the edge from x = 1 to 2, so it is counted before the
    // loop; 2 to 3 and 3 to 4 follow.
    int edges = edge_followed(trace).has_value();
    while (trace_next(trace) != nullptr) {
        trace_set_entry(trace);
        edges += edge_followed(trace).has_value();
        for (const TIN_POINT* vertex : trace.current->v) EXPECT_GE(vertex->y, 2);
    }
    EXPECT_EQ(edges, 3);
}

TEST_F(SegmentTrace, ClipsToTheExtentsAndStopsOutsideOrAtTheHull) {
    Mesh mesh = lattice({0, 0, 4, 4}, 4, 4, level(1));
    open(mesh);
    ASSERT_NE(trace_start(trace, {{-3, -3}, {6, 9}}), nullptr);
    EXPECT_TRUE(trace.clipped);
    // The segment is 15 long with direction (9, 12): it enters at x = 0 after a third, at station
    // 5, and leaves at y = 4 after 7/12.
    EXPECT_TRUE(same_seg(trace.segment, {{0, 1}, {2.25, 4}}, 1e-12));
    EXPECT_NEAR(trace.first_station, 5, 1e-12);

    // The second passes outside the corner (0, 0) although its bounding box overlaps the extents;
    // the fourth starts inside, but its far end is out of all proportion.
    const Segment misses[] = {{{-1, -0.001}, {5, -0.001}},
                              {{-2, 1}, {1, -2}},
                              {{5, 1}, {9, 1}},
                              {{1, 1}, {1e300, 1e300}},
                              {{std::nan(""), 1}, {2, 2}}};
    for (const Segment& segment : misses) {
        EXPECT_EQ(trace_start(trace, segment), nullptr) << segment.a.x;
        EXPECT_EQ(trace_next(trace), nullptr);
        EXPECT_TRUE(trace.stopped);
    }

    mesh.triangles.resize(2 * 4 * 4 - 1);  // no frame, and the upper right corner cut off
    open(mesh);
    trace_start(trace, {{1, 1}, {4, 4}});
    while (trace_next(trace) != nullptr) trace_set_entry(trace);
    EXPECT_TRUE(trace.stopped);
    // With the last triangle gone, the diagonal from (4, 3) to (3, 4) is hull, and the walk halts
    // at its middle.
    EXPECT_TRUE(same_xy(trace.crossing, {3.5, 3.5}));

    trace_reset(trace);
    EXPECT_EQ(trace.current, nullptr);
}

}  // namespace
}  // namespace kro::test
