// The ways out of a program. Each is thrown where it arises and ends at run_program, which leaves
// the result record, restores the screen and gives the terminal back.
#pragma once

#include <functional>
#include <new>
#include <span>
#include <string>
#include <string_view>

namespace kro {

// The command line, the program's own path first.
using Args = std::span<const std::string>;

// Runs a program's main and returns its exit status.
int run_program(const std::function<void(Args)>& main, Args args);

struct NormalExit {
    std::string message;
};

struct FatalError {
    std::string message;
};

struct LibraryAbort {
    std::string code_text;
    std::string message;
};

// An exit that leaves no record.
struct BareExit {
    int status = 0;
    std::string error_output;
};

// Success: "1" and the message in err.log, status 0.
[[noreturn]] void prog_exit(std::string message = "");

// What prog_exit reports instead of success, and whether it leaves the screen as it is.
struct ExitFlags {
    bool aborted = false;
    bool warning = false;
    bool keep_screen = false;
};
ExitFlags& exit_flags();

// Failure: the message in a window, then "-1" and the message in err.log, status 1.
[[noreturn]] void err_exit(std::string message);
[[noreturn]] void user_abort();
// The user answered No to going on.
[[noreturn]] void user_suspended();

enum class ErrorCode {
    unnumbered = -1,
    reading = 2,
    writing = 3,
    out_of_ram = 4,
    null_pointer = 5,
    bad_file = 6,
    not_found = 7,
    command_line = 8,
    bad_entity = 10,
    file_operation = 11,
};

// err_exit with the message, or with the code's own text when there is no message.
[[noreturn]] void err_code(ErrorCode code, std::string message = "");

// The same, unless the handler takes the error over by returning something other than 0.
int err_code(ErrorCode code, std::string message, const std::function<int()>& handler);

// A broken invariant: status 3. Module and line are fixed codes that users quote to us.
[[noreturn]] void internal_error(std::string_view module, int line);

[[noreturn]] void bare_exit(int status, std::string error_output = "");

// The screen library is out of memory: its record in the control file, status 1.
[[noreturn]] void lib_abort(std::string code_text, std::string message);

// From now on Ctrl-C ends the run with the abort record in the control file and status 0.
void set_break();

// Does some work that allocates, and names it in the error when memory runs out.
template <class Work>
decltype(auto) or_out_of_ram(const char* message, Work work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        err_exit(message);
    }
}

}  // namespace kro
