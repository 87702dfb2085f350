/*
 * Checks the selection of triangles that follows a site's outline and then fills its inside. The
 * outline is traced section by section, the fill starts from what the tracing marked, and the area
 * kept is added up on the way. The result is compared with that of splice_tris, which fills a
 * second set of maps for the same piece. All of this works on the surface that open_lattice has
 * opened, so that call comes first in each test.
 */
#include "programs/malvo/traced_selection.h"

#include "geometry/triclip.h"
#include "project/surfaces.h"
#include "services/memory.h"
#include "support/fixture.h"
#include "support/sites.h"
#include "tin/locate.h"

namespace kro::test {
namespace {

using namespace malvo;

class TracedSite : public ProjectTest {
protected:
    // 200 by 200, on a plane that rises by 1 in x.
    void open_lattice(const TIN_POINT& origin, int cells, double jitter) {
        // Elevations count from the origin given, so the plane is the same wherever the lattice
        // lies.
        write_surface("DESIGN", lattice(
                                    {origin.x, origin.y, origin.x + 200, origin.y + 200}, cells,
                                    cells, [&](double x, double) { return x - origin.x; }, jitter));
        mem_budget() = 20000;  // so small that triangles are released all the way
        ASSERT_TRUE(open_surface("DESIGN"));
    }

    static SubtractionFile empty_maps() {
        SubtractionFile dts;
        dts.header.surface2.assign("DESIGN");
        dts_size_maps(dts.header);
        EXPECT_TRUE(dts_allocate_maps(dts));
        return dts;
    }

    static Piece rectangle(const TIN_POINT& base, double m, double n, double rotation) {
        // total_site works out the corner opposite the base, turned by the rotation; its cell
        // sizes of 1 play no part here.
        const TIN_POINT corner = total_site(base, m, n, 1, 1, rotation).vertices[1];
        return {site_rect({.base = base,
                           .corner = corner,
                           .rotation = rotation,
                           .smallest{},
                           .largest{},
                           .surface1{}})};
    }

    // Returns the area kept.
    double trace_and_fill(const Piece& piece, SubtractionFile& dts) {
        // The ring's area is the total against which the kept area is measured.
        Selection selection{dts, ring_area(piece.ring)};
        TracedSelection traced{piece, selection, drawing, true};
        // The ring ends with its first vertex again, so n vertices make n - 1 sections. Each
        // section is a copy, because tracing writes elevations into its ends.
        for (std::size_t i = 1; i < piece.ring.size(); ++i) {
            Segment section{*piece.ring[i - 1], *piece.ring[i]};
            trace_section(traced, section);
        }
        // The whole outline must be traced before this, since the crossed triangles are what
        // bounds the fill.
        flood_fill_tris(traced);
        return selection.kept_area;
    }

    // Triangles that only touch the piece, and the frame, may be found one way and not the other.
    static void expect_same_ground_as_splicing(const Piece& piece, const SubtractionFile& traced) {
        SubtractionFile spliced = empty_maps();
        Selection selection{spliced, 1.0};
        splice_tris(piece, selection);
        for (std::int32_t slot = 0; slot < slot_count(); ++slot) {
            const TRIANGLE& triangle = *read_tri_ro(slot_offset(slot));
            const TriangleBits found = dts_tri_bits(traced, triangle.offset);
            const TriangleBits wanted = dts_tri_bits(spliced, triangle.offset);
            // A triangle must be found only if it has a surface and, when it crosses the outline,
            // if clipping it to the ring leaves something.
            const bool counts = wanted.kept && tri_has_surface(triangle) &&
                                (!wanted.crosses || triclip(triangle.v, piece.ring));
            // Passing over a triangle needs both sides to agree. One that tracing kept is always
            // compared, even if it merely touches the piece, and splicing must then have kept it
            // too.
            if (!found.kept && !counts) continue;
            ASSERT_TRUE(found.kept && wanted.kept && found.crosses == wanted.crosses) << slot;
            for (const TIN_POINT* v : triangle.v) {
                ASSERT_TRUE(bit_is_set(traced.point_map, v->number));
            }
        }
    }

    // The hook refers to the stack, so the stack has to be declared first and outlive it.
    PointStack points;
    PointHook hook{points};
    File drawing{"outlines.dxb", OpenMode::create};
};

TEST_F(TracedSite, SelectsTheSitesTrianglesAndTheirAreasAddUp) {
    struct Case {
        int cells;
        double jitter, x, y, m, n, rotation;
    };
    const Case cases[] = {
        {40, 0.2, 90, 10, 100, 120, 0.6},   {40, 0.2, 90, 10, -60, 120, -0.3},  // clockwise
        {20, 0.0, 30, 40, 100, 50, 0},       // along edges and through vertices
        {20, 0.0, 130, 40, -100, 50, 0},     // the same, clockwise
        {20, 0.0, 0, 0, 200, 200, 0},        // the whole surface
        {20, 0.0, 100, 20, 90, 70, pi / 4},  // along diagonals
        {7, 0.2, 10, 10, 180, 0.5, 0.1},     // both long sides cross the same triangles
        {1, 0.0, 10, 10, 20, 20, 0.2}};      // within one triangle
    for (const TIN_POINT& origin : {TIN_POINT{}, survey_origin}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(&c - cases);
            open_lattice(origin, c.cells, c.jitter);
            const Piece piece = rectangle({origin.x + c.x, origin.y + c.y}, c.m, c.n, c.rotation);
            SubtractionFile dts = empty_maps();
            // A negative m turns the ring clockwise, yet the area must come out positive: -60 by
            // 120 keeps 7200.
            EXPECT_NEAR(trace_and_fill(piece, dts), std::abs(c.m * c.n), 1e-5);
            expect_same_ground_as_splicing(piece, dts);
        }
    }
}

TEST_F(TracedSite, FillsASiteThatLeavesOutOnlyACornerOfTheSurface) {
    open_lattice({}, 10, 0.2);
    // One side of this site runs along x + y = 5 and the others pass outside the surface, so just
    // a corner with legs of 5 is left out. The area is not checked, as much of the site lies off
    // the surface.
    const Piece piece = rectangle({-300, 305}, 900, 900, -pi / 4);
    SubtractionFile dts = empty_maps();
    trace_and_fill(piece, dts);
    expect_same_ground_as_splicing(piece, dts);
}

TEST_F(TracedSite, ASectionGetsItsElevationsAndDrawsWhatItCrosses) {
    open_lattice({}, 1, 0.0);
    const Piece piece = rectangle({50, 100}, 100, 20, 0);
    SubtractionFile dts = empty_maps();
    Selection selection{dts, 4000};
    TracedSelection traced{piece, selection, drawing};
    Segment section{{50, 100}, {150, 100}};
    trace_section(traced, section);

    // The plane rises by 1 in x, so each end's elevation equals its x.
    EXPECT_NEAR(section.a.z, 50, 1e-9);
    EXPECT_NEAR(section.b.z, 150, 1e-9);
    // The cell's diagonal cuts the section at (100, 100) into halves of 50, and the distance ends
    // at 50, not 100.
    EXPECT_NEAR(traced.distance, 50, 1e-9);
    EXPECT_EQ(drawing.size(), 2 * 4 * 33);  // two quadrilaterals of lines
    // The piece covers 100 * 20 = 2000, which is half of the 4000 given to the selection as its
    // total.
    EXPECT_THAT(Screen::now(), Shows(18, 33, "  50%"));
}

}  // namespace
}  // namespace kro::test
