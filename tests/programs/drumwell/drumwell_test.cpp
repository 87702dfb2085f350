/*
 * Runs drumwell on small hand-made grid files and compares the DXF drawing, and the DXB faces of
 * write_gcf_dxb, with the expected text or bytes. Most tests write PAD's nodes with write_grid,
 * change the shared `site` settings and call draw, which stores them before the run. The tick and
 * label switches are not part of `site`, so they carry over from one draw to the next within a
 * test.
 */
#include "platform/text.h"
#include "programs/drumwell/face_drawing.h"
#include "project/grid_reader.h"
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using testing::HasSubstr;

class Drumwell : public ProjectTest {
protected:
    Drumwell() {
        site.tick_spacing = site.label_spacing = 1;
        site.tick_size = 1.5;
        site.label_size = 2;
        site.label_precision = 2;
        site.vertical_factor = 1;
        site.cut_label_layer.assign("cutl");
        site.fill_label_layer.assign("FILLL");
        site.cut_tick_layer.assign("CUTT");
        site.fill_tick_layer.assign("FILLT");
        switch_on({Setting::create_ticks, Setting::create_labels});
    }

    // Cells of 10 by 5 from (100, 200).
    void write_grid(std::int16_t rows, std::int16_t columns, const std::vector<GridNode>& nodes) {
        GRID_HDR grid;
        grid.base = {100, 200};
        grid.corner = {100 + 10.0 * (columns - 1), 200 + 5.0 * (rows - 1)};
        grid.cell_m = 10, grid.cell_n = 5, grid.rows = rows, grid.columns = columns;
        File file = open_tbl_file(FileKind::two_surface_grid, "PAD", OpenMode::create);
        EXPECT_TRUE(file.put(grid));
        // Nodes are stored row by row with x running fastest: with 3 columns, node 4 is row 1,
        // column 1, at (110, 205). The caller must pass rows * columns nodes.
        for (const GridNode& node : nodes) EXPECT_TRUE(file.put(node));
    }

    // Stores `site` again before each run, so that a setting typed into the form in one run does
    // not reach the next.
    Outcome draw(std::string keys = keys::commit, std::string option = "") {
        set_defaults(site);
        return run(drumwell::main, {"SITE", "PAD", std::move(option)}, std::move(keys));
    }

    std::string drawing() const { return read_file(dir / "PADgtv.dxf"); }

    SiteSettings site;
};

TEST_F(Drumwell, MarksTheNodesWhoseDepthReadsAsMoreThanZero) {
    // Depth is the second elevation less the first, judged after rounding to the label's two
    // decimals. 6.75 is a cut of 0.25 and 19 a fill of 12.00, while 7.004 and 6.996 read as 0.00
    // and are skipped. 1e20 in either place means no elevation.
    write_grid(2, 3, {{7, 6.75}, {7, 7.004}, {7, 6.996}, {1e20, 7}, {7, 19}, {7, 1e20}});
    EXPECT_THAT(draw(keys::commit, "/X2"), Succeeded("1\nCUTT\nFILLT\nCUTL\nFILLL\n"));
    // /X2 doubles the sizes: tick 1.5 becomes 3 and label 2 becomes 4. The label is placed half
    // its size below the node, at 200 - 2 = 198.
    EXPECT_EQ(drawing(),
              "  0\nSECTION\n  2\nENTITIES\n"
              " 0\nINSERT\n 8\nCUTT\n  2\nVOLMINUS\n"
              " 10\n100.000000\n20\n200.000000\n 41\n3.000000\n 42\n3.000000\n"
              "  0\nTEXT\n  8\nCUTL\n 10\n100.000000\n 20\n198.000000\n 40\n4.000000\n  1\n0.25\n"
              " 0\nINSERT\n 8\nFILLT\n  2\nVOLPLUS\n"
              " 10\n110.000000\n20\n205.000000\n 41\n3.000000\n 42\n3.000000\n"
              "  0\nTEXT\n  8\nFILLL\n 10\n110.000000\n 20\n203.000000\n 40\n4.000000\n  1\n12.00\n"
              "  0\nENDSEC\n  0\nEOF");
    EXPECT_EQ(stored<SiteSettings>().tick_size, 1.5);
}

TEST_F(Drumwell, DrawsOnlyWhatIsSwitchedOn) {
    write_grid(1, 1, {{7, 6.75}});
    const std::string toggle_ticks = " " + keys::commit;
    const std::string toggle_labels = keys::tab + toggle_ticks;

    EXPECT_THAT(draw(toggle_ticks), Succeeded("1\nCUTL\nFILLL\n"));
    EXPECT_THAT(drawing(), AllOf(HasSubstr("  1\n-0.25\n"), Not(HasSubstr("INSERT"))));

    // The old drawing must go first, or the check below would find it. Ticks are still off from
    // the run before, so switching labels off leaves nothing to draw.
    fs::remove(dir / "PADgtv.dxf");
    EXPECT_THAT(draw(toggle_labels), Succeeded());
    EXPECT_FALSE(fs::exists(dir / "PADgtv.dxf"));

    EXPECT_THAT(draw(toggle_ticks), Succeeded("1\nCUTT\nFILLT\n"));
    EXPECT_THAT(drawing(), AllOf(HasSubstr("VOLMINUS"), Not(HasSubstr("TEXT"))));
}

TEST_F(Drumwell, UsesTheLabelSpacingWhenTheTickSpacingIsOne) {
    write_grid(7, 11, std::vector<GridNode>(77, {1, 2}));
    // Tick spacing, label spacing and expected marks, on 7 rows by 11 columns. Spacings 1 and 5
    // use 5: rows 0 and 5 by columns 0, 5 and 10 make 6. Spacings 3 and 5 use 3: 3 rows by 4
    // columns make 12.
    const std::array<std::int16_t, 3> cases[] = {{1, 1, 77}, {1, 5, 6}, {3, 5, 12}, {999, 1, 1}};
    for (const auto& [ticks, labels, marks] : cases) {
        site.tick_spacing = ticks, site.label_spacing = labels;
        draw();
        EXPECT_EQ(std::ranges::count(drawing(), 'V'), marks) << ticks << " " << labels;
    }
}

TEST_F(Drumwell, PlacesAndRoundsLabelsAsTheFormSays) {
    write_grid(1, 1, {{0, 1.26}});
    // Not one of the positions, so the form takes it as 0. Each run starts from there again, and
    // as many blanks as the code lead to that code.
    site.tick_position = TickPosition{77};
    const char* const places[] = {"100.000000\n 20\n199", "104.000000\n 20\n199",
                                  "100.000000\n 20\n199", "100.000000\n 20\n202",
                                  "100.000000\n 20\n196"};
    for (int code = 0; code < 5; ++code) {
        draw(keys::up + keys::up + keys::up + blanks(code) + keys::commit);
        EXPECT_THAT(drawing(), HasSubstr(places[code]));
        EXPECT_EQ(stored<SiteSettings>().tick_position, static_cast<TickPosition>(code));
    }
    // Up from the first field wraps round to the last, the precision. 9 is not accepted as one,
    // and a single decimal is used instead.
    for (const auto& [digit, text] : {std::pair{"0", "1"}, {"8", "1.26000000"}, {"9", "1.3"}}) {
        draw(keys::up + digit + keys::commit);
        EXPECT_THAT(drawing(), HasSubstr("  1\n" + std::string(text) + "\n"));
    }
}

TEST_F(Drumwell, ComplainsOfEachBadSettingInTurn) {
    write_grid(1, 1, {{0, 1}});
    const SiteSettings sound = site;
    // The faults pile up, since `site` is not restored between them. The list runs against the
    // order of the program's checks, so the newest fault is the one reported.
    const std::pair<std::function<void()>, const char*> faults[] = {
        {[&] { site.fill_tick_layer.assign(""); }, "Invalid layer name <>, for fill ticks"},
        {[&] { site.cut_tick_layer.assign("a b"); }, "Invalid layer name <A B>, for cut tick0s"},
        {[&] { site.fill_label_layer.assign("%s"); }, "Invalid layer name <%S>, for fill labels"},
        {[&] { site.cut_label_layer.assign("*"); }, "Invalid layer name <*>, for cut labels"},
        {[&] { site.vertical_factor = 0; }, "Invalid vertical scale factor.  Must be non-zero."},
        {[&] { site.label_size = std::nan(""); }, "Invalid label size.  Must be non-zero."},
        {[&] { site.tick_size = 0; }, "Invalid tick size.  Must be non-zero."},
        {[&] { site.label_spacing = 0; }, "Invalid label spacing.  Must be non-zero."},
        {[&] { site.tick_spacing = -1; }, "Invalid tick spacing.  Must be non-zero."}};
    for (const auto& [spoil, message] : faults) {
        spoil();
        // Esc leaves the form but does not skip the checks, so the complaint appears before the
        // run aborts.
        const Outcome outcome = draw(keys::esc);
        EXPECT_THAT(outcome, FailedWith("User abort"));
        EXPECT_TRUE(outcome.screens.at(1).shows(message)) << message;
    }
    EXPECT_FALSE(fs::exists(dir / "PADgtv.dxf"));

    site = sound;
    site.tick_spacing = 0;
    EXPECT_EQ(draw(keys::commit + " " + keys::tab + keys::tab + "4" + keys::commit).status, 0);
    EXPECT_EQ(stored<SiteSettings>().tick_spacing, 4);
}

TEST_F(Drumwell, FailsWithoutItsInputOrRoomForItsOutput) {
    EXPECT_THAT(run(drumwell::main, {"SITE"}), FailedWith("Usage: drumwell <project> <surface>"));
    EXPECT_THAT(draw(), FailedWith("Unable to open file " + get_fname("PAD", "gcf.bin")));

    write_grid(10, 10, std::vector<GridNode>(100, {1, 2}));
    draw();
    const FileSizeLimit limit(drawing().size() - 1);
    EXPECT_THAT(draw(), FailedWith("Writing file. Disk Full?"));
}

TEST_F(Drumwell, DrawsAFaceForEachSurfaceOfACellThatHasItsElevations) {
    // The missing second elevation at the third node belongs to the right-hand cell alone. That
    // cell gets a face for the first surface but not for the second, which makes three faces in
    // all.
    write_grid(2, 3, {{1, 5}, {2, 6}, {9, 1e20}, {3, 7}, {4, 8}, {9, 9}});
    File file = open_tbl_file(FileKind::two_surface_grid, "PAD", OpenMode::read);
    drumwell::write_gcf_dxb("PAD", file, read_grid_hdr(file), 2);

    const std::string bytes = read_file(dir / "PADgcf.dxb");
    // A face is a type byte and 12 doubles, 97 bytes. The first layer record takes 14 bytes from
    // offset 22, so the site outline starts at 36. After it and a second layer record of 12 bytes,
    // the cell faces start at 145.
    constexpr std::size_t face_size = 97, site_face = 22 + 14, faces = site_face + face_size + 12;
    const auto expect_face = [&](std::size_t at, std::array<double, 12> corners) {
        EXPECT_EQ(bytes.at(at), 22);
        EXPECT_THAT((value_at<std::array<double, 12>>(bytes, at + 1)),
                    testing::Pointwise(testing::DoubleNear(1e-9), corners));
    };
    ASSERT_EQ(bytes.size(), faces + 3 * face_size + 1);
    EXPECT_EQ(bytes.substr(22, 13), "\x81KASTREL_NOCF");
    EXPECT_EQ(bytes.substr(faces - 12, 11), "\x81KASTREL_CF");
    expect_face(site_face, {100, 200, 0, 120, 200, 0, 120, 205, 0, 100, 205, 0});
    // Corners go round the cell, and the factor 2 scales elevations: 5, 6, 8, 7 become 10, 12, 16,
    // 14.
    expect_face(faces + face_size, {100, 200, 10, 110, 200, 12, 110, 205, 16, 100, 205, 14});
    expect_face(faces + 2 * face_size, {110, 200, 4, 120, 200, 18, 120, 205, 18, 110, 205, 8});
}

}  // namespace
}  // namespace kro::test
