/*
 * Runs zibble's volume reports on a small project and checks the screens, the printed report and
 * the listing in subsite.tmp. The constructor stores a site grid, two lots and five volume
 * records, and single tests add records or write the subsite file anew. Keys are scripted in
 * advance and one screen is kept for each key awaited, so a screen's index equals the number of
 * keys read before it.
 */
#include "zibble_fixture.h"

namespace kro::test {
namespace {

using namespace keys;

const std::string cut_values = "       100.5000         20.0000         80.5000(C) (cu ft)";
// Cut 5 less fill 20 is -15, which is printed as 15.0000 with (F); a volume above zero gets (C).
const std::string fill_values = "         5.0000         20.0000         15.0000(F)  (cu m) ";

class VolumeReports : public ZibbleTest {
protected:
    VolumeReports() {
        write_subsites({grid_site(), lot("A"), lot("B")});
        // SITE's three records make only two surface pairs, because the first two differ in method
        // alone. By combination, DESIGN is therefore number 1 and FINAL number 2.
        add_volume("SITE", "DESIGN", Method::grid);
        add_volume("SITE", "DESIGN", Method::tin_subtraction, 5, Units::cubic_metres);
        add_volume("SITE", "FINAL", Method::grid);
        add_volume("A", "DESIGN", Method::average_end_area, 27 * 30, Units::cubic_yards);
        add_volume("A", "DESIGN", Method::grid);
        // Overwriting lets one test print twice and compare the whole of the second report.
        set_up_printing({Setting::print_to_file, Setting::print_overwrites});
    }

    // The first f3 goes from the subsite list to printing, and the two escapes leave printing and
    // then the list, so keys must end back at the print choices.
    std::string printed(const std::string& keys) {
        EXPECT_THAT(option(3, f3 + keys + esc + esc), Succeeded());
        return report();
    }

    std::string listing() const { return read_file(dir / "subsite.tmp"); }
};

TEST_F(VolumeReports, ShowsOneRecordToAPage) {
    const Outcome outcome = option(3, down + enter + "  " + down + enter + " " + esc);
    ASSERT_THAT(outcome, Succeeded());
    // The cut of 27 * 30 = 810 cubic feet was stored in cubic yards: 810 / 27 = 30, 20 / 27 =
    // 0.7407 and 790 / 27 = 29.2593.
    EXPECT_THAT(outcome.screens.at(2),
                AllOf(Shows(8, 3, " Method of volume calculation: Average end area "),
                      Shows(11, 3, " Cut: 30.0000  Fill: 0.7407  Volume: 29.2593(C) (cu yd)"),
                      Shows(13, 23, " Max y: 5.0000 "), Shows(14, 43, " Min cut/fill: -3.0000 "),
                      Shows(16, 3, " Press any key for next volume ")));
    // A has two records, so the second page no longer offers a next volume.
    EXPECT_THAT(outcome.screens.at(3), Shows(16, 3, " Press any key to continue "));
    EXPECT_TRUE(outcome.screens.at(6).shows("No volume calculations for B "));
}

TEST_F(VolumeReports, NeedTheGridSiteAndItsVolumes) {
    // The grid site has to be the first subsite; standing second it counts as undefined.
    write_subsites({lot("A"), grid_site()});
    EXPECT_THAT(option(3).screens.at(0), Shows(6, 3, " The site grid has not been defined. "));
    // Writing the subsites anew also drops the volumes that the constructor saved.
    write_subsites({grid_site()});
    EXPECT_TRUE(option(3, f3 + f5).screens.at(2).shows("No volume calculations for grid "));
    const Outcome outcome = option(6);
    EXPECT_THAT(outcome, Succeeded());
    EXPECT_TRUE(outcome.screens.at(0).shows("No volume calculations for <"));
}

TEST_F(VolumeReports, EachSaysWhenAllOutputsAreOff) {
    console.keys_typed = true;
    // Default settings replace the ones the constructor switched on, print_to_file among them.
    set_defaults(GeneralSettings{});
    for (const std::string& report : {f2, f3, f5, f6}) {
        const Outcome outcome = option(3, f3 + report + " " + esc + esc);
        EXPECT_THAT(outcome, Succeeded());
        EXPECT_THAT(outcome.screens.at(2), Shows(10, 10, "All printer devices are off."));
    }
}

TEST_F(VolumeReports, PrintsBySubsite) {
    EXPECT_THAT(printed(f2),
                EndsWith("Volume method: Grid\nMaterial type:  \n"
                         "First surface: EXIST     Second surface: DESIGN \n"
                         " Cut: 100.5000  Fill: 20.0000  Volume: 80.5000(C) (cu ft)\n"
                         "Minimun cut/fill:  -3.000000  Location: 1.000000 - 2.000000\n"
                         "Maximium cut/fill: 6.000000  Location: 4.000000 - 5.000000\n \n \n \n"
                         "Subsite: B\nDescription: \n \n \n"));
    // Moving to the end selects B, which has no volumes, so the heading is followed by nothing.
    EXPECT_EQ(printed(end + f3),
              "Project: SITE\n \nSubsite: B\nDescription: \n \nVolume Information\n");
}

TEST_F(VolumeReports, PrintsTheTotalSiteByMethod) {
    const std::string indent = blanks(10);
    // Surface names are cut to five letters, DESIGN to DESIG. A's average end area record is not
    // part of the total site, which leaves that heading empty.
    EXPECT_THAT(printed(down + f5),
                EndsWith("Total site: SITE\nDescription: \n \nGrid:\nEXIST - DESIG\n" + indent +
                         cut_values + "\n \nEXIST - FINAL\n" + indent + cut_values +
                         "\n \nAverage end area:\nTin subtraction:\nEXIST - DESIG\n" + indent +
                         fill_values + "\n \nEND\n"));
}

TEST_F(VolumeReports, PrintsByCombination) {
    const std::string rule = repeated("-", 63) + "\n";
    // Number 2 is asked for the full site, then f4 switches to the subsites and number 1 is asked
    // there. Of A's two DESIGN records just the grid one is expected.
    EXPECT_THAT(printed(f6 + "\r2\r" + f4 + "\r1\r" + esc),
                EndsWith("=\nFull site\nEXIST - FINAL\n \n     SITE\n     Grid\n     " +
                         cut_values + "\n \n" + rule + "Subsites\nEXIST - DESIG\n \n     A\n     " +
                         cut_values + "\n \n" + rule + "END\n"));
}

TEST_F(VolumeReports, ListsByCombination) {
    // Both enter and f2 start a list of numbers, and combinations already printed may be asked for
    // again after f4.
    const Outcome outcome = option(6, "\r1,2\r" + f4 + f2 + "1\r" + esc);
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_THAT(
        outcome.screens.back(),
        AllOf(Shows(1, 59, " Print all subsites "), Shows(3, 1, " Printed combinations:  1,2,1 "),
              Shows(7, 5, " 2.   EXIST   FINAL "), Shows(8, 5, "    ")));
    const std::string rule = repeated("-", 77) + "\n ", by_grid = "     " + cut_values + " Grid\n";
    EXPECT_THAT(listing(),
                EndsWith("=\nFull site\nEXIST - DESIG\nSITE\n" + by_grid + "SITE\n     " +
                         fill_values + " Tin subtraction\n" + rule + "EXIST - FINAL\nSITE\n" +
                         by_grid + rule + "Subsites\nEXIST - DESIG\nA\n" + by_grid + rule));

    // 300 bytes are too few for the listing, so the write fails partway.
    const FileSizeLimit full(300);
    EXPECT_THAT(option(6, "\r1\r" + esc), FailedWith("Writing file. Disk Full?"));
}

TEST_F(VolumeReports, AMistakeEndsTheNumbers) {
    // The last number is 2^32 + 2: cut to 32 bits it would become 2 and wrongly pick FINAL.
    for (const auto& [answer, message] : {std::pair{"1;2", " Surface numbers mistyped "},
                                          {"1,", " Surface numbers mistyped "},
                                          {"1,3,2", " Surface number <3> does not exist "},
                                          {"1,4294967298", "<4294967298> does not exist "}}) {
        const Outcome outcome = option(6, enter + answer + "\r " + esc);
        ASSERT_THAT(outcome, Succeeded());
        // The last screen waits for the escape, so the message is on the one before, where the
        // blank is awaited.
        EXPECT_TRUE(outcome.screens.rbegin()[1].shows(message)) << answer;
        // Number 1 was listed before the mistake and stays; in "1,3,2" the 2 after the bad 3 is
        // not reached.
        EXPECT_THAT(listing(), AllOf(HasSubstr("DESIG"), Not(HasSubstr("FINAL"))));
    }
}

TEST_F(VolumeReports, CombinationsComeFifteenToAPage) {
    // Eighteen more surfaces after DESIGN and FINAL make 20 combinations, numbered so that S3 is 3
    // and S20 is 20.
    for (int i = 3; i <= 20; ++i) add_volume("SITE", format("S%d", i), Method::grid);
    const auto screens = option(6, page_up + page_down + page_down + page_up + esc).screens;
    EXPECT_THAT(screens.at(1), Shows(20, 5, " 15.   EXIST   S15 "));
    // The second page holds 16 to 20 in rows 6 to 10. Paging up from the first page or down from
    // the last stays where it is.
    EXPECT_THAT(screens.at(3), AllOf(Shows(6, 5, " 16. "), Shows(11, 5, "    ")));
    EXPECT_THAT(screens.at(4), Shows(6, 5, " 1. "));
}

}  // namespace
}  // namespace kro::test
