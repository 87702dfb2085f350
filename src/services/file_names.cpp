/*
 * Keeps the current project's names and directories and builds the paths of its files from them. A
 * FileKind picks a suffix, get_fname joins it to the directory and name, and open_tbl_file opens
 * the result or ends the run.
 */
#include "services/file_names.h"

#include <array>

#include "platform/run_state.h"
#include "services/exits.h"

namespace kro {
namespace {

RunState<Project> state;

// The numbers in FileKind are positions in this table, so entries must not move: contour_lines is
// 22 and gives gcf.ctr.
constexpr std::array<std::string_view, 36> suffixes{
    "pnt.txt", "msh.dta", "msh.bin", "msh.dxb", "flt.txt", "ctr.txt", "ctr.dxf", "ran.dta",
    "sct.dta", "bnd.dta", "grd.dxb", "sct.bin", "ran.txt", "sct.txt", "gcf.bin", "gcf.dta",
    "gcf.shd", "pcf.bin", "pcf.shd", "pcf.pln", "pcf.pgn", "pcf.lbl", "gcf.ctr", "gct.dxf",
    "gcf.lbl", "new.pgn", "grd.bin", "prj.dta", "prj.dxb", "gtv.dxf", "gcf.dxb", "gcf.pgn",
    "new.txt", "old.txt", "pnt.bin", "brk.txt"};

}  // namespace

Project& project() {
    return *state;
}

std::string_view file_suffix(FileKind kind) {
    return suffixes.at(static_cast<std::size_t>(kind));
}

std::string get_fname(std::string_view name, std::string_view extension) {
    // No separator is added, so the directory must bring its backslash: C:\JOB\, SITE and gcf.ctr
    // give C:\JOB\SITEgcf.ctr.
    return or_out_of_ram("Memory Allocation Error: get_fname",
                         [&] { return join_path(state->directory, name, extension); });
}

std::string get_fname(std::string_view name, FileKind kind) {
    return get_fname(name, file_suffix(kind));
}

File open_tbl_file(FileKind kind, std::string_view name, OpenMode mode) {
    const std::string path = get_fname(name, kind);
    File file(path, mode);
    if (!file) err_exit("Unable to open file " + path);
    return file;
}

}  // namespace kro
