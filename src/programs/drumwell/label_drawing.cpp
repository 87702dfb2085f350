/*
 * Walks the grid's nodes at the chosen spacing and turns each depth into DXF groups, for a tick, a
 * label or both. The text of a row is gathered in one string and written at once, between the
 * opening and the end of an ENTITIES section. A write that fails goes to err_code.
 */
#include "programs/drumwell/label_drawing.h"

#include "platform/display.h"
#include "platform/text.h"
#include "project/grid_reader.h"
#include "services/exits.h"
#include "services/file_names.h"

namespace kro::drumwell {
namespace {

void check_write(bool written) {
    if (!written) err_code(ErrorCode::writing);
}

// A group is two lines: its code and its value.
void add_group(std::string& out, std::string_view code, std::string_view value) {
    ((out += code) += '\n').append(value) += '\n';
}

void add_group(std::string& out, std::string_view code, double value) {
    (out += code) += '\n';
    append_fixed(out, value, 0, 6);
    out += '\n';
}

void dxf_tick(std::string& out, const TIN_POINT& at, bool cut, const LABEL_OPTS& options) {
    add_group(out, " 0", "INSERT");
    add_group(out, " 8", cut ? options.tick_layers.cut : options.tick_layers.fill);
    // The blocks are only named here. The file has no BLOCKS section, so the drawing that takes it
    // in must already hold both.
    add_group(out, "  2", cut ? "VOLMINUS" : "VOLPLUS");
    add_group(out, " 10", at.x);
    add_group(out, "20", at.y);
    add_group(out, " 41", options.tick_size);
    add_group(out, " 42", options.tick_size);
}

// Where a label begins. The text has no width that we know, so Left can do no better than Center.
TIN_POINT label_place(const TIN_POINT& node, TickPosition position, double size) {
    // DXF text starts at its lower left, so going down half its height centres it on the node's
    // level. With size 2 at (10, 10), right gives (14, 9), top (10, 12), bottom (10, 6) and the
    // rest (10, 9).
    switch (position) {
        case TickPosition::right: return {node.x + 2.0 * size, node.y - size / 2.0};
        case TickPosition::top: return {node.x, node.y + size};
        case TickPosition::bottom: return {node.x, node.y - 2.0 * size};
        default: return {node.x, node.y - size / 2.0};
    }
}

void dxf_text(std::string& out, const TIN_POINT& at, std::string_view depth,
              const LABEL_OPTS& options) {
    // Taken before the sign is cut off, as it still picks the layer: with ticks on, "-1.5" reads
    // "1.5" on the cut layer.
    const bool cut = depth.starts_with('-');
    if (cut && options.ticks) depth.remove_prefix(1);  // the tick shows the sign
    add_group(out, "  0", "TEXT");
    add_group(out, "  8", cut ? options.label_layers.cut : options.label_layers.fill);
    add_group(out, " 10", at.x);
    add_group(out, " 20", at.y);
    add_group(out, " 40", options.label_size);
    add_group(out, "  1", depth);
}

void mark_node(std::string& out, const TIN_POINT& on1, const TIN_POINT& on2,
               const LABEL_OPTS& options) {
    if (!has_elevations({on1.z, on2.z})) return;
    std::string depth;
    // The rounded text decides, for ticks as well as labels: at precision 1 a depth of -0.04
    // becomes "-0.0" and gets no mark, while -0.06 becomes "-0.1" and does.
    append_fixed(depth, on2.z - on1.z, 0, options.precision);
    if (depth.find_first_not_of("-0.") == std::string::npos) return;

    if (options.ticks) dxf_tick(out, on1, on2.z < on1.z, options);
    if (options.labels) {
        dxf_text(out, label_place(on1, options.position, options.label_size), depth, options);
    }
}

}  // namespace

void write_gtv_dxf(std::string_view tag, File& grid_file, const GRID_HDR& grid,
                   const LABEL_OPTS& options) {
    File drawing = open_tbl_file(FileKind::label_drawing, tag, OpenMode::create);
    check_write(drawing.write_text("  0\nSECTION\n  2\nENTITIES\n"));

    // Ticks and labels stand at the same nodes: the labels' spacing counts when the ticks' is 1.
    const int spacing = options.node_spacing == 1 ? options.label_spacing : options.node_spacing;
    GridRow nodes(grid.columns);
    std::string entities;
    // The step must be above zero or the loop would not end, which is why the form turns down
    // other spacings. A spacing of 5 on 12 rows reads rows 0, 5 and 10.
    for (int row = 0; row < grid.rows; row += spacing) {
        get_row(grid, nodes, grid_file, row);
        entities.clear();
        for (int column = 0; column < grid.columns; column += spacing) {
            mark_node(entities, nodes.surface1[column], nodes.surface2[column], options);
        }
        check_write(drawing.write_text(entities));
        refresh_display();
    }
    check_write(drawing.write_text("  0\nENDSEC\n  0\nEOF") && drawing.close());
}

}  // namespace kro::drumwell
