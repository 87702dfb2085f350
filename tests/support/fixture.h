// What every test stands on: a project directory of its own, a scripted console, fresh state.
#pragma once

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/defaults.h"
#include "services/exits.h"
#include "support/scripted_console.h"

namespace kro::test {

namespace fs = std::filesystem;
using testing::AllOf, testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::Not;

struct Outcome {
    int status = 0;
    std::string record;  // the project's err.log, or else the current directory's
    std::string output;
    std::string errors;
    std::vector<Screen> screens;  // one for each wait for a key
};

// The project is SITE. KRODTA, ACAD, KRO_DRIVE and the current directory are all `root`, and the
// defaults file is there with everything zero.
class ProjectTest : public testing::Test {
protected:
    ProjectTest();
    ~ProjectTest() override;

    // Runs a program in this process; `args` follow the program's name.
    Outcome run(const std::function<void(Args)>& main, std::vector<std::string> args,
                std::string keys = "");

    // Keys for routines that the test calls itself.
    void type(const std::string& keys) { console.input += keys; }

    template <DefaultsSection Section>
    Section stored() {
        Section section;
        get_defaults(section);
        return section;
    }

    void switch_on(std::initializer_list<Setting> settings);

    fs::path root;
    fs::path dir;  // the project directory
    ScriptedConsole console;

private:
    void enter_project();

    fs::path started_in_;
};

// The message with which the work ends the run, or the text of its internal error.
std::string failure_of(const std::function<void()>& work);

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, std::string_view bytes);

// The names in a directory, in order.
std::vector<std::string> names_in(const fs::path& directory);

// The status that `work` returns in a child process, or minus the signal that ended it. A child
// that stops is continued.
int in_child(const std::function<int()>& work);

// The status that `work` returns in a child whose mounts its parent does not see, or `cannot_mount`
// where it may not have mounts of its own.
constexpr int cannot_mount = 77;
int with_mounts_of_its_own(const std::function<int()>& work);

// Matches a list of names with none of a draft's: a name, a dot and a process number.
inline auto no_drafts() {
    return testing::Each(Not(testing::ContainsRegex(R"(\.[0-9]+$)")));
}

template <class T>
T value_at(std::string_view bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value,
                std::string(bytes.substr(offset, sizeof value)).append(sizeof value, 0).data(),
                sizeof value);
    return value;
}

template <class T>
void patch_file(const fs::path& path, std::size_t offset, T value) {
    std::string bytes = read_file(path);
    bytes.resize(std::max(bytes.size(), offset + sizeof value));
    std::memcpy(&bytes[offset], &value, sizeof value);
    write_file(path, bytes);
}

// A full disk: while it lives, no file can be written beyond this size.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes);
    ~FileSizeLimit();

private:
    rlimit found_{};
};

// A failing disk: while it lives, no file of this name can be read at this offset.
struct BadSpot {
    BadSpot(fs::path bad_file, std::int64_t bad_offset);
    ~BadSpot();

    fs::path file;
    std::int64_t offset;
};

MATCHER_P(Succeeded, record, "") {
    *result_listener << "status " << arg.status << ", record " << arg.record << arg.errors;
    return arg.status == 0 && arg.record == record;
}

inline auto Succeeded() {
    return Succeeded("1");
}

MATCHER_P(FailedWith, message, "") {
    *result_listener << "status " << arg.status << ", record " << arg.record;
    return arg.status == 1 && arg.record == "-1\n" + std::string(message) + "\n";
}

MATCHER_P3(Shows, row, column, text, "") {
    return arg.shows(row, column, text);
}

inline std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << "status " << outcome.status;
}

}  // namespace kro::test
