// Aids for looking into the subtraction file's maps. No program uses them.
#pragma once

#include "project/subtraction_file.h"

namespace kro {

// In the current directory.
constexpr const char* debug_file_name = "debug.txt";

// With surface #2 open: reads every marked point, and prints how many there are.
void dts_count_pts(const SubtractionFile& dts);

// Appends the map to the debug file, each byte from its first bit to its last.
bool dts_dump_bits(std::span<const std::byte> map);

void dts_debug_remove();

}  // namespace kro
