/*
 * Checks both ways of rounding a polyline, tangent arcs and outward bulges, against vertices
 * worked out from the side lengths. Most cases share one path with a left and a right turn,
 * smoothed by a factor of 0.25.
 */
#include "programs/vendrick/smoothing.h"

#include <gmock/gmock.h>

#include "geometry/plane.h"

namespace kro::vendrick {
namespace {

void expect_vertices(const std::vector<Vertex>& found, const std::vector<Vertex>& expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(found[i].y, expected[i].y, 1e-9) << i;
        // The 99 stands for no bulge, so a missing bulge matches only another missing one.
        EXPECT_NEAR(found[i].bulge.value_or(99), expected[i].bulge.value_or(99), 1e-9) << i;
    }
}

const std::vector<TIN_POINT> left_then_right{{0, 0}, {8, 0}, {8, 16}, {48, 16}};
// The bulge of an arc is the tangent of a quarter of its angle; for 90 degrees that is the root of
// 2, less 1. It is positive for left turns and negative for right ones.
const double quarter_circle = std::sqrt(2.0) - 1.0;

TEST(Smoothing, CurveFitCutsEachCornerWithATangentArc) {
    expect_vertices(
        smooth_polyline(left_then_right, {Fit::curve, 0.25, 100}),
        {{0, 0}, {6, 0, quarter_circle}, {8, 2}, {8, 12, -quarter_circle}, {12, 16}, {48, 16}});
}

TEST(Smoothing, BulgeFitSwellsOutwardOnBothSidesOfEachCorner) {
    // Each half side gets a shoulder at a quarter of its length from the corner, moved outward by
    // slope times that distance. The half sides are 4, 8 and 20 long, so the distances are 1, 2
    // and 5.
    const double slope = std::tan(0.25 * quarter_turn * 0.167);
    expect_vertices(smooth_polyline(left_then_right, {Fit::bulge, 0.25, 100}),
                    {{0, 0},
                     {4, 0},
                     {7, -slope},
                     {8, 0},
                     {8 + 2 * slope, 2},
                     {8, 8},
                     {8 - 2 * slope, 14},
                     {8, 16},
                     {13, 16 + 5 * slope},
                     {28, 16},
                     {48, 16}});
}

TEST(Smoothing, SidesBeyondTheCapAreHardlyRounded) {
    // With the cap at 10, the first corner still follows its side of 8 and is cut back by 2. At
    // the second both sides exceed the cap, and the cut falls from 4 to 0.025.
    const auto curve = smooth_polyline(left_then_right, {Fit::curve, 0.25, 10});
    EXPECT_NEAR(curve[1].x, 6, 1e-9);
    EXPECT_NEAR(curve[4].x, 8.025, 1e-9);
    const Vertex shoulder = smooth_polyline(left_then_right, {Fit::bulge, 0.25, 10})[4];
    EXPECT_NEAR(std::hypot(shoulder.x - 8, shoulder.y), 0.0125, 1e-9);
}

TEST(Smoothing, AClosedLineIsRoundedAtItsClosingCornerAndEndsOnItself) {
    const std::vector<TIN_POINT> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    const double q = quarter_circle;
    // The cut is 0.25 * 4 = 1 at each corner, including the one where the line closes. The first
    // arc is repeated at the end so that the line meets itself.
    expect_vertices(smooth_polyline(square, {Fit::curve, 0.25, 100}), {{3, 0, q},
                                                                       {4, 1},
                                                                       {4, 3, q},
                                                                       {3, 4},
                                                                       {1, 4, q},  //
                                                                       {0, 3},
                                                                       {0, 1, q},
                                                                       {1, 0},
                                                                       {3, 0, q},
                                                                       {4, 1}});

    const auto fan = smooth_polyline(square, {Fit::bulge, 0.25, 100});
    // Four vertices for each of the four corners, then the first five again.
    ASSERT_EQ(fan.size(), 21u);
    expect_vertices({fan.begin() + 16, fan.end()}, {fan.begin(), fan.begin() + 5});
}

}  // namespace
}  // namespace kro::vendrick
