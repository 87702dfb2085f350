// The panels that show a surface's statistics.
#pragma once

#include <string>

#include "services/settings.h"
#include "tin/surface_files.h"

namespace kro {

struct SurfaceSummary {
    std::string name;
    TIN_HEADER header{};
    TIN_INFO info{};
};

// Rows 1 to 16, inside the title frame.
void two_surface_panel(const std::string& project_line, const SurfaceSummary& first,
                       const SurfaceSummary& second);

// The open surface alone, in ten rows below `first_row`. With forms on, the user edits its
// description and the kinds of data to use. No program shows it.
void surface_panel(int first_row, const std::string& name, GeneralSettings& settings);

}  // namespace kro
