// Small services of the host: environment, clock and heap.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kro {

std::optional<std::string> environment(const char* name);

// Seconds since 1970, as the files store them.
std::int32_t current_time();

// The local date and time in 24 characters: "Thu Jan 01 00:00:00 1970".
std::string local_time_text();

// Waits with the screen up to date, noticing Ctrl-C.
void idle(std::chrono::milliseconds time);

// Makes a file size limit or a closed pipe fail the write instead of killing the process.
void survive_failed_writes();

enum class AllocStrategy { first_fit };

// This host has one way to allocate, so the request always succeeds.
bool set_alloc_strategy(AllocStrategy strategy);

}  // namespace kro
