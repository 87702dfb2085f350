/*
 * Runs the sample project through a user's order of commands and repeats each step under bad
 * conditions. at_every_step first runs a command normally and keeps the files before and after it.
 * The trial then lays out the files from before, spoils something and runs the command again, as
 * often as it likes. Afterwards the good files are laid out, so the next command starts from a
 * sound project. One test damages input files, the other limits the size of files written.
 */
#include <map>
#include <random>
#include <set>

#include "platform/host.h"
#include "platform/path.h"
#include "platform/text.h"
#include "sample_project.h"
#include "services/screen.h"
#include "suite/process.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using Files = std::map<fs::path, std::string>;

// Takes the sample project through a user's whole order, with every step tried under mishaps first.
class Mishaps : public SuiteTest {
protected:
    // The screen configuration is written out so that there is a .cfg file to damage, as inputs_of
    // names that ending for each program.
    Mishaps() {
        sample::write_sample_project(sample::fewest_points);
        default_scr_cfg();
        write_scr_cfg();
    }

    Files all_files() const {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) files[entry] = read_file(entry);
        }
        return files;
    }

    // Files are removed first, so that nothing a trial created outlives it. Only root and dir
    // themselves are emptied, not directories further down.
    void lay_out(const Files& files) const {
        for (const fs::path& directory : {root, dir}) {
            for (const auto& entry : fs::directory_iterator(directory)) {
                if (entry.is_regular_file()) fs::remove(entry);
            }
        }
        for (const auto& [path, bytes] : files) write_file(path, bytes);
    }

    using Trial = std::function<void(const Command&, const Files& before, const Files& after)>;

    void at_every_step(const Trial& trial) {
        for (const Command& command : users_order()) {
            SCOPED_TRACE(testing::Message() << command);
            const Files before = all_files();
            // A command that fails without any mishap ends the whole walk here, since the later
            // steps build on its files.
            ASSERT_NO_FATAL_FAILURE(run_all({command}));
            const Files after = all_files();
            trial(command, before, after);
            lay_out(after);
        }
    }
};

// Gives the endings of the files that a program reads. A short ending such as .tin matches several
// files, EXIST.tin just one. A program without an entry makes at() throw, so a new one in the
// users' order needs a line here.
std::vector<std::string> inputs_of(const Command& command) {
    const std::map<std::string, std::vector<std::string>> inputs{
        {"zibble", {".gcf", ".pgn", ".dta"}},
        {"morvane", {".gcf", ".tin", ".pnt"}},
        {"kastrel", {".gcf", ".tin", "gcf.bin"}},
        {"qorby", {".gcf", ".tin", "gcf.bin"}},
        {"malvo", {".gcf", ".tin", ".pnt"}},
        {"pirun", {".gcf", ".tin", ".pnt", "dts.bin"}},
        {"fenrow", {".gcf", ".tin", ".pnt"}},
        {"vendrick", {"EXIST.tin", "gcf.bin"}},
        {"drumwell", {"gcf.bin"}}};
    std::vector<std::string> endings = inputs.at(command.program);
    endings.insert(endings.end(), {".dft", ".cfg"});
    return endings;
}

// Headers matter most, so half of the damage goes near the start, and next to bytes in use.
std::string damaged(std::string bytes, std::mt19937& random) {
    // Looks for a byte that isn't zero, with a limit on the tries because a file may be nearly all
    // zeros. Then it steps back by up to seven bytes, so that an eight-byte value written there
    // still covers the byte found. The bytes must not be empty, as their size is a divisor.
    const auto place = [&] {
        const std::size_t within = random() % 2 ? bytes.size() : std::min(bytes.size(), 400ul);
        std::size_t at = random() % within;
        for (int tries = 0; tries < 200 && bytes[at] == '\0'; ++tries) at = random() % within;
        return at - std::min<std::size_t>(at, random() % 8);
    };
    const auto overwrite = [&](auto value) {
        const std::size_t at = place();
        std::memcpy(&bytes[at], &value, std::min(sizeof value, bytes.size() - at));
    };
    constexpr std::array reals{0.0, -1.0, 1e-9, 1e15, 1e20, -1e300, double{INFINITY}, double{NAN}};
    constexpr std::array wholes{0, -1, -2, 28, 162, 192, 40000, INT32_MAX, INT32_MIN};

    // One time in five the file is cut short instead, possibly to nothing.
    if (random() % 5 == 0) return bytes.substr(0, place());
    for (auto blows = 1 + random() % 6; blows > 0; --blows) {
        switch (random() % 4) {
            case 0: overwrite(reals[random() % reals.size()]); break;
            case 1: overwrite(wholes[random() % wholes.size()]); break;
            case 2: overwrite(static_cast<char>(random())); break;
            // Writes 40 bytes, long enough to span several neighbouring fields. Eight bytes of
            // ones read as -1 or as a NaN.
            default: overwrite(std::array<std::uint64_t, 5>{~0ul, ~0ul, random(), ~0ul, ~0ul});
        }
    }
    return bytes;
}

TEST_F(Mishaps, DamagedInputEndsEveryProgramThroughItsOwnExits) {
    const int rounds = to_int(environment("KRO_DAMAGE_ROUNDS").value_or("5"));
    // One generator serves the whole walk, so repeating a failure takes the same seed and the same
    // number of rounds.
    std::mt19937 random(to_int(environment("KRO_DAMAGE_SEED").value_or("1")));
    at_every_step([&](const Command& command, const Files& before, const Files& /*after*/) {
        for (const auto& [path, bytes] : before) {
            const auto names_it = [name = path.string()](auto& end) { return name.ends_with(end); };
            if (std::ranges::none_of(inputs_of(command), names_it)) continue;
            for (int round = 0; round < rounds; ++round) {
                lay_out(before);
                write_file(path, damaged(bytes, random));
                Process process(command);
                // A run killed by a signal gives a negative status and so fails here; these three
                // are the programs' own exit codes.
                EXPECT_THAT(process.wait(), testing::AnyOf(0, 1, 3))
                    << path.filename() << ", round " << round << '\n'
                    << process.errors();
            }
        }
    });
}

// Limits that cut each file which the step writes: at its very end, and twice further in.
std::set<rlim_t> tight_rooms(const Files& before, const Files& after) {
    std::set<rlim_t> rooms{0};
    for (const auto& [path, bytes] : after) {
        const std::string old = before.contains(path) ? before.at(path) : "";
        if (bytes == old) continue;
        // For a file that grows from 100 to 300 bytes the limits are 299, 150 and 200, the last
        // one halfway through the new part.
        rooms.insert({bytes.size() - 1, bytes.size() / 2, (old.size() + bytes.size()) / 2});
    }
    return rooms;
}

std::map<std::string, std::size_t> volumes_by_subsite() {
    std::map<std::string, std::size_t> counts;
    if (!file_exists(subsite_file_name())) return counts;
    for (const StoredSubsite& subsite : stored_subsites()) {
        counts[subsite.header.name.str()] = subsite.volumes.size();
    }
    return counts;
}

TEST_F(Mishaps, OnAFullDiskSuccessMeansWholeOutputsAndTheSubsiteFileStaysWhole) {
    at_every_step([&](const Command& command, const Files& before, const Files& after) {
        // This has to be read before the first lay_out, while the files of the successful run are
        // still in place.
        const auto at_last = volumes_by_subsite();
        for (const rlim_t room : tight_rooms(before, after)) {
            SCOPED_TRACE(room);
            lay_out(before);
            const auto at_first = volumes_by_subsite();
            const int status = Process(command, room).wait();
            auto left = volumes_by_subsite();
            if (status == 0) {
                EXPECT_EQ(left, at_last);
                for (const auto& [path, bytes] : after) {
                    // Sizes are enough to show an output that was cut short, and the contents are
                    // not compared.
                    EXPECT_EQ(read_file(path).size(), bytes.size()) << path;
                }
                continue;
            }
            EXPECT_EQ(status, 1);
            for (const auto& [name, volumes] : at_first) {
                if (!at_last.contains(name)) continue;  // the step deletes it
                // A run that fails may already have added its volume, so more than before is fine,
                // but fewer means a loss.
                EXPECT_TRUE(left.contains(name) && left[name] >= volumes) << name;
            }
        }
    });
}

}  // namespace
}  // namespace kro::test
