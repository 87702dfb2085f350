/*
 * Runs a program's main and turns each way of leaving it into a record, a screen state and an exit
 * status. The exit functions only throw; the nested run_ functions catch, each layer also covering
 * what the handlers of the layer inside it throw. run_program then closes the display, writes out
 * unread messages and resets the run state, whichever way the run ended.
 */
#include "services/exits.h"

#include <utility>

#include "platform/console.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/run_state.h"
#include "platform/text.h"
#include "services/file_names.h"
#include "services/messages.h"
#include "services/screen.h"

namespace kro {
namespace {

constexpr int success = 0, failure = 1, aborted = 3;

RunState<ExitFlags> flags;

std::string code_text(ErrorCode code) {
    switch (code) {
        case ErrorCode::reading: return "Reading file.";
        case ErrorCode::writing: return "Writing file. Disk Full?";
        case ErrorCode::out_of_ram: return "Out of RAM";
        case ErrorCode::null_pointer: return "Null Pointer Assignment";
        case ErrorCode::not_found: return "Unable to find file";
        case ErrorCode::command_line: return "Incorrect command line!";
        case ErrorCode::bad_entity: return "Bad Entity.";
        default: return format("Error %d", static_cast<int>(code));
    }
}

std::string control_file_name() {
    return join_path("\\acad\\kro\\points\\", "control");
}

File open_result_file() {
    return {get_fname("err", ".log"), OpenMode::create};
}

// The close counts as part of the write, because buffered text may fail only then.
bool leave_record(File file, std::string_view record) {
    return file.write_text(record) && file.close();
}

std::string normal_record(const std::string& message) {
    // An abort outranks the rest and drops the message. Otherwise a warning with the message
    // "Check" gives "-2", then "Check" on its own line.
    if (flags->aborted) return "-1\nUser Abort";
    const std::string code = flags->warning ? "-2" : "1";
    return message.empty() ? code : code + "\n" + message + "\n";
}

int end_normally(const std::string& message) {
    File log = open_result_file();
    // These failures are thrown out of the handler in run_to_normal_exit and so reach
    // run_to_any_exit, which ends the run as a fatal error with status 1.
    if (!log) err_exit("Unable to open error file");
    if (!leave_record(std::move(log), normal_record(message))) err_code(ErrorCode::writing);
    if (!set_alloc_strategy(AllocStrategy::first_fit)) {
        err_exit("Unable to set memory allocation strategy");
    }
    if (!flags->keep_screen) scr_restore();
    return success;
}

int end_fatally(const std::string& message) {
    msg_window(message);
    // The result is ignored on purpose of the flow: the run is already failing, and its message
    // has been shown. keep_screen has no effect on this path.
    leave_record(open_result_file(), "-1\n" + message + "\n");
    scr_restore();
    return failure;
}

int end_from_library(const LibraryAbort& abort) {
    repeat_if_unread(abort.message);
    const std::string name = control_file_name();
    if (File control{name, OpenMode::create}) {
        leave_record(std::move(control), abort.code_text + "\n" + abort.message);
    } else {
        msg_window2("Unable to open file <" + name + "> for writing.", Wait::with_prompt,
                    NoticeStyle::framed);
    }
    scr_restore();
    return failure;
}

int end_bare(int status, std::string_view error_output) {
    // The display is closed before the text goes to the error output, and no record is written.
    close_display();
    write_unread_messages();
    console().write_error(error_output);
    return status;
}

int on_break() {
    console_clear();
    console_print("\nProgram aborted.\n");
    // Ctrl-C counts as an orderly end: the status is 0, and only the control file tells that the
    // run was cut short.
    leave_record({control_file_name(), OpenMode::create}, "-1 \nUser aborted program\n");
    return success;
}

// The three layers follow from the exits themselves: the normal one can fail, and Ctrl-C can
// interrupt the message of a failure.
int run_to_normal_exit(const std::function<void(Args)>& main, Args args) {
    try {
        main(args);
        // A main that simply returns is treated as a success without a message. As prog_exit
        // throws inside the try, both cases meet in the handler below.
        prog_exit();
    } catch (const NormalExit& exit) {
        return end_normally(exit.message);
    }
}

int run_to_any_exit(const std::function<void(Args)>& main, Args args) {
    try {
        return run_to_normal_exit(main, args);
    } catch (const FatalError& error) {
        return end_fatally(error.message);
    } catch (const LibraryAbort& abort) {
        return end_from_library(abort);
    } catch (const BareExit& exit) {
        return end_bare(exit.status, exit.error_output);
    } catch (const std::bad_alloc&) {
        // Caught here, ahead of the general std::exception handler one layer out, so that running
        // out of memory gets a message window and a record.
        return end_fatally(code_text(ErrorCode::out_of_ram));
    }
}

int run_interruptibly(const std::function<void(Args)>& main, Args args) {
    try {
        return run_to_any_exit(main, args);
    } catch (const Interrupted&) {
        return on_break();
    } catch (const std::exception& error) {
        // Takes the standard exceptions that nothing inside has handled, such as the
        // std::out_of_range of a vector's at(), and reports them with status 3.
        return end_bare(aborted, format("DTM Internal Database Error. %s\n", error.what()));
    }
}

}  // namespace

int run_program(const std::function<void(Args)>& main, Args args) {
    survive_failed_writes();
    const int status = run_interruptibly(main, args);
    close_display();
    write_unread_messages();
    // Comes last because the handlers above still read the exit flags, which are part of that
    // state.
    reset_run_state();
    return status;
}

// Leaving by a throw unwinds the stack, so destructors between here and run_program do their work,
// which a call of std::exit would skip for local objects.
void prog_exit(std::string message) {
    throw NormalExit{std::move(message)};
}

// Set the flags before calling prog_exit: end_normally reads them when it writes the record, and
// the other endings don't look at them.
ExitFlags& exit_flags() {
    return *flags;
}

void err_exit(std::string message) {
    throw FatalError{std::move(message)};
}

void user_abort() {
    err_exit("User abort");
}

void user_suspended() {
    err_exit("User suspended process");
}

void err_code(ErrorCode code, std::string message) {
    err_exit(message.empty() ? code_text(code) : std::move(message));
}

int err_code(ErrorCode code, std::string message, const std::function<int()>& handler) {
    // Returns only when a handler exists and gives a nonzero result, which is passed to the
    // caller. An empty handler or a result of 0 goes on to the two-argument overload, which
    // throws.
    if (const int result = handler ? handler() : 0; result != 0) return result;
    err_code(code, std::move(message));
}

void internal_error(std::string_view module, int line) {
    bare_exit(aborted, format("DTM Internal Database Error. File %s, Line %d\n",
                              std::string(module).c_str(), line));
}

void bare_exit(int status, std::string error_output) {
    throw BareExit{status, std::move(error_output)};
}

void lib_abort(std::string code_text, std::string message) {
    throw LibraryAbort{std::move(code_text), std::move(message)};
}

void set_break() {
    enable_break();
}

}  // namespace kro
