/*
 * Checks how breaklines enter a triangulated surface: which BreaklineResult add_breakline gives,
 * whether the edges stay constrained, and whether lookups work on the outcome. Some tests build
 * the surface EXIST step by step between begin_surface and finish_surface, others hand a whole
 * survey to build_surface, and the stored files are then compared with the expected segments. The
 * last test looks for surfaces on which a simple walk goes round for good, and requires locate_tri
 * to arrive from the same starts.
 */
#include "tin/breakline.h"

#include <random>

#include "project/surfaces.h"
#include "support/fixture.h"
#include "surface_builder.h"
#include "tin/locate.h"
#include "topology.h"

namespace kro::test {
namespace {

using namespace sample;
using enum BreaklineResult;
using Breaklines = ProjectTest;

BreaklineResult add_segment(const Segment& segment) {
    return add_breakline({segment.a, segment.b}).at(0);
}

// Two rows of points, with 2 * (count - 1) triangles between them.
std::vector<TIN_POINT> ladder(int count) {
    std::vector<TIN_POINT> points;
    for (int i = 0; i < count; ++i) {
        points.insert(points.end(), {{i + 1.0, 49.5}, {i + 1.0, 50.5}});
    }
    return points;
}

// The last two cases close in on the limit. ladder(500) has 998 triangles between its rows, and
// one more at each end makes the 1000 that are still accepted. ladder(501) makes 1002 and is too
// long.
TEST_F(Breaklines, TheResultTellsWhatBecameOfTheSegment) {
    struct Case {
        const char* name;
        std::vector<TIN_POINT> points;
        std::vector<Segment> earlier;
        Segment segment;
        BreaklineResult result;
    };
    const Segment across{{10, 50}, {90, 50}};
    const Case cases[] = {
        {"an edge already", {}, {}, across, inserted},
        {"twice", {}, {across}, across, inserted},
        {"across triangles", ladder(80), {}, across, inserted},
        {"ending on a breakline", {}, {{{90, 10}, {90, 90}}}, across, inserted},
        {"past a breakline that hangs into the gap",
         {{30, 49}, {70, 49}, {50, 48}},
         {{{50, 70}, {50, 50.5}}},
         {{-300, 50}, {400, 50}},
         inserted},
        {"to itself", {}, {}, {{10, 50}, {10, 50.00005}}, no_length},
        {"through the next vertex", {{50, 50}}, {}, across, through_vertex},
        {"through a far vertex", {{30, 50}, {70, 51}, {70, 49}}, {}, across, through_vertex},
        {"through a vertex just before its end",
         {{51, 1}, {51, 19}, {50, 10}, {50, 9.99988}},
         {},
         {{20, 9.99988}, {50.00006, 9.99988}},
         through_vertex},
        {"across a breakline", {}, {{{50, 10}, {50, 90}}}, across, crosses_breakline},
        {"across 1000 triangles", ladder(500), {}, {{0, 50}, {501, 50}}, inserted},
        {"across more", ladder(501), {}, {{0, 50}, {502, 50}}, too_long}};
    for (auto [name, points, segments, segment, result] : cases) {
        SCOPED_TRACE(name);
        begin_surface("EXIST", {-400, 0, 600, 100});
        for (const Segment& earlier : segments) ASSERT_EQ(add_segment(earlier), inserted);
        for (const TIN_POINT& point : points) add_point(point);
        EXPECT_EQ(add_segment(segment), result);
        finish_surface();

        if (result == inserted) segments.push_back(segment);
        const StoredSurface surface = checked_surface("EXIST");
        expect_breaklines(surface, segments);
        // Refused or not, the segment has left its end in the surface as the last point stored.
        EXPECT_EQ(surface.points.back().x, segment.b.x);
    }
}

TEST_F(Breaklines, APointOnOneLeavesBothHalvesConstrained) {
    begin_surface("EXIST", {0, 0, 100, 100});
    ASSERT_EQ(add_segment({{10, 50}, {90, 50}}), inserted);
    // The first point falls on the breakline and splits it. The other two lie within the circle
    // that has the left half, (10, 50) to (50, 50), as its diameter, so a Delaunay triangulation
    // would drop that edge if it had lost its constraint.
    for (const double y : {50, 51, 49}) add_point({y == 50 ? 50.0 : 30.0, y});
    finish_surface();
    expect_breaklines(checked_surface("EXIST"), {{{10, 50}, {50, 50}}, {{50, 50}, {90, 50}}});
}

TEST_F(Breaklines, StationsRoundedOntoOneKeepTheirElevations) {
    const TIN_POINT from{500000, 4500000, 100}, to{500096.35171638, 4500026.76465486, 100.75};
    const std::vector<TIN_POINT> stations{{500019.27034328, 4500005.35293097, 101.94},
                                          {500057.81102983, 4500016.05879292, 98.49},
                                          {500077.08137311, 4500021.41172389, 98.37}};
    const TIN_POINT north{500040, 4500090, 100}, south{500060, 4499930, 100};
    build_surface("EXIST", {"", stations, {{from, to, north, from, south, to}}});
    ASSERT_TRUE(open_surface("EXIST"));
    // A lookup at start comes first, so that each station is asked for after a visit to each of
    // the four corners.
    for (TIN_POINT start : {from, to, north, south}) {
        for (const TIN_POINT& station : stations) {
            // near is the next double to the west, some 6e-11 away, so it may fall in a different
            // and very thin triangle. Its elevation must still lie between those of the lowest and
            // the highest station.
            TIN_POINT at{station.x, station.y}, near{std::nextafter(station.x, 0.0), station.y};
            for (TIN_POINT* const point : {&start, &at, &near}) tin_z_at(*point);
            EXPECT_EQ(at.z, station.z);
            EXPECT_THAT(near.z, AllOf(testing::Ge(98.37), testing::Le(101.94)));
        }
    }
}

TEST_F(Breaklines, MustStartAtAVertex) {
    begin_surface("EXIST", {0, 0, 100, 100});
    for (const TIN_POINT& point : ladder(80)) add_point(point);
    TIN_POINT* end = store_pt({90, 50, 0, 1000});
    // The start is a bare value that is no vertex of the mesh, so there is no triangle from which
    // the segment could set out.
    EXPECT_EQ(failure_of([&] { std::ignore = ins_brk_seg(tri_list(), {20.3, 50, 0, 999}, end); }),
              "Unable to insert breakline segment ");
}

// Whether a walk that always leaves by the first edge that faces the point never arrives.
bool fixed_order_circles(const StoredSurface& surface, std::int32_t offset,
                         const TIN_POINT& point) {
    // The next step depends on the current triangle alone. After more steps than there are
    // triangles, the walk must have come to one of them twice, and from there it repeats itself
    // without end.
    for (std::size_t step = 0; step <= surface.triangles.size(); ++step) {
        const TIN_TRI_REC& record = surface.triangles.at(offset);
        const auto faces = [&](int i) {
            return area2(surface.points[record.vertices[i]],
                         surface.points[record.vertices[next_index(i)]], point) < 0;
        };
        if (!faces(0) && !faces(1) && !faces(2)) return false;
        offset = record.links[faces(0) ? 0 : faces(1) ? 1 : 2];
    }
    return true;
}

// A triangle within a larger one that is twisted against it, so that every spoke between the two
// leans the same way round.
std::vector<Breakline> pinwheel() {
    const auto inner = [](int i) { return polar_point({}, i * full_turn / 3, 10); };
    const auto outer = [](int i) { return polar_point({}, i * full_turn / 3 + 0.3, 50); };
    std::vector<Breakline> lines;
    // Twelve lines join the six points into seven triangles and leave no edge to choose, so
    // shuffling them cannot change the triangles.
    for (int i = 0; i < 3; ++i) {
        lines.push_back({inner(i), inner(i + 1)});
        lines.push_back({outer(i), outer(i + 1)});
        lines.push_back({inner(i), outer(i)});
        lines.push_back({inner(i), outer(i + 1)});
    }
    return lines;
}

// The order of the breaklines decides which edge of each triangle comes first.
TEST_F(Breaklines, LocateFindsItsTriangleWhereAFixedOrderWouldCircle) {
    const TIN_POINT hub;
    Survey survey{"", {}, pinwheel()};
    std::mt19937 random(1);
    int circling_starts = 0;
    for (int order = 0; order < 40; ++order) {
        std::ranges::shuffle(survey.breaklines, random);
        build_surface("EXIST", survey);
        const StoredSurface surface = checked_surface("EXIST");
        ASSERT_TRUE(open_surface("EXIST"));
        for (const auto& [offset, record] : surface.triangles) {
            if (!fixed_order_circles(surface, offset, hub)) continue;
            ++circling_starts;
            const TRIANGLE* const found = locate_tri(tri_list(), hub, read_tri_ro(offset));
            ASSERT_NE(found, nullptr);
            for (const TIN_POINT* const vertex : found->v) {
                // The inner points are 10 from the hub and the outer ones 50, so this accepts just
                // the triangle round the hub.
                EXPECT_NEAR(dist_2d(*vertex, hub), 10, 1e-9);
            }
        }
    }
    // Without a circling start, the loop would have tested nothing.
    EXPECT_GT(circling_starts, 0);
}

}  // namespace
}  // namespace kro::test
