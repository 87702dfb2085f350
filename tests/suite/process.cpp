/*
 * Starts real executables with fork and execv, gives them keys and collects how they end. A
 * Process reads its keys from a memory file and has its error output drained by wait, or else it
 * runs on the pseudo-terminal that a Terminal holds, where type and await carry on the dialogue.
 * The errors stay empty until wait has been called.
 */
#include "suite/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/programs.h"

namespace kro::test {
namespace {

// An alarm survives execv, so a program that hangs ends by SIGALRM and wait returns -14. In await
// this patience starts anew with each piece of output.
constexpr int patience_in_seconds = 60;

[[noreturn]] void become(Command command, int input, int output, int errors) {
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
    // A signal that the tests ignore would stay ignored across execv.
    for (const int number : {SIGXFSZ, SIGPIPE, SIGINT}) std::signal(number, SIG_DFL);
    for (const char* sanitizer : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        ::setenv(sanitizer, "exitcode=99", 1);  // their usual 1 is one of our own
    }
    ::alarm(patience_in_seconds);

    std::string path = path_of(command.program);
    std::vector<char*> argv{path.data()};
    for (std::string& arg : command.args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

bool read_more(const Descriptor& from, std::string& text) {
    std::array<char, 4096> bytes;
    const ssize_t count = ::read(from.number(), bytes.data(), bytes.size());
    if (count > 0) text.append(bytes.data(), count);
    return count > 0;
}

}  // namespace

std::string path_of(const std::string& program) {
    return fs::path(KRO_PROGRAM_DIRECTORY) / program;
}

std::ostream& operator<<(std::ostream& out, const Command& command) {
    out << command.program;
    for (const std::string& arg : command.args) out << ' ' << arg;
    return out;
}

Process::Process(const Command& command, rlim_t room) {
    const Descriptor keys(::memfd_create("keys", MFD_CLOEXEC));
    // Writing leaves the offset at the end, and the child shares that offset: without the seek
    // back to 0 it would read no keys.
    write_all(keys.number(), command.keys);
    ::lseek(keys.number(), 0, SEEK_SET);
    int ends[2] = {-1, -1};
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    error_pipe_ = Descriptor(ends[0]);
    // A local and not a member, because wait sees the end of the errors only when no process holds
    // the write end any more.
    const Descriptor errors(ends[1]);

    id_ = ::fork();
    if (id_ != 0) return;
    // Set in the child alone and inherited through execv. As become never returns, the destructor
    // does not lift it.
    const FileSizeLimit limit(room);
    become(command, keys.number(), ::open("/dev/null", O_WRONLY), errors.number());
}

Process::Process(const Command& command, const std::string& terminal) : id_(::fork()) {
    if (id_ != 0) return;
    ::setsid();
    // Opened by a session leader without O_NOCTTY, the terminal becomes the controlling one, which
    // signal_foreground needs to find the job.
    const int line = ::open(terminal.c_str(), O_RDWR);
    become(command, line, line, line);
}

void Process::signal(int number) const {
    ::kill(id_, number);
}

// Empties the pipe before waitpid, because a child that fills it would block while its parent
// waits for it to end.
int Process::wait() {
    while (error_pipe_ && read_more(error_pipe_, errors_)) continue;
    int status = 0;
    ::waitpid(id_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

Terminal::Terminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    ::grantpt(master_.number());
    ::unlockpt(master_.number());
    name_ = ::ptsname(master_.number());
    // On Linux, reading the master fails with EIO once the last slave end is closed. This one
    // stays open between programs.
    slave_ = Descriptor(::open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    const winsize size{screen_rows, screen_columns, 0, 0};
    ::ioctl(master_.number(), TIOCSWINSZ, &size);
}

void Terminal::type(std::string_view keys) const {
    write_all(master_.number(), keys);
}

bool Terminal::echoes() const {
    termios mode{};
    ::tcgetattr(master_.number(), &mode);
    return (mode.c_lflag & ECHO) != 0;
}

void Terminal::signal_foreground(int number) const {
    const pid_t job = ::tcgetpgrp(master_.number());
    // With 0, killpg would signal the tests' own group.
    ASSERT_GT(job, 1);
    ::killpg(job, number);
}

bool Terminal::await(std::string_view text) {
    pollfd output{master_.number(), POLLIN, 0};
    while (unread_.find(text) == std::string::npos) {
        if (::poll(&output, 1, patience_in_seconds * 1000) <= 0) return false;
        if (!read_more(master_, unread_)) return false;
    }
    // With "ab>cd" unread, awaiting ">" leaves "cd" for the next call.
    unread_.erase(0, unread_.find(text) + text.size());
    return true;
}

std::vector<Command> users_order() {
    using namespace keys;
    return {{"zibble", {"SITE", "5"}},
            {"zibble", {"SITE", "1"}, esc},
            {"morvane", pair_args(), yes + yes},
            {"kastrel", pair_args()},
            {"qorby", pair_args(), yes + yes + yes},
            {"malvo", pair_args()},
            {"pirun", pair_args()},
            {"fenrow", pair_args(), commit},
            {"vendrick", {"SITE", "EXIST", "PAD"}, commit + commit + enter},
            {"drumwell", {"SITE", "PAD"}, commit},
            {"zibble", {"SITE", "3"}, f3 + f2 + esc + esc},
            {"zibble", {"SITE", "4"}},
            {"zibble", {"SITE", "6"}, enter + "1" + enter + esc},
            {"zibble", {"SITE", "2"}, down + f5 + yes + esc}};
}

void SuiteTest::run_all(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        Process process(command);
        // Leaves run_all at the first failure, but the calling test goes on.
        ASSERT_EQ(process.wait(), 0) << command << ": " << process.errors();
    }
}

}  // namespace kro::test
