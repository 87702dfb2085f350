/*
 * Tests the kastrel program, which works out cut and fill volumes from a grid file. build_grid
 * writes both surfaces and the site and runs morvane, which leaves their elevations at the grid's
 * nodes in PADgcf.bin; kastrel then reads that file and stores a volume record for SITE. morvane
 * must therefore run before kastrel, and tests that patch or damage the grid file do so between
 * the two.
 */
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

class Kastrel : public ProjectTest {
protected:
    // Surface #1 is level at `ground`.
    void build_grid(const Subsite& site, double ground, const Terrain& design) {
        const TIN_POINT& base = site.vertices[0];
        // Reaches 500 to every side of the base, so that the small sites used here lie well inside
        // both surfaces however they are turned.
        const Box box{base.x - 500, base.y - 500, base.x + 500, base.y + 500};
        write_surface("EXIST", lattice(box, 7, 7, level(ground), 0.2));
        write_surface("DESIGN", lattice(box, 5, 9, design, 0.2));
        write_subsites({site});
        ASSERT_THAT(run(morvane::main, pair_args(), keys::yes), Succeeded());
    }

    VOLUME_REC volume(std::vector<std::string> more_args = {}) {
        EXPECT_THAT(run(kastrel::main, pair_args(std::move(more_args))), Succeeded());
        return stored_volumes("SITE").at(0);
    }
};

TEST_F(Kastrel, SplitsCutFromFillAndShowsTheTotals) {
    // Depth falls from 1 at x = 0 to -2 at x = 30: wedges of 5 and 20 in section, 20 long.
    build_grid(total_site({0, 0}, 30, 20, 10, 10), -12.5,
               [](double x, double) { return -13.5 + x / 10; });
    switch_on({Setting::pause_after_volumes});

    const Outcome outcome = run(kastrel::main, pair_args({"f", "check"}), " \r");
    ASSERT_THAT(outcome, Succeeded());
    const Screen& results = outcome.screens.at(0);
    EXPECT_THAT(results,
                Shows(0, 6, " Zivi Duzuz Ivaredodiv  |  KRO DTM Version 10.30  |  Project: SITE "));
    EXPECT_THAT(results, Shows(18, 28, "Cut: (cu.ft.):100.0 "));
    EXPECT_THAT(results, Shows(20, 23, "Net FILL: (cu.ft.):300.0 "));
    EXPECT_THAT(results, Shows(21, 23, "Complete: 100 %"));
    EXPECT_THAT(outcome.screens.at(1), Shows(15, 6, "Check Volume: -300.0"));

    const VOLUME_REC record = stored_volumes("SITE").at(0);
    EXPECT_EQ(record.method, Method::grid);
    EXPECT_NEAR(record.cut, 100, 1e-9);
    EXPECT_NEAR(record.fill, 400, 1e-9);
    EXPECT_NEAR(record.net, 300, 1e-9);
    // Here the difference is the second surface less the first, so cut is negative: -13.5 + 12.5 =
    // -1 at x = 0. The largest, 2, is at x = 30.
    EXPECT_NEAR(record.smallest.difference, -1, 1e-9);
    EXPECT_EQ(record.largest.x, 30);
}

TEST_F(Kastrel, RoundingNeitherWinsNorLosesARowOfCells) {
    for (const TIN_POINT& base : {TIN_POINT{}, survey_origin}) {
        for (const double rotation : {0.0, 0.4, 1.1, 2.9, 4.0, -0.7}) {
            for (const double n : {10, 40}) {
                build_grid(total_site(base, 10, n, 1, 1, rotation), 2, level(1));
                // The header takes 188 bytes and each node 16, two elevations of 8. Ten cells need
                // 11 nodes, so a cell lost or gained through rounding of the turned corner would
                // change the size.
                EXPECT_EQ(fs::file_size(dir / "PADgcf.bin"), 188 + 16 * 11 * (n + 1));
                EXPECT_NEAR(volume().cut, 10 * n, 1e-6) << rotation;
            }
        }
    }
}

TEST_F(Kastrel, CountsOnlyWholeCellsOfTheSiteAndTrianglesWithElevations) {
    build_grid(total_site({0, 0}, 29.5, 20, 10, 10), 2, level(1));  // the file has 4 columns
    // Two whole cells fit into 29.5, so 20 by 20 at depth 1 counts and the fourth column of nodes
    // is left out.
    EXPECT_NEAR(volume().cut, 400, 1e-9);

    // Node 5 is row 1, column 1, and the 8 skips to its second elevation. The four counted cells
    // have eight triangles of 50 each; without six of them, 100 remains.
    patch_file(dir / "PADgcf.bin", 188 + 16 * 5 + 8, 1e20);  // six triangles meet at this node
    EXPECT_NEAR(volume().cut, 100, 1e-9);
}

TEST_F(Kastrel, StoresNoDifferencesWhereNoNodeHasBothElevations) {
    build_grid(total_site({0, 0}, 30, 20, 10, 10), 2, level(null_elevation));
    EXPECT_EQ(std::pair(volume().smallest.difference, volume().largest.difference),
              std::pair(0.0, 0.0));
}

TEST_F(Kastrel, ReadsAGridFileThatEndsOneLineShortOfTheEdge) {
    build_grid(total_site({0, 0}, 20, 20, 10, 10), 2, level(1));
    // The site now spans 2.9995 cells while the file has nodes for two. The part beyond the last
    // whole cell is ignored, so the volume stays 2 * 2 * 100.
    patch_file(dir / "PADgcf.bin", 28, 29.995);  // the corner's x
    EXPECT_NEAR(volume().cut, 400, 1e-9);
}

TEST_F(Kastrel, TheCheckVolumeNeedsNoAnswer) {
    build_grid(total_site({0, 0}, 30, 20, 10, 10), 2, level(1));
    EXPECT_THAT(run(kastrel::main, pair_args({"yards", "/G"})), Succeeded());
}

TEST_F(Kastrel, TakesTheUnitsFromALowerCaseLetter) {
    build_grid(total_site({0, 0}, 27, 10, 9, 5), 2, level(1));
    // Depth 1 over 27 by 10 is 270 cubic feet or 10 cubic yards. The capital Y is not recognised
    // and leaves cubic feet, and metres change the unit but not the number.
    const std::tuple<const char*, Units, double> cases[] = {{"yards", Units::cubic_yards, 10},
                                                            {"Y", Units::cubic_feet, 270},
                                                            {"m", Units::cubic_metres, 270},
                                                            {"", Units::cubic_feet, 270}};
    for (const auto& [word, units, cut] : cases) {
        const VOLUME_REC record = volume({word});
        EXPECT_EQ(record.units, units) << word;
        EXPECT_NEAR(record.cut, cut, 1e-9) << word;
    }
}

TEST_F(Kastrel, RefusesAGridFileThatMakesNoSense) {
    build_grid(total_site({0, 0}, 30, 20, 10, 10), 2, level(1));
    const fs::path path = dir / "PADgcf.bin";
    const std::string sound = read_file(path);
    const std::string header = "Error reading to binary grid file";
    const std::string row = "Error reading binary gridfile: gridrow";
    // The sound file has 3 rows of 4 nodes, 188 + 12 * 16 = 380 bytes. Three columns are too few
    // for a site 30 wide and fail at the header. Five agree with the header but ask for 15 nodes,
    // so a row read runs out, as it does at 379 bytes. Offset 204 is the second node's first
    // elevation.
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[&] { patch_file<std::int16_t>(path, 158, -3); }, header},
        {[&] { patch_file<std::int16_t>(path, 160, 3); }, header},
        {[&] { patch_file<std::int16_t>(path, 160, 5); }, row},
        {[&] { patch_file(path, 72, 0.0); }, header},
        {[&] { patch_file(path, 72, 1.0); }, header},
        {[&] { patch_file(path, 28, 9.5); }, "The total site is less than one grid cell wide."},
        {[&] { patch_file(path, 56, std::nan("")); }, header},
        {[&] { patch_file(path, 204, std::nan("")); }, row},
        {[&] { fs::resize_file(path, 100); }, header},
        {[&] { fs::resize_file(path, 379); }, row},
        {[&] { fs::remove(path); },
         "Unable to open binary grid file " + get_fname("PAD", "gcf.bin")}};
    for (const auto& [damage, message] : damages) {
        // Restores the whole file first, so that each damage is tried on its own, even after the
        // file was cut short.
        write_file(path, sound);
        damage();
        EXPECT_THAT(run(kastrel::main, pair_args()), FailedWith(message));
    }
    EXPECT_TRUE(stored_volumes("SITE").empty());
}

}  // namespace
}  // namespace kro::test
