/*
 * Copies the subsite index, entry by entry, into a text listing. The total site becomes the line
 * GRID and five numbers, a polygon becomes its vertices, END and its name, and both blocks close
 * with the description. One Listing passes through the helpers, so the order of the calls is the
 * order of the lines.
 */
#include "programs/zibble/dump.h"

#include "platform/code_page.h"
#include "platform/display.h"
#include "platform/text.h"
#include "programs/zibble/grid_site.h"
#include "programs/zibble/listing.h"

namespace kro::zibble {
namespace {

constexpr const char* read_failure = "Unable to read file";

void dump_numbers(std::initializer_list<double> numbers, Listing& dump) {
    for (const double number : numbers) dump.write(format("%.8f\n", number));
}

void dump_grid_site(SubsiteFile& file, const SUBSITE_HDR& header, Listing& dump) {
    const GridDefinition grid = read_grid_site(file, header);
    dump.write("GRID\n");
    // The two cell sizes are read as well but not written.
    dump_numbers({grid.base_x, grid.base_y, grid.corner_x, grid.corner_y, grid.rotation}, dump);
}

void dump_polygon(SubsiteFile& file, const SUBSITE_HDR& header, Listing& dump) {
    for (const auto& v : read_chain<SUBSITE_VTX>(file.db(), header.first_vertex, read_failure)) {
        dump_numbers({v.x, v.y}, dump);
    }
    dump.write("END\n" + header.name.str() + "\n");
}

}  // namespace

void dump_subsites() {
    SubsiteFile file;
    Listing dump;
    file.reload_subsite_idx();
    console_print("Writing to <" + without_controls(Listing::path()) + "> ");
    for (int entry = 0; entry < file.count(); ++entry) {
        const SUBSITE_HDR header = file.header(entry, read_failure);
        if (header.first_vertex == 0) break;
        if (is_total_site(header.name.str())) {
            dump_grid_site(file, header, dump);
        } else {
            dump_polygon(file, header, dump);
        }
        dump.write(header.description.str() + "\n");
    }
    dump.close();
}

}  // namespace kro::zibble
