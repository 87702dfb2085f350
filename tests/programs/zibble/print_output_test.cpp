#include "programs/zibble/print_output.h"

#include "services/screen.h"
#include "zibble_fixture.h"

namespace kro::test {
namespace {

using enum Setting;

class Printing : public ZibbleTest {
protected:
    Printing() { scr_init(); }

    void print(const std::string& line, int times = 1) {
        zibble::PrintOutput out(zibble::read_print_settings());
        out.set_site_description("North");
        out.start_job();
        while (times-- > 0) out.prt_line(line);
        out.prt_end_job();
        out.prt_close_page();
    }

    void attach_printer(const fs::path& device) { ::setenv("KRO_PRN", device.c_str(), 1); }

    void printer_answers(std::vector<PrinterStatus> answers) {
        supply_printer_status([answers, next = 0u]() mutable { return answers.at(next++); });
    }
};

TEST_F(Printing, LaysOutTheHeaderAndWrapsAtTheMargins) {
    GeneralSettings general;
    general.title.assign("Big dig");
    set_defaults(general);
    set_up_printing({print_to_file, print_page_numbers, print_title, print_date, print_description},
                    {.width = 80, .left = 5, .right = 5, .top = 4});
    print(repeated("x", 80));
    EXPECT_THAT(report(),
                testing::MatchesRegex(" {68}page 1\n\n\n\n {37}Big dig\n\n"
                                      " {5}Project: SITE {33}[A-Z].{9} ..:..:.. ....\n"
                                      " {5}Site description: North\n\n {5}x{69}\n {5}x{11}\n"));
}

TEST_F(Printing, APageWithoutRoomWrapsNothing) {
    set_up_printing({print_to_file}, {});
    print("text");
    EXPECT_EQ(report(), "Project: SITE\ntext\n");
}

TEST_F(Printing, FileAndPrinterBreakTheirPagesAlike) {
    attach_printer(root / "paper");
    set_up_printing({print_to_file, print_to_printer, print_page_breaks, print_page_numbers},
                    {.length = 66, .width = 80, .bottom = 6});
    print("x", 58);
    const auto header = [](int page) { return format("%73spage %d\nProject: SITE\n", "", page); };
    EXPECT_EQ(report(), header(1) + repeated("x\n", 56) + "\f" + header(2) + "x\nx\n\f");
    EXPECT_EQ(read_file(root / "paper"), report());
}

TEST_F(Printing, TheScreenShowsTwelveLinesToAPage) {
    set_up_printing({print_to_screen, print_page_breaks}, {.length = 66, .width = 132});
    type(" " + keys::esc);
    print(repeated("x", 77) + "rest", 20);
    ASSERT_EQ(console.screens.size(), 2u);
    EXPECT_THAT(console.screens[0], AllOf(Shows(6, 1, "Project: SITE"), Shows(17, 76, "xx "),
                                          Shows(18, 5, "Press any key to continue...")));
    EXPECT_THAT(console.screens[1], Shows(6, 1, "rest "));
    EXPECT_FALSE(fs::exists(root / "scr_dsp.tmp"));
}

TEST_F(Printing, TheScreenShowsTheOutputFileWhenThereIsOne) {
    set_up_printing({print_to_screen, print_to_file});
    write_file(root / "report.txt", "earlier\n");
    print("now");
    EXPECT_THAT(console.screens.at(0), AllOf(Shows(6, 1, "earlier"), Shows(8, 1, "now")));
}

TEST_F(Printing, APrinterThatIsNotReadyIsRetriedOrDropped) {
    using enum PrinterStatus;
    console.keys_typed = true;
    attach_printer(root / "paper");
    set_up_printing({print_to_printer});
    printer_answers({busy, out_of_paper, ready, off_line, absent, off_line});
    type(" x ");
    print("first");
    print("second");
    EXPECT_EQ(read_file(root / "paper"), "Project: SITE\nfirst\n");
    EXPECT_TRUE(console.screens.at(0).shows("Printer is out of paper.  Press any key to try"));
    EXPECT_TRUE(console.screens.at(1).shows("Printer is OFF-LINE."));
    EXPECT_TRUE(console.screens.at(2).shows(" All printer options are OFF. "));
    EXPECT_FALSE(stored<GeneralSettings>().has(print_to_printer));

    switch_on({print_to_printer, print_to_file});
    print("third");
    EXPECT_TRUE(console.screens.at(3).shows("Printer NOT FOUND."));
    EXPECT_EQ(report(), "Project: SITE\nthird\n");

    switch_on({print_to_printer});
    EXPECT_EQ(failure_of([&] { print("nobody there to ask"); }), "User abort");
}

TEST_F(Printing, AFailedWriteEndsTheRun) {
    attach_printer("/dev/full");
    set_up_printing({print_to_printer});
    EXPECT_EQ(failure_of([&] { print("x"); }), "Unable to write to the printer.");
    switch_on({print_to_file});
    const FileSizeLimit full(5);
    EXPECT_EQ(failure_of([&] { print("x"); }), "Writing file. Disk Full?");
}

TEST_F(Printing, AFileThatDoesNotOpenStaysReportedInTheMenu) {
    console.keys_typed = true;
    write_subsites({lot("A")});
    // A job that never started has no page to close on a printer that was never checked.
    set_up_printing({print_to_screen, print_to_printer, print_page_breaks});
    fs::create_directory(root / "scr_dsp.tmp");
    EXPECT_THAT(option(0, keys::f3 + keys::f2).screens.at(2),
                Shows(19, 1, "Could not open file scr_dsp.tmp"));

    set_up_printing({print_to_file});
    fs::create_directory(root / "report.txt");
    EXPECT_THAT(option(0, keys::f3 + keys::f2).screens.at(2),
                Shows(19, 1, "Could not open file report.txt"));
    EXPECT_THAT(console.errors, HasSubstr("\nCould not open file report.txt\nUser abort"));
}

TEST_F(Printing, AScriptThatGetsNoReportFails) {
    write_subsites({grid_site()});
    const auto print_all = [&] { return option(3, keys::f3 + keys::f2 + keys::esc + keys::esc); };
    EXPECT_THAT(print_all(), FailedWith("All printer devices are off."));

    set_up_printing({print_to_printer});
    EXPECT_THAT(print_all(), FailedWith("Unable to write to the printer."));
    EXPECT_TRUE(stored<GeneralSettings>().has(print_to_printer));

    switch_on({print_to_file});
    EXPECT_THAT(option(3, keys::f3 + keys::f5), FailedWith("No volume calculations for grid "));
    fs::create_directory(root / "report.txt");
    EXPECT_THAT(print_all(), FailedWith("Could not open file report.txt"));
}

TEST_F(Printing, AnAbortedJobLeavesNoSpoolFile) {
    write_subsites({grid_site()});
    add_volume("SITE", "DESIGN", Method::grid);
    set_up_printing({print_to_screen});
    EXPECT_THAT(option(3, keys::f3 + keys::f6), FailedWith("User abort"));
    EXPECT_FALSE(fs::exists(root / "scr_dsp.tmp"));
}

}  // namespace
}  // namespace kro::test
