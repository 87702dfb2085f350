/*
 * Runs malvo on a small design surface and checks the subtraction file byte by byte, along with
 * the drawings made beside it. The fixture writes two surfaces and a total site; a test then
 * changes one of them, runs the program and reads the results back. The later tests damage the
 * input or limit the file size, and expect the previous output to survive. Offsets into the binary
 * files are spelled out, so a change of layout shows up here first.
 */
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

// A face is one byte followed by twelve doubles, four corners of x, y and z: 1 + 96 = 97.
constexpr std::size_t dxb_header_size = 22, face_size = 97;

// The design is four cells of 10 by 10 behind a free slot. Its points and slots:
//
//     14--15--16
//     |5\6|7\8|
//     11--12--13
//     |1\2|3\4|
//     8---9---10
class Malvo : public ProjectTest {
protected:
    // The free slot takes number 0, so the eight triangles get the slots 1 to 8 of the picture.
    // The existing surface ends at x = 15, which leaves the design's points at x = 20 without an
    // elevation from it.
    Malvo() {
        design.leading_free_slots = 1;
        write_surface("DESIGN", design);
        write_surface("EXIST", lattice({-5, -5, 15, 25}, 3, 3,
                                       [](double x, double y) { return x + 100 * y; }));
        write_subsites({total_site({1, 1}, 12, 3, 1, 1)});
    }

    // A letter for each of the slots 0 to 8: - dropped, i inside, x across the boundary.
    std::string selection(const Subsite& site) {
        write_subsites({site});
        EXPECT_THAT(run(malvo::main, pair_args()), Succeeded());
        // The triangle map starts at byte 284 with two bits for each slot, so slots 0 to 8 need 18
        // bits and one 32-bit word is enough.
        const auto bits = value_at<std::uint32_t>(read_file(dts), 284);
        std::string letters;
        // The low bit of a pair means kept and the high bit means crossing. A first byte of 0xfc
        // reads as 0, 3, 3, 3, or "-xxx". The question mark stands for crossing without being
        // kept, which no test expects.
        for (int slot = 0; slot <= 8; ++slot) letters += "-i?x"[bits >> 2 * slot & 3];
        return letters;
    }

    Mesh design = lattice({0, 0, 20, 20}, 2, 2, level(7));
    const fs::path dts = dir / "PADdts.bin";
};

TEST_F(Malvo, WritesTheSubtractionFileAndTheDrawings) {
    ASSERT_THAT(run(malvo::main, pair_args()), Succeeded());

    const std::string file = read_file(dts);
    EXPECT_EQ(file.substr(0, 16), "\xcc" + std::string(15, '\0'));
    EXPECT_STREQ(&file[16], "EXIST");
    EXPECT_STREQ(&file[48], "DESIGN");
    for (const auto& [at, word] : {std::pair{80, 5}, {82, 1}, {84, 2}, {90, 1}}) {
        EXPECT_EQ(value_at<std::int16_t>(file, at), word) << at;
    }
    // 29 slots and 17 point numbers.
    for (const auto& [at, word] : {std::pair{86, 8}, {92, 3}, {196, 284}, {200, 292}, {192, 295}}) {
        EXPECT_EQ(value_at<std::int32_t>(file, at), word) << at;
    }
    // pirun later puts its results into part of this range, so malvo must leave it zero.
    EXPECT_EQ(file.substr(96, 96), std::string(96, '\0'));
    EXPECT_THAT((value_at<std::array<double, 10>>(file, 204)),
                testing::Pointwise(testing::DoubleNear(1e-12), {1, 1, 13, 1, 13, 4, 1, 4, 1, 1}));
    // 0xfc marks slots 1 to 3 as crossing. In the point map 0x1f is the second byte, which stands
    // for points 8 to 12, the corners of those three triangles.
    EXPECT_EQ(file.substr(284, 11), std::string("\xfc\0\0\0\0\0\0\0\0\x1f\0", 11));
    // Elevations run from point 0 to the highest one kept, 12, which makes 13 doubles.
    EXPECT_EQ(file.size(), 295 + 8 * 13);
    // These are points 8 to 12 on x + 100y. Point 10 lies at x = 20, off the existing surface, and
    // gets 1e20.
    EXPECT_THAT((value_at<std::array<double, 5>>(file, 295 + 8 * 8)),
                testing::Pointwise(testing::DoubleNear(1e-9), {0.0, 10.0, 1e20, 1000.0, 1010.0}));

    const std::string faces = read_file(dir / "DESIGNdts.dxb");
    EXPECT_EQ(faces.size(), dxb_header_size + 3 * face_size + 1);
    // A triangle is drawn as a face of four corners, the last repeating the first.
    EXPECT_THAT((value_at<std::array<double, 12>>(faces, dxb_header_size + 1)),
                testing::ElementsAre(0, 0, 7, 10, 0, 7, 0, 10, 7, 0, 0, 7));
    EXPECT_EQ(read_file(dir / "subtin.dxb"), faces.substr(0, dxb_header_size));
}

TEST_F(Malvo, KeepsEveryTriangleThatMeetsTheSite) {
    // Slots 1 and 2 fill the site exactly. Slots 3 to 7 share only an edge or a corner with it and
    // still count as crossing; slot 8 does not touch it.
    EXPECT_EQ(selection(total_site({0, 0}, 10, 10, 1, 1)), "-iixxxxx-");
    EXPECT_EQ(selection(total_site({1, 1}, 2, 2, 1, 1)), "-x-------");
    EXPECT_EQ(selection(total_site({12, 12}, 7, 7, 1, 1)), "-------xx");

    // The same ground measured leftwards from (10, 0) gives the same letters, and the word at 82
    // turns to -1.
    EXPECT_EQ(selection(total_site({10, 0}, -10, 10, 1, 1)), "-iixxxxx-");
    EXPECT_EQ(value_at<std::int16_t>(read_file(dts), 82), -1);
}

TEST_F(Malvo, MarksHolesAndTheFrameButDoesNotDrawThem) {
    design.holes = {2};
    write_surface("DESIGN", design);
    EXPECT_EQ(selection(total_site({-1, -1}, 22, 22, 1, 1)), "-iiiiiiii");
    // All 17 point bits are set, the eight frame points 0 to 7 included, because the site reaches
    // 1 beyond the design on every side.
    EXPECT_EQ(read_file(dts).substr(292, 3), "\xff\xff\x01");
    EXPECT_EQ(fs::file_size(dir / "DESIGNdts.dxb"), dxb_header_size + 7 * face_size + 1);
}

TEST_F(Malvo, ShowsWhatItIsDoing) {
    fs::create_directory(dir / "DESIGNdts.dxb");  // stops the run with its window up
    const auto cannot_draw = FailedWith("Unable to open tin dxb file for writing");
    const Outcome usual = run(malvo::main, pair_args());
    EXPECT_THAT(usual, cannot_draw);
    EXPECT_THAT(usual.screens.at(0), Shows(17, 20, "Splicing grid from surface: DESIGN"));
    const Outcome quiet = run(malvo::main, pair_args({"/g"}));
    EXPECT_THAT(quiet, cannot_draw);
    EXPECT_FALSE(quiet.screens.at(0).shows("Splicing"));
}

// pirun reads the subtraction file of the tag: a run that fails keeps the last one whole, and the
// last drawing.
TEST_F(Malvo, RefusesBadInputAndKeepsTheLastSubtractionFile) {
    ASSERT_THAT(run(malvo::main, pair_args()), Succeeded());
    const std::string last = read_file(dts);
    const fs::path drawing = dir / "DESIGNdts.dxb";
    const std::string last_drawing = read_file(drawing);
    const fs::path tin = dir / "DESIGN.tin";
    const std::string too_big = "TIN too big for direct tin subtraction.";
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[&] { patch_file<std::int32_t>(tin, 69 + 91, 8 * 65535); }, too_big},
        {[&] { fs::resize_file(tin, 192 + 31 * 262139); }, too_big},
        // found only while the triangles are read and marked
        {[&] { patch_file<std::int32_t>(tin, 69 + 91, 7); }, too_big},
        {[&] { fs::resize_file(tin, 192 + 31 * 3); }, "Reading dtm file"},
        {[&] { fs::resize_file(tin, 192 + 31 * 6); }, "Reading dtm file"},
        {[&] { fs::remove(tin); }, "No dtm files found for project: SITE, surface: DESIGN"},
        {[&] { write_subsites({total_site({1, 1}, 0, 0, 1, 1)}); },
         "No total site defined.  Must define total site to perform volume calculations."}};
    for (const auto& [damage, message] : damages) {
        // Writing the surface anew undoes the damage of the round before. The site is not
        // restored, so the entry that spoils it has to stay last.
        write_surface("DESIGN", design);
        damage();
        EXPECT_THAT(run(malvo::main, pair_args()), FailedWith(message));
        EXPECT_TRUE(read_file(dts) == last) << message;
        EXPECT_TRUE(read_file(drawing) == last_drawing) << message;
        EXPECT_THAT(names_in(dir), no_drafts()) << message;
    }
    EXPECT_THAT(run(malvo::main, {"SITE", "EXIST", std::string(32, 'D'), "PAD"}),
                FailedWith("Incorrect command line!"));
}

TEST_F(Malvo, APointNumberBeyondTheBucketsIsAnInternalError) {
    // This is the first word of slot 8, a point number; the design's own numbers end at 16.
    patch_file<std::int32_t>(dir / "DESIGN.tin", 192 + 31 * 8, 50);
    const Outcome outcome = run(malvo::main, pair_args());
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.errors, "DTM Internal Database Error. File malvo, Line 937\n");
}

TEST_F(Malvo, AFullDiskLeavesTheLastFileWhole) {
    write_subsites({total_site({1, 1}, 2, 2, 1, 1)});
    ASSERT_THAT(run(malvo::main, pair_args()), Succeeded());
    const std::string last = read_file(dts);
    // The site keeps slot 1 alone, with points 8, 9 and 11, so a whole file has 295 + 8 * 12 = 391
    // bytes. The limits fall in turn within the header, the polygon (204 to 284), the maps (284 to
    // 295) and the elevations.
    const std::pair<int, const char*> cases[] = {{100, "Initializing Subtin File."},
                                                 {250, "Writing Subtin Polygon Definition."},
                                                 {294, "Writing Subtin Surface."},
                                                 {380, "Writing Surface 2 Point."}};
    for (const auto& [room, message] : cases) {
        const FileSizeLimit limit(room);
        EXPECT_THAT(run(malvo::main, pair_args()), FailedWith(message));
        EXPECT_TRUE(read_file(dts) == last) << message;
    }
}

}  // namespace
}  // namespace kro::test
