/*
 * Runs morvane on two surfaces and checks the grid file it writes, which holds both elevations of
 * every node of the total site. The fixture provides surfaces and a site that succeed without any
 * key typed; the tests then alter the site, the surfaces or the settings and feed keystrokes to
 * the forms and questions that follow. Several tests also check that a refused or failed run
 * leaves the last grid untouched. One holds the grid file locked in the parent while a child
 * process tries to write it.
 */
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

// Surface #1 is level at 100. Surface #2 rises from 99 by 0.05 along x. Both end exactly at the
// site's edges.
class Morvane : public ProjectTest {
protected:
    // A site of 30 by 20 with cells of 10 has 4 columns and 3 rows of nodes, 12 in all.
    Morvane() {
        write_surface("EXIST", lattice({0, 0, 30, 20}, 4, 3, level(100), 0.2));
        write_surface("DESIGN", lattice({0, 0, 30, 20}, 3, 5, slope, 0.2));
        write_subsites({total_site({0, 0}, 30, 20, 10, 10)});
    }

    static double slope(double x, double /*y*/) { return 99 + x / 20; }

    // The file is read afresh at each call, so the result always belongs to the latest run.
    std::string grid() const { return read_file(dir / "PADgcf.bin"); }

    double elevation(int node, int surface) const {
        // Behind a header of 188 bytes each node has two doubles, surface #1 first, and nodes run
        // along x before y. Node 3 on surface 2 is at 188 + 48 + 8 = 244.
        return value_at<double>(grid(), 188 + 16 * node + 8 * (surface - 1));
    }
};

TEST_F(Morvane, StoresBothElevationsOfEveryNodeUpToTheSurfacesRim) {
    ASSERT_THAT(run(morvane::main, pair_args()), Succeeded());

    const std::string bytes = grid();
    // 188 bytes of header and 12 nodes of 16 bytes.
    ASSERT_EQ(bytes.size(), 380u);
    for (int node = 0; node < 12; ++node) {
        EXPECT_NEAR(elevation(node, 1), 100, 1e-9);
        // The remainder by 4 is the node's column: node 6 is in column 2, at x = 20, where the
        // slope reaches 100.
        EXPECT_NEAR(elevation(node, 2), slope(10 * (node % 4), 0), 1e-9);
    }
    // Among these are the lowest and highest elevation, 99 and 100.5, and the extreme differences
    // of surface 2 from surface 1: -1 at x = 0 and 0.5 at x = 30.
    const std::pair<int, double> reals[] = {{28, 30},  {36, 20},    {64, 10}, {72, 10},
                                            {80, 99},  {88, 100.5}, {96, 0},  {112, -1},
                                            {124, 30}, {140, 0.5}};
    for (const auto& [offset, value] : reals) {
        EXPECT_NEAR(value_at<double>(bytes, offset), value, 1e-9) << offset;
    }
    // Behind the name come two 16-bit counts, 3 rows and 4 columns.
    EXPECT_EQ(bytes.substr(152, 10), std::string("EXIST\0\3\0\4\0", 10));
}

TEST_F(Morvane, TheToleranceFormLevelsSmallDifferencesAndIsRemembered) {
    switch_on({Setting::show_forms});
    EXPECT_THAT(run(morvane::main, pair_args(), keys::esc), FailedWith("User abort"));

    const Outcome outcome = run(morvane::main, pair_args(), ".75\r");
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_THAT(outcome.screens.back(), Shows(20, 29, "Grid tolerence:   .75"));
    EXPECT_EQ(stored<SiteSettings>().tolerance, 0.75);
    // Surface 2 differs by -1, -0.5, 0 and 0.5 along the first row. Only the first exceeds 0.75
    // and stays; the others take exactly the elevation of surface 1.
    EXPECT_NEAR(elevation(0, 2), 99, 1e-9);
    for (const int node : {1, 2, 3}) EXPECT_EQ(elevation(node, 2), elevation(node, 1));
}

TEST_F(Morvane, NodesOffASurfaceNeedTheUsersConsent) {
    // The design now ends at x = 25, so the nodes at x = 30 lie off it.
    write_surface("DESIGN", lattice({0, 0, 25, 20}, 2, 2, slope));

    // Enter alone takes the answer shown, No. The option /G hides the count of grid points but
    // neither the question nor its warning.
    const Outcome declined = run(morvane::main, pair_args({"/G"}), keys::enter);
    EXPECT_THAT(declined, FailedWith("User suspended process"));
    EXPECT_THAT(declined.screens.front(), Shows(17, 8, "Do you want to continue:  No"));
    EXPECT_THAT(declined.screens.front(), Shows(23, 2, "WARNING: GRID NODES OUTSIDE OF TIN"));
    EXPECT_FALSE(declined.screens.front().shows("Number of grid points"));

    EXPECT_THAT(run(morvane::main, pair_args()), FailedWith("User abort"));
    ASSERT_THAT(run(morvane::main, pair_args(), keys::yes), Succeeded());
    EXPECT_EQ(elevation(3, 1), 100);
    // 1e20 stands for a missing elevation; the other surface's value is stored all the same.
    EXPECT_EQ(elevation(3, 2), 1e20);
    // Nodes without both elevations do not enter the extremes, so the largest difference is now
    // the 0 at x = 20.
    EXPECT_NEAR(value_at<double>(grid(), 140), 0, 1e-9);
}

TEST_F(Morvane, DecliningALargeGridStoresLargerCellsButNeverUnusableOnes) {
    switch_on({Setting::show_forms});
    // The total site comes second in the list, so the new cell sizes must go into that entry and
    // not the first. The negative size counts by its amount.
    write_subsites({{"LOT", {{1, 2}}}, total_site({0, 0}, 30, 20, 0.5, -0.5)});

    // The first Enter leaves the tolerance form and the second declines the large grid; the rest
    // fills in the site form.
    EXPECT_THAT(run(morvane::main, pair_args(), "\r\r0\r\r"),
                FailedWith("X or Y grid spacing too small"));
    EXPECT_THAT(run(morvane::main, pair_args(), "\r\r50\r\r").record, HasSubstr("one grid cell"));
    const Outcome outcome = run(morvane::main, pair_args(), "\r\r5\r2\r");
    ASSERT_THAT(outcome, Succeeded());
    // 30 / 0.5 + 1 = 61 columns by 20 / 0.5 + 1 = 41 rows. Seeing the old cells again also shows
    // that the two refused runs stored nothing.
    EXPECT_THAT(outcome.screens, Contains(Shows(15, 17, "Number of Grid Pts. = 2501")));
    EXPECT_THAT(outcome.screens, Contains(Shows(19, 15, "Cell size in M:       0.50")));
    // Cells of 5 by 2 give 7 columns and 11 rows.
    EXPECT_EQ(grid().size(), 188u + 16 * 7 * 11);
    // The third vertex of a total site holds its cell sizes, or the numbers of cells when the
    // settings say so.
    const SUBSITE_VTX cells = stored_subsites().at(1).vertices.at(2);
    EXPECT_EQ(std::pair(cells.x, cells.y), std::pair(5.0, 2.0));
    EXPECT_EQ(stored<SiteSettings>().definition.cell_m, 5);
}

TEST_F(Morvane, DecliningALargeGridKeepsNumbersOfCellsNumbers) {
    switch_on({Setting::show_forms, Setting::site_m_is_number, Setting::site_n_is_number});
    write_subsites({total_site({0, 0}, 30, 20, 90, 40)});
    // The form shows sizes even where numbers are stored. Left alone, 90 must not come back
    // altered by the rounding of 30 / 90 to 0.33, and the grid is still large, so the question
    // returns and needs a yes. Typed sizes turn into whole numbers: 30 / 5 = 6 and 20 / 2.2 =
    // 9.09, kept as 9.
    const std::pair<std::string, std::pair<double, double>> cases[] = {
        {"\r\r" + keys::yes, {90, 40}},  // shown as 0.33 and 0.50
        {"5\r2.2\r", {6, 9}}};
    for (const auto& [typed, numbers] : cases) {
        ASSERT_THAT(run(morvane::main, pair_args(), "\r\r" + typed), Succeeded());
        const SUBSITE_VTX cells = stored_subsites().at(0).vertices.at(2);
        EXPECT_EQ(std::pair(cells.x, cells.y), numbers);
        EXPECT_EQ(stored<SiteSettings>().definition.cell_m, numbers.first);
        EXPECT_EQ(grid().size(), 188 + 16 * (numbers.first + 1) * (numbers.second + 1));
    }
}

TEST_F(Morvane, NoToALargeGridOpensTheSiteFormOrElseEndsTheRunAtOnce) {
    write_subsites({total_site({0, 0}, 30, 20, 0.5, 0.5)});
    // Without the form nothing would change the cells, and the same question would come again.
    EXPECT_THAT(run(morvane::main, pair_args(), "n\ry\r"), FailedWith("User suspended process"));

    switch_on({Setting::show_forms});
    const Outcome with_forms = run(morvane::main, pair_args(), "\rn\r" + keys::esc);
    EXPECT_THAT(with_forms, FailedWith("User abort"));
    EXPECT_THAT(with_forms.screens.back(), Shows(17, 30, "Total Site Definition"));
}

// Other programs read the grid file of the tag: a run that is refused keeps the last one whole.
TEST_F(Morvane, ARefusedRunLeavesTheLastGridFileAsItWas) {
    ASSERT_THAT(run(morvane::main, pair_args()), Succeeded());
    const std::string last = grid();
    // Returns a function that writes the site later, when its row is reached.
    const auto site = [&](TIN_POINT base, double m, double cell) {
        return [=] { write_subsites({total_site(base, m, 20, cell, cell)}); };
    };
    const std::tuple<std::function<void()>, std::string, std::string> refusals[] = {
        {site({30, 0}, -30, 10), "",
         "The total site's upper right corner lies behind its base point."},
        {site({0, 0}, 9.5, 10), "", "The total site is less than one grid cell wide."},
        {site({0, 0}, 30, 0), "", "X or Y grid spacing too small"},
        {site({0, 0}, 30, 0.5), "n\r", "User suspended process"},
        {[&] {
             // The row before left cells of 0.5, which would raise the question about a large grid
             // first.
             site({0, 0}, 30, 10)();
             write_surface("DESIGN", lattice({0, 0, 25, 20}, 2, 2, slope));
         },
         keys::enter, "User suspended process"},  // nodes without an elevation
        {[] { write_subsites({{"SITE2", {{0, 0}, {30, 20}, {10, 10}}}}); }, "",
         "No total site defined.  Must define total site to perform volume calculations."},
        {[&] { fs::remove(dir / "EXIST.pnt"); }, "",  // last: the surface stays lost
         "No dtm files found for project: SITE, surface: EXIST"}};
    for (const auto& [mishap, keys, message] : refusals) {
        mishap();
        EXPECT_THAT(run(morvane::main, pair_args(), keys), FailedWith(message));
        EXPECT_TRUE(grid() == last) << message;
        EXPECT_THAT(names_in(dir), no_drafts()) << message;
    }
}

// Through a second name the grid is written in place, and still in the turn of vendrick's run.
TEST_F(Morvane, AGridWrittenInPlaceWaitsForItsReadersTurn) {
    ASSERT_THAT(run(morvane::main, pair_args()), Succeeded());
    const std::string last = grid();
    fs::create_hard_link(dir / "PADgcf.bin", root / "other");
    // A level of 101 makes the new grid differ from the old one, so that a write can be noticed.
    write_surface("DESIGN", lattice({0, 0, 30, 20}, 3, 5, level(101), 0.2));

    File reader(get_fname("PAD", FileKind::two_surface_grid), OpenMode::read, Access::exclusive);
    const pid_t child = ::fork();
    // The child leaves through _exit, so the rest of the test and the fixture's cleanup run in the
    // parent alone.
    if (child == 0) {
        reader.close();  // the lock stays the parent's
        ::_exit(run(morvane::main, pair_args()).status);
    }
    // Time for the child to reach the locked file; without waiting its turn it would have changed
    // the grid by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(grid() == last);
    reader.close();
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(grid() != last);
    // Both names must still lead to one file, which a replacement by renaming would have split.
    EXPECT_TRUE(read_file(root / "other") == grid());
}

TEST_F(Morvane, RefusesASiteBehindItsBaseOrWithoutAWholeCell) {
    write_subsites({total_site({30, 0}, -30, 20, 10, 10)});
    EXPECT_THAT(run(morvane::main, pair_args()),
                FailedWith("The total site's upper right corner lies behind its base point."));
    write_subsites({total_site({0, 0}, 9.5, 20, 10, 10)});
    EXPECT_THAT(run(morvane::main, pair_args()),
                FailedWith("The total site is less than one grid cell wide."));
}

TEST_F(Morvane, ReportsWhatItLacks) {
    EXPECT_THAT(run(morvane::main, {"SITE", "EXIST", "DESIGN"}),
                FailedWith("Usage: morvane <project> <surface #1> <surface #2> <vol tag>"));
    EXPECT_THAT(run(morvane::main, {"SITE", "EXIST", "NONE", "PAD"}),
                FailedWith("Unable to open file <" + get_fname("NONE", ".tin") + "> for reading."));

    fs::remove(dir / "DESIGN.pnt");
    // Names typed in small letters are reported in capitals, and a surface that lacks its .pnt
    // file counts as not found.
    EXPECT_THAT(run(morvane::main, {"site", "exist", "DESIGN", "PAD"}),
                FailedWith("No dtm files found for project: SITE, surface: DESIGN"));

    // A size of 0.0009 gives 33334 columns, more than the 32767 of a signed 16-bit count. At 0.001
    // there are 30001 by 20001 nodes of 16 bytes, some 9.6 GB. DESIGN.pnt is still missing, so the
    // spacing is refused before surface #2 is looked for.
    for (const double cell : {0.0, 0.0009, 0.001}) {  // none, too many columns, too large a file
        write_subsites({total_site({0, 0}, 30, 20, cell, 0.001)});
        EXPECT_THAT(run(morvane::main, pair_args(), keys::yes),
                    FailedWith("X or Y grid spacing too small"));
    }
    write_subsites({{"SITE2", {{0, 0}, {30, 20}, {10, 10}}}});
    EXPECT_THAT(
        run(morvane::main, pair_args()),
        FailedWith(
            "No total site defined.  Must define total site to perform volume calculations."));
}

TEST_F(Morvane, AFullDiskLeavesTheLastGridFileWhole) {
    ASSERT_THAT(run(morvane::main, pair_args()), Succeeded());
    const std::string last = grid();
    {
        // A row takes 4 * 16 = 64 bytes, so 300 falls within the second row, which spans bytes 252
        // to 316. The block ends the limit before the checks that follow.
        const FileSizeLimit full(300);
        EXPECT_THAT(run(morvane::main, pair_args()),
                    FailedWith("Error writing to binary gridfile: gridrow.  Disk may be full."));
    }
    EXPECT_TRUE(grid() == last);
    // The surviving grid must still be usable by the next program, not just equal in bytes.
    EXPECT_THAT(run(kastrel::main, pair_args()), Succeeded());
}

}  // namespace
}  // namespace kro::test
