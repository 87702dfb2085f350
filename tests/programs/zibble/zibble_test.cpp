/*
 * Runs zibble's options from the command line and checks output, exit record and files, mainly
 * where input is missing or damaged. Tests write the subsite file, spoil or remove what an option
 * depends on, and compare the messages letter for letter. The last test goes through options 0 to
 * 6 to show that a broken chain of subsites stops each of them before the file is changed.
 */
#include "zibble_fixture.h"

namespace kro::test {
namespace {

using Zibble = ZibbleTest;

TEST_F(Zibble, ExplainsItsArguments) {
    const Outcome help = run(zibble::main, {"?"});
    // Help ends with status 1 but leaves no record, unlike a failure.
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.record, "");
    EXPECT_THAT(help.output,
                AllOf(StartsWith("\n  Usage: zibble <project name> <option>\n  Options:"),
                      EndsWith("by surface combination.\n\n")));
    EXPECT_THAT(run(zibble::main, {"SITE"}), FailedWith("Usage: zibble <project name> <option>"));
}

TEST_F(Zibble, AnUnknownOptionDoesNothingAndNoNumberIsTheEditor) {
    EXPECT_THAT(option(7), Succeeded());
    // An argument that is not a number still selects an option that needs the subsite file, which
    // has not been written here.
    EXPECT_THAT(run(zibble::main, {"site", "x"}),
                FailedWith("Unable to open <" + root.string() + "\\p\\SITE\\SITE.gcf> file"));
}

TEST_F(Zibble, DumpsAsFarAsTheFirstSubsiteWithoutVertices) {
    // EMPTY stands between A and B so that a dump which skipped it, instead of stopping, would
    // show B's vertices.
    write_subsites({grid_site(), lot("A"), {"EMPTY", {}}, lot("B")});
    const Outcome outcome = option(4);
    ASSERT_THAT(outcome, Succeeded());
    EXPECT_THAT(outcome.output, EndsWith("\\p\\SITE\\subsite.tmp> "));
    // The grid gives five numbers, its two corners and the 0.5; A gives its four coordinates, with
    // the name after END.
    EXPECT_EQ(read_file(dir / "subsite.tmp"),
              "GRID\n1000.00000000\n2000.00000000\n1500.00000000\n2600.00000000\n0.50000000\n\n"
              "1.00000000\n2.00000000\n3.00000000\n4.00000000\nEND\nA\n\n");

    // The grid's four coordinate lines alone take 56 bytes, so the limit is reached within the
    // dump.
    const FileSizeLimit full(50);
    EXPECT_THAT(option(4), FailedWith("Writing file. Disk Full?"));
}

// Each message waits for a key on the console, and none is framed on the screen.
TEST_F(Zibble, TheConsoleOptionsWriteTheirMessagesAsPlainLines) {
    const std::string project_dir = root.string() + "\\p\\SITE\\";
    const auto message = [](const std::string& text) {
        return "\n" + text + "\nPress any key to continue... ";
    };
    const auto unopened = [&](const std::string& routine) {
        return message("Unable to open file <" + project_dir + "SITE.dft>, for read/write in " +
                       routine + ".");
    };
    // With no SITE.dft the settings are asked for twice before the option starts; option 5 asks
    // once more and then fails to store them.
    const std::string settings = unopened("get_defaults") + unopened("get_defaults");
    const struct {
        int number;
        bool subsites;
        std::string output;
        std::string record;
    } cases[] = {
        {4, true, settings + "Writing to <" + project_dir + "subsite.tmp> ", "1"},
        {5, true,
         settings + unopened("get_defaults") + "Adding grid to subsite file" +
             unopened("set_defaults"),
         "1"},
        {4, false, settings + message("Unable to open entity file"),
         "-1\nUnable to open entity file\n"},
    };
    fs::remove(dir / "SITE.dft");
    for (const auto& [number, subsites, output, record] : cases) {
        // The last case needs the subsite file gone, so it is removed each time and written only
        // where the case says so.
        fs::remove(subsite_file);
        if (subsites) write_subsites({grid_site(), lot("A")});
        write_file(dir / "gridgcf.dta", "1000,2000\n1500,2600\n0.5,10,20\n");
        // Option 5 shows the most messages, four, and each takes one key.
        const Outcome outcome = option(number, "abcd");
        EXPECT_EQ(outcome.output, output) << number;
        EXPECT_EQ(outcome.record, record) << number;
        // A message holds two line ends and waits once, so half the line ends is the number of
        // screens. The texts without a line end do not wait.
        EXPECT_EQ(std::ssize(outcome.screens), std::ranges::count(output, '\n') / 2) << number;
        for (const Screen& screen : outcome.screens) {
            EXPECT_FALSE(screen.shows("Error Message Window")) << number << screen;
        }
    }
}

TEST_F(Zibble, ADamagedChainIsAReadFailureInEveryOption) {
    // A header takes 126 bytes and a vertex 44. With three vertices in the grid and two in A, a is
    // 162 + 126 + 132 = 420 and b is 420 + 126 + 88 = 634.
    constexpr int site = 162, a = site + 126 + 3 * 44, b = a + 126 + 2 * 44, next = 20;
    // Two links lead back to an earlier subsite, one points past the end of the file, and one
    // points at B's first vertex, inside the file but not at a subsite.
    const std::pair<int, int> damages[] = {
        {a + next, site}, {b + next, a}, {a + next, 1 << 20}, {a + next, b + 126}};
    for (const auto& [offset, link] : damages) {
        write_subsites({grid_site(), lot("A"), lot("B")});
        patch_file(subsite_file, offset, link);
        const std::string before = read_file(subsite_file);
        // The import files are present, so a failure cannot come from their absence.
        write_file(dir / "SITE.pgn", "C\n1,2\nEND\n");
        write_file(dir / "gridgcf.dta", "0,0\n1,1\n0,1,1\n");
        for (int number = 0; number <= 6; ++number) {
            EXPECT_THAT(option(number, keys::esc).record,
                        AllOf(StartsWith("-1"), HasSubstr("SITE.gcf> file")));
        }
        // The copy was taken after the patch, so this shows that no option repaired or rewrote the
        // chain.
        EXPECT_EQ(read_file(subsite_file), before);
    }
}

}  // namespace
}  // namespace kro::test
