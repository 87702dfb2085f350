/*
 * Runs qorby on small grids and compares the stored volumes, extremes, screens and error messages
 * with values worked out here. build_grid writes the subsites and both surfaces and has morvane
 * make the grid, so it must come before set_design_node, which patches that grid's file, and
 * before the qorby run. Results are read back from the stored subsites. The last test calls
 * findexit and pop_pt directly, without any project files.
 */
#include "programs/qorby/extras.h"
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using Polygon = std::vector<TIN_POINT>;

// The expected volumes treat each subsite as moved by this much in both x and y. Tests that need
// an edge exactly on a grid line subtract it first.
constexpr double shift = 0.001;

Polygon rectangle(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

class Qorby : public ProjectTest {
protected:
    // Surface #1 is level at 0, and surface #2 lies lower by `depth`. The subsites' vertices and
    // the depth's arguments count along the site's own axes.
    void build_grid(std::vector<Subsite> subsites, const Terrain& depth, double m = 100,
                    double n = 60) {
        const double cos = std::cos(rotation), sin = std::sin(rotation);
        // The subsites came in by value, so turning them into world coordinates leaves the
        // caller's polygons in site axes, where volume_under needs them.
        for (Subsite& subsite : subsites) {
            for (TIN_POINT& p : subsite.vertices) {
                p = {base.x + p.x * cos - p.y * sin, base.y + p.x * sin + p.y * cos};
            }
        }
        // The total site goes first, which is why the tests find their own subsites from index 1
        // on.
        subsites.insert(subsites.begin(), total_site(base, m, n, 10, 5, rotation));
        write_subsites(subsites);

        // The surfaces must cover the site at any rotation: the largest one used, 130 by 130,
        // reaches about 184 from its base, within the 200 allowed here.
        const Box box{base.x - 200, base.y - 200, base.x + 200, base.y + 200};
        write_surface("EXIST", lattice(box, 3, 3, level(0)));
        write_surface("DESIGN", lattice(box, 3, 3, [&](double x, double y) {
                          // Undoes the base and the rotation, so that depth gets site coordinates;
                          // the minus sign below puts surface #2 under surface #1.
                          x -= base.x, y -= base.y;
                          return -depth(x * cos + y * sin, y * cos - x * sin);
                      }));
        ASSERT_THAT(run(morvane::main, pair_args()), Succeeded());
    }

    void set_design_node(int row, int column, double z) {
        // The nodes start at byte 188, row by row, 16 bytes each, with surface #2 in the second
        // double. The 11 nodes per row hold only for sites of ten whole cells along m. Node (2, 5)
        // is number 27, so its value is at 188 + 432 + 8 = 628.
        patch_file(dir / "PADgcf.bin", 188 + 16 * (11 * row + column) + 8, z);
    }

    static VOLUME_REC volume(const std::string& name) { return stored_volumes(name).at(0); }

    TIN_POINT base;
    double rotation = 0.0;
};

// Under a plane, the volume is the area times the depth at the centroid.
double volume_under(const Terrain& plane, const Polygon& polygon, double dm, double dn) {
    double volume = 0.0, area = 0.0;
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        const TIN_POINT &a = polygon[0], &b = polygon[i - 1], &c = polygon[i];
        // Signed areas of a fan from the first vertex: triangles that fall outside a reentrant
        // outline, or inside a hole, cancel out. A clockwise polygon gives a negative total, hence
        // the change of sign at the end.
        const double part = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        volume += part * plane((a.x + b.x + c.x) / 3 + dm, (a.y + b.y + c.y) / 3 + dn);
        area += part;
    }
    return area < 0 ? -volume : volume;
}

TEST_F(Qorby, FindsTheVolumeUnderAnyPolygonOnAnyGrid) {
    const std::vector<Subsite> lots = {
        {"ALIGNED", rectangle(10, 10, 90, 15)},
        {"CLOCKWISE L", {{12, 7}, {12, 53}, {31, 53}, {31, 18}, {88, 18}, {88, 7}}},
        {"COMB",
         {{10, 5},
          {40, 5},
          {60, 5},
          {60, 50},
          {50, 50},
          {50, 15},
          {30, 15},
          {30, 50},
          {20, 50},
          {20, 15},
          {10, 15},
          {10, 5}}},
        {"IN A TRIANGLE", rectangle(21, 11, 23, 12)},
        {"ON A DIAGONAL", {{10, 25}, {50, 5}, {50, 25}}},
        {"NEEDLE", {{1, 31}, {99, 33}, {1, 31.5}}},
        {"KEYHOLE",
         {{5, 5},
          {95, 5},
          {95, 55},
          {5, 55},
          {5, 5},
          {30, 20},
          {30, 40},
          {70, 40},
          {70, 20},
          {30, 20}}},
        {"PINCHED", {{10, 10}, {90, 10}, {90, 50}, {43, 10}, {10, 50}}}};
    // The depth changes sign along m = 27 + 9n / 7, so a lot can hold both cut and fill; only
    // their difference is compared.
    const Terrain depth = [](double m, double n) { return 3 - m / 9 + n / 7; };

    // Near an eighth of a turn the shift runs almost along the grid, and leaves mere slivers.
    for (const double turn : {0.0, 0.4, 0.75, pi / 4, 2.0, pi, 5.1}) {
        for (const TIN_POINT& origin : {TIN_POINT{}, survey_origin}) {
            rotation = turn, base = origin;
            build_grid(lots, depth);
            ASSERT_THAT(run(qorby::main, pair_args()), Succeeded()) << turn;
            // The shift along x and y, turned into the site's axes. At an eighth of a turn dn
            // vanishes and dm is shift times the root of 2.
            const double dm = shift * (std::cos(turn) + std::sin(turn));
            const double dn = shift * (std::cos(turn) - std::sin(turn));
            for (const auto& [name, polygon] : lots) {
                const VOLUME_REC record = volume(name);
                // The tolerance is tight enough to notice a missing shift: for ALIGNED, unturned,
                // it changes the volume by 400 * 0.001 * (1/7 - 1/9), about 0.013.
                EXPECT_NEAR(record.cut - record.fill, volume_under(depth, polygon, dm, dn), 1e-5)
                    << name << " turned by " << turn << " at " << base.x;
            }
        }
    }
}

TEST_F(Qorby, ShowsAndStoresEachSubsiteButNotTheTotalSite) {
    // At depth 2 the lots hold 27 * 10 * 2 = 540 and 9 * 3 * 2 = 54 cubic feet, which are 20 and 2
    // cubic yards.
    build_grid({{"LOT 1", rectangle(10, 10, 37, 20)}, {"LOT 2", rectangle(61, 11, 70, 14)}},
               level(2));
    switch_on({Setting::pause_after_volumes});
    ASSERT_THAT(run(qorby::main, pair_args()), Succeeded());

    const Outcome outcome = run(qorby::main, {"site", "EXIST", "DESIGN", "PAD", "yards"}, "  ");
    ASSERT_THAT(outcome, Succeeded());
    ASSERT_EQ(outcome.screens.size(), 2u);
    const Screen& first = outcome.screens[0];
    EXPECT_THAT(first, Shows(18, 30, "Sub site: LOT 1 "));
    EXPECT_THAT(first, Shows(19, 30, " Net Cut: (cu.yds.):20.0 "));
    EXPECT_THAT(first, Shows(20, 30, "Net Fill: (cu.yds.):0.0 "));
    EXPECT_THAT(first, Shows(21, 30, "Net Vol.: (cu.yds.):-20.0 "));
    EXPECT_THAT(first, Shows(22, 29, "Completed: 100 %"));
    EXPECT_THAT(first, Shows(23, 2, "Volume Calcs Done. Press any key To Continue..."));

    EXPECT_TRUE(stored_volumes("SITE").empty());
    // qorby has run twice by now, so a single record means that the second run replaced the first
    // one's.
    ASSERT_EQ(stored_volumes("LOT 2").size(), 1u);
    EXPECT_EQ(volume("LOT 2").method, Method::grid);
    EXPECT_EQ(volume("LOT 2").units, Units::cubic_yards);
    EXPECT_NEAR(volume("LOT 2").cut, 2, 1e-9);
}

TEST_F(Qorby, SubsitesOfOneNameEachKeepTheirOwnVolume) {
    build_grid({{"LOT", rectangle(10, 10, 20, 20)}, {"LOT", rectangle(30, 10, 50, 20)}}, level(1));
    ASSERT_THAT(run(qorby::main, pair_args()), Succeeded());
    // volume() looks up by name and could not tell these two apart, so they are read by position,
    // after the total site at 0.
    EXPECT_NEAR(stored_subsites().at(1).volumes.at(0).cut, 100, 1e-6);
    EXPECT_NEAR(stored_subsites().at(2).volumes.at(0).cut, 200, 1e-6);
}

TEST_F(Qorby, JudgesAWholeCellOnceAndACrossedCellByTriangles) {
    // The raised and the lowered node are corners a and d of one cell, each in one triangle.
    const double edge = 20 - shift, bottom = 10 - shift, top = 15 - shift;
    build_grid({{"WHOLE", rectangle(edge, bottom, edge + 10, top)},
                {"CROSSED", rectangle(edge, bottom, edge + 5, top)}},
               level(0));
    set_design_node(2, 2, -6);
    set_design_node(3, 3, 3);
    ASSERT_THAT(run(qorby::main, pair_args()), Succeeded());
    // Each triangle has an area of 25. The node at -6 gives a cut of 25 * 6 / 3 = 50, the node at
    // 3 a fill of 25. A whole cell books only the net 25, as cut.
    EXPECT_NEAR(volume("WHOLE").cut, 50 - 25, 1e-9);
    EXPECT_NEAR(volume("WHOLE").fill, 0, 1e-9);
    // The left half of the cell loses the tip of the cut pyramid, an eighth of 50, and keeps just
    // the tip of the fill pyramid, an eighth of 25. Here the triangles are booked one by one, so
    // the fill shows.
    EXPECT_NEAR(volume("CROSSED").cut, 50 * 7.0 / 8, 1e-9);
    EXPECT_NEAR(volume("CROSSED").fill, 25 * 1.0 / 8, 1e-9);
}

TEST_F(Qorby, TakesTheExtremesFromTheNodesInside) {
    build_grid({{"LOT", {{5, 2}, {85, 2}, {5, 52}}}, {"NO NODE", rectangle(1, 1, 9, 4)}}, level(1));
    // Nodes (2, 5) at m = 50 and (4, 1) at m = 10 tie at -7, and the one in the lower row is
    // expected. Node (9, 1) lies at n = 45, just inside the slanted side.
    set_design_node(2, 5, -7);
    set_design_node(4, 1, -7);
    set_design_node(2, 8, 9);  // a corner of a crossed cell, but outside the lot
    set_design_node(9, 1, 4);
    ASSERT_THAT(run(qorby::main, pair_args()), Succeeded());
    const VOLUME_REC record = volume("LOT");
    EXPECT_NEAR(record.smallest.x, 50, 1e-9);
    EXPECT_EQ(record.smallest.difference, -7);
    EXPECT_NEAR(record.largest.y, 45, 1e-9);
    EXPECT_EQ(record.largest.difference, 4);
    // A lot without any node inside keeps 0 here, although the ground in it differs by 1.
    EXPECT_EQ(volume("NO NODE").largest.difference, 0);
}

TEST_F(Qorby, WarnsOfGroundWithoutElevationsAndLetsTheUserStop) {
    build_grid({{"HALF", rectangle(25, 7, 75, 47)}, {"OFF", rectangle(65, 7, 95, 47)}}, level(1));
    // Blanks columns 6 to 10 in all 13 rows. Cells from m = 50 on then have a corner without an
    // elevation, which leaves half of HALF and nothing of OFF.
    for (int node = 0; node < 13 * 5; ++node) set_design_node(node / 5, 6 + node % 5, 1e20);

    // Enter takes the offered No. The run still ends well, with HALF stored and OFF never reached.
    const Outcome stopped = run(qorby::main, pair_args(), keys::enter);
    EXPECT_THAT(stopped, Succeeded());
    EXPECT_THAT(stopped.screens.at(0),
                Shows(7, 9, "Area of HALF included in volume is only 50  %."));
    EXPECT_THAT(stopped.screens.at(0), Shows(15, 9, "Do you want to continue: No"));
    EXPECT_NEAR(volume("HALF").cut, (25 - shift) * 40, 1e-9);
    EXPECT_TRUE(stored_volumes("OFF").empty());

    EXPECT_THAT(run(qorby::main, pair_args(), keys::yes + keys::yes), Succeeded());
    EXPECT_EQ(volume("OFF").cut, 0);
    // With no keys at all, the question ends the run as an abort instead of a plain stop.
    EXPECT_THAT(run(qorby::main, pair_args()), FailedWith("User abort"));
}

TEST_F(Qorby, MeasuresASubsiteThatSharesTheSitesEdges) {
    for (const double turn : {0.0, pi / 4, 2.0, 4.0}) {
        rotation = turn;
        build_grid({{"ALL", rectangle(0, 0, 100, 60)}}, level(1));
        EXPECT_THAT(run(qorby::main, pair_args()), Succeeded());
        // The shift pushes a thin strip over the edge, at most 0.1 + 0.06 when unturned. That must
        // not raise the area question, for no key is there to answer it.
        EXPECT_NEAR(volume("ALL").cut, 6000, 0.2) << turn;
    }
}

TEST_F(Qorby, StopsAtTheGridsLastRowAndColumn) {
    // Cells of 10 by 5 fill only 100 by 60 of this site, so about 100 of the lot's 14 * 13 = 182
    // can be measured, or 55 %.
    build_grid({{"CORNER", rectangle(90, 50, 104, 63)}}, level(1), 104, 63);
    const Outcome outcome = run(qorby::main, pair_args(), keys::yes);
    EXPECT_THAT(outcome, Succeeded());
    EXPECT_THAT(outcome.screens.at(0),
                Shows(7, 9, "Area of CORNER included in volume is only 55 "));
    EXPECT_NEAR(volume("CORNER").cut, (10 - shift) * (10 - shift), 1e-9);
}

TEST_F(Qorby, ReportsAPolygonItCannotMeasureAndGoesOn) {
    // The last number is how many records BAD keeps. In order: two vertices only 0.00005 apart, a
    // closing point that leaves two, sides that cross, sides that cross at a shared vertex, a
    // triangle traced twice, and a lot that passes the edge at 60 by 0.02.
    const std::tuple<Polygon, const char*, std::size_t> cases[] = {
        {{{1, 1}, {9, 9}, {9, 9.00005}}, "Polygon BAD has less than 3 pts-ignored", 0},
        {{{1, 1}, {9, 9}, {1, 1}}, "Polygon BAD has less than 3 pts-ignored", 0},
        {{{1, 1}, {9, 9}, {9, 1}, {1, 9}}, "Segments in BAD Cross-Polygon Skipped", 0},
        {{{1, 1}, {5, 5}, {20, 20}, {20, 5}, {5, 5}, {1, 5}},
         "Segments in BAD Cross-Polygon Skipped",
         0},
        {{{1, 1}, {9, 1}, {9, 9}, {1, 1}, {9, 1}, {9, 9}},
         "Segments in BAD Cross-Polygon Skipped",
         0},
        {rectangle(50, 50, 60, 60.02), "Polygon BAD is out of grid bounds-skipped", 1}};
    for (const auto& [polygon, message, records] : cases) {
        build_grid({{"BAD", polygon}, {"GOOD", rectangle(1, 1, 11, 11)}}, level(1));
        const Outcome outcome = run(qorby::main, pair_args(), " " + keys::yes);
        EXPECT_THAT(outcome, Succeeded());
        EXPECT_TRUE(outcome.screens.at(0).shows(message)) << message;
        EXPECT_EQ(stored_volumes("BAD").size(), records) << message;
        EXPECT_NEAR(volume("GOOD").cut, 100, 1e-9);
    }
}

TEST_F(Qorby, SkipsAHoleThatRunsTheSameWayAsItsOutlineFromAnyStart) {
    Polygon keyhole{{20, 20}, {40, 30}, {40, 50},  {60, 50},   {60, 30},
                    {40, 30}, {20, 20}, {20, 120}, {120, 120}, {120, 20}};
    // Ten starts as listed, then ten more with the direction reversed; outline and hole turn
    // together, so they still run the same way.
    for (std::size_t turn = 0; turn < 2 * keyhole.size(); ++turn) {
        if (turn == keyhole.size()) std::ranges::reverse(keyhole);
        std::ranges::rotate(keyhole, keyhole.begin() + 1);
        build_grid({{"KEY", keyhole}}, level(1), 130, 130);
        EXPECT_THAT(run(qorby::main, pair_args()).screens,
                    Contains(Shows(12, 1, "Segments in KEY Cross-Polygon Skipped")));
        EXPECT_TRUE(stored_volumes("KEY").empty()) << turn;
    }
}

TEST_F(Qorby, RefusesASubsiteFileThatMakesNoSense) {
    build_grid({{"LOT", rectangle(1, 1, 11, 11)}}, level(1));
    const fs::path path = dir / "SITE.gcf";
    const std::string sound = read_file(path);
    const StoredSubsite lot = stored_subsites().at(1);
    const std::int32_t header = lot.header.own_position, vertex = lot.header.first_vertex;
    // Each damage starts from the sound file: cut short at two lengths, a header and a vertex that
    // hold their own position, a vertex value that is not a number, and no file at all.
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[&] { fs::resize_file(path, 10); }, "Unable to initiale entity file"},
        {[&] { fs::resize_file(path, 100); }, "Error in reading general header"},
        {[&] { patch_file(path, header + 20, header); }, "Unable to read file"},
        {[&] { patch_file(path, vertex + 4, vertex); }, "Error reading entity file."},
        {[&] { patch_file(path, vertex + 8, std::nan("")); }, "Error reading entity file."},
        {[&] { fs::remove(path); }, "Unable to open entity file"}};
    for (const auto& [damage, message] : damages) {
        write_file(path, sound);
        damage();
        EXPECT_THAT(run(qorby::main, pair_args()), FailedWith(message));
    }
}

using QorbyExtras = ProjectTest;

TEST_F(QorbyExtras, FollowAPolygonOutOfATriangle) {
    PointStack stack;
    const PointHook hook(stack);
    Polygon square = rectangle(1, 1, 2, 20);
    const Ring ring{&square[0], &square[1], &square[2], &square[3]};
    TIN_POINT exit;
    Ring path;
    // From (1, 1) the ring goes to (2, 1), still inside, then up x = 2, and meets the slanted side
    // x + y = 10 at (2, 8). The result 1 is the index of the vertex where the leaving side starts.
    EXPECT_EQ(qorby::findexit({{{0, 0}, {10, 0}, {0, 10}}}, ring, 0, exit, path), 1u);
    qorby::print_list(path);
    EXPECT_EQ(console.output, "\nList:\n2.000000,1.000000\n2.000000,8.000000\n");

    PT_STK_NODE newest;
    // The latest point comes off first, so the second pop yields the first point of the path.
    qorby::pop_pt(stack, nullptr);
    qorby::pop_pt(stack, &newest);
    EXPECT_EQ(newest.get(), path[0]);

    // This triangle holds the whole ring, so no side ever leaves it.
    EXPECT_EQ(
        failure_of([&] { qorby::findexit({{{0, 0}, {90, 0}, {0, 90}}}, ring, 2, exit, path); }),
        "Unable to find exit from triangle");
}

}  // namespace
}  // namespace kro::test
