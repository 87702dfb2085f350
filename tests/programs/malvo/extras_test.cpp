/*
 * Exercises malvo's small helpers: editing a list of triangle pairs, dumping it and bit maps as
 * text, reading coordinates, and inspecting an open surface. Each test makes its own input. Both
 * kinds of dump go to debug.txt, and a later dump adds to the earlier ones, so the expected text
 * depends on the order of calls.
 */
#include "programs/malvo/extras.h"

#include "programs/malvo/dts_debug.h"
#include "programs/malvo/pair_list.h"
#include "programs/malvo/view.h"
#include "project/surfaces.h"
#include "support/fixture.h"
#include "support/sites.h"
#include "tin/store.h"

namespace kro::test {
namespace {

using namespace malvo;
using MalvoExtras = ProjectTest;

TEST_F(MalvoExtras, PairsAreRemovedByEitherTriangle) {
    PairList pairs{{1, 9}, {2, 9}, {3, 9}, {4, 7}, {3, 8}, {5, 6}};
    EXPECT_EQ(remove_pairs_by_link(pairs, 9), 2);
    bool removed = false;
    EXPECT_EQ(remove_pairs_by_tri(pairs, 1, removed), pairs.end());
    EXPECT_FALSE(removed);
    // Pair {3, 8} goes, and the returned iterator stands on its successor, {5, 6}.
    EXPECT_EQ(remove_pairs_by_tri(pairs, 3, removed)->triangle, 5);
    EXPECT_TRUE(removed);

    ASSERT_TRUE(dump_pair_list(pairs));
    EXPECT_THAT(read_file("debug.txt"), testing::MatchesRegex("([0-9a-f]+\n){2}"));
}

TEST_F(MalvoExtras, MapsAreDumpedBitByBit) {
    ASSERT_TRUE(dts_dump_bits(BitMap{std::byte{0x03}, std::byte{0x80}}));
    ASSERT_TRUE(dts_dump_bits(BitMap(1)));
    // Each byte is printed with its lowest bit first: 0x03 gives 11000000 and 0x80 gives 00000001.
    EXPECT_EQ(read_file("debug.txt"), "\n11000000 \n00000001 \n00000000 \n");
    dts_debug_remove();
    EXPECT_FALSE(fs::exists("debug.txt"));
}

TEST_F(MalvoExtras, PointsAreReadFromLinesWithAComma) {
    write_file("points.txt", "1.5, -2\r\n3 4\n");
    File file("points.txt", OpenMode::read);
    TIN_POINT point;
    EXPECT_TRUE(read_xy_line(point, file));
    EXPECT_FALSE(read_xy_line(point, file));
    EXPECT_FALSE(read_xy_line(point, file));
    // The line without a comma and the end of the file both left the point as it was.
    EXPECT_TRUE(same_xy(point, {1.5, -2}));

    EXPECT_TRUE(in_list(std::array{4, 5}, 5));
    EXPECT_FALSE(in_list(std::array{4, 5}, 6));
}

TEST_F(MalvoExtras, TheOpenSurfaceCanBeInspected) {
    write_surface("DESIGN", lattice({0, 0, 2, 1}, 1, 1, level(7)));
    ASSERT_TRUE(open_surface("DESIGN"));
    const std::int64_t position = tri_file().position();
    EXPECT_TRUE(read_tri_flag(slot_offset(1)));
    EXPECT_FALSE(read_tri_flag(slot_offset(2)));
    EXPECT_FALSE(read_tri_flag(0));
    EXPECT_EQ(tri_file().position(), position);
    EXPECT_EQ(failure_of([] { read_tri_flag(slot_offset(99)); }), "Reading tin file");

    // A width of 4 around (10, 20) reaches 2 to each side.
    zoom_at(10, 20, 4);
    EXPECT_THAT(view_window(), testing::FieldsAre(8, 18, 12, 22));

    print_tri(*tri_list().first->triangle);
    SubtractionFile dts;
    // Bits 0, 10 and 11 are set, hence three points.
    dts.point_map = {std::byte{0x01}, std::byte{0x0c}};
    dts_count_pts(dts);
    EXPECT_EQ(console.output,
              "\nP0: 8 0.000000 0.000000 7.000000\nP1: 9 2.000000 0.000000 7.000000"
              "\nP2: 10 0.000000 1.000000 7.000000\nNumber of pts in grid: 3");
    // The lattice's four points have the numbers 8 to 11, so 12 is the first without a record.
    dts_set_pt_bit(dts, 12);
    EXPECT_EQ(failure_of([&] { dts_count_pts(dts); }), "Reading Subtin Points.");
}

}  // namespace
}  // namespace kro::test
