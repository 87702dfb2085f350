// How the coded fields of a volume record read in every view.
#pragma once

#include <string>

#include "project/subsites.h"

namespace kro::zibble {

const char* method_text(Method method);
const char* units_text(Units units);

// Whether the net volume is cut or fill, and its units: "(C) (cu yd)".
std::string mark_text(const VOLUME_REC& record);

// Cut, fill and the marked net: with their labels, and as three columns.
std::string labelled_volumes(const VOLUME_REC& record);
std::string volume_columns(const VOLUME_REC& record);

// The two surfaces, five characters of each.
std::string pair_text(const std::string& surface1, const std::string& surface2);

}  // namespace kro::zibble
