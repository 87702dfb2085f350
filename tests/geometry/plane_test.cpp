/*
 * Checks the plane geometry routines against results worked out by hand: angles, relations between
 * segments, intersections, rounding, coefficients and circles. Several tests repeat their cases
 * far from the origin, where coordinates have fewer digits left for small differences. The random
 * cases use a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "geometry/circle.h"
#include "geometry/vectors.h"
#include "support/sites.h"

namespace kro::test {
namespace {

TEST(Geometry, Angles) {
    // Angles run counter-clockwise from the x axis. A zero-length direction gives pi / 2, and a y
    // of -1e-11 is taken as 0, not as almost a full turn.
    const std::pair<TIN_POINT, double> bearings[] = {{{0, -1}, 1.5 * pi},
                                                     {{-1, 0}, pi},
                                                     {{1, -1}, 1.75 * pi},
                                                     {{0, 0}, pi / 2},
                                                     {{1, -1e-11}, 0}};
    for (const auto& [to, angle] : bearings) EXPECT_DOUBLE_EQ(get_angle({}, to), angle);

    EXPECT_DOUBLE_EQ(sweep_angle({}, {1, 0}, {0, 1}, Direction::counter_clockwise), pi / 2);
    EXPECT_DOUBLE_EQ(sweep_angle({}, {1, 0}, {0, 1}, Direction::clockwise), 1.5 * pi);
    // The second direction is so close to the first that the clockwise sweep is 0, where plain
    // arithmetic would give nearly 2 pi.
    EXPECT_EQ(sweep_angle({}, {1, 0}, {1, 0.00005}, Direction::clockwise), 0);
}

TEST(Geometry, SegmentRelations) {
    using enum Relation;
    // Each segment is compared with the one from (0, 0) to (4, 4).
    const std::pair<Segment, Relation> cases[] = {
        {{{0, 4}, {4, 0}}, crossing},    {{{4, 4}, {0, 0}}, same},
        {{{4, 4}, {6, 6}}, touching},    {{{2, 2}, {3, 0}}, touching},
        {{{2, 2}, {6, 6}}, overlapping}, {{{6, 6}, {2, 2}}, overlapping},
        {{{1, 0}, {5, 4}}, parallel},    {{{3, 0}, {4, 2}}, apart},
        {{{5, 5}, {6, 6}}, apart},       {{{5, 5}, {3, 0}}, apart}};
    for (const TIN_POINT& o : {TIN_POINT{}, survey_origin}) {
        const auto at = [&](const TIN_POINT& p) { return TIN_POINT{p.x + o.x, p.y + o.y}; };
        for (const auto& [t, relation] : cases) {
            EXPECT_EQ(seg_relation({o, at({4, 4})}, {at(t.a), at(t.b)}), relation)
                << t.a.x << ',' << t.a.y << ' ' << t.b.x << ',' << t.b.y;
        }
    }
    // The point (9, 9) is on the endless line but beyond the end of the segment.
    EXPECT_EQ(side_of_line({0, 0}, {1, 1}, {9, 9}), Side::on);
    EXPECT_NE(side_of_seg({0, 0}, {1, 1}, {9, 9}), Side::on);
}

TEST(Geometry, SegmentsAlongOneBearingOverlapAtSurveyCoordinates) {
    for (const double bearing : {0.35, 1.2, 2.9, 4.4}) {
        const auto at = [&](double station) {
            return polar_point(survey_origin, bearing, station);
        };
        // The points come from sines and cosines and are rounded, so they lie only nearly in line.
        // The longer segment stretches the same test from 40 to 4000.
        for (const double end : {40, 4000}) {
            const Segment part{at(10), at(20)}, whole{at(0), at(end)}, back{at(end), at(0)};
            EXPECT_EQ(seg_relation(part, whole), Relation::overlapping) << bearing;
            EXPECT_EQ(seg_relation(part, back), Relation::overlapping) << bearing;
            EXPECT_EQ(seg_relation(whole, part), Relation::overlapping) << bearing;
        }
    }
}

TEST(Geometry, ParallelSegmentsMeetOnlyAtANearlySharedEnd) {
    TIN_POINT out{7, 7, 7};
    // The ends at 1 and 1.005 count as shared, and the answer is the first segment's end with its
    // elevation of 5. The second pair has no such end, so `out` is set to zero.
    seg_intersect({{0, 0}, {1, 0, 5}}, {{1.005, 0}, {2, 0}}, out);
    EXPECT_EQ(std::tuple(out.x, out.z), std::tuple(1.0, 5.0));
    seg_intersect({{1, 1}, {2, 1}}, {{1, 3}, {2, 3}}, out);
    EXPECT_EQ(std::tuple(out.x, out.y), std::tuple(0.0, 0.0));
}

TEST(Geometry, KeepsItsDigitsAtSurveyCoordinates) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> near(0, 100);
    const auto height = [](const TIN_POINT& p) {
        return 0.3 * (p.x - survey_origin.x) - 0.2 * (p.y - survey_origin.y);
    };
    const auto point = [&] {
        TIN_POINT p{survey_origin.x + near(random), survey_origin.y + near(random)};
        p.z = height(p);
        return p;
    };
    for (int i = 0; i < 1000; ++i) {
        const TIN_POINT a = point(), b = point(), c = point();
        // The midpoint of a and b is on their segment by construction, and a segment from c to it
        // must meet theirs right there.
        TIN_POINT middle{(a.x + b.x) / 2, (a.y + b.y) / 2}, hit;
        ASSERT_EQ(side_of_seg(a, b, middle), Side::on);
        plane_z(a, b, c, middle);
        ASSERT_NEAR(middle.z, height(middle), 1e-9);
        seg_intersect({a, b}, {c, middle}, hit);
        ASSERT_LT(dist_2d(hit, middle), 1e-5);
    }
}

TEST(Geometry, ExactTurnSeesTheLastBit) {
    // This is the distance between neighbouring doubles from 0.5 to 1, so each i or j moves the
    // point by the smallest possible amount. The line is y = x, and the sign must follow from
    // whether j or i is larger.
    const double step = std::numeric_limits<double>::epsilon() / 2;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            ASSERT_EQ(exact_turn({0.5 + i * step, 0.5 + j * step}, {12, 12}, {24, 24}),
                      (j > i) - (j < i));
        }
    }
}

TEST(Geometry, RoundsAtTheSixthDecimal) {
    // 2.9999996 rounds to 3.000000 and gives 3, while 2.9999994 becomes 2.999999 and is cut to 2.
    // Large values wrap as 16-bit integers: 65541 - 65536 = 5 and 40000 - 65536 = -25536.
    const std::pair<double, int> cases[] = {{2.9999996, 3},   {2.9999994, 2}, {-0.5, 0},
                                            {-2.9999996, -3}, {65541.0, 5},   {40000.0, -25536}};
    for (const auto& [value, whole] : cases) EXPECT_EQ(round_lf(value), whole) << value;
}

TEST(Geometry, LinesAndPlanesByTheirCoefficients) {
    // The line is y = 2x - 1. A vertical line has no single y, and 0 is expected for it.
    const Line line = line_coef({1, 1}, {3, 5});
    EXPECT_EQ(line_y_at(line, 2), 3);
    EXPECT_EQ(line_x_at(line, 7), 4);
    EXPECT_EQ(line_y_at(line_coef({1, 1}, {1, 5}), 1), 0);

    // The plane is z = 2x - 3y + 4, which gives 4, 3 and -2 at the three points.
    const auto [a, b, c] = plane_coef({0, 0, 4}, {1, 1, 3}, {0, 2, -2});
    EXPECT_EQ(std::tuple(a, b, c), std::tuple(2.0, -3.0, 4.0));
}

TEST(Circle, IsFoundAsWellAtSurveyCoordinates) {
    for (const TIN_POINT& o : {TIN_POINT{}, TIN_POINT{500000.125, 4500000.375}}) {
        // All three points are 5 away from o, as 3, 4, 5 is a right triangle. A point at exactly
        // that distance does not count as inside.
        const Circle circle = circum_circle({o.x + 3, o.y + 4}, {o.x + 3, o.y - 4}, {o.x - 5, o.y});
        EXPECT_NEAR(dist_2d(circle.centre, o), 0, 1e-9);
        EXPECT_NEAR(circle.radius, 5, 1e-9);
        EXPECT_TRUE(in_circle(circle, {o.x, o.y + 4.9999}));
        EXPECT_FALSE(in_circle(circle, {o.x, o.y + 5}));
    }
}

}  // namespace
}  // namespace kro::test
