/*
 * Switches the store between surfaces and reads the summaries of a pair for display. open_surface
 * closes what was open, opens the new files and loads the first triangle, and last_open keeps the
 * name and the outcome for the next request. The summaries and the existence checks use File
 * objects of their own and leave the open surface alone.
 */
#include "project/surfaces.h"

#include <optional>

#include "platform/run_state.h"
#include "project/surface_panel.h"
#include "services/defaults.h"
#include "tin/store.h"

namespace kro {
namespace {

struct LastOpen {
    std::optional<std::string> name;
    bool opened = false;
};
RunState<LastOpen> last_open;

SurfaceSummary read_summary(const std::string& name) {
    const std::string path = get_fname(name, ".tin");
    File file(path, OpenMode::update);
    if (!file) err_exit("Unable to open file <" + path + "> for reading.");
    SurfaceSummary summary{.name = name};
    read_dtm_records(file, summary.header, summary.info);
    return summary;
}

[[noreturn]] void surface_missing(const std::string& name) {
    err_code(ErrorCode::not_found,
             "No dtm files found for project: " + project().name + ", surface: " + name);
}

}  // namespace

void init_dtm_pair(const Comparison& comparison, GeneralSettings& settings) {
    get_defaults(settings);
    const SurfaceSummary first = read_summary(comparison.surface1);
    const SurfaceSummary second = read_summary(comparison.surface2);
    two_surface_panel(settings.title.str(), first, second);
}

bool open_surface(const std::string& name, Reopen reopen) {
    // A remembered failure is returned as well, without trying the files again. Before the first
    // open the name is an empty optional, which equals no string.
    if (reopen == Reopen::if_different && name == last_open->name) return last_open->opened;
    close_surface();
    *last_open = {name, open_dtm_files(name, OpenMode::read)};
    if (last_open->opened) load_surface();
    return last_open->opened;
}

TRIANGLE* load_surface() {
    read_dtm_header(tri_file());
    init_dtm_mem();
    dtm_counters().point_count = dtm_hdr().point_count;
    dtm_counters().paging_mode = false;
    // Slots for which read_tri_ro gives null are passed over until the first triangle turns up.
    for (std::int32_t offset = first_tri_offset;; offset += tri_record_size) {
        if (TRIANGLE* const first = read_tri_ro(offset)) return first;
    }
}

bool surface_exists(const std::string& name) {
    return File(get_fname(name, ".tin"), OpenMode::read) &&
           File(get_fname(name, ".pnt"), OpenMode::read);
}

void require_open(const std::string& name, Reopen reopen) {
    if (!open_surface(name, reopen)) surface_missing(name);
}

void require_surfaces(const Comparison& comparison) {
    for (const std::string& name : {comparison.surface1, comparison.surface2}) {
        if (!surface_exists(name)) surface_missing(name);
    }
}

// Clearing last_open makes the next open_surface go to the files, even for the same name with
// Reopen::if_different.
void close_surface() {
    free_dtm();
    close_dtm_files();
    *last_open = {};
}

}  // namespace kro
