// Where a project's files are, and what they are called.
#pragma once

#include <string>
#include <string_view>

#include "platform/file.h"

namespace kro {

// Set by parse_args, and empty before. The directories end in a backslash.
struct Project {
    std::string name;
    std::string data_root;
    std::string directory;
    std::string cad_directory;
};
Project& project();

// The entries of the file-name table that this suite uses; the rest belong to its sister tools.
enum class FileKind {
    two_surface_grid = 14,
    contour_lines = 22,
    contour_drawing = 23,
    single_surface_grid = 26,
    label_drawing = 29,
    face_drawing = 30,
};

std::string_view file_suffix(FileKind kind);

// The project directory, the name and the extension.
std::string get_fname(std::string_view name, std::string_view extension);
std::string get_fname(std::string_view name, FileKind kind);

// A file that does not open is fatal.
File open_tbl_file(FileKind kind, std::string_view name, OpenMode mode);

template <class... Pieces>
std::string join_path(const Pieces&... pieces) {
    std::string path;
    (path.append(pieces), ...);
    return path;
}

}  // namespace kro
