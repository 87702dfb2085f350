/*
 * Gives a test a temporary project of its own and runs programs inside the test process, with the
 * scripted console in place of a real one. The constructor makes the directories before it sets
 * the environment, the console and the run state; the destructor withdraws the console and deletes
 * the directories. The other helpers handle files and child processes or provoke failures: a bad
 * spot on a disk, a limit on file sizes, private mounts.
 */
#include "support/fixture.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/host.h"
#include "platform/run_state.h"
#include "project/command_line.h"
#include "services/memory.h"

namespace {
const kro::test::BadSpot* bad_spot = nullptr;
}

// The linker sends every pread of the tests here. Like a disk, it gives what lies before the spot.
extern "C" ssize_t __real_pread(int descriptor, void* bytes, size_t count, off_t offset);
extern "C" ssize_t __wrap_pread(int descriptor, void* bytes, size_t count, off_t offset) {
    std::error_code error;
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    // Compares the files themselves and not their names; with `error`, a failed lookup counts as
    // no match instead of throwing. With a spot at 512, a read of 1024 bytes from 0 is cut to 512,
    // and the next one, from 512, fails with EIO. A read that starts beyond the spot goes through
    // unchanged.
    if (bad_spot != nullptr && offset <= bad_spot->offset &&
        std::filesystem::equivalent(path, bad_spot->file, error)) {
        if (offset == bad_spot->offset) return errno = EIO, -1;
        count = std::min<size_t>(count, bad_spot->offset - offset);
    }
    return __real_pread(descriptor, bytes, count, offset);
}

namespace kro::test {

ProjectTest::ProjectTest() : started_in_(fs::current_path()) {
    std::string pattern = fs::temp_directory_path() / "kro-XXXXXX";
    root = ::mkdtemp(pattern.data());
    dir = root / "p" / "SITE";
    fs::create_directories(dir);
    fs::current_path(root);
    for (const char* name : {"KRODTA", "ACAD", "KRO_DRIVE"}) ::setenv(name, root.c_str(), 1);
    ::unsetenv("KRO_PRN");
    survive_failed_writes();
    use_console(&console);
    enter_project();

    File defaults(dft_path("SITE"), OpenMode::create);
    new_defaults(defaults);
}

ProjectTest::~ProjectTest() {
    reset_run_state();
    // The console is a member about to be destroyed, so nothing may point to it any longer.
    use_console(nullptr);
    // In a deleted directory, fs::current_path would throw when the next fixture asks for it.
    fs::current_path(started_in_);
    fs::remove_all(root);
}

void ProjectTest::enter_project() {
    reset_run_state();
    parse_args(std::vector<std::string>{"test", "SITE"});
    probe_free_mem();
}

Outcome ProjectTest::run(const std::function<void(Args)>& main, std::vector<std::string> args,
                         std::string keys) {
    for (const fs::path& place : {dir, root}) {
        // An old log would pass for the record of this run. A directory of that name is left
        // alone.
        if (fs::is_regular_file(place / "err.log")) fs::remove(place / "err.log");
    }
    args.insert(args.begin(), "program");
    // Replaces whatever keys are left over from type.
    console.input = std::move(keys);
    console.output.clear();
    console.errors.clear();
    console.screens.clear();

    reset_run_state();
    const int status = run_program(main, args);
    enter_project();
    const fs::path log = fs::exists(dir / "err.log") ? dir / "err.log" : root / "err.log";
    return {status, read_file(log), console.output, console.errors, console.screens};
}

void ProjectTest::switch_on(std::initializer_list<Setting> settings) {
    auto general = stored<GeneralSettings>();
    for (const Setting setting : settings) general.set(setting, true);
    set_defaults(general);
}

std::string failure_of(const std::function<void()>& work) {
    try {
        work();
    } catch (const FatalError& error) {
        return error.message;
    } catch (const BareExit& exit) {
        return exit.error_output;
    }
    return "no failure";
}

std::string read_file(const fs::path& path) {
    std::ostringstream bytes;
    // A missing file, a directory and an empty file all read as "".
    if (fs::is_regular_file(path)) bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> names_in(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

int in_child(const std::function<int()>& work) {
    const pid_t child = ::fork();
    // _exit skips the destructors, so the child does not delete the project that its parent still
    // uses. Only the low eight bits of the status arrive.
    if (child == 0) ::_exit(work());
    int status = 0;
    // WUNTRACED makes waitpid return for a stop too; otherwise a stopped child would hang the
    // test.
    while (::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status)) {
        ::kill(child, SIGCONT);
    }
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

int with_mounts_of_its_own(const std::function<int()>& work) {
    return in_child([&] {
        // Where mounts are shared between namespaces, the child's would show in the parent without
        // MS_PRIVATE.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return cannot_mount;
        }
        return work();
    });
}

BadSpot::BadSpot(fs::path bad_file, std::int64_t bad_offset)
    : file(std::move(bad_file)), offset(bad_offset) {
    // One spot at a time: a second replaces the first, and the end of either clears the pointer.
    bad_spot = this;
}

BadSpot::~BadSpot() {
    bad_spot = nullptr;
}

FileSizeLimit::FileSizeLimit(std::uintmax_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &found_);
    // Lowers the soft limit alone, since an unprivileged process could not raise the hard one
    // again. A write past it raises SIGXFSZ, or fails with EFBIG where that signal is ignored.
    const rlimit lowered{bytes, found_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &found_);
}

}  // namespace kro::test
