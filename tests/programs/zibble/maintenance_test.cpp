#include "zibble_fixture.h"

namespace kro::test {
namespace {

class Maintenance : public ZibbleTest {
protected:
    Outcome add(const std::string& text, const std::string& answers = "") {
        write_file(dir / "SITE.pgn", text);
        return option(1, answers + keys::esc);
    }

    Outcome insert_grid(const std::string& text = "1000,2000\r\n1500,2600\r\n0.5,10,20\r\n") {
        write_file(dir / "gridgcf.dta", text);
        return option(5);
    }

    // "A 1,2 3,4; B 5,6; "
    static std::string polygons() {
        std::string text;
        for (const auto& subsite : stored_subsites()) {
            text += subsite.header.name.str();
            for (const auto& v : subsite.vertices) text += format(" %g,%g", v.x, v.y);
            text += "; ";
        }
        return text;
    }

    int type_at(std::int32_t position) const {
        return value_at<std::uint16_t>(read_file(subsite_file), position + 2);
    }
};

TEST_F(Maintenance, CreatesTheFileAndKeepsTheTextAsABackup) {
    const std::string text = "A\n1,2\n3,4\n5,6\nEND\nb\n7,8\n9,8\nEND\n";
    write_file(dir / "SITE.bak", "older");
    ASSERT_THAT(add(text), Succeeded());
    EXPECT_EQ(polygons(), "A 1,2 3,4 5,6; B 7,8 9,8; ");
    const auto stored = stored_subsites();
    EXPECT_EQ(stored[0].header.own_position, 162);
    EXPECT_EQ(stored[0].vertices[0].own_position, 288);
    EXPECT_EQ(stored[1].header.own_position, 420);
    EXPECT_EQ(stored[1].header.stamp.major, 11);
    EXPECT_EQ(read_file(subsite_file).substr(28 + 22, 5), std::string("SITE", 5));
    EXPECT_EQ(read_file(dir / "SITE.bak"), text);
    EXPECT_FALSE(fs::exists(dir / "SITE.pgn"));
}

TEST_F(Maintenance, ReadsThePolygonTextByItsRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"A\r\n1,2\r\nEND of A\r\nB\r\n3,4", "A 1,2; B 3,4; "},
        {"A\n1,2\nEND\nENDLOT\n3,4\nEND\nC\n5,6\nEND\n", "A 1,2; "},
        {"A\n?,2\n3,?\n4\n\nend\nEND\nB\n,7\nEND\n", "A 0,2 3,2 4,2 4,2 4,2; B 4,7; "},
        {"A\nB\n1,2\nEND\nC\n", "A; B 1,2; C; "},
        {"\nA\n1,2\nEND\n\nB\n3,4\nEND\n5,6\nEND\nC\n7,8\n", "A 1,2; B 3,4; C 7,8; "},
        {"A\n1,2" + blanks(76) + "8,9\nEND\n", "A 1,2; "},
        {repeated("N", 31) + "\n1,2\n", repeated("N", 31) + " 1,2; "}};
    for (const auto& [text, expected] : cases) {
        fs::remove(subsite_file);
        ASSERT_THAT(add(text), Succeeded()) << text;
        EXPECT_EQ(polygons(), expected);
    }
}

TEST_F(Maintenance, AFailedCreationLeavesNoFile) {
    const auto expect_no_file = [&](const Outcome& outcome, const std::string& message) {
        EXPECT_THAT(outcome, FailedWith(message));
        EXPECT_FALSE(fs::exists(subsite_file)) << message;
    };
    expect_no_file(option(1), "Unable to read old file.");
    expect_no_file(option(5), "Unable to read old file.");
    expect_no_file(add("END\n"), "No subsites in SITE\n");
    expect_no_file(add("A\n1,2\nEND\n" + repeated("N", 32) + "\n1,2\n"),
                   "Subsite name is longer than 31 characters: " + repeated("N", 32));
    for (const auto& [limit, message] :
         {std::pair{100, "Unable to write file header."}, {300, "Unable to write vertex"}}) {
        const FileSizeLimit full(limit);
        expect_no_file(add("A\n1,2\nEND\n"), message);
    }
}

TEST_F(Maintenance, AFileThatDoesNotOpenIsNotCreatedAnew) {
    fs::create_directory(subsite_file);
    EXPECT_THAT(add("A\n1,2\nEND\n"), FailedWith("Unable to open entity file"));
    EXPECT_THAT(insert_grid(), FailedWith("Unable to open entity file"));
}

TEST_F(Maintenance, AsksWhatToDoWithARepeatedName) {
    const std::string lot1 = "LOT1 1,2 3,4; ", lot12 = "LOT12 1,2 3,4; ", fresh = "NEW 7,8; ";
    const std::pair<std::string, std::string> cases[] = {
        {"x" + keys::f4, lot1 + lot12 + fresh},
        {keys::f2, lot1 + "LOT12 5,6; " + fresh},
        {keys::f3 + "lot2\r", lot1 + lot12 + "LOT2 5,6; " + fresh},
        {keys::f3 + "\r 9x\r lot2\r", lot1 + lot12 + "LOT2 5,6; " + fresh},
        {keys::f3 + "lot1\r ", lot1 + lot12 + fresh},
        {keys::f3 + "new\r" + keys::f2, lot1 + lot12 + fresh}};
    for (const auto& [answers, expected] : cases) {
        write_subsites({lot("LOT1"), lot("LOT12")});
        const Outcome outcome = add("lot12\n5,6\nEND\nnew\n7,8\nEND\n", answers);
        ASSERT_THAT(outcome, Succeeded());
        EXPECT_EQ(polygons(), expected);
        EXPECT_THAT(outcome.screens.at(0),
                    AllOf(Shows(4, 5, " Number of subsites: 2 "), Shows(10, 5, " lot12 "),
                          Shows(17, 10, " Subsite name is repeated. ")));
    }
}

TEST_F(Maintenance, ReplacesTheOnlySubsite) {
    write_subsites({lot("A")});
    ASSERT_THAT(add("A\n5,6\nEND\n", keys::f2), Succeeded());
    EXPECT_EQ(polygons(), "A 5,6; ");
    EXPECT_EQ(type_at(162), 0xFFFF);
}

TEST_F(Maintenance, SkippingASubsiteWithoutVerticesKeepsThoseAfterIt) {
    write_subsites({lot("A")});
    ASSERT_THAT(add("A\nEND\nC\n5,6\nEND\n", keys::f4), Succeeded());
    EXPECT_EQ(polygons(), "A 1,2 3,4; C 5,6; ");
}

TEST_F(Maintenance, AReplacementRemovesAllThatAnInterruptedOneLeft) {
    write_subsites({grid_site(), grid_site(), lot("A"), lot("B"), lot("A")});
    ASSERT_THAT(insert_grid(), Succeeded());
    ASSERT_THAT(add("A\n5,6\nEND\n", keys::f2), Succeeded());
    EXPECT_THAT(names(), ElementsAre("SITE", "B", "A"));
}

TEST_F(Maintenance, AnInterruptedCreationIsBegunAgain) {
    for (const int size : {0, 28, 100, 162, 288, 332}) {
        for (const bool grid : {true, false}) {
            write_subsites({lot("A")});
            patch_file(subsite_file, 28 + 16, std::array<char, 6>{});  // no link and no count yet
            fs::resize_file(subsite_file, size);
            ASSERT_THAT(grid ? insert_grid() : add("B\n5,6\nEND\n"), Succeeded()) << size;
            EXPECT_THAT(names(), ElementsAre(grid ? "SITE" : "B"));
        }
    }
}

TEST_F(Maintenance, AReadErrorInATextChangesNothing) {
    write_subsites({lot("A")});
    const std::string before = read_file(subsite_file);
    const BadSpot spot(dir / "SITE.pgn", 20'000);
    EXPECT_THAT(add("B\n" + repeated("100,200\n", 5000)), FailedWith("Unable to read old file."));
    EXPECT_EQ(read_file(subsite_file), before);
    EXPECT_TRUE(fs::exists(dir / "SITE.pgn"));
}

TEST_F(Maintenance, TheGridTextStaysUnlessTheDefaultsTookItOrAreMissing) {
    {
        const FileSizeLimit full(3000);
        EXPECT_THAT(insert_grid(), FailedWith("Writing file. Disk Full?"));
        EXPECT_TRUE(fs::exists(dir / "gridgcf.dta"));
    }
    fs::remove(dir / "SITE.dft");
    EXPECT_THAT(option(5), Succeeded());
}

TEST_F(Maintenance, AFullDiskLosesNothing) {
    for (int room = 0; room < 126 + 3 * 44; room += 20) {
        write_subsites({grid_site(), lot("A")});
        add_volume("SITE", "DESIGN", Method::grid);
        const std::string before = polygons();
        const FileSizeLimit full(fs::file_size(subsite_file) + room);
        EXPECT_EQ(add("A\n5,6\n7,8\n9,9\nEND\n", keys::f2).status, 1);
        EXPECT_EQ(insert_grid().status, 1);
        EXPECT_EQ(polygons(), before);
        EXPECT_EQ(stored_volumes("SITE").size(), 1u);
    }
}

TEST_F(Maintenance, ACountThatAKilledRunLeftBehindIsPutRight) {
    for (const auto& [count, expected] :
         {std::pair<std::int16_t, const char*>{1, "A 1,2 3,4; C 5,6; "},
          {3, "A 1,2 3,4; B 1,2 3,4; C 5,6; "}}) {
        write_subsites({lot("A"), lot("B")});
        patch_file(subsite_file, 28 + 20, count);
        ASSERT_THAT(option(4), Succeeded());
        EXPECT_EQ(stored_subsites().size(), std::min<std::size_t>(count, 2));
        ASSERT_THAT(add("C\n5,6\nEND\n"), Succeeded());
        EXPECT_EQ(polygons(), expected);
    }
}

TEST_F(Maintenance, AWiderGapBetweenCountAndChainIsDamageAndNothingIsChanged) {
    for (const std::int16_t count : {std::int16_t{1}, std::int16_t{5}}) {
        write_subsites({lot("A"), lot("B"), lot("C")});
        patch_file(subsite_file, 28 + 20, count);
        const std::string before = read_file(subsite_file);
        EXPECT_EQ(add("D\n5,6\nEND\n").status, 1);
        EXPECT_EQ(option(2, keys::f5 + keys::yes + keys::esc).status, 1);
        EXPECT_EQ(read_file(subsite_file), before);
    }
}

TEST_F(Maintenance, InsertsTheGridSiteIntoANewFileAndTheDefaults) {
    EXPECT_EQ(insert_grid().output, "Creating subsite file ");
    EXPECT_EQ(insert_grid().output, "Adding grid to subsite file");
    EXPECT_EQ(polygons(), "SITE 1000,2000 1500,2600 10,20; ");
    EXPECT_EQ(stored_subsites()[0].vertices[2].extra, 0.5);
    EXPECT_EQ(stored_subsites()[0].header.description.str(), "the grid site");
    EXPECT_THAT((value_at<std::array<double, 7>>(read_file(dir / "SITE.dft"), 3324)),
                ElementsAre(1000, 2000, 1500, 2600, 0.5, 20, 10));
    EXPECT_FALSE(fs::exists(dir / "gridgcf.dta"));
}

TEST_F(Maintenance, OnlyACompleteDefinitionReplacesTheGridSite) {
    write_subsites({lot("S"), lot("SITE2"), grid_site()});
    add_volume("SITE", "DESIGN", Method::grid);
    const std::string before = read_file(subsite_file);
    EXPECT_THAT(option(5), FailedWith("Unable to read old file."));
    for (const char* text : {"", "1,2\n3,4\n", "1,2\n3,4\n0,5\n", "1,2\n3,nan\n0,5,5\n"}) {
        EXPECT_THAT(insert_grid(text).record, StartsWith("-1\nIncomplete grid definition"));
    }
    EXPECT_EQ(read_file(subsite_file), before);

    ASSERT_THAT(insert_grid(), Succeeded());
    EXPECT_THAT(names(), ElementsAre("SITE", "S", "SITE2"));
    EXPECT_TRUE(stored_volumes("SITE").empty());
}

TEST_F(Maintenance, DeletesTheCurrentSubsiteOnlyAfterAYes) {
    write_subsites({lot("A"), lot("B"), {"B", {{5, 6}}}, lot("C")});
    const auto stored = stored_subsites();
    const std::string confirmed = keys::f5 + keys::yes;
    const Outcome outcome = option(
        2, keys::f5 + "\r" + keys::f5 + "n\r" + confirmed + keys::down + confirmed + keys::esc);
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_EQ(polygons(), "B 1,2 3,4; C 1,2 3,4; ");
    EXPECT_EQ(type_at(stored[0].header.own_position), 0);
    EXPECT_EQ(type_at(stored[2].header.own_position), 99);
    EXPECT_THAT(outcome.screens.at(1), Shows(12, 7, " Delete subsite: A? (Yes/No) <N>: "));
    EXPECT_THAT(outcome.screens.back(),
                AllOf(Shows(1, 1, " Current project: SITE           # of subsites: 2 "),
                      Shows(1, 76, "DEL"), Shows(3, 1, " Current subsite: C ")));
}

TEST_F(Maintenance, DeletingTheLastSubsiteDeletesTheFile) {
    for (const int number : {0, 2}) {
        write_subsites({lot("A")});
        const Outcome outcome = option(number, keys::f5 + keys::yes + " ");
        ASSERT_THAT(outcome, Succeeded());
        EXPECT_THAT(outcome.screens.back(), Shows(8, 10, "All subsites are deleted."));
        EXPECT_FALSE(fs::exists(subsite_file));
    }
}

}  // namespace
}  // namespace kro::test
