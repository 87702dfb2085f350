/*
 * Wraps what the rest of the program needs from the host: environment variables, the clock, a
 * pause that keeps the display current, and signal settings.
 */
#include "platform/host.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/display.h"

namespace kro {

std::optional<std::string> environment(const char* name) {
    const char* const value = std::getenv(name);
    // A variable that is set but empty still gives a string; only an unset one gives none.
    if (value == nullptr) return std::nullopt;
    return value;
}

std::int32_t current_time() {
    return static_cast<std::int32_t>(std::time(nullptr));
}

std::string local_time_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::array<char, 64> text{};
    std::strftime(text.data(), text.size(), "%a %b %d %H:%M:%S %Y", &local);
    return text.data();
}

void idle(std::chrono::milliseconds time) {
    // Drawn before the sleep, since nothing updates the screen during it.
    show_display();
    std::this_thread::sleep_for(time);
}

void survive_failed_writes() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

bool set_alloc_strategy(AllocStrategy /*strategy*/) {
    return true;
}

}  // namespace kro
