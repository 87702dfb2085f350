/*
 * Checks how volume results are stored behind the subsites, which record a repeated run replaces,
 * and what a failed write leaves. The constructor writes two empty subsites, with headers at 162
 * and 288, so the first volume record begins at 414. Results are saved in cubic yards, 27 cubic
 * feet each, which makes the expected numbers small.
 */
#include "project/volume_record.h"

#include "support/fixture.h"
#include "support/sites.h"

namespace kro::test {
namespace {

class VolumeRecords : public ProjectTest {
protected:
    VolumeRecords() { write_subsites({{"LOT1", {}}, {"LOT12", {}}}); }

    static void save(const char* subsite, const char* design, Method method, double volume) {
        VOL_RESULT result = new_result(subsite, {"EXIST", design, ""}, method);
        // A volume above zero is added to the cut, which is the value the tests read back.
        result.totals.add(volume);
        save_volume(result, Units::cubic_yards);
    }

    const fs::path path = dir / "SITE.gcf";
};

TEST_F(VolumeRecords, HaveTheirFieldsAtFixedOffsets) {
    // The lower-case name still finds LOT12.
    VOL_RESULT result = new_result("lot12", {"EXIST", "FINAL_GRADE", ""}, Method::tin_subtraction);
    result.totals = {27, 81, -54};
    result.extremes.largest = {5, 6, 7};
    save_volume(result, Units::cubic_yards);

    const std::string file = read_file(path), record = file.substr(414);
    // LOT12's header now points to its first volume, and the file's own end has moved on by the
    // 166 bytes of the record.
    EXPECT_EQ(value_at<std::int32_t>(file, 288 + 24), 414);
    EXPECT_EQ(value_at<std::int32_t>(file, 20), 414 + 166);
    EXPECT_EQ(record.substr(0, 8), std::string("\xa6\0\0\0\x0b\0\x0a\0", 8));
    EXPECT_EQ(record.substr(16, 6), std::string("\0\0\0\0 \0", 6));
    // Each surface name takes 8 bytes: EXIST is filled up with zeros and FINAL_GRADE is cut to
    // FINAL_GR.
    EXPECT_EQ(record.substr(52, 20), std::string("\3\0\1\0EXIST\0\0\0FINAL_GR", 20));
    // 27, 81 and -54 cubic feet become 1, 3 and 2; the net volume is stored without its sign.
    EXPECT_EQ((value_at<std::array<double, 9>>(record, 72)),
              (std::array<double, 9>{1, 3, 2, 0, 0, 0, 5, 6, 7}));
    EXPECT_EQ(value_at<std::int32_t>(record, 162), 414);
}

TEST_F(VolumeRecords, ARerunReplacesAndAnythingElseIsAdded) {
    save("LOT12", "FINAL_GRADE", Method::grid, 27);
    save("LOT12", "FINAL_GRADE", Method::average_end_area, 54);
    save("LOT12", "FINAL", Method::grid, 81);
    // Cut to 8 letters this is FINAL_GR again, so with the same method it replaces the first
    // record and its cut of 4 takes that record's place.
    save("LOT12", "FINAL_GROUND", Method::grid, 108);
    std::vector<double> cuts;
    for (const VOLUME_REC& record : stored_volumes("LOT12")) cuts.push_back(record.cut);
    EXPECT_THAT(cuts, ElementsAre(4, 2, 3));
    EXPECT_TRUE(stored_volumes("LOT1").empty());
    EXPECT_EQ(failure_of([] { save("LOT", "FINAL", Method::grid, 1); }), "Subsite index not found");
}

TEST_F(VolumeRecords, AFullDiskChangesNothing) {
    // FIRST goes to a subsite without volumes, SECOND to one that already has a record to link
    // from.
    for (const char* design : {"FIRST", "SECOND"}) {
        const std::string before = read_file(path);
        // No room at all, then room for only part of the 166-byte record, which must not be left
        // behind.
        for (const int room : {0, 100}) {
            const FileSizeLimit full(before.size() + room);
            EXPECT_EQ(failure_of([&] { save("LOT1", design, Method::grid, 1); }),
                      "Unable to write file");
            EXPECT_EQ(read_file(path), before);
        }
        // The limit ended with the inner loop, so this save succeeds and prepares the next round.
        save("LOT1", design, Method::grid, 1);
    }
}

}  // namespace
}  // namespace kro::test
