/*
 * Tests the ways a program can end: which status and record it leaves, what reaches the screen or
 * the error output, and whether the terminal is given back. Work normally runs inside a started
 * screen with a known project, while two tests fail before the arguments are parsed to see the
 * plain form. The console's terminal and keys_typed members decide whether anyone can read a
 * message, so tests set them before the run.
 */
#include "project/command_line.h"
#include "services/extras.h"
#include "services/memory.h"
#include "services/messages.h"
#include "services/program_screen.h"
#include "support/fixture.h"

namespace kro::test {
namespace {

class Exits : public ProjectTest {
protected:
    // The arguments are parsed before the screen starts, so a record made by work goes to the
    // project's directory.
    Outcome run_on_screen(const std::function<void()>& work, std::string keys = "") {
        const auto main = [&](Args args) {
            parse_args(args);
            scr_start();
            draw_title_frame("Test");
            work();
        };
        return run(main, {"SITE"}, std::move(keys));
    }

    fs::path control_file() {
        // The directory is made too, so calling this is what allows the control file to be
        // written.
        fs::create_directories(root / "acad/kro/points");
        return root / "acad/kro/points/control";
    }
};

TEST_F(Exits, EachLeavesItsRecordAndStatusAndGivesTheTerminalBack) {
    struct Case {
        std::function<void()> work;
        int status;
        std::string record;
    };
    const auto flagged = [](ExitFlags flags, const char* message) {
        // Copies are captured because the returned function runs after flagged has ended.
        return [=] { exit_flags() = flags, prog_exit(message); };
    };
    // An abort outranks a warning and drops the message. Error text is written as it stands,
    // percent signs included. A handler that returns 0 ends the program with the message, while 5
    // is handed back to the caller, which exits normally with it. Waiting for a key when none is
    // left counts as a user abort.
    const Case cases[] = {
        {[] { prog_exit(); }, 0, "1"},
        {[] { prog_exit("CUT\nFILL"); }, 0, "1\nCUT\nFILL\n"},
        {flagged({.warning = true}, ""), 0, "-2"},
        {flagged({.warning = true}, "odd"), 0, "-2\nodd\n"},
        {flagged({.aborted = true, .warning = true}, "odd"), 0, "-1\nUser Abort"},
        {[] { err_exit("100%s %n"); }, 1, "-1\n100%s %n\n"},
        {[] { err_code(ErrorCode::writing); }, 1, "-1\nWriting file. Disk Full?\n"},
        {[] { err_code(ErrorCode::reading, "Mine", [] { return 0; }); }, 1, "-1\nMine\n"},
        {[] { prog_exit(int_text(err_code(ErrorCode::reading, "", [] { return 5; }))); }, 0,
         "1\n5\n"},
        {[] { throw std::bad_alloc(); }, 1, "-1\nOut of RAM\n"},
        {[] { get_key(); }, 1, "-1\nUser abort\n"},
        {[] { internal_error("..\\list", 435); }, 3, ""}};
    console.terminal = TerminalSize{25, 80};
    for (const auto& [work, status, record] : cases) {
        const Outcome outcome = run_on_screen(work);
        EXPECT_EQ(outcome.status, status) << record;
        EXPECT_EQ(outcome.record, record);
        EXPECT_FALSE(console.holds_terminal) << record;
    }
    // An internal error leaves no record, so this line is its only trace.
    EXPECT_EQ(console.errors, "DTM Internal Database Error. File ..\\list, Line 435\n");
}

TEST_F(Exits, AnEarlyFailureIsPlainLinesAndARecordInTheCurrentDirectory) {
    const Outcome outcome = run([](Args) { err_exit("Usage: x"); }, {});
    EXPECT_EQ(outcome.output, "\nUsage: x\nPress any key to continue... ");
    EXPECT_EQ(outcome.errors, "Usage: x\n");
    // Without parsed arguments there is no project directory yet, so the record goes to the
    // current one.
    EXPECT_EQ(read_file(root / "err.log"), "-1\nUsage: x\n");
}

TEST_F(Exits, AFailureShowsOverTheOpenWindowsAndOnTheErrorOutputOfAScript) {
    const Outcome outcome = run_on_screen([] {
        const SavedWindow saved({20, 0, 20, 79});
        put_label(20, 1, "overlay");
        err_exit("Broken");
    });
    // The message has to be drawn while the saved window is still open; unwinding first would have
    // removed the overlay.
    EXPECT_THAT(outcome.screens.at(0), AllOf(Shows(12, 1, "Broken"), Shows(20, 1, "overlay")));
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.errors, "Broken\n");
}

TEST_F(Exits, MessagesThatNobodyCanReadOutliveTheScreen) {
    const auto two_messages = [] { msg_window("Skipped"), err_exit("Broken"); };
    // Without a terminal both messages are repeated on the error output. With one they are not,
    // unless the keys were not typed by a person.
    EXPECT_EQ(run_on_screen(two_messages).errors, "Skipped\nBroken\n");
    console.terminal = TerminalSize{25, 80};
    EXPECT_EQ(run_on_screen(two_messages).errors, "");
    console.keys_typed = false;
    EXPECT_EQ(run_on_screen(two_messages).errors, "Skipped\nBroken\n");
}

TEST_F(Exits, StoredTextCannotSteerTheTerminal) {
    const Outcome outcome = run([](Args) { err_exit("\x1b]0;x\a \x9b Ünß"); }, {});
    // Control characters and the stray byte 0x9b become the visible signs of the old PC character
    // set, while proper UTF-8 letters pass unchanged.
    EXPECT_EQ(outcome.errors, "←]0;x• ¢ Ünß\n");
    EXPECT_THAT(outcome.output, HasSubstr(outcome.errors));
}

TEST_F(Exits, SuccessThatCannotBeRecordedIsFailure) {
    {
        // The block ends the limit before the second half, which fails for another reason: the
        // directory is gone.
        const FileSizeLimit full(0);
        EXPECT_EQ(run_on_screen([] {}).status, 1);
    }
    fs::remove_all(dir);
    const Outcome outcome = run_on_screen([] {});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "Unable to open error file\n");
}

TEST_F(Exits, ControlCEndsWithTheControlRecordAtTheNextKeyOrDrawing) {
    // Both have the type std::function so that they can stand in one list.
    const std::function<void()> at_key = [] { get_key(); };
    const std::function<void()> at_drawing = [this] {
        console.interrupted = true;
        put_label(1, 1, "x");
    };
    for (const auto& work : {at_key, at_drawing}) {
        // Removing the file shows that each run wrote its own, and the call also makes the
        // directory.
        fs::remove(control_file());
        const Outcome outcome = run_on_screen(work, keys::control_c);
        EXPECT_THAT(outcome, Succeeded(""));
        EXPECT_EQ(outcome.output, "\nProgram aborted.\n");
        EXPECT_EQ(read_file(control_file()), "-1 \nUser aborted program\n");
    }
}

TEST_F(Exits, TheScreenLibraryOutOfMemoryWritesTheControlFile) {
    const auto exhaust = [] {
        or_lib_abort("No room", "0 ", "Out of memory.", [] { throw std::bad_alloc(); });
    };
    // The control directory does not exist yet, so a second message follows the first one.
    EXPECT_THAT(run_on_screen(exhaust).screens.at(1),
                Shows(12, 2, "Unable to open file <\\acad\\kro\\points\\control> for writing."));

    // From here on the directory exists and the same failure can write its file.
    const fs::path control = control_file();
    const Outcome outcome = run_on_screen(exhaust);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.screens.at(0), Shows(12, 1, "No room"));
    EXPECT_EQ(read_file(control), "0 \nOut of memory.");
}

TEST_F(Exits, TheProbeLeavesAboutAMegabyte) {
    // 1048575 - 65535 = 983040 bytes, which is 15 blocks of 64 KB.
    EXPECT_EQ(mem_budget(), 1048575 - 65535);
}

}  // namespace
}  // namespace kro::test
