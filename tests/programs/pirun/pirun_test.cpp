/*
 * Runs pirun on subtraction files made by malvo and checks the cut and fill it shows, stores in
 * the project and writes back into the file's header. Each test first writes two surfaces and a
 * site and runs malvo, since pirun takes its triangles and elevations from that file. Expected
 * volumes follow from plane surfaces whose depths can be worked out by hand. The last tests damage
 * the file or the surface between the two programs, or stop the header from being written.
 */
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

class Pirun : public ProjectTest {
protected:
    // A failed assertion here ends only this helper, and the calling test goes on.
    void subtract(const Mesh& ground, const Mesh& design, const Subsite& site) {
        write_surface("EXIST", ground);
        write_surface("DESIGN", design);
        write_subsites({site});
        ASSERT_THAT(run(malvo::main, pair_args()), Succeeded());
    }

    // The depth falls from 1 at x = 0 to -2 at x = 30: wedges of 5 and 20 in section, 20 long.
    void subtract_wedges() {
        subtract(lattice({-50, -50, 50, 50}, 7, 7, level(-12.5), 0.2),
                 lattice({0, 0, 30, 20}, 3, 2, [](double x, double) { return -13.5 + x / 10; }),
                 total_site({0, 0}, 30, 20, 10, 10));
    }

    VOLUME_REC volume(std::vector<std::string> more_args = {}) {
        EXPECT_THAT(run(pirun::main, pair_args(std::move(more_args))), Succeeded());
        // The first record is the one read, so tests that run pirun repeatedly rely on the latest
        // run being found there.
        return stored_volumes("SITE").at(0);
    }

    const fs::path dts = dir / "PADdts.bin";
};

TEST_F(Pirun, ShowsAndStoresCutAndFill) {
    subtract_wedges();
    switch_on({Setting::pause_after_volumes});
    const std::string before = read_file(dts);

    const Outcome outcome = run(pirun::main, pair_args({"Yards"}), " ");
    ASSERT_THAT(outcome, Succeeded());
    const Screen& results = outcome.screens.at(0);
    EXPECT_THAT(results, Shows(17, 20, "Calculating Projected Volumes."));
    EXPECT_THAT(results, Shows(18, 22, "Complete:   100%"));
    // The wedges hold 5 * 20 = 100 and 20 * 20 = 400; divided by 27 they give the cubic yards
    // shown.
    EXPECT_THAT(results, Shows(19, 27, "Cut:  3.703704 cu.yds."));
    EXPECT_THAT(results, Shows(20, 26, "Fill:  14.814815 cu.yds."));
    EXPECT_THAT(results, Shows(21, 27, "Net:  11.111111 cu.yds. (FILL)"));

    const VOLUME_REC record = stored_volumes("SITE").at(0);
    EXPECT_EQ(record.method, Method::tin_subtraction);
    EXPECT_NEAR(record.net, 300.0 / 27, 1e-9);
    EXPECT_NEAR(record.largest.difference, 1, 1e-9);
    EXPECT_EQ(record.smallest.x, 30);

    std::string after = read_file(dts);
    // The header keeps the volumes undivided, 100, 400 and 300, whatever units were asked for.
    for (const auto& [at, value] :
         {std::pair{112, -2}, {140, 1}, {152, 100}, {160, 400}, {168, 300}}) {
        EXPECT_NEAR(value_at<double>(after, at), value, 1e-9) << at;
    }
    // With the 80 bytes from 96 on cleared again the file equals malvo's, so pirun may write
    // nowhere else.
    EXPECT_EQ(after.replace(96, 80, 80, '\0'), before);
}

TEST_F(Pirun, CountsExactlyTheSiteHoweverTheTrianglesLie) {
    for (const TIN_POINT& base : {TIN_POINT{}, survey_origin}) {
        const Box box{base.x - 100, base.y - 200, base.x + 300, base.y + 100};
        const Terrain slope = [&](double x, double) { return (x - base.x) / 100; };
        // One cell puts the whole site into one triangle; 120 make many blocks of them.
        for (const int cells : {1, 5, 120}) {
            for (const double m : {30, -30}) {
                const Subsite site = total_site(base, m, 20, 10, 10, -2.0);
                subtract(lattice(box, 9, 9, level(3), 0.2), lattice(box, cells, cells, slope, 0.2),
                         site);
                // Depth changes evenly along x, so its value halfway along the site is the mean.
                // For m = 30 that is 3 - 0.15 = 2.85 and a cut of 1710; for m = -30 it is 3.15 and
                // 1890.
                const double mean_depth = 3 - slope((base.x + site.vertices[1].x) / 2, 0);
                EXPECT_NEAR(volume().cut, 600 * mean_depth, 1e-5) << cells << " " << m;
            }
        }
    }
}

TEST_F(Pirun, LeavesOutTrianglesThatLackAnElevation) {
    Mesh design = lattice({0, 0, 40, 10}, 4, 1, level(1));
    design.points[frame_points].z = null_elevation;  // a corner of the first triangle alone
    design.holes = {2};
    subtract(lattice({0, 0, 35, 10}, 2, 2, level(2)), design, total_site({-5, -5}, 50, 20, 5, 5));
    // The depth is 1 over 400 square units. The triangle with the null corner and the hole take 50
    // each, and the last cell 100, as both its triangles reach x = 40 while the ground ends at 35.
    EXPECT_NEAR(volume().cut, 400 - 50 - 50 - 100, 1e-9);
}

TEST_F(Pirun, TakesTheSurfacesFromTheSubtractionFile) {
    subtract_wedges();
    // The surfaces are named in reverse on the command line. Had that order counted, the cut would
    // be 400 instead of 100.
    ASSERT_THAT(run(pirun::main, {"SITE", "DESIGN", "EXIST", "PAD", "M"}), Succeeded());
    const VOLUME_REC record = stored_volumes("SITE").at(0);
    EXPECT_EQ(record.surface1.str(), "EXIST");
    EXPECT_EQ(record.units, Units::cubic_metres);
    EXPECT_NEAR(record.cut, 100, 1e-9);
}

TEST_F(Pirun, RefusesASubtractionFileThatIsUnfinishedDamagedOrStale) {
    const fs::path tin = dir / "DESIGN.tin";
    const std::string header = "Opening file " + get_fname("PAD", "dts.bin");
    const std::string polygon = "Reading Direct TIN Grid.", maps = "Reading Surface Maps.";
    const std::string elevation = "Reading Surface 2 Elevation.";
    // Looks up a section's start in the file itself, at the time the damage is done: the
    // elevations from 192, the point map from 200.
    const auto offset = [&](int at) { return value_at<std::int32_t>(read_file(dts), at); };
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[&] { fs::resize_file(dts, 220); }, polygon},
        {[&] { fs::remove(dts); }, header},
        {[&] { patch_file<std::int16_t>(dts, 84, 1); }, header},
        {[&] { write_file(dts, read_file(dts).replace(48, 32, 32, 'D')); }, header},
        {[&] { patch_file(dts, 48, 'X'); }, "No DTM files found for surface: XESIGN"},
        {[&] { patch_file<std::int16_t>(dts, 82, -1); }, polygon},
        {[&] { patch_file(dts, 220, std::nan("")); }, polygon},
        {[&] { patch_file<std::int32_t>(dts, 86, 0); }, maps},
        {[&] { patch_file<std::int32_t>(dts, 86, 65536); }, "Allocating Surface Maps."},
        {[&] { patch_file<std::int32_t>(dts, 192, 0); }, maps},
        {[&] { patch_file<char>(dts, 284, 2); }, maps},
        {[&] { patch_file(dts, offset(192) + 8 * 8, 1e300); }, elevation},
        {[&] { fs::resize_file(dts, fs::file_size(dts) - 1); }, elevation},
        {[&] { patch_file<char>(dts, offset(200) + 1, 0); }, elevation},
        {[&] { write_surface("DESIGN", lattice({0, 0, 30, 20}, 4, 4, level(0))); }, maps},
        {[&] { patch_file<std::int32_t>(tin, 192 + 31, -2); }, "Reading Surface 2 DTM."},
        {[&] { patch_file<std::int32_t>(tin, 192 + 31, 20); }, "Reading Surface 2 DTM Point."}};
    for (const auto& [damage, message] : damages) {
        // Builds the surfaces and the file anew, which undoes the previous damage.
        subtract_wedges();
        damage();
        const std::string damaged = read_file(dts);
        EXPECT_THAT(run(pirun::main, pair_args()), FailedWith(message));
        // A refusal must come before anything is written, to the header or to the stored volumes.
        EXPECT_EQ(read_file(dts), damaged);
        EXPECT_TRUE(stored_volumes("SITE").empty());
    }
}

TEST_F(Pirun, ReportsAHeaderThatItCannotWriteBack) {
    subtract_wedges();
    // Set only now, as malvo has to write its file in full first. The results go to bytes 96 to
    // 175, across the limit of 100.
    const FileSizeLimit limit(100);
    EXPECT_THAT(run(pirun::main, pair_args()), FailedWith("Writing Surface 2 Header."));
}

}  // namespace
}  // namespace kro::test
