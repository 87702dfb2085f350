/*
 * Builds a 100 by 100 surface point by point and checks the triangulation in memory, apart from
 * the bare frame, which is read back from its files. begin_surface puts eight frame points first,
 * so the first point a test adds is number 8, and later expectations rest on the order of adding.
 * The frame has 10 triangles; a point inserted inside it adds two, a merged one none.
 */
#include "tin/triangulation.h"

#include "support/fixture.h"
#include "support/sites.h"
#include "surface_builder.h"
#include "tin/locate.h"
#include "tin/tri_inspect.h"
#include "topology.h"

namespace kro::test {
namespace {

using namespace sample;
using testing::ElementsAre;

class Triangulation : public ProjectTest {
protected:
    Triangulation() { begin_surface("EXIST", {0, 0, 100, 100}); }

    static void add_points(std::initializer_list<TIN_POINT> points) {
        for (const TIN_POINT& point : points) add_point(point);
    }

    static TRIANGLE& at(double x, double y) { return *locate_tri(tri_list(), {x, y}); }
};

TEST_F(Triangulation, TheFrameIsTwoRingsWithOneFreeDiagonal) {
    finish_surface();
    const StoredSurface frame = checked_surface("EXIST");
    // The inner ring lies 0.01 outside the requested extents and the outer one 0.02, so points on
    // the border are still strictly inside.
    EXPECT_EQ(frame.points[1].x, 100.02);
    EXPECT_EQ(frame.points[5].x, -0.01);
    EXPECT_THAT(frame.triangles.at(192).vertices, ElementsAre(0, 1, 6));
    EXPECT_THAT(frame.triangles.at(192).edge_flags, ElementsAre(0x10, 0x30, 0x30));
    EXPECT_THAT(frame.triangles.at(192 + 31 * 8).edge_flags, ElementsAre(0x30, 0x30, 0x20));
    EXPECT_THAT(frame.triangles.at(192 + 31 * 9).edge_flags, ElementsAre(0x20, 0x30, 0x30));
}

TEST_F(Triangulation, APointOnAVertexIsMergedAndOneOutsideIsFatal) {
    add_point({30, 60, 1});
    TIN_POINT* const twin = store_pt({30.00009, 60, 2, 9});
    TIN_POINT* point = twin;
    const TRIANGLE& found = insert_pt(tri_list(), point);
    // insert_pt redirects the caller's pointer to the vertex already there, 0.00009 away; the
    // caller must go on with that one, not with the twin.
    EXPECT_EQ(point, get_pt(8));
    EXPECT_GE(vertex_index(found, *point), 0);
    EXPECT_EQ(twin->flags, point_flag::merged);
    EXPECT_EQ(tri_list().count, 12);

    // -0.02 lies on the hull itself, and even that counts as outside.
    for (const double y : {-0.02, -0.025, -5.0}) {
        TIN_POINT outside{50, y}, *place = &outside;
        EXPECT_EQ(failure_of([&] { insert_pt(tri_list(), place); }),
                  "Point is not inside hull: insert_pt");
    }
}

TEST_F(Triangulation, SwapsSpareCocircularPointsConstraintsAndReflexCorners) {
    add_points({{40, 40}, {60, 40}, {60, 60}, {40, 60}});
    TRIANGLE &left = at(41, 50), &right = at(59, 50);
    // The four corners lie on one circle, so either diagonal will do and the swap is made only
    // when forced.
    EXPECT_FALSE(swap_test(left, right));
    const Corners before = left.v;
    EXPECT_TRUE(swap_test(left, right, true));
    EXPECT_FALSE(std::ranges::is_permutation(left.v, before));
    set_constrained(left, 2);
    EXPECT_FALSE(swap_test(left, right, true));
    EXPECT_FALSE(swap_test(right, left, true));

    add_point({50, 42});
    TRIANGLE& low = at(50, 41);
    // Point 12 would be a reflex corner of the four-sided shape, so the new diagonal would run
    // outside it.
    EXPECT_FALSE(swap_test(low, *low.edges[vertex_index(low, *get_pt(12))].neighbour, true));
}

TEST_F(Triangulation, TracksTheVerticesOfWhatItChanges) {
    add_points({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {45, 45}, {55, 45}, {50, 55}});
    // 1e20 marks a box still empty: seven points were added, but tracking was not yet on.
    EXPECT_EQ(dtm_info().changed.x_min, 1e20);
    triangulation_settings() = {.draw = true, .track_changes = true};
    add_point({50, 49});
    const auto [x_min, y_min, x_max, y_max] = dtm_info().changed;
    EXPECT_THAT((std::array{x_min, y_min, x_max, y_max}), ElementsAre(45, 45, 55, 55));
}

TEST_F(Triangulation, FindsTheNearestVertexButNoFramePoint) {
    EXPECT_EQ(nearest_vertex(tri_list(), {70, 20}), nullptr);
    add_points({{20, 20}, {80, 20}, {50, 80}});
    EXPECT_EQ(nearest_vertex(tri_list(), {30, 25}), get_pt(8));
    EXPECT_EQ(nearest_vertex(tri_list(), {50, 70}), get_pt(10));
    EXPECT_EQ(nearest_vertex(tri_list(), {200, 70}), nullptr);
}

TEST_F(Triangulation, TheHullCheckNoticesAMissingNeighbour) {
    add_points({{20, 20}, {80, 20}, {50, 80}});
    check_hull();
    // The check has just passed on the intact surface, so the failure comes from the links cut
    // here.
    unlink_nbrs(at(50, 50));
    EXPECT_EQ(failure_of(check_hull), "DTM Internal Database Error. File ..\\deltri, Line 944\n");
}

TEST_F(Triangulation, DumpsAListNewestFirst) {
    STK_HDR list;
    push_tri_stk(list, at(70, 20));
    push_tri_stk(list, at(20, 70));
    dump_tri_stack(list, {.numbers = true, .links = true, .flags = true});
    pop_tri_stk(list);
    dump_tri_stack(list, {.coordinates = true});
    // Both dumps end up in one file. Addresses and links are in hexadecimal, flags in decimal, so
    // 16 is the 0x10 bit of a constrained edge.
    EXPECT_EQ(read_file("debug.txt"),
              "\n---Dumping Triangle Stack\n---\n"
              "MADR: a DADR: 0no: 6 7 5\ne: 9 6 8\nf: 0 16 16\n"
              "MADR: 9 DADR: 0no: 6 4 7\ne: 2 4 a\nf: 16 16 0\n"
              "\n---Dumping Triangle Stack\n---\n"
              "MADR: 9 DADR: 0locs: -0.010000,-0.010000,0.000000 100.010000,-0.010000,0.000000 "
              "100.010000,100.010000,0.000000\n");
}

}  // namespace
}  // namespace kro::test
