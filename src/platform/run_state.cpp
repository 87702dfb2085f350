/*
 * Collects the reset callbacks that RunState objects register and runs them in order of
 * registration.
 */
#include "platform/run_state.h"

#include <utility>
#include <vector>

namespace kro {
namespace {

std::vector<std::function<void()>>& resets() {
    // Created at first use, because RunState objects in other files register during static
    // initialization, whose order across files is not fixed.
    static std::vector<std::function<void()>> all;
    return all;
}

}  // namespace

void on_run_reset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void reset_run_state() {
    for (const auto& reset : resets()) reset();
}

}  // namespace kro
