/*
 * Keeps the header records and the two files of the one open surface in a single shared state. The
 * accessors hand out references into it, so whatever callers change there is what write_dtm_header
 * later stores. Opening the files reads nothing: the records hold the surface's values only after
 * read_dtm_header, or fresh ones after init_dtm.
 */
#include "tin/surface_files.h"

#include "platform/host.h"
#include "platform/path.h"
#include "platform/run_state.h"
#include "services/exits.h"
#include "services/file_names.h"

namespace kro {
namespace {

struct OpenSurface {
    TIN_HEADER header;
    TIN_INFO info;
    File triangles;
    File points;
};
RunState<OpenSurface> state;

}  // namespace

TIN_HEADER& dtm_hdr() {
    return state->header;
}

TIN_INFO& dtm_info() {
    return state->info;
}

File& tri_file() {
    return state->triangles;
}

File& pnt_file() {
    return state->points;
}

void init_dtm() {
    state->header = {};
    state->info = {};
    state->info.created = state->info.modified = current_time();
}

void read_dtm_records(File& file, TIN_HEADER& header, TIN_INFO& info) {
    if (!file.get(header) || !file.get(info)) damaged_surface();
}

void read_dtm_header(File& file) {
    read_dtm_records(file, state->header, state->info);
    // An exact comparison of doubles works here because both values come from the same expression,
    // 11 + 10 / 100.0.
    if (state->header.version != TIN_HEADER{}.version) {
        err_exit("Incompatible TIN file. Please convert.");
    }
}

void write_dtm_header(File& file) {
    file.seek(0);
    if (!file.put(state->header, state->info) || !file.flush()) err_exit("Writing dtm file");
}

bool open_dtm_files(std::string_view surface, OpenMode mode) {
    state->triangles = File(get_fname(surface, ".tin"), mode, Access::scattered);
    state->points = File(get_fname(surface, ".pnt"), mode, Access::scattered);
    if (state->triangles && state->points) return true;
    // One of the two may have opened, and must not stay open alone.
    close_dtm_files();
    return false;
}

bool close_dtm_files() {
    // Closed before the && below, so that a failure here cannot skip closing the points.
    const bool triangles_written = state->triangles.close();
    return state->points.close() && triangles_written;
}

bool delete_dtm_files(std::string_view surface) {
    remove_file(get_fname(surface, ".tin"));
    remove_file(get_fname(surface, ".pnt"));
    return remove_file(get_fname(surface, ".bak"));
}

void damaged_surface() {
    err_exit("Reading dtm file");
}

}  // namespace kro
