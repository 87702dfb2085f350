// The command line: the names at their fixed places, and one-letter switches anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/exits.h"

namespace kro {

struct CommandLine {
    std::string surface;
    bool quiet = false;   // /G
    double factor = 1.0;  // /X

    // Accepted for the sake of the programs' callers; nothing reads them.
    bool flag_b = false;
    bool flag_f = false;
    bool flag_m = false;
    bool flag_z = false;
    std::optional<std::int32_t> start_time;  // /T
};

// Also sets project(). /V prints the version and ends the run.
CommandLine parse_args(Args args);

std::string data_root();
std::string acad_dir();

// What the two-surface programs take after the project.
struct Comparison {
    std::string surface1;
    std::string surface2;
    std::string tag;
};

// Too few arguments end the run with the program's usage text.
Comparison comparison_args(Args args, const std::string& program);

}  // namespace kro
