// Module state that lasts for one run of a program.
#pragma once

#include <functional>
#include <memory>

namespace kro {

void on_run_reset(std::function<void()> reset);

// Puts every RunState back to its starting value, which closes whatever it holds.
void reset_run_state();

template <class State>
class RunState {
public:
    RunState() {
        on_run_reset([this] {
            std::destroy_at(&state_);
            std::construct_at(&state_);
        });
    }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    State* operator->() { return &state_; }
    State& operator*() { return state_; }

private:
    State state_{};
};

}  // namespace kro
