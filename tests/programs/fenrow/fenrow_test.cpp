/*
 * Runs the whole fenrow program on two surfaces, EXIST and DESIGN, and checks what it leaves
 * behind. The program cuts both along parallel lines, merges each pair of profiles into a section
 * in PADaea.bin, and sums the section areas to the volume stored for SITE; if asked, it also draws
 * the profiles to DESIGNsct.dxb. The fixture sets up a site of 10 by 10 with a cut of 1, and tests
 * replace the parts they need. Form answers are stored, so a later run in the same test starts
 * from them.
 */
#include "programs/fenrow/merging.h"
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using Point = std::tuple<double, double, double, int>;  // station, elevation, depth, flags

struct Section {
    double area = 0.0;
    std::vector<Point> points;
};

class Fenrow : public ProjectTest {
protected:
    Fenrow() {
        patch_file(dir / "SITE.dft", 3900, std::array{'s', 'e', 'c', 't'});
        switch_on({Setting::sections_along_m});
        write_surface("EXIST", lattice({0, 0, 10, 10}, 2, 2, level(3)));
        write_surface("DESIGN", lattice({0, 0, 10, 10}, 1, 1, level(2)));
        write_subsites({total_site({0, 0}, 10, 10, 1, 1)});
    }

    Outcome fenrow(std::vector<std::string> more_args = {},
                   const std::string& keys = keys::commit) {
        return run(fenrow::main, pair_args(std::move(more_args)), keys);
    }

    VOLUME_REC volume(std::vector<std::string> more_args = {}) {
        EXPECT_THAT(fenrow(std::move(more_args)), Succeeded());
        return stored_volumes("SITE").at(0);
    }

    std::vector<Section> sections() {
        const std::string bytes = read_file(dir / "PADaea.bin");
        std::vector<Section> found;
        // The sections follow the 409-byte file header. Each has 112 bytes of its own, with the
        // point count at 28, the end offset at 36 and the area at 48, and then 25 bytes per point:
        // three doubles and a flag byte.
        for (std::size_t at = 409; at < bytes.size();) {
            const std::size_t header = std::exchange(at, at + 112);
            Section& section =
                found.emplace_back(Section{value_at<double>(bytes, header + 48), {}});
            for (int i = 0; i < value_at<std::int32_t>(bytes, header + 28); ++i, at += 25) {
                section.points.emplace_back(value_at<double>(bytes, at),
                                            value_at<double>(bytes, at + 8),
                                            value_at<double>(bytes, at + 16), bytes.at(at + 24));
            }
            EXPECT_EQ(value_at<std::int32_t>(bytes, header + 36), at);
            EXPECT_EQ(bytes.substr(header + 56, 56), std::string(56, 0));
        }
        return found;
    }
};

TEST_F(Fenrow, CountsSectionsAlongTheVeryEdgeAndShowsAndStoresTheVolume) {
    switch_on({Setting::pause_after_volumes});
    // Since this run does not draw, it must remove the old drawing, which would no longer match
    // the volume.
    write_file(dir / "DESIGNsct.dxb", "of an earlier run");
    const Outcome outcome = fenrow({"yards"}, keys::commit + " ");
    ASSERT_THAT(outcome, Succeeded());
    const Screen& results = outcome.screens.back();
    EXPECT_THAT(results, Shows(17, 20, "Producing grid sections for surface: DESIGN"));
    EXPECT_THAT(results, Shows(18, 35, "Complete:  100%"));
    EXPECT_THAT(results, Shows(19, 25, "Number of sections: 11 "));
    EXPECT_THAT(results, Shows(20, 40, "Cut: 3.703704 cu.yds. "));
    EXPECT_THAT(results, Shows(21, 39, "Fill: 0.000000 cu.yds. "));
    EXPECT_THAT(results, Shows(22, 40, "Net: 3.703704 cu.yds. (CUT)"));

    const VOLUME_REC record = stored_volumes("SITE").at(0);
    EXPECT_EQ(record.method, Method::average_end_area);
    // Depth 1 over 10 by 10 is 100 cubic feet, and 27 of them make a cubic yard.
    EXPECT_NEAR(record.cut, 100.0 / 27, 1e-12);
    // The difference is the first surface less the second, 3 - 2, so cut is positive here.
    EXPECT_EQ(record.smallest.difference, 1);
    EXPECT_EQ(sections().size(), 11);
    for (const Section& section : sections()) EXPECT_NEAR(section.area, 10, 1e-12);

    const std::string header = read_file(dir / "PADaea.bin").substr(0, 409);
    EXPECT_EQ(value_at<std::int16_t>(header, 0), 409);
    // A grid header fills bytes 16 to 203, and its count at 158 holds the number of sections: 10
    // cells have 11 edges. The bytes from 204 up to 409 are zero.
    EXPECT_EQ(value_at<std::int16_t>(header, 16 + 158), 11);
    EXPECT_EQ(header.substr(204), std::string(205, 0));
    for (const char* name : {"EXISTacf.bin", "DESIGNacf.bin", "DESIGNsct.dxb"}) {
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
}

TEST_F(Fenrow, SplitsCutFromFillBetweenSectionsButNotWithinOne) {
    // The depth falls along M from 1 to -2: wedges of 5 and 20 in section, 20 long.
    const TIN_POINT base = survey_origin;
    const double rotation = 0.7, cos = std::cos(rotation), sin = std::sin(rotation);
    const auto along_m = [&](double x, double y) {
        return (x - base.x) * cos + (y - base.y) * sin;
    };
    const Box box{base.x - 50, base.y - 50, base.x + 50, base.y + 50};
    write_surface("EXIST", lattice(box, 17, 13, level(-12.5), 0.2));
    write_surface("DESIGN", lattice(box, 9, 11, [&](double x, double y) {
                      return -13.5 + along_m(x, y) / 10;
                  }));
    write_subsites({total_site(base, 30, 20, 10, 5, rotation)});
    // Each section runs along M and holds both wedges, so they offset each other before any volume
    // is summed: (20 - 5) * 20 = 300 of fill and no cut.
    EXPECT_EQ(volume().cut, 0);
    EXPECT_NEAR(volume().fill, 300, 1e-6);

    ASSERT_THAT(fenrow({"/G"}, " " + keys::commit), Succeeded());  // along N
    // The blank turned the direction, so the sections now lie at M = 0, 10, 20 and 30, with areas
    // 20, 0, -20 and -40. Averaged over steps of 10, that is 100 of cut, then 100 + 300 of fill.
    EXPECT_EQ(sections().size(), 4);
    const VOLUME_REC record = stored_volumes("SITE").at(0);
    EXPECT_NEAR(record.cut, 100, 1e-6);
    EXPECT_NEAR(record.fill, 400, 1e-6);
    EXPECT_NEAR(record.smallest.difference, -2, 1e-6);
    EXPECT_NEAR(along_m(record.smallest.x, record.smallest.y), 30, 1e-6);
    EXPECT_NEAR(along_m(record.largest.x, record.largest.y), 0, 1e-6);
}

TEST_F(Fenrow, MergesProfilesWithTrueDepthsInsideTheOverlapAndNoneOutside) {
    // The first section, along y = 0. Surface #1 is level at 3, and surface #2 lies x / 4 below it.
    struct Span {
        double from, to;
        int cells;
    };
    // Each point's depth is its own elevation less that of the other surface, so the two surfaces'
    // points have opposite signs at one station. Flag 1 marks a point of the first surface and 2
    // one of the second; 4 goes with points outside the overlap, whose depth is 0. The area
    // includes the taper between an outside point and the overlap: in the third case 0.375 + 0.875
    // + 1.125 + 0.625 = 3.
    const struct {
        Span first, second;
        Section merged;
    } cases[] = {
        {{0, 8, 1}, {0, 8, 1}, {8, {{0, 3, 0, 2 | 8}, {8, 1, -2, 2 | 8}, {8, 3, 2, 1 | 8}}}},
        {{0, 8, 2},
         {0, 8, 2},
         {8, {{0, 3, 0, 10}, {4, 2, -1, 10}, {4, 3, 1, 1}, {8, 3, 2, 9}, {8, 1, -2, 10}}}},
        {{0, 8, 4},
         {3, 5, 1},
         {3,
          {{0, 3, 0, 5},
           {2, 3, 0, 5},
           {3, 2.25, -0.75, 2},
           {4, 3, 1, 1},
           {5, 1.75, -1.25, 2},
           {6, 3, 0, 5},
           {8, 3, 0, 5}}}},
        {{4, 6, 1}, {0, 8, 2}, {6, {{0, 3, 0, 6}, {4, 3, 1, 9}, {6, 3, 1.5, 1}, {8, 1, 0, 6}}}},
        {{0, 4, 1}, {4, 8, 1}, {0, {{0, 3, 0, 5}, {4, 3, 0, 5}, {4, 2, 0, 6}, {8, 1, 0, 6}}}},
        {{0, 4, 1}, {20, 30, 1}, {0, {{0, 3, 0, 5}, {4, 3, 0, 5}}}},
        {{20, 30, 1}, {20, 30, 1}, {0, {}}}};
    write_subsites({total_site({0, 0}, 8, 1, 1, 1)});
    for (const auto& [first, second, merged] : cases) {
        write_surface("EXIST", lattice({first.from, 0, first.to, 1}, first.cells, 1, level(3)));
        write_surface("DESIGN", lattice({second.from, 0, second.to, 1}, second.cells, 1,
                                        [](double x, double) { return 3 - x / 4; }));
        // The two sections are alike and 1 apart, so the volume equals the area of one.
        EXPECT_NEAR(volume().net, merged.area, 1e-12);
        ASSERT_EQ(sections().size(), 2);
        EXPECT_EQ(sections()[0].points, merged.points);
        EXPECT_EQ(sections()[0].area, merged.area);
    }
}

TEST_F(Fenrow, DrawsEachProfileWholeAndFromItsOwnPoints) {
    // Two sections, along x = 9 and x = 10, over a design at 2 and ground at 3.
    const struct {
        double design_from;
        int design_cells;
        // The stations are the design's own vertices. With one cell from 3 to 12 the line is drawn
        // in one piece, although the ground has vertices at 4 and 8 and starts at 0.
        std::vector<double> design_stations;
    } cases[] = {
        {0, 1, {0, 12}}, {0, 3, {0, 4, 8, 12}}, {4, 4, {4, 6, 8, 10, 12}}, {3, 1, {3, 12}}};
    write_surface("EXIST", lattice({0, 0, 10, 12}, 1, 3, level(3)));
    write_subsites({total_site({9, 0}, 1, 12, 1, 1)});
    ASSERT_THAT(fenrow({}, " \t " + keys::commit), Succeeded());  // along N, and drawn

    for (const auto& [from, cells, stations] : cases) {
        write_surface("DESIGN", lattice({0, from, 10, 12}, 1, cells, level(2)));
        ASSERT_THAT(fenrow(), Succeeded());
        const std::string bytes = read_file(dir / "DESIGNsct.dxb");
        EXPECT_EQ(bytes.substr(22, 6), std::string("\x81SECT", 6));

        // The second section's lines are the last, before the end record.
        std::size_t at = bytes.size() - 1 - 49 * (stations.size() - 1 + 3);
        for (const auto& [z, y] : {std::pair{2.0, stations}, {3.0, {0, 4, 8, 12}}}) {
            // A line is a type byte and six doubles, 49 bytes. The design's lines come first, then
            // the ground's three.
            for (std::size_t i = 1; i < y.size(); ++i, at += 49) {
                EXPECT_EQ(bytes.at(at), 21);
                EXPECT_THAT(
                    (value_at<std::array<double, 6>>(bytes, at + 1)),
                    testing::Pointwise(testing::DoubleNear(1e-9),
                                       std::array<double, 6>{10, y[i - 1], z, 10, y[i], z}));
            }
        }
    }
}

TEST_F(Fenrow, OnlyTheOuterSectionsFindARimThatTheyJustMiss) {
    // The sections lie at y = 0 to 10. A rim 0.009 inside still counts for the outer ones, which
    // gives the full 100. At 0.011 the first section is empty, so the first step yields 5 instead
    // of 10. At 1.005 the section at y = 1 misses by just 0.005, but it is not an outer one and
    // stays empty: 0 + 5 + 8 * 10 = 85.
    const std::pair<Box, double> cases[] = {
        {{0, 0.009, 10, 9.991}, 100}, {{0, 0.011, 10, 10}, 95}, {{0, 1.005, 10, 10}, 85}};
    for (const auto& [design, cut] : cases) {
        write_surface("DESIGN", lattice(design, 3, 2, level(2)));
        EXPECT_NEAR(volume().cut, cut, 1e-9) << design.y_min;
    }
}

TEST_F(Fenrow, RefusesASiteBehindItsBaseOrWithoutAWholeCell) {
    write_subsites({total_site({0, 10}, 10, -10, 1, 1)});
    EXPECT_THAT(fenrow().record, HasSubstr("corner lies behind its base point."));
    // 8.5 along N is less than the cell of 10, so there is not one whole cell.
    write_subsites({total_site({0, 0}, 10, 8.5, 1, 10)});
    EXPECT_THAT(fenrow(), FailedWith("The total site is less than one grid cell wide."));
}

TEST_F(Fenrow, AsksAgainForAnInvalidLayerAndStoresTheAnswers) {
    // The seventh key, the return after a*, brings the complaint, hence screen 7 below. The later
    // tabs lead back to the layer field, and pad-1 is stored in upper case.
    const Outcome outcome = fenrow({}, " \r \ra*\r" + (" \t\tpad-1" + keys::commit));
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_THAT(outcome.screens.at(0), Shows(19, 6, "AEA section direction: < M >"));
    EXPECT_THAT(outcome.screens.at(0), Shows(20, 11, "AEA section view: < OFF >"));
    EXPECT_TRUE(outcome.screens.at(7).shows("Invalid layer name <A*>, for AEA sections"));
    EXPECT_EQ(read_file(dir / "SITE.dft").substr(3900, 6), std::string("PAD-1", 6));
    EXPECT_EQ(read_file(dir / "SITE.dft").at(166 + 273), 0x02);

    EXPECT_THAT(fenrow({}, " " + keys::esc), Succeeded());
    EXPECT_FALSE(stored<GeneralSettings>().has(Setting::sections_along_m));
    // Esc closes the form and lets the run go on, as above; running out of keys is what aborts it.
    EXPECT_THAT(fenrow({}, ""), FailedWith("User abort"));
}

TEST_F(Fenrow, ReportsEveryFileThatItCannotWrite) {
    write_subsites({total_site({0, 0}, 10, 10, 0.1, 0.1)});
    switch_on({Setting::draw_sections});
    const std::pair<const char*, std::string> blocked_names[] = {
        {"DESIGNacf.bin", "Unable to open temporary section file"},
        {"PADaea.bin", "Unable to open file " + get_fname("PAD", "aea.bin")},
        {"DESIGNsct.dxb",
         "Unable to open file <" + get_fname("DESIGN", "sct.dxb") + ">, for writing."}};
    for (const auto& [name, message] : blocked_names) {
        EXPECT_TRUE(stored_volumes("SITE").empty());
        // A directory of the same name keeps the program from opening its file. It must go again
        // before the next name is tried.
        fs::create_directory(dir / name);
        EXPECT_THAT(fenrow(), FailedWith(message));
        EXPECT_FALSE(fs::exists(dir / "EXISTacf.bin"));
        fs::remove(dir / name);
    }

    // Stored anew so that the final check starts from a site without volumes, whatever the last
    // blocked run left.
    write_subsites({total_site({0, 0}, 10, 10, 0.1, 0.1)});
    // A hundred sections need over 11,200 bytes for their headers alone, so 8000 fails early. The
    // other limit is one byte short of the complete file, so that the last write fails.
    for (const std::uintmax_t size :
         {std::uintmax_t{8000}, fs::file_size(dir / "PADaea.bin") - 1}) {
        const FileSizeLimit full_disk(size);
        EXPECT_THAT(fenrow(), FailedWith("Writing file. Disk Full?")) << size;
    }
    EXPECT_TRUE(stored_volumes("SITE").empty());
}

TEST_F(Fenrow, AReadErrorIsNotTheEndOfTheSections) {
    write_surface("EXIST", lattice({0, 0, 10, 10}, 1, 1, level(3)));
    write_subsites({total_site({0, 0}, 10, 10, 0.01, 0.01)});
    switch_on({Setting::draw_sections});
    ASSERT_THAT(fenrow(), Succeeded());
    const std::int64_t size = std::ssize(read_file(dir / "PADaea.bin"));
    // Tries one unreadable place after another throughout the file. If a failed read passed for
    // the end of the file, the run would succeed with sections left out of the drawing.
    for (std::int64_t at = 20'000; at < size; at += 16'384) {
        const BadSpot spot(dir / "PADaea.bin", at);
        EXPECT_EQ(fenrow().status, 1) << at;
    }
}

TEST_F(Fenrow, RefusesAMissingSurfaceAndAVolumeThatIsNoNumber) {
    // A depth of 1e308 over a width of 10 exceeds the largest double, so the area overflows. The
    // run must fail and store nothing.
    write_surface("DESIGN", lattice({0, 0, 10, 10}, 1, 1, level(-1e308)));
    EXPECT_THAT(fenrow(), FailedWith("Reading dtm file"));
    fs::remove(dir / "DESIGN.pnt");
    EXPECT_THAT(fenrow(), FailedWith("No dtm files found for project: SITE, surface: DESIGN"));
    EXPECT_TRUE(stored_volumes("SITE").empty());
}

TEST(SectionGrids, AreTheSameWithinAHundredthButForTheirCells) {
    const auto same_after = [](auto change) {
        GRID_HDR changed;
        change(changed);
        return fenrow::same_sect_grid({}, changed);
    };
    // Rotation, base and corner may differ by about a hundredth, in either direction, which is why
    // a negative value is tried too. Cell sizes must match far more closely, as 1e-9 is already
    // too much.
    EXPECT_TRUE(same_after([](GRID_HDR& g) { g.rotation = g.base.x = g.corner.y = 0.005; }));
    EXPECT_FALSE(same_after([](GRID_HDR& g) { g.rotation = -0.02; }));
    EXPECT_FALSE(same_after([](GRID_HDR& g) { g.corner.y = 0.02; }));
    EXPECT_FALSE(same_after([](GRID_HDR& g) { g.cell_n = 1e-9; }));
}

}  // namespace
}  // namespace kro::test
