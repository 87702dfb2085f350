// Filling the subtraction file's elevation table.
#pragma once

#include "project/subtraction_file.h"

namespace kro {

// With surface #1 open: stores its elevation under every marked point of surface #2.
void dts_store_s1_z(SubtractionFile& dts);

}  // namespace kro
