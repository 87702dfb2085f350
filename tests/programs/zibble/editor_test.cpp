#include "zibble_fixture.h"

namespace kro::test {
namespace {

using Editor = ZibbleTest;
using namespace keys;

TEST_F(Editor, ShowsTheListTheHelpAndTheGridSite) {
    write_subsites({grid_site(), lot("A")});
    const Outcome outcome = option(0, f1 + " " + enter + " " + down + esc);
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_THAT(outcome.screens.at(0),
                AllOf(Shows(1, 1, " Current project: SITE              # of subsites: 2 "),
                      Shows(1, 75, "MAIN"), Shows(7, 5, " A "), Shows(20, 32, " Editor Options ")));
    EXPECT_THAT(outcome.screens.at(1), AllOf(Shows(17, 26, "ESC: Exits window"),
                                             Shows(19, 19, "Press any key to continue")));
    EXPECT_EQ(outcome.screens.at(2).cells, outcome.screens.at(0).cells);
    EXPECT_THAT(outcome.screens.at(3),
                AllOf(Shows(8, 5, " 1000.000000     2000.000000"),
                      Shows(13, 5, " X grid size: 10.000000 "), Shows(17, 5, " 28.647890 ")));
    EXPECT_THAT(outcome.screens.back(), Shows(3, 1, " Current subsite: A "));
}

TEST_F(Editor, ListsElevenVerticesToAPage) {
    Subsite polygon{"A", {}};
    for (int i = 1; i <= 22; ++i) polygon.vertices.push_back({1.0 * i, 0.5});
    write_subsites({polygon});
    const Outcome outcome = option(0, f2 + "  " + f2 + esc + esc);
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_THAT(outcome.screens.at(1), AllOf(Shows(18, 16, "11.0000                   0.5000"),
                                             Shows(19, 3, " Press any key for more vertices ")));
    EXPECT_THAT(outcome.screens.at(2),
                AllOf(Shows(8, 16, "12.0000"), Shows(19, 3, " Press any key to continue      ")));
    EXPECT_THAT(outcome.screens.at(5), Shows(1, 75, "MAIN"));
}

TEST_F(Editor, StoresDescriptionsAndAcceptableNames) {
    struct Case {
        std::string typed;
        const char* name;
        const char* complaint;
    };
    const Case cases[] = {{"", "A", ""},
                          {"pond", "POND", ""},
                          {"1st", "A", "Subsite name must begin with a letter."},
                          {backspace, "A", "Subsite name must begin with a letter."},
                          {"b", "A", "Subsite name is repeated."}};
    for (const auto& [typed, name, complaint] : cases) {
        write_subsites({lot("A"), lot("B")});
        const Outcome outcome = option(0, f4 + "Phase 2\r" + typed + "\rWet\r " + esc);
        ASSERT_THAT(outcome, Succeeded());
        EXPECT_TRUE(outcome.screens.rbegin()[1].shows(complaint));
        EXPECT_THAT(outcome.screens.back(), Shows(2, 1, " Group site description: Phase 2 "));
        EXPECT_THAT(names(), ElementsAre(name, "B"));
        const SUBSITE_HDR header = stored_subsites()[0].header;
        EXPECT_EQ(header.description.str(), "Wet");
        EXPECT_NE(header.stamp.modified, header.stamp.created);
        EXPECT_EQ(read_file(subsite_file).substr(28 + 32, 7), "Phase 2");
    }
}

TEST_F(Editor, TheGridSiteKeepsItsName) {
    write_subsites({grid_site()});
    ASSERT_THAT(option(0, f4 + "\rAll\r" + esc), Succeeded());
    EXPECT_THAT(names(), ElementsAre("SITE"));
    EXPECT_EQ(stored_subsites()[0].header.description.str(), "All");
}

TEST_F(Editor, PrintsAllSubsitesOrOne) {
    write_subsites({grid_site(), lot("A")});
    console.keys_typed = true;
    EXPECT_THAT(option(0, f3 + f2).screens.at(2), Shows(10, 10, "All printer devices are off."));

    set_up_printing({Setting::print_to_file, Setting::print_page_breaks});
    ASSERT_THAT(option(0, f3 + f2 + down + f3 + esc + esc), Succeeded());
    EXPECT_EQ(report(),
              "Project: SITE\nSubsite: SITE\nDescription: \n"
              "Grid base point (x,y): 1000.000000     2000.000000\n"
              "Upper right hand corner (x,y): 1500.000000     2600.000000\n"
              "X grid size: 10.000000 \nY grid size: 20.000000 \n"
              "Rotation angle (degrees): 28.647890 \n \n \n"
              "Subsite: A\nDescription: \nVertice (X,Y,Z)\n"
              "1.000000  2.000000\n3.000000  4.000000\n \n \n\f"
              "Project: SITE\nSubsite: A\nDescription: \nVertice (X,Y,Z) \n"
              "1.000000  2.000000\n3.000000  4.000000\n\f");
}

TEST_F(Editor, SavesThePrintSettingsAndNothingElse) {
    write_subsites({lot("A")});
    patch_file(dir / "SITE.dft", 682 + 51, 'x');
    const fs::path expected = root / "expected.dft";
    fs::copy(dir / "SITE.dft", expected);
    patch_file(expected, 166 + 270, std::uint16_t{0x0240});
    patch_file(expected, 682, std::to_array("out.txt"));
    patch_file(expected, 682 + 532, std::array<std::int16_t, 6>{66, 80, 1, 2, 3, 4});

    const Outcome outcome =
        option(0, f3 + f4 + " \r\r\r \r\r\r\r\r\r66\r80\r1\r2\r3\r4\rout.txt\r" + esc + esc);
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_THAT(outcome.screens.at(2),
                AllOf(Shows(7, 17, "File: < OFF >"), Shows(21, 5, " ON  - Print to file. "),
                      Shows(22, 5, " OFF - Print to file disabled. ")));
    EXPECT_EQ(read_file(dir / "SITE.dft"), read_file(expected));
}

}  // namespace
}  // namespace kro::test
