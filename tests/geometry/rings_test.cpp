/*
 * Tests the ring routines on small polygons, some written out and others grown at random from a
 * fixed seed. The fixture turns a polygon into a closed ring, moved, turned or rounded by a
 * Placement, and keeps the points that the ring refers to. Splitting and clipping are judged by
 * independent means: areas must add up, and a separate crossing count says which probe points are
 * inside.
 */
#include <gtest/gtest.h>

#include <random>

#include "geometry/convex_split.h"
#include "geometry/prisms.h"
#include "geometry/ring_extras.h"
#include "geometry/strips.h"
#include "geometry/triclip.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using Polygon = std::vector<TIN_POINT>;
using enum Direction;

// Counts crossings, and so knows nothing of the routines under test.
bool contains(const Ring& ring, const TIN_POINT& p) {
    // Each crossing to the right of the point flips the answer. In the square from (0, 0) to (4,
    // 4), the point (1, 1) has only the side x = 4 to its right, so it ends up inside.
    bool inside = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const TIN_POINT &a = *ring[i], &b = *ring[(i + 1) % ring.size()];
        // An edge counts only if exactly one end is above the point. A vertex at the same height
        // is therefore not counted twice, and level or zero-length edges never reach the division.
        if ((a.y > p.y) == (b.y > p.y)) continue;
        if (p.x - a.x < (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

struct Placement {
    TIN_POINT origin;
    double rotation = 0.0;
    double resolution = 0.0;  // to which the coordinates are rounded

    // The turned coordinates are rounded before the origin is added, so the resolution applies to
    // the local values. A resolution of 0 leaves them as they are.
    TIN_POINT operator()(const TIN_POINT& p) const {
        const double cos = std::cos(rotation), sin = std::sin(rotation);
        const auto typed = [&](double v) {
            return resolution > 0 ? std::round(v / resolution) * resolution : v;
        };
        return {origin.x + typed(p.x * cos - p.y * sin), origin.y + typed(p.x * sin + p.y * cos),
                p.z};
    }
};

// Rounding in the last placement pushes vertices slightly off the lines they were on. Tests that
// take the first four, or index by i % 4, leave it out.
const Placement placements[] = {
    {}, {{}, 0.7}, {survey_origin}, {survey_origin, 2.1}, {{}, 0.3, 1e-6}};

class Rings : public testing::Test {
protected:
    Ring ring_of(const Polygon& polygon, const Placement& place = {}) {
        Ring ring;
        for (const TIN_POINT& p : polygon) ring.push_back(hooked_copy(place(p)));
        close_ring(ring);
        return ring;
    }

    double clipped_area(Polygon corners, const Ring& ring) {
        const Corners triangle{&corners[0], &corners[1], &corners[2]};
        // No result means that the outlines gave nothing to cut, which is so for a triangle wholly
        // inside the ring as well as for one outside. The corners then decide between the full
        // area and 0.
        if (const auto clipped = triclip(triangle, ring)) {
            EXPECT_EQ(ring_orient(*clipped), ring_orient(ring));
            return ring_area(*clipped);
        }
        const bool within = contains(ring, corners[0]) && contains(ring, corners[1]) &&
                            pt_in_ring(ring, corners[2], ring_orient(ring)) == Side::inside;
        return within ? std::abs(tri_area(corners[0], corners[1], corners[2])) : 0.0;
    }

    void expect_exact_cover(const Polygon& polygon, const Placement& place) {
        const Ring ring = ring_of(polygon, place);
        std::vector<Ring> pieces;
        convex_split(ring, pieces);
        double area = 0;
        for (const Ring& piece : pieces) {
            ASSERT_TRUE(ring_is_convex(piece, ring_orient_sum(ring)));
            area += ring_area(piece);
        }
        ASSERT_NEAR(area, ring_area(ring), 1e-6);
        for (int i = 0; i < 20; ++i) {
            const TIN_POINT probe = place({anywhere(random), anywhere(random)});
            // Equal areas alone could hide an overlap that makes up for a gap. So each probe must
            // lie in exactly one piece if it is in the ring, and in none otherwise.
            ASSERT_EQ(std::ranges::count_if(pieces, [&](auto& p) { return contains(p, probe); }),
                      contains(ring, probe));
        }
    }

    TIN_POINT lattice_point() {
        // Whole numbers from 0 to 6 keep the area tests in is_simple exact, so comparing with 0 is
        // sound there.
        return {static_cast<double>(random() % 7), static_cast<double>(random() % 7)};
    }

    // Grown by bending edges out to lattice points, which makes many vertices lie in line.
    Polygon simple_polygon() {
        Polygon polygon{{2, 2}, {4, 2}, {3, 4}};
        for (int attempt = 0; attempt < 60; ++attempt) {
            Polygon grown = polygon;
            // The new point goes in front of a random vertex and bends the edge that led to it. At
            // index 0 that is the closing edge. A polygon that would touch or cross itself is
            // discarded, so the result has from 3 to 63 vertices.
            grown.insert(grown.begin() + random() % grown.size(), lattice_point());
            if (is_simple(grown)) polygon = grown;
        }
        return polygon;
    }

    static bool is_simple(const Polygon& p) {
        const std::size_t n = p.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TIN_POINT &a = p[i], &b = p[(i + 1) % n];
            // This visits all vertices but a and b. One that lies on the edge, or repeats one of
            // its ends, rules the polygon out.
            for (std::size_t j = (i + 2) % n; j != i; j = (j + 1) % n) {
                const TIN_POINT &c = p[j], &d = p[(j + 1) % n];
                if (area2(a, b, c) == 0 && pt_in_box(a, b, c)) return false;
                // Both products are negative only for a true crossing. The edge that leads back to
                // a gives 0 and is not mistaken for one.
                if (area2(a, b, c) * area2(a, b, d) < 0 && area2(c, d, a) * area2(c, d, b) < 0) {
                    return false;
                }
            }
        }
        return true;
    }

    // The hook refers to the stack, so the stack is declared first and outlives it. Rings hold
    // plain pointers into it and are valid for the length of one test.
    PointStack points;
    PointHook hook{points};
    std::mt19937 random{11};
    std::uniform_real_distribution<double> anywhere{0, 6};
};

TEST_F(Rings, ClosingMakesOnePointForTheHook) {
    // The third point is only 0.00005 from the second and is dropped as its duplicate. The second
    // call to close_ring must add nothing.
    Polygon polygon{{0, 0}, {4, 0}, {4, 0.00005}, {0, 4}};
    Ring ring{&polygon[0], &polygon[1], &polygon[2], &polygon[3]};
    drop_dup_vertices(ring);
    close_ring(ring);
    close_ring(ring);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(ring, (Ring{&polygon[0], &polygon[1], &polygon[3], points[0].get()}));
}

TEST_F(Rings, StraightAndReflexVerticesMisleadNoTest) {
    // The square has straight vertices at (2, 0) and (1, 4), and the dart a reflex one at (2, 1).
    Polygon square{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {1, 4}, {0, 4}};
    Polygon dart{{0, 0}, {2, 1}, {4, 0}, {2, 4}};
    for (const Direction direction : {counter_clockwise, clockwise}) {
        for (const Placement& place : std::span(placements).first(4)) {
            const Ring ring = ring_of(square, place);
            EXPECT_EQ(ring_orient(ring), direction);
            EXPECT_EQ(ring_orient(ring_of(dart, place)), direction);
            EXPECT_TRUE(ring_is_convex(ring, direction));
            EXPECT_FALSE(ring_is_convex(ring_of(dart, place), direction));
            EXPECT_FALSE(ring_self_cross(ring));
            EXPECT_NEAR(ring_area(ring), 16, 1e-7);
            EXPECT_EQ(pt_in_ring(ring, place({1, 1}), direction), Side::inside);
            EXPECT_EQ(pt_in_ring(ring, place({3, 0}), direction), Side::on);
            EXPECT_EQ(pt_in_ring(ring, place({5, 0}), direction), Side::outside);
        }
        // The polygons start counter-clockwise and are reversed for the second round, which
        // matches the order of the directions in the loop.
        std::ranges::reverse(square);
        std::ranges::reverse(dart);
    }
    EXPECT_TRUE(ring_self_cross(ring_of({{0, 0}, {4, 4}, {4, 0}, {0, 4}})));
}

TEST_F(Rings, ConvexPiecesCoverAnyPolygonExactlyOnce) {
    std::vector<Polygon> polygons{
        {{0, 0}, {2, 0}, {1, 1}, {1, 2}, {0, 1}},
        {{0, 0}, {2, 0}, {1, 1}, {3, 1}, {1, 2}, {0, 1}},
        {{0, 0}, {4, 0}, {4, 2}, {6, 2}, {4, 2}, {4, 4}, {0, 4}},  // with a spike
        // With an island cut out by way of a slit.
        {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}},
        {{0, 0}, {3, 0}, {3, 3}, {6, 3}, {6, 6}, {3, 6}, {3, 3}, {0, 3}}};  // pinched at a vertex
    for (int i = 0; i < 300; ++i) polygons.push_back(simple_polygon());
    // Each polygon comes up twice, for i = 2k and 2k + 1, and is reversed before each, so both
    // directions are tested.
    for (std::size_t i = 0; i < 2 * polygons.size(); ++i) {
        SCOPED_TRACE(i);
        std::ranges::reverse(polygons[i / 2]);
        for (const Placement& place : placements) {
            // A failed ASSERT leaves only the helper it stands in, so this check is needed to stop
            // the test as well.
            ASSERT_NO_FATAL_FAILURE(expect_exact_cover(polygons[i / 2], place));
        }
    }
}

TEST_F(Rings, ClipsWhereVerticesLieOnTheOthersBoundary) {
    // In turn: the triangle lies within the ring; a band cuts it from y = 5 to 10, where its width
    // equals y, giving (100 - 25) / 2 = 37.5; the ring lies within the triangle; and the two share
    // only an edge.
    const std::tuple<Polygon, Polygon, double> cases[] = {
        {{{10, 10}, {0, 10}, {10, 0}}, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, 50},
        {{{0, 10}, {10, 0}, {10, 10}}, {{0, 5}, {0, 15}, {20, 15}, {20, 5}}, 37.5},
        {{{0, 0}, {10, 0}, {0, 10}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 4},
        {{{0, 0}, {10, 0}, {0, 10}}, {{10, 0}, {10, 10}, {0, 10}}, 0}};
    for (const auto& [triangle, ring, area] : cases) {
        EXPECT_EQ(clipped_area(triangle, ring_of(ring)), area);
    }
}

TEST_F(Rings, ClippedPointsLieOnTheTrianglesPlaneAndGoToTheHook) {
    Polygon corners{{0, 0, 1}, {10, 0, 11}, {0, 10, 21}};
    const Corners triangle{&corners[0], &corners[1], &corners[2]};
    // The triangle is wholly inside this ring, so no clipped ring is returned.
    EXPECT_FALSE(triclip(triangle, ring_of({{-1, -1}, {30, -1}, {-1, 30}})));

    const Ring square = ring_of({{2, 2}, {12, 2}, {12, 12}, {2, 12}});
    const std::size_t before = points.size();
    const Ring clipped = triclip(triangle, square).value();
    // The triangle's long side, x + y = 10, cuts the corner of the square at (8, 2) and (2, 8),
    // which leaves three vertices with (2, 2).
    EXPECT_EQ(clipped.size(), 3u);
    EXPECT_EQ(points.size(), before + 3);
    for (const TIN_POINT* p : clipped) EXPECT_NEAR(p->z, 1 + p->x + 2 * p->y, 1e-12);
}

TEST_F(Rings, TheClipsOfATilingAddUpToTheRing) {
    for (int i = 0; i < 150; ++i) {
        Polygon polygon = simple_polygon();
        if (i % 2 == 0) std::ranges::reverse(polygon);
        // The tiles reach from -1 to 7 and so extend past every polygon, whose coordinates run
        // from 0 to 6. Direction, last argument and placement change with periods 2, 3 and 4, so
        // their combinations repeat after 12 rounds.
        const Mesh tiles = lattice({-1, -1, 7, 7}, 4, 8, level(0), i % 3 == 0 ? 0.2 : 0.0);
        const Placement& place = placements[i % 4];
        std::vector<Ring> pieces;
        convex_split(ring_of(polygon, place), pieces);
        for (const Ring& piece : pieces) {
            double area = 0;
            for (const auto& [a, b, c] : std::span(tiles.triangles).first(64)) {
                area += clipped_area(
                    {place(tiles.points[a]), place(tiles.points[b]), place(tiles.points[c])},
                    piece);
            }
            ASSERT_NEAR(area, ring_area(piece), 1e-4) << i;
        }
    }
}

TEST_F(Rings, SeveralRingsTogether) {
    const std::vector rings{ring_of({{0, 0}, {2, 0}, {2, 2}, {0, 2}}),
                            ring_of({{2, 0}, {4, 0}, {2, 2}})};
    EXPECT_EQ(pt_in_rings(rings, {2.5, 1}, counter_clockwise), Side::inside);
    // The point is on the edge from (2, 0) to (2, 2) that both rings have, and it counts as
    // outside. That edge is marked only in the first ring, at index 1.
    EXPECT_EQ(pt_in_rings(rings, {2, 1}, counter_clockwise), Side::outside);
    EXPECT_EQ(mark_shared_edges(rings),
              (std::vector<std::vector<bool>>{{false, true, false, false}, {false, false, false}}));

    const Polygon hits = rings_line_hits({{3, -1}, {3, 5}}, rings);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(same_xy(hits[0], {3, 0}) && same_xy(hits[1], {3, 1}));

    EXPECT_TRUE(segs_cross({{1, -1}, {1, 1}}, {{0, 0}, {2, 0}}));
    // An end that merely touches the other segment is no crossing, and neither is an overlap along
    // the same line.
    EXPECT_FALSE(segs_cross({{1, 0}, {1, 1}}, {{0, 0}, {2, 0}}));
    EXPECT_FALSE(segs_cross({{0, 0}, {2, 2}}, {{1, 1}, {3, 3}}));
}

TEST_F(Rings, PointsFindTheirPlaceBySweeping) {
    Polygon pentagon{{0, 0, 0}, {4, 0, 1}, {5, 3, 2}, {2, 5, 3}, {-1, 3, 4}};
    Ring ring;
    // The points arrive out of order and point 0 comes twice. Each z holds the point's place in
    // the finished ring, and the repeat must not add a sixth entry.
    for (const int i : {0, 3, 1, 4, 0, 2}) insert_sweep_pt(ring, &pentagon[i], counter_clockwise);
    ASSERT_EQ(ring.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ring[i]->z, i);
}

TEST(Prisms, AllFormulasAgreeOnAKnownVolume) {
    // The mean elevation is 6 and the area 0.5, which gives 3. An argument of 10 raises the mean
    // to 16 and the volume to 8, while -10 adds nothing. The corners run clockwise, yet the
    // volumes are positive.
    const TIN_POINT a{0, 0, 3}, b{0, 1, 9}, c{1, 0, 6};
    EXPECT_EQ(tri_area(a, b, c), -0.5);
    for (const auto formula : {prism_vol, prismoid_vol, tri_vol}) {
        EXPECT_DOUBLE_EQ(formula(a, b, c, -10), 3);
        EXPECT_DOUBLE_EQ(formula(a, b, c, 10), 8);
    }
    const auto [slope, intercept] = line_slope(b, c);
    // Here the plane is z = 3x + 6y + 3, and the strip under the line from b to c is the same
    // triangle, so the result is again 3.
    EXPECT_DOUBLE_EQ(strip_integral(0, 1, 3, 6, 3, slope, intercept), 3);
    // A vertical line gets a huge finite slope, not an infinite one.
    EXPECT_EQ(line_slope(a, b).slope, 1e32);

    // Triangles this thin, or with two corners this close, count as having no volume.
    EXPECT_EQ(tri_vol(a, b, {0.000009, 1, 9}), 0);
    EXPECT_EQ(prismoid_vol(a, {0, 0.00009, 3}, c), 0);
}

}  // namespace
}  // namespace kro::test
