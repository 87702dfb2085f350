/*
 * Runs the real programs on a site whose volumes are known by arithmetic, singly, at the same
 * time, and at a terminal. The fixture writes two surfaces, a grid description and two subsites,
 * and run_up_to takes the project to the step before the program under test. Tests of simultaneous
 * runs first record what the commands produce alone, then compare whole files with that. Tests at
 * a terminal wait for a text on it before they type or send a signal, so that the program has
 * surely reached that point. A negative status stands for the signal that ended a process.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <csignal>
#include <set>

#include "platform/text.h"
#include "sample_project.h"
#include "suite/process.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

// A rotated site of 100 by 50 at survey coordinates, between two planes. The depth falls along its
// length from 3 through 0, at 60, to -2: two wedges, which every method measures exactly.
class Wedges : public SuiteTest {
protected:
    static constexpr double rotation = 0.6;
    // Each wedge is a triangle times the width of 50: 3 * 60 / 2 * 50 = 4500 of cut and 2 * 40 / 2
    // * 50 = 2000 of fill.
    static constexpr double cut = 3 * 60 / 2.0 * 50, fill = 2 * 40 / 2.0 * 50;

    Wedges() {
        sample::write_sample_project(sample::fewest_points);  // for its settings
        sample::Survey existing, design;
        // The points reach beyond the site on each side, so the surfaces cover it fully. The
        // remainders shift them off a regular lattice, and the two surfaces get different points;
        // the heights still lie exactly on the planes.
        for (int m = -20; m < 130; m += 13) {
            for (int n = -20; n < 80; n += 11) {
                existing.points.push_back(on_ground(m + n % 3, n + m % 4));
                design.points.push_back(on_design(0.9 * m + n % 2, 0.8 * n + m % 3));
            }
        }
        // The breakline runs along the line of zero depth and past both sides of the site, so the
        // design's triangles meet there instead of crossing it.
        design.breaklines = {{on_design(60, -12), on_design(60, 62)}};
        sample::build_surface("EXIST", existing);
        sample::build_surface("DESIGN", design);

        write_file(dir / "gridgcf.dta", xy(0, 0) + xy(100, 50) + format("%f,5,2.5\n", rotation));
        // The subsites meet at 60, where the depth is zero, so west holds the whole cut and east
        // the whole fill.
        write_file(dir / "SITE.pgn", "west\n" + xy(0, 0) + xy(0, 50) + xy(60, 50) + xy(60, 0) +
                                         "END\neast\n" + xy(60, 0) + xy(100, 0) + xy(100, 50) +
                                         xy(60, 50) + "END\n");
    }

    static TIN_POINT on_ground(double m, double n) {
        // Goes m along the rotated length and then n at a right angle to it. The height depends on
        // m and n alone, which makes the ground a plane.
        TIN_POINT point =
            polar_point(polar_point(survey_origin, rotation, m), rotation + quarter_turn, n);
        point.z = 200 + m / 30 - n / 20;
        return point;
    }

    static TIN_POINT on_design(double m, double n) {
        TIN_POINT point = on_ground(m, n);
        // The design lies 3 below the ground at m = 0, level with it at 60 and 2 above it at 100.
        point.z -= (60 - m) / 20;
        return point;
    }

    static std::string xy(double m, double n) {
        return format("%.9f,%.9f\n", on_ground(m, n).x, on_ground(m, n).y);
    }

    // The commands before the first that runs this program.
    void run_up_to(const std::string& program) {
        std::vector<Command> commands = users_order();
        // A program that isn't in the list leaves the list whole, and then every command runs.
        commands.erase(std::ranges::find(commands, program, &Command::program), commands.end());
        run_all(commands);
    }
};

TEST_F(Wedges, AllFourMethodsFindTheKnownVolume) {
    std::vector<Command> commands = users_order();
    commands.pop_back();  // it deletes a subsite
    ASSERT_NO_FATAL_FAILURE(run_all(commands));

    const std::vector<VOLUME_REC> whole_site = stored_volumes("SITE");
    // Three methods store their volume under SITE. The fourth, qorby, works on the subsites, which
    // are checked below.
    ASSERT_EQ(whole_site.size(), 3u);
    for (const VOLUME_REC& volume : whole_site) {
        EXPECT_NEAR(volume.cut, cut, 1e-3) << static_cast<int>(volume.method);
        EXPECT_NEAR(volume.fill, fill, 1e-3) << static_cast<int>(volume.method);
    }
    // qorby moves each subsite by a thousandth in x and y.
    EXPECT_NEAR(stored_volumes("WEST").at(0).cut, cut, 0.3);
    // The move is at most 0.0014 along the site. The east end is 50 wide and 2 deep, which makes
    // 0.14 of volume; the west end is 3 deep, which makes 0.21. Both stay within 0.3.
    EXPECT_NEAR(stored_volumes("EAST").at(0).fill, fill, 0.3);
    EXPECT_THAT(read_file("volumes.txt"), HasSubstr("Cut: 4500.0000  Fill: 2000.0000"));
}

TEST_F(Wedges, ProgramsRunningAtOnceLoseNoRecord) {
    run_up_to("kastrel");
    run_all({{"malvo", pair_args()}});
    const std::string without_volumes = read_file(dir / "SITE.gcf");
    for (int round = 0; round < 10; ++round) {
        // Each round starts again without volumes, so that the counts below can't be met by
        // records from an earlier round. The four programs then all add to this one file, where a
        // stale copy written back would drop a record.
        write_file(dir / "SITE.gcf", without_volumes);
        std::vector<Process> running;
        for (const char* program : {"qorby", "pirun", "fenrow", "kastrel"}) {
            running.emplace_back(Command{program, pair_args(), keys::commit});
        }
        for (Process& process : running) EXPECT_EQ(process.wait(), 0) << process.errors();
        ASSERT_EQ(stored_volumes("SITE").size(), 3u);
        ASSERT_EQ(stored_volumes("WEST").size() + stored_volumes("EAST").size(), 2u);
    }
}

TEST_F(Wedges, RunsThatShareWorkFilesTakeTurns) {
    run_up_to("kastrel");
    const std::string accept = keys::commit + keys::commit + keys::enter;
    // The surfaces change places and the tag is BACK, so these runs write files of their own, and
    // the four results have four different names.
    const Command other_grid{"morvane", {"SITE", "DESIGN", "EXIST", "BACK"}};
    const std::vector<Command> commands{{"vendrick", {"SITE", "EXIST", "PAD"}, accept},
                                        {"vendrick", {"SITE", "EXIST", "BACK"}, accept},
                                        {"fenrow", pair_args(), keys::commit},
                                        {"fenrow", other_grid.args, keys::commit}};
    const auto results = [&] {
        return std::array{read_file(dir / "PADgcf.ctr"), read_file(dir / "BACKgcf.ctr"),
                          read_file(dir / "DESIGNsct.dxb"), read_file(dir / "EXISTsct.dxb")};
    };
    run_all({other_grid});
    run_all(commands);
    const auto one_by_one = results();

    Terminal terminal;
    // This run stays at its form through all the rounds. If it kept the others waiting, they would
    // not finish.
    Process at_its_form({"vendrick", commands[0].args}, terminal.name());
    ASSERT_TRUE(terminal.await("Highlight"));
    for (int round = 0; round < 10; ++round) {
        // Building the vector starts all four processes, before the first is waited for.
        std::vector<Process> running(commands.begin(), commands.end());
        for (Process& process : running) EXPECT_EQ(process.wait(), 0) << process.errors();
        // The comparison is inside ASSERT_TRUE so that a failure doesn't print the contents of
        // four files.
        ASSERT_TRUE(results() == one_by_one);
    }
    terminal.type(accept);
    EXPECT_TRUE(terminal.await("\x1b[?1049l"));
    EXPECT_EQ(at_its_form.wait(), 0);
    EXPECT_TRUE(results() == one_by_one);

    // A run that waits for its user holds up no other run of its tag, and still draws from its own
    // sections or contour lines.
    struct Overtaken {
        // The setting that makes the program stop and wait.
        Setting wait;
        Command waiting;  // with the keys up to the wait
        // The text that shows the wait has begun, and the keys that end it.
        std::string awaited, last_keys;
        Command other;
        std::string drawing;
    };
    // The other fenrow run names EXIST third and so writes EXISTsct.dxb, away from the drawing
    // compared. The other vendrick run writes the same drawing with another factor, and the
    // waiting run must still finish with its own.
    const Overtaken overtaken[] = {
        {Setting::pause_after_volumes,
         {"fenrow", pair_args(), keys::commit},
         "Volume calculations done",
         " ",
         {"fenrow", {"SITE", "EXIST", "EXIST", "PAD"}, keys::commit + " "},
         "DESIGNsct.dxb"},
        {Setting::show_forms,
         {"vendrick", {"SITE", "EXIST", "PAD"}, accept},
         "Smoothing Factor",
         keys::commit,
         {"vendrick", {"SITE", "EXIST", "PAD", "0.5"}, keys::commit},
         "PADgct.dxf"},
    };
    // Kept so that the setting switched on for one case is undone before the next.
    const auto usual = stored<GeneralSettings>();
    for (const Overtaken& run : overtaken) {
        SCOPED_TRACE(run.waiting);
        switch_on({run.wait});
        run_all({{run.waiting.program, run.waiting.args, run.waiting.keys + run.last_keys}});
        const std::string alone = read_file(dir / run.drawing);

        Process waiting({run.waiting.program, run.waiting.args}, terminal.name());
        ASSERT_TRUE(terminal.await("\x1b[?1049h"));
        terminal.type(run.waiting.keys);
        ASSERT_TRUE(terminal.await(run.awaited));
        // Runs to its end while the first is still waiting, so it would hang here if it were held
        // up.
        run_all({run.other});
        terminal.type(run.last_keys);
        EXPECT_TRUE(terminal.await("\x1b[?1049l"));
        EXPECT_EQ(waiting.wait(), 0);
        EXPECT_TRUE(read_file(dir / run.drawing) == alone);
        set_defaults(usual);
    }
}

// Each file of the tag is whole, and comes from one of the runs.
TEST_F(Wedges, RunsOfOneTagAtOnceLeaveOneRunsFile) {
    run_up_to("kastrel");
    // Same tag, but the surfaces change places, so both runs write the same file with different
    // contents.
    const std::vector<std::string> reversed{"SITE", "DESIGN", "EXIST", "PAD"};
    const std::pair<std::string, fs::path> writers[] = {{"morvane", "PADgcf.bin"},
                                                        {"malvo", "PADdts.bin"}};
    for (const auto& [program, file] : writers) {
        std::set<std::string> alone;
        for (const auto& args : {pair_args(), reversed}) {
            run_all({{program, args, keys::yes}});
            alone.insert(read_file(dir / file));
        }
        // If both runs gave the same bytes, a mixture of them could not be told from a whole file.
        ASSERT_EQ(alone.size(), 2u);
        for (int round = 0; round < 10; ++round) {
            std::vector<Process> running;
            for (const auto& args : {pair_args(), reversed}) {
                running.emplace_back(Command{program, args, keys::yes});
            }
            for (Process& process : running) EXPECT_EQ(process.wait(), 0) << process.errors();
            ASSERT_TRUE(alone.contains(read_file(dir / file))) << program << " round " << round;
        }
    }
}

// The grid is whole at the question about nodes beyond the surfaces, and still not in place. Nor
// are its readers kept waiting there, also when it is written in place, through a second name.
TEST_F(Wedges, ARunEndedAtItsLastQuestionLeavesTheLastGrid) {
    run_up_to("kastrel");
    const fs::path grid = dir / "PADgcf.bin";
    const std::string last = read_file(grid);
    // At 150 the grid passes the surfaces, which end near 125, and that brings up the question.
    // zibble has to run again to pass the new corner on to morvane.
    write_file(dir / "gridgcf.dta", xy(0, 0) + xy(150, 50) + format("%f,5,2.5\n", rotation));
    run_all({{"zibble", {"SITE", "5"}}});

    struct Ending {
        std::function<void(Terminal&, Process&)> act;
        int status;
        bool in_place = false;
    };
    const Ending endings[] = {
        {[](Terminal& t, Process&) {
             t.type("n\r");
             EXPECT_TRUE(t.await("Press"));
             t.type(" ");
         },
         1},
        {[](Terminal&, Process& p) { p.signal(SIGTERM); }, -SIGTERM},
        {[](Terminal& t, Process&) { t.signal_foreground(SIGHUP); }, -SIGHUP},
        {[](Terminal&, Process& p) { p.signal(SIGTERM); }, -SIGTERM, true},
        {[](Terminal& t, Process& p) {  // suspended and resumed: on as if never stopped
             p.signal(SIGTSTP);
             EXPECT_TRUE(t.await("\x1b[?1049l"));  // it gave the terminal back
             p.signal(SIGCONT);
             t.type("y\r");
         },
         0}};
    for (const auto& [act, status, in_place] : endings) {
        // Putting a new file in place of the grid would part it from this second name, so here the
        // grid is written in place.
        if (in_place) fs::create_hard_link(grid, root / "other");
        Terminal terminal;
        Process morvane({"morvane", pair_args()}, terminal.name());
        ASSERT_TRUE(terminal.await("Do you want to continue"));
        const Descriptor reader(::open(grid.c_str(), O_RDONLY | O_CLOEXEC));
        // The lock is had at once only if morvane holds none on the grid while it asks. It is
        // given back before the run goes on, which could otherwise wait for this reader.
        EXPECT_EQ(::flock(reader.number(), LOCK_EX | LOCK_NB), 0);
        ::flock(reader.number(), LOCK_UN);
        act(terminal, morvane);
        EXPECT_EQ(morvane.wait(), status);
        // The old grid survives just when the run did not succeed and was not writing in place.
        // The run that was suspended and resumed ends with 0 and must have replaced it.
        EXPECT_EQ(read_file(grid) == last, status != 0 && !in_place) << status;
        EXPECT_THAT(names_in(dir), no_drafts()) << status;
        if (in_place) fs::remove(root / "other");
    }
}

// Projects often live on a second disk, linked into place, where morvane and malvo still write
// new versions.
TEST_F(Wedges, AProjectLinkedOntoAnotherDiskTakesNewVersions) {
    run_up_to("pirun");
    std::vector<Command> commands = users_order();
    std::erase_if(commands,
                  [](const Command& c) { return c.program != "morvane" && c.program != "malvo"; });
    // A new version put in place of a file has another inode, while writing into the file keeps
    // it.
    const auto inodes = [&] {
        std::vector<ino_t> numbers;
        for (const char* name : {"PADgcf.bin", "PADdts.bin", "DESIGNdts.dxb"}) {
            struct stat status{};
            ::stat((dir / name).c_str(), &status);
            numbers.push_back(status.st_ino);
        }
        return numbers;
    };
    const fs::path disk = root / "disk";
    fs::create_directory(disk);
    enum Outcome { new_versions, failed, written_in_place, name_left_beside };
    // The body reports its outcome as a number, and the checks are made outside it.
    const int outcome = with_mounts_of_its_own([&]() -> int {
        if (::mount("kro", disk.c_str(), "tmpfs", 0, nullptr) != 0) return cannot_mount;
        fs::copy(dir, disk / "SITE", fs::copy_options::recursive);
        fs::remove_all(dir);
        // The project keeps its path but now lies on another file system than root. A rename can't
        // cross between the two, so a new version has to be prepared on the disk where the file
        // really is.
        fs::create_directory_symlink(disk / "SITE", dir);
        // Taken after the copy, because the copied files have inodes of their own.
        const std::vector<ino_t> old = inodes();
        for (const Command& command : commands) {
            if (Process(command).wait() != 0) return failed;
        }
        const std::vector<ino_t> now = inodes();
        for (std::size_t file = 0; file < old.size(); ++file) {
            if (now[file] == old[file]) return written_in_place;
        }
        return testing::Value(names_in(dir), no_drafts()) ? new_versions : name_left_beside;
    });
    if (outcome == cannot_mount) GTEST_SKIP() << "can't mount a second disk";
    EXPECT_EQ(outcome, new_versions);
}

TEST_F(Wedges, AFormIsDrawnAgainWhenItsJobComesBack) {
    run_up_to("morvane");
    switch_on({Setting::show_forms});
    Terminal terminal;
    // With -b the shell reports a stopped job at once instead of before its next prompt, so
    // "Stopped" can be awaited.
    Process shell({"/bin/bash", {"--norc", "--noediting", "+o", "history", "-b"}}, terminal.name());
    // A failed ASSERT leaves only this lambda, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE
    // to end the test too.
    const auto resume = [&] {
        ASSERT_TRUE(terminal.await("Stopped"));
        terminal.type("fg\n");
        ASSERT_TRUE(terminal.await("\x1b[?1049h"));
        ASSERT_TRUE(terminal.await("tolerence:"));
        EXPECT_FALSE(terminal.echoes());
    };
    // Started in the background, the program is stopped as soon as it tries to take the terminal,
    // before its form has been drawn.
    terminal.type(format("'%s' SITE EXIST DESIGN PAD &\n", path_of("morvane").c_str()));
    ASSERT_NO_FATAL_FAILURE(resume());
    terminal.type("\x1a");  // Ctrl-Z
    ASSERT_TRUE(terminal.await("\x1b[?1049l"));
    ASSERT_NO_FATAL_FAILURE(resume());
    // SIGSTOP can't be caught, so the program gets no chance to give the terminal back first. It
    // must notice on resuming that the form has to be drawn again.
    terminal.signal_foreground(SIGSTOP);
    ASSERT_NO_FATAL_FAILURE(resume());

    terminal.type("1.5\r");
    ASSERT_TRUE(terminal.await("\x1b[?1049l"));
    terminal.type("exit\n");
    EXPECT_EQ(shell.wait(), 0);
    EXPECT_EQ(stored<SiteSettings>().tolerance, 1.5);
}

TEST_F(Wedges, AFormOnARealTerminalAndEveryWayOutOfIt) {
    run_up_to("morvane");
    switch_on({Setting::show_forms});
    // The first ending types 1.5 with a key in the middle that must be ignored. Ctrl-C ends the
    // run with 0, unlike the signals sent from outside.
    const std::pair<std::function<void(Terminal&, Process&)>, int> endings[] = {
        {[](Terminal& t, Process&) { t.type("1\x1b\x1b[A.5\r"); }, 0},  // with a stray Alt-Up
        {[](Terminal& t, Process&) {
             t.type(keys::esc);
             EXPECT_TRUE(t.await("User abort"));
             t.type(" ");
         },
         1},
        {[](Terminal& t, Process&) { t.type(keys::control_c); }, 0},
        {[](Terminal&, Process& p) { p.signal(SIGTERM); }, -SIGTERM},
        {[](Terminal&, Process& p) { p.signal(SIGVTALRM); }, -SIGVTALRM}};

    for (const auto& [ending, status] : endings) {
        Terminal terminal;
        Process morvane({"morvane", pair_args()}, terminal.name());
        ASSERT_TRUE(terminal.await("\x1b[?1049h"));
        ASSERT_TRUE(terminal.await("tolerence:"));
        EXPECT_FALSE(terminal.echoes());
        ending(terminal, morvane);
        EXPECT_TRUE(terminal.await("\x1b[?1049l"));
        EXPECT_EQ(morvane.wait(), status);
        EXPECT_TRUE(terminal.echoes());
    }
    // The first ending stored this value, and the four after it must not have changed it.
    EXPECT_EQ(stored<SiteSettings>().tolerance, 1.5);
}

}  // namespace
}  // namespace kro::test
