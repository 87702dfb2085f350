// The entry point of all nine programs; the build names the one to run.
#include <string>
#include <vector>

#include "services/exits.h"

namespace kro::KRO_PROGRAM {
void main(Args args);
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    return kro::run_program(kro::KRO_PROGRAM::main, args);
}
