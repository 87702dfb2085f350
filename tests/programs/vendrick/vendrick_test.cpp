/*
 * Runs vendrick on small depth grids and checks its work files, contour text, drawing, screens and
 * messages. The fixture stores a level surface and default settings; a test then writes a grid
 * with write_grid or its shorthands, adjusts the settings through change, and runs the program
 * through contour or draw. draw also parses the DXF file back into polylines. Runs that name a
 * level on the command line skip the parameter screen and need no keys for it.
 */
#include "programs/vendrick/contour_settings.h"
#include "project/grid.h"
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using vendrick::CONTOUR_DFT;

struct Polyline {
    std::string layer;
    double elevation = 0.0;
    double width = 0.0;
    std::vector<TIN_POINT> points{};
    int arcs = 0;
};

MATCHER_P3(Drawn, layer, elevation, width, "") {
    *result_listener << arg.layer << " at " << arg.elevation << ", " << arg.width << " wide";
    return arg.layer == layer && arg.elevation == elevation && arg.width == width;
}

std::vector<Polyline> polylines_in(const std::string& bytes) {
    std::vector<Polyline> lines;
    // The first 22 bytes are the fixed opening text of a binary DXF file.
    for (std::size_t at = 22; at < bytes.size();) {
        const int group = bytes[at++];
        const bool is_text = group < 10;
        const std::string text = is_text ? &bytes[at] : "";
        const auto real = value_at<double>(bytes, at);
        // Groups below 10 are text, 66 is a two-byte integer, and anything else is taken as an
        // eight-byte real. Another integer group, such as the 70 of 3D polylines, would throw the
        // reading out of step.
        at += is_text ? text.size() + 1 : group == 66 ? 2 : 8;
        if (text == "POLYLINE") lines.emplace_back();
        // Vertices repeat the layer and elevation of their polyline and simply overwrite them. A
        // POLYLINE must come first, or there is no line to fill.
        if (group == 8) lines.back().layer = text;
        if (group == 38) lines.back().elevation = real;
        if (group == 40) lines.back().width = real;
        if (group == 10) lines.back().points.push_back({real});
        if (group == 20) lines.back().points.back().y = real;
        if (group == 42) ++lines.back().arcs;
    }
    return lines;
}

// Commits the contour settings, then the offered limits, and takes the offered Yes.
const std::string accept = keys::commit + keys::commit + keys::enter;

class Vendrick : public ProjectTest {
protected:
    Vendrick() {
        // The surface is level at 7, which is also its lowest point and thus matters to the
        // vertical scaling.
        write_surface("EXIST", lattice({-50, -50, 50, 50}, 1, 1, level(7)));
        switch_on({Setting::normal_contours, Setting::highlight_contours});
        VerticalSettings vertical;
        vertical.factor = 3;
        set_defaults(vertical);
        change([](CONTOUR_DFT& c) {
            c.normal = {1, 0.25, {"NORMAL"}};
            c.highlight = {5, 0.5, {"HIGH"}};
        });
    }

    void change(const std::function<void(CONTOUR_DFT&)>& edit) {
        auto contours = stored<CONTOUR_DFT>();
        edit(contours);
        set_defaults(contours);
    }

    void switch_off(Setting setting) {
        auto general = stored<GeneralSettings>();
        general.set(setting, false);
        set_defaults(general);
    }

    // Row by row, in cells of 10 by 10.
    void write_grid(std::int16_t columns, const std::vector<double>& depths, TIN_POINT base = {},
                    double rotation = 0.0) {
        GRID_HDR grid;
        grid.base = base;
        grid.rotation = rotation;
        grid.cell_m = grid.cell_n = 10;
        grid.columns = columns;
        grid.rows = static_cast<std::int16_t>(depths.size() / columns);
        // Only the largest depth needs the check for null: null_elevation is expected to be larger
        // than the real depths, so it never becomes the minimum while a real one exists.
        grid.smallest.z = std::ranges::min(depths);
        grid.largest.z = grid.smallest.z;
        for (const double depth : depths) {
            if (!is_null(depth)) grid.largest.z = std::max(grid.largest.z, depth);
        }
        File file = open_tbl_file(FileKind::two_surface_grid, "PAD", OpenMode::create);
        ASSERT_TRUE(file.put(grid));
        for (const double depth : depths) ASSERT_TRUE(file.put(GridNode{0.0, depth}));
    }

    // Two rows of low and high make one cell that rises along m.
    void write_slope(double low, double high) { write_grid(2, {low, high, low, high}); }
    void write_hill() { write_grid(3, {0, 0, 0, 0, 2, 0, 0, 0, 0}); }

    Outcome contour(std::vector<std::string> more, const std::string& keys = "") {
        more.insert(more.begin(), {"SITE", "EXIST", "PAD"});
        return run(vendrick::main, more, keys);
    }

    std::vector<Polyline> draw(std::vector<std::string> more, const std::string& keys = "") {
        const Outcome outcome = contour(std::move(more), keys);
        EXPECT_EQ(outcome.status, 0) << outcome.record;
        return polylines_in(read_file(dir / "PADgct.dxf"));
    }
};

TEST_F(Vendrick, LeavesTheWorkFilesAndTheContourText) {
    // A quarter turn lays m along y and n against x. Level -1 is a quarter of the way from -1.5 to
    // 0.5, so it runs at y = 202.5 from x = 100 to 90 and crosses the cell's diagonal at 92.5.
    write_grid(2, {-1.5, 0.5, -1.5, 0.5}, {100, 200}, quarter_turn);
    EXPECT_THAT(contour({}, accept), Succeeded("1\nNORMAL\nHIGH\n"));
    EXPECT_EQ(read_file(root / "vendrick.txt"),
              "     -1.000000     0     1     2     1     0\n"
              "     -1.000000     1     2     2     3     0\n"
              "     -0.000000     0     1     2     1     0\n"
              "     -0.000000     1     2     2     3     0\n");
    // Each row gives the segment's two ends as pairs of nodes, the edges that the level crosses.
    // Only the last level traced remains in this file.
    EXPECT_EQ(read_file(root / "scrap.txt"),
              "BEGIN\n0.000000\n"
              "    0     1     2     1\n"
              "    1     2     2     3\n");
    EXPECT_EQ(read_file(dir / "PADgcf.ctr"),
              "START\n-1.000000\n"
              "      100.0000000000,      202.5000000000\n"
              "       92.5000000000,      202.5000000000\n"
              "       90.0000000000,      202.5000000000\n"
              "END\nSTART\n0.000000\n"
              "      100.0000000000,      207.5000000000\n"
              "       97.5000000000,      207.5000000000\n"
              "       90.0000000000,      207.5000000000\n"
              "END\n");
}

TEST_F(Vendrick, ShowsItsProgress) {
    write_grid(2, {0, 0, 0.5, 0.5, 2.5, 2.5});
    // A directory in the place of an output file makes opening it fail, so the last screen is the
    // one shown just before.
    fs::create_directory(dir / "PADgcf.ctr");  // stops the run after the trace
    EXPECT_THAT(contour({"1"}).screens.back(), Shows(23, 2, "Producing contour: 2 "));

    fs::rename(dir / "PADgcf.ctr", dir / "PADgct.dxf");  // and now before the drawing
    EXPECT_THAT(contour({"1"}).screens.back(),
                Shows(23, 2, "Producing contour for elevation: 1.000000"));

    fs::remove(dir / "PADgct.dxf");
    draw({"1"});
    const FileSizeLimit full(fs::file_size(dir / "PADgct.dxf") - 1);  // stops it at the very end
    EXPECT_THAT(contour({"1"}).screens.back(),
                AllOf(Shows(19, 25, "Number of Contour lines: 1 "), Shows(20, 39, "File Size: ")));
}

TEST_F(Vendrick, RecordsEveryWayInWhichALevelCanMeetATriangle) {
    constexpr double on = 1e-8;  // where level 0 is traced
    const std::pair<std::array<double, 3>, std::string> cases[] = {
        {{2, -1, -1}, "    0     2     0     1\n"},
        {{2, -1, 2}, "    0     2     2     1\n"},
        {{0, 0, 2}, "    0     1     2     1\n"},
        {{on, 2, -1}, "    0    -1     2     1\n"},
        {{-1, on, 2}, "    2    -1     0     1\n"},
        {{2, -1, on}, "    1    -1     0     2\n"},
        {{on, on, 2}, "    0    -1     2    -1\n"},
        {{on, 2, on}, "    0    -1     1    -1\n"},
        {{2, on, on}, "    2    -1     1    -1\n"},
        {{on, 2, 2}, ""},
        {{2, on, 2}, ""},
        {{2, 2, on}, ""},
        {{on, on, on}, ""},
        {{0, 0, -2}, "    0     1     2     1\n"},  // mostly cut: traced below its value
        {{2, -1, null_elevation}, ""}};
    for (const auto& [depths, record] : cases) {
        const auto [a, b, c] = depths;
        // With the fourth node null, only the triangle of nodes 0, 2 and 1 is left, holding a, b
        // and c. In the records, -1 marks an end that stands on a node instead of an edge.
        write_grid(2, {a, c, b, null_elevation});
        draw({"0"});
        // Level 0 is traced 1e-8 off its value, so {0, 0, 2} crosses two edges instead of running
        // along one. A triangle that the level touches at just one corner, or that lies wholly on
        // it, gives nothing.
        EXPECT_EQ(read_file(root / "scrap.txt"), "BEGIN\n0.000000\n" + record) << a << b << c;
    }
}

TEST_F(Vendrick, DrawsWholeCirclesRoundAConeOfMoreSegmentsThanMemoryHoldsAtOnce) {
    constexpr int middle = 150;
    std::vector<double> depths;
    for (int row = -middle; row <= middle; ++row) {
        for (int column = -middle; column <= middle; ++column) {
            depths.push_back(std::hypot(row, column));
        }
    }
    // The base puts the tip of the cone at the origin, and a depth equals the distance in cells of
    // 10. Up to depth 140 the circles stay within the 150 cells on each side, so all of them
    // close.
    write_grid(2 * middle + 1, depths, {-10 * middle, -10 * middle});
    change([](CONTOUR_DFT& c) { c.normal.interval = 0.16; });

    const std::vector<Polyline> lines = draw({}, keys::commit + "100\r140\r\r");
    // Each record takes 45 bytes, the line end included.
    EXPECT_GT(fs::file_size(root / "vendrick.txt") / 45, 400'000u);  // records
    // From 100 to 140 in steps of 0.16 makes 250 steps and so 251 levels. Both limits are
    // multiples of the interval, so snapping does not move them.
    ASSERT_THAT(lines, SizeIs(251));
    for (int i = 0; const Polyline& line : lines) {
        EXPECT_NEAR(line.elevation, 100 + 0.16 * i++, 1e-9);
        EXPECT_TRUE(same_xy(line.points.front(), line.points.back()));
        EXPECT_TRUE(std::ranges::all_of(line.points, [&](const TIN_POINT& p) {
            return std::abs(dist_2d({}, p) / 10 - line.elevation) < 0.01;
        }));
    }
}

TEST_F(Vendrick, PutsEachLevelOnItsLayer) {
    write_slope(0.15, 0.65);
    change([](CONTOUR_DFT& c) {
        c.normal.interval = 0.1;
        c.highlight.interval = 0.3;
    });
    // Multiples of 0.3 go to the highlight layer, the rest to the normal one, and /X2 doubles both
    // widths.
    EXPECT_THAT(
        draw({"/X2"}, accept),
        ElementsAre(Drawn("NORMAL", 0.2, 0.5), Drawn("HIGH", 0.3, 1), Drawn("NORMAL", 0.4, 0.5),
                    Drawn("NORMAL", 0.5, 0.5), Drawn("HIGH", 0.6, 1)));
    // A level from the command line is rounded to six decimals.
    EXPECT_THAT(draw({"/X2", "0.2345678"}), ElementsAre(Drawn("NORMAL", 0.234568, 0.5)));
    EXPECT_THAT(draw({"9", "/G"}), IsEmpty());

    switch_off(Setting::normal_contours);
    // With the normal contours off, the highlight interval alone sets the levels; a level named
    // outright is drawn as a highlight even if it is no multiple.
    EXPECT_THAT(draw({}, accept), ElementsAre(Drawn("HIGH", 0.3, 0.5), Drawn("HIGH", 0.6, 0.5)));
    EXPECT_THAT(draw({"0.25"}), ElementsAre(Drawn("HIGH", 0.25, 0.5)));
    EXPECT_EQ(read_file(dir / "err.log"), "1\nHIGH\n");

    switch_off(Setting::highlight_contours);
    EXPECT_THAT(contour({}, accept), FailedWith("Nothing to do.  No contours to produce."));
    EXPECT_THAT(contour({"0"}),
                FailedWith("Nothing to do!  Both normal and highlight contours are off!"));

    switch_on({Setting::normal_contours});
    EXPECT_THAT(draw({"0.3"}), ElementsAre(Drawn("NORMAL", 0.3, 0.25)));
    EXPECT_EQ(read_file(dir / "err.log"), "1\nNORMAL\n");
}

TEST_F(Vendrick, ScalesElevationsAboutTheBaseOrElseTheSurfacesLowestPoint) {
    write_slope(4.5, 5.5);
    switch_on({Setting::vertical_scaling});
    // With the base at 0, the surface's lowest point takes its place: 7 + 3 * (5 - 7) = 1. The
    // stored base stays 0.
    EXPECT_THAT(draw({}, accept), ElementsAre(Drawn("HIGH", 1, 0.5)));
    auto vertical = stored<VerticalSettings>();
    EXPECT_EQ(vertical.base, 0);
    vertical.base = 1;
    set_defaults(vertical);
    // Now the base itself counts: 1 + 3 * (5 - 1) = 13.
    EXPECT_THAT(draw({"5"}), ElementsAre(Drawn("HIGH", 13, 0.5)));
}

TEST_F(Vendrick, TheParameterScreenSnapsTheLimitsAndStartsOverOnNo) {
    write_slope(-2.2, 3.3);
    // The n rejects the first round. The second sets the interval to 0.5 and the layer to fine,
    // then enters limits of -0.7 and 0.8, which snap to -0.5 and 0.5 and leave three levels.
    const Outcome outcome = contour({}, keys::commit + keys::commit + "n\r" +  //
                                            "\t0.5\r\rfine" + keys::commit +   //
                                            "-0.7\r0.8\r" + keys::enter);
    ASSERT_THAT(outcome, Succeeded("1\nFINE\nHIGH\n"));
    EXPECT_THAT(outcome.screens.at(1), Shows(8, 25, "Minimum depth: -2.20"));
    EXPECT_THAT(outcome.screens.at(1), Shows(21, 5, "Maximum Elevation:      3.0000"));
    // Starting over must also wipe the old question from the screen.
    EXPECT_THAT(outcome.screens.at(4), Shows(22, 5, std::string(35, ' ')));
    EXPECT_THAT(outcome.screens.back(), Shows(20, 5, "Minimum Elevation:     -0.5000"));
    EXPECT_THAT(outcome.screens.back(), Shows(22, 5, "Do you want to continue: Yes"));
    EXPECT_THAT(polylines_in(read_file(dir / "PADgct.dxf")), SizeIs(3));
    EXPECT_EQ(stored<CONTOUR_DFT>().maximum, 0.5);

    EXPECT_THAT(contour({}, keys::commit + keys::esc), FailedWith("User abort"));
}

TEST_F(Vendrick, TheParameterScreenRefusesStylesThatCannotBeDrawn) {
    write_slope(0, 1);
    const auto sound = stored<CONTOUR_DFT>();
    // The vertical settings must stay the last case, because the loop restores only the contour
    // settings before each one.
    const std::pair<std::function<void(CONTOUR_DFT&)>, std::string> cases[] = {
        {[](auto& c) { c.normal = {}; }, "Invalid layer name <>, for contours"},
        {[](auto& c) { c.highlight.layer.assign("a b"); }, "<A B>, for highlight contours"},
        {[](auto& c) { c.normal.interval = -1; }, "Invalid contour interval."},
        {[](auto& c) { c.normal.interval = std::nan(""); }, "Invalid contour interval."},
        {[](auto& c) { c.highlight.interval = 9e-7; }, "Invalid highlight contour interval."},
        {[](auto&) { set_defaults(VerticalSettings{}); }, "Invalid vertical scale factor."}};
    for (const auto& [damage, message] : cases) {
        set_defaults(sound);
        change(damage);
        const Outcome outcome = contour({}, keys::commit + " " + keys::esc);
        EXPECT_THAT(outcome, FailedWith("User abort"));
        EXPECT_TRUE(outcome.screens.at(1).shows(message)) << message;
    }
}

TEST_F(Vendrick, ANewSmoothingFactorAppliesAtOnceAndANewFitFromTheNextRun) {
    write_hill();
    // The level crosses the six triangles round the peak, and the closed line repeats its first
    // point.
    EXPECT_THAT(draw({"1"}).at(0).points, SizeIs(7));

    switch_on({Setting::show_forms});
    // The 11 is refused and the blank clears the message; then 5 is entered and the fit is
    // switched.
    const Outcome outcome = contour({"1"}, "11" + keys::commit + " 5\r \r");
    EXPECT_TRUE(outcome.screens.at(3).shows("Invalid smoothing factor."));
    EXPECT_THAT(outcome.screens.back(),
                Shows(14, 1, "Highlight interval:    5.00 width:    0.50 layer: HIGH"));
    // Still the bulge fit: four vertices for each of six corners and the first five again, 29 in
    // all.
    EXPECT_THAT(polylines_in(read_file(dir / "PADgct.dxf")).at(0).points, SizeIs(4 * 7 + 1));

    switch_off(Setting::show_forms);
    const Polyline curve = draw({"1"}).at(0);
    // Now the curve fit, with an arc for each of the six corners and the first arc repeated to
    // close the line. The wide first arc shows that the factor of 5 was stored too.
    EXPECT_EQ(curve.arcs, 7);
    EXPECT_GT(dist_2d(curve.points[0], curve.points[1]), 0.5);
}

TEST_F(Vendrick, ARunRefusedAtTheSmoothingScreenKeepsTheLastDrawing) {
    write_hill();
    draw({"1"});
    const std::string last = read_file(dir / "PADgct.dxf");
    const std::tuple<std::function<void()>, std::string, std::string> refusals[] = {
        {[&] { change([](CONTOUR_DFT& c) { c.smoothing = 11; }); }, "",
         "Invalid smoothing factor.  Must be in the range of 0 - 10."},
        {[&] { switch_on({Setting::show_forms}); }, keys::esc, "User abort"}};
    for (const auto& [setting, keys, message] : refusals) {
        setting();
        EXPECT_THAT(contour({"1"}, keys), FailedWith(message));
        // The old drawing may be overwritten only after the smoothing settings have been accepted.
        EXPECT_TRUE(read_file(dir / "PADgct.dxf") == last) << message;
    }
}

TEST_F(Vendrick, ALevelThatOnlyTouchesAPeakDrawsNothing) {
    // The grid is mostly cut, so level 2 is traced just below the peak. That leaves a trace in the
    // contour text but no polyline in the drawing.
    write_grid(3, {-3, -3, -3, -3, 2, -3, -3, -3, -3});
    EXPECT_THAT(draw({"2"}), IsEmpty());
    EXPECT_THAT(read_file(dir / "PADgcf.ctr"), testing::StartsWith("START\n2.000000\n"));
}

TEST_F(Vendrick, WorksOnlyOnLevelsThatMeetTheGridAndRefusesEndlesslyMany) {
    change([](CONTOUR_DFT& c) { c.normal.interval = 1e-6; });
    write_slope(0.5e-6, 3.5e-6);
    // These limits span some 2e11 levels, yet only 1e-6, 2e-6 and 3e-6 meet the grid, so the run
    // must not step through the others.
    EXPECT_THAT(draw({}, keys::commit + "-99999\r99999\r\r"), SizeIs(3));
    EXPECT_EQ(read_file(root / "scrap.txt"), "BEGIN\n99999.000000\n");

    // This slope meets every level from 0 to 99999, about 1e11 of them, so none can be left out
    // and the run is refused.
    write_slope(0, 1e15);
    EXPECT_THAT(contour({}, keys::commit + "0\r99999\r\r"),
                FailedWith("Too many contour levels.  Use a larger interval or a smaller range."));
}

TEST_F(Vendrick, NamesWhatItCannotUse) {
    EXPECT_THAT(run(vendrick::main, {"SITE", "EXIST"}),
                FailedWith("Usage: vendrick <project> <surface> <vol tag>"));
    EXPECT_THAT(run(vendrick::main, {"SITE", "NONE", "PAD"}),
                FailedWith("Unable to open tin file"));
    EXPECT_THAT(contour({"1"}), FailedWith("Unable to open binary grid file"));

    write_hill();
    const std::pair<fs::path, std::string> outputs[] = {
        {root / "vendrick.txt", "Unable to open shade file"},
        {root / "scrap.txt", "Unable to open scrap file"},
        {dir / "PADgcf.ctr", "Unable to open grid contour text file"},
        {dir / "PADgct.dxf", "Unable to open file " + get_fname("PAD", "gct.dxf")}};
    for (const auto& [path, message] : outputs) {
        // Earlier runs may have left a file here. It has to go before a directory can block the
        // name, and the directory goes in turn so that the next case fails on its own file alone.
        fs::remove(path);
        fs::create_directory(path);
        EXPECT_THAT(contour({"1"}), FailedWith(message));
        fs::remove(path);
    }

    change([](CONTOUR_DFT& c) { c.smoothing = 11; });
    EXPECT_THAT(contour({"1"}),
                FailedWith("Invalid smoothing factor.  Must be in the range of 0 - 10."));
    // The smoothing factor is still 11 here, so this also shows that the layer name is checked
    // first.
    change([](CONTOUR_DFT& c) { c.normal.layer = {}; });
    EXPECT_THAT(contour({"1"}), FailedWith("Invalid layer name <>, for contours"));
}

TEST_F(Vendrick, AFullDiskIsFatalWhicheverFileMeetsIt) {
    write_hill();
    draw({"1"});
    // The limit is one byte below the file under test, so the files written before it must be
    // smaller. For the six segments here, vendrick.txt takes 6 * 45 = 270 bytes and the contour
    // text 7 * 42 + 19 = 313.
    const std::pair<std::uintmax_t, std::string> cases[] = {
        {fs::file_size(root / "vendrick.txt"), "Error writing to shade file."},
        {fs::file_size(dir / "PADgcf.ctr"), "Error writing to grid contour text file."},
        {fs::file_size(dir / "PADgct.dxf"), "Error Writing to binary file."}};
    for (const auto& [size, message] : cases) {
        const FileSizeLimit limit(size - 1);
        EXPECT_THAT(contour({"1"}), FailedWith(message + "  Disk may be full."));
    }
    // At 159 bytes scrap.txt is smaller than vendrick.txt, so a size limit could not single it
    // out. A link to /dev/full makes writes to this file alone fail.
    fs::remove(root / "scrap.txt");
    fs::create_symlink("/dev/full", root / "scrap.txt");
    EXPECT_THAT(contour({"1"}), FailedWith("Error writing to scrap file.  Disk may be full."));
}

}  // namespace
}  // namespace kro::test
