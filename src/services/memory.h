// The probe of free memory that becomes the surface store's budget.
#pragma once

#include <cstdint>

namespace kro {

// The largest block of 1048575 - 512 k bytes that the heap grants.
std::int32_t max_halloc();

void probe_free_mem();

// In bytes; 0 until the probe has run.
std::int32_t& mem_budget();

}  // namespace kro
