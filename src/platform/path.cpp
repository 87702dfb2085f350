/*
 * Maps the programs' path names onto the host and applies the basic file operations to the result.
 * host_path picks a starting directory and then walks the components, looking up each in the
 * directory mapped so far, so a spelling found early decides where the later ones are sought.
 */
#include "platform/path.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/host.h"
#include "platform/text.h"

namespace kro {
namespace {

namespace fs = std::filesystem;

// Of several names that differ only in case, the choice must not depend on the directory's order.
std::string existing_spelling(const fs::path& directory, std::string_view name) {
    std::error_code error;
    // The status of the link itself is asked for, so a dangling link counts as an existing name.
    if (fs::exists(fs::symlink_status(directory / name, error))) return std::string(name);

    const std::string wanted = to_upper(name);
    std::string best;
    for (fs::directory_iterator entry(directory.empty() ? "." : directory, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string found = entry->path().filename();
        // The smallest spelling in byte order wins: of "Data" and "data", "Data".
        if (to_upper(found) == wanted && (best.empty() || found < best)) best = found;
    }
    return best.empty() ? std::string(name) : best;
}

bool has_drive_letter(std::string_view path) {
    // Without the backslash, as in "C:NAME", the prefix is not taken for a drive.
    return path.size() > 2 && is_letter(path[0]) && path[1] == ':' && path[2] == '\\';
}

fs::path starting_directory(std::string_view path) {
    if (path.starts_with('/')) return "/";
    if (!path.starts_with('\\')) return {};
    const std::string drive = environment("KRO_DRIVE").value_or("");
    return drive.empty() ? "/" : drive;
}

}  // namespace

std::string host_path(std::string_view path) {
    // Only the letter and colon go; the backslash stays and tells starting_directory that the path
    // is absolute.
    if (has_drive_letter(path)) path.remove_prefix(2);
    fs::path mapped = starting_directory(path);
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find_first_of("\\/"));
        if (!name.empty()) mapped /= existing_spelling(mapped, name);
        // The last component has no separator behind it, so one more than its length would pass
        // the end.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
    }
    return mapped;
}

bool file_exists(std::string_view path) {
    return ::access(host_path(path).c_str(), F_OK) == 0;
}

bool remove_file(std::string_view path) {
    return ::unlink(host_path(path).c_str()) == 0;
}

bool rename_file(std::string_view from, std::string_view to) {
    return std::rename(host_path(from).c_str(), host_path(to).c_str()) == 0;
}

}  // namespace kro
