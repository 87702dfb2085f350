/*
 * Reads the arguments in two ways: names by their fixed place, and switches wherever they stand.
 * parse_args also fills the shared project() with the name and the folders, which come from the
 * environment or from built-in defaults.
 */
#include "project/command_line.h"

#include "platform/display.h"
#include "platform/host.h"
#include "platform/text.h"
#include "services/file_names.h"

namespace kro {
namespace {

[[noreturn]] void print_version(const std::string& program) {
    console_print("\nModule: " + program + "; Version: DOS/OS2 Version 11.07");
    bare_exit(0);
}

void take_switch(CommandLine& line, std::string_view arg, const std::string& program) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '\\')) return;
    // The value follows its letter directly: "/X2.5" gives the letter X and the value "2.5".
    const std::string_view value = arg.substr(2);
    switch (to_upper(arg[1])) {
        case 'B': line.flag_b = true; break;
        case 'F': line.flag_f = true; break;
        case 'G': line.quiet = true; break;
        case 'M': line.flag_m = true; break;
        case 'T': line.start_time = current_time(); break;
        // No break is needed, since print_version does not return.
        case 'V': print_version(program);
        // A value that reads as 0 becomes 1.0, so the factor is never 0.
        case 'X': line.factor = to_real(value) == 0.0 ? 1.0 : to_real(value); break;
        case 'Z': line.flag_z = value.starts_with('1'); break;
        default: break;
    }
}

}  // namespace

CommandLine parse_args(Args args) {
    CommandLine line;
    if (args.size() > 2) line.surface = args[2];
    for (std::size_t i = 1; i < args.size(); ++i) take_switch(line, args[i], args[0]);

    const std::string name = args.size() > 1 ? args[1] : "";
    // With KRODTA unset and the name JOB1, the project folder becomes \kro\p\JOB1\.
    project() = {name, data_root(), data_root() + name + "\\", acad_dir()};
    return line;
}

std::string data_root() {
    return environment("KRODTA").value_or("\\kro") + "\\p\\";
}

std::string acad_dir() {
    return environment("ACAD").value_or("\\kro") + "\\";
}

Comparison comparison_args(Args args, const std::string& program) {
    if (args.size() < 5) {
        err_exit("Usage: " + program + " <project> <surface #1> <surface #2> <vol tag>");
    }
    return {args[2], args[3], args[4]};
}

}  // namespace kro
