#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/descriptor.h"
#include "platform/new_version.h"

namespace kro {
namespace {

// With line wrap off, writing the last cell of the last row cannot scroll. The clearing is for
// terminals that have no alternate screen.
constexpr std::string_view enter_screen = "\x1b[?1049h\x1b[?7l";
constexpr std::string_view leave_screen = "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[?25h\x1b[?1049l";

// Shared with the signal handlers, which may only set flags, write and switch modes.
struct TerminalState {
    termios found_mode{};
    termios raw_mode{};
    std::atomic<bool> raw = false;
    std::atomic<bool> on_screen = false;
    std::atomic<bool> undone = false;   // both of those, for the time of a suspension
    std::atomic<bool> resumed = false;  // the shell has had the terminal, and we did not undo them
    std::atomic<bool> lost_contents = false;
    std::atomic<bool> catching = false;
    std::atomic<bool> interrupted = false;
    bool guarded = false;
};
TerminalState state;

// A background job that changes the terminal's mode is stopped for it.
bool in_background() {
    const pid_t owner = ::tcgetpgrp(STDIN_FILENO);
    return owner > 0 && owner != ::getpgrp();
}

void undo_modes() {
    if (state.undone) return;
    if (state.on_screen) write_all(STDOUT_FILENO, leave_screen);
    if (state.raw && !in_background()) ::tcsetattr(STDIN_FILENO, TCSANOW, &state.found_mode);
}

void redo_modes() {
    if (state.raw) ::tcsetattr(STDIN_FILENO, TCSANOW, &state.raw_mode);
    if (state.on_screen) write_all(STDOUT_FILENO, enter_screen);
    state.undone = false;
    state.resumed = false;
    state.lost_contents = true;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | SA_NODEFER;
    ::sigaction(signal, &action, nullptr);
}

void handle_unless_ignored(int signal, void (*handler)(int)) {
    struct sigaction found{};
    ::sigaction(signal, nullptr, &found);
    if (found.sa_handler != SIG_IGN) handle(signal, handler);
}

void take_default_action(int signal) {
    undo_modes();
    state.undone = true;
    handle(signal, SIG_DFL);
    ::raise(signal);
}

// Process 1 is not ended by a signal that it leaves to the default action, so it ends itself.
void end_by(int signal) {
    remove_drafts();
    take_default_action(signal);
    ::_exit(128 + signal);
}

void on_interrupt(int signal) {
    if (!state.catching) end_by(signal);
    state.interrupted = true;
}

void on_suspend(int signal) {
    const int saved_errno = errno;
    take_default_action(signal);  // returns when the user resumes us
    handle(signal, on_suspend);
    redo_modes();
    errno = saved_errno;
}

void on_continue(int /*signal*/) {
    state.resumed = true;
    state.lost_contents = true;
}

void on_resize(int /*signal*/) {
    state.lost_contents = true;
}

void enter_raw_mode() {
    if (state.raw) return;
    guard_against_signals();
    ::tcdrain(STDIN_FILENO);  // stops a background job before it reads the shell's own mode
    if (::tcgetattr(STDIN_FILENO, &state.found_mode) != 0) return;
    if (state.on_screen) state.resumed = true;  // what we drew in the background is overwritten
    state.raw_mode = state.found_mode;
    state.raw_mode.c_lflag &= ~tcflag_t{ICANON | ECHO | IEXTEN};
    state.raw_mode.c_iflag &= ~tcflag_t{ICRNL | INLCR | IXON};
    state.raw_mode.c_cc[VMIN] = 1;
    state.raw_mode.c_cc[VTIME] = 0;
    state.raw = true;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &state.raw_mode);
}

class StandardConsole final : public Console {
public:
    int read_byte(std::chrono::milliseconds patience) override {
        if (input_is_terminal_) enter_raw_mode();
        if (state.resumed) {
            redo_modes();
            return nothing_yet;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, static_cast<int>(patience.count())) <= 0) return nothing_yet;
        unsigned char byte = 0;
        const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
        if (count == 1) return byte;
        return count < 0 && (errno == EINTR || errno == EAGAIN) ? nothing_yet : end_of_input;
    }

    void write(std::string_view bytes) override { write_all(STDOUT_FILENO, bytes); }
    void write_error(std::string_view bytes) override { write_all(STDERR_FILENO, bytes); }

    bool input_is_terminal() override { return input_is_terminal_; }
    bool output_is_terminal() override { return output_is_terminal_; }

    TerminalSize terminal_size() override {
        winsize size{};
        ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
        return {size.ws_row, size.ws_col};
    }

    void take_terminal() override {
        guard_against_signals();
        if (!in_background()) enter_raw_mode();
        if (!state.on_screen.exchange(true)) write(enter_screen);
    }

    void give_terminal_back() override {
        undo_modes();
        state.on_screen = false;
        state.raw = false;
    }

    bool lost_contents() override { return state.lost_contents.exchange(false); }

    void catch_interrupts() override {
        state.catching = true;
        handle(SIGINT, on_interrupt);
    }

    bool was_interrupted() override {
        return state.interrupted && state.interrupted.exchange(false);
    }

private:
    const bool input_is_terminal_ = ::isatty(STDIN_FILENO) == 1;
    const bool output_is_terminal_ = ::isatty(STDOUT_FILENO) == 1;
};

}  // namespace

void guard_against_signals() {
    if (std::exchange(state.guarded, true)) return;
    for (const int signal :
         {SIGHUP, SIGQUIT, SIGTERM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM, SIGUSR1,
          SIGUSR2, SIGXCPU, SIGTRAP, SIGSYS, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT}) {
        handle_unless_ignored(signal, end_by);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        handle_unless_ignored(signal, end_by);
    }
    handle_unless_ignored(SIGINT, on_interrupt);
    handle_unless_ignored(SIGTSTP, on_suspend);
    handle(SIGCONT, on_continue);
    handle(SIGWINCH, on_resize);
}

Console& standard_console() {
    static StandardConsole standard;
    return standard;
}

}  // namespace kro
