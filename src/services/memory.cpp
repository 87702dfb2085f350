/*
 * Estimates free memory by asking the heap for ever smaller blocks, and keeps the result, less a
 * reserve, as a budget that callers can also change through a reference.
 */
#include "services/memory.h"

#include <cstddef>
#include <memory>
#include <new>

#include "platform/run_state.h"

namespace kro {
namespace {

struct MemoryState {
    std::int32_t mem_budget = 0;
};
RunState<MemoryState> state;

bool heap_grants(std::int32_t size) {
    // The temporary pointer frees the block at once; nothrow turns a refusal into null.
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[size]) != nullptr;
}

}  // namespace

std::int32_t max_halloc() {
    constexpr std::int32_t largest = 0xFFFFF, step = 512;
    // If every request fails, this ends at 511, a size that was never tried.
    std::int32_t size = largest;
    while (size > step && !heap_grants(size)) size -= step;
    return size;
}

void probe_free_mem() {
    constexpr std::int32_t kept_for_the_program = 65535;
    // A full grant leaves 1048575 - 65535 = 983040; a grant below the reserve makes the budget
    // negative.
    state->mem_budget = max_halloc() - kept_for_the_program;
}

std::int32_t& mem_budget() {
    return state->mem_budget;
}

}  // namespace kro
