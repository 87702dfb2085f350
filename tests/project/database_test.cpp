/*
 * Tests the record file under the subsites: its header, appended records, chains of links and
 * sharing between users. Files are made through the database calls or write_subsites, then checked
 * byte by byte or patched to break them. The offsets used all follow from a 28-byte file header, a
 * general header that ends at 162, and subsite headers of 126 bytes.
 */
#include <thread>

#include "project/subsites.h"
#include "support/fixture.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using Records = ProjectTest;

TEST_F(Records, AreAppendedReadAndRewrittenBehindAFreshHeader) {
    Database db("db", OpenMode::create);
    ASSERT_TRUE(db_open(db));
    EXPECT_EQ(fs::file_size("db"), 28u);

    SUBSITE_HDR header;
    header.first_vertex = 7;
    EXPECT_EQ(db_mark(db), 28);
    ASSERT_EQ(write_record(db, header), DbStatus::ok);
    header.next = 9;
    ASSERT_TRUE(db_rewrite(db, header));
    // Rewriting leaves the position behind the last record, so there is nothing to read.
    EXPECT_EQ(read_record(db, header), DbStatus::read_failed);

    SUBSITE_GHDR longer;
    db_seek(db, 28);
    EXPECT_EQ(read_record(db, longer), DbStatus::length_differs);
    // A record of another length is still read as far as it goes: the 7 and 9 written as
    // first_vertex and next arrive here.
    EXPECT_EQ(std::pair(longer.first_subsite, int{longer.count}), std::pair(7, 9));
    db_close(db);

    const std::string bytes = read_file("db");
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x1c\0\0\0\x0b\0\x0a\0", 8));
    // One record of 126 bytes behind the 28-byte header ends at 154; the rewrite did not move that
    // end.
    EXPECT_EQ((value_at<std::array<std::int32_t, 3>>(bytes, 16)), (std::array{0, 154, 154}));
}

TEST_F(Records, ADamagedHeaderIsNotWrittenOver) {
    // One file is long enough but holds zeros, the other begins plausibly but is shorter than a
    // header. The lengths are given because the text contains zero bytes.
    for (const std::string& damaged : {std::string(200, '\0'), std::string("\x1c\0short", 7)}) {
        write_file("db", damaged);
        Database db("db", OpenMode::update);
        EXPECT_FALSE(db_open(db));
        EXPECT_EQ(read_file("db"), damaged);
    }
}

TEST_F(Records, SubsitesAreFoundByTheirWholeName) {
    write_subsites({{"LOT1", {}}, {"LOT 3", {}}, {"LOT 4  ", {}}, {"LOT12", {}}});
    Database db(subsite_file_name(), OpenMode::update);
    const SUBSITE_GHDR general = read_general_header(db, "");
    EXPECT_EQ(find_subsite(db, general, "LOT12"), 162 + 3 * 126);
    // Trailing blanks in a stored name do not count, but a mere prefix such as LOT finds nothing.
    EXPECT_EQ(find_subsite(db, general, "LOT 4"), 162 + 2 * 126);
    EXPECT_EQ(find_subsite(db, general, "LOT"), std::nullopt);
}

TEST_F(Records, AChainThatCirclesOrStraysIsAReadFailure) {
    // B's link is set in turn to A, into the middle of A, to the general header, below zero and
    // past the end at 414.
    for (const std::int32_t link : {162, 170, 28, -5, 9999}) {
        write_subsites({{"A", {}}, {"B", {}}});
        patch_file(dir / "SITE.gcf", 162 + 126 + 20, link);
        Database db(subsite_file_name(), OpenMode::update);
        EXPECT_EQ(failure_of([&] { read_chain<SUBSITE_HDR>(db, 162, "Broken"); }), "Broken");
    }
}

TEST_F(Records, ASecondUserWaitsAndThenSeesWhatTheFirstLeft) {
    std::optional<Database> first(std::in_place, "db", OpenMode::create);
    // The thread is declared after first, so it is joined before first is destroyed.
    std::jthread finish([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        write_file("new", "replaced");
        // The file is replaced while still held. The waiting user has to open the name again
        // afterwards to see the 8 bytes of "replaced".
        fs::rename("new", "db");
        first.reset();
    });
    EXPECT_EQ(Database("db", OpenMode::update).file.size(), 8);
}

}  // namespace
}  // namespace kro::test
