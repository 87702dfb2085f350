// The programs name files with backslash paths in any case; this maps them onto the host.
#pragma once

#include <string>
#include <string_view>

namespace kro {

// Both slashes separate. Each component takes the spelling of an existing name, an exact match
// first, and otherwise keeps its own. A path that begins with a backslash, after an optional drive
// letter, lies under the directory that KRO_DRIVE names.
std::string host_path(std::string_view path);

bool file_exists(std::string_view path);
bool remove_file(std::string_view path);
bool rename_file(std::string_view from, std::string_view to);

}  // namespace kro
