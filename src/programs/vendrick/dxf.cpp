/*
 * Writes a binary DXF drawing as group codes, each followed by its value. The order of calls makes
 * the structure: dxf_begin, then for each line a dxf_polyline, its vertices and a dxf_seqend, and
 * last dxf_end. The File carries all the state between calls.
 */
#include "programs/vendrick/dxf.h"

#include "services/dxb.h"

namespace kro::vendrick {

void dxf_string(File& file, Group group, std::string_view text) {
    // A zero byte ends the string, so the text must not hold one itself.
    check_binary_write(file.put(group) && file.write_text(text) && file.put('\0'));
}

void dxf_real(File& file, Group group, double value) {
    check_binary_write(file.put(group, value));
}

void dxf_int16(File& file, Group group, std::int16_t value) {
    check_binary_write(file.put(group, value));
}

void dxf_entity(File& file, std::string_view kind, std::string_view layer) {
    dxf_string(file, Group::entity, kind);
    dxf_string(file, Group::layer, layer);
}

void dxf_begin(File& file) {
    // This is the fixed 22-byte mark of a binary DXF, whose last zero byte is put separately.
    check_binary_write(file.write_text("AutoCAD Binary DXF\r\n\x1a") && file.put('\0'));
    dxf_string(file, Group::entity, "SECTION");
    dxf_string(file, Group::name, "ENTITIES");
}

void dxf_end(File& file) {
    dxf_string(file, Group::entity, "ENDSEC");
    dxf_string(file, Group::entity, "EOF");
    check_binary_write(file.close());
}

void dxf_polyline(File& file, std::string_view layer, double level, double width) {
    dxf_entity(file, "POLYLINE", layer);
    dxf_real(file, Group::elevation, level);
    dxf_real(file, Group::start_width, width);
    dxf_real(file, Group::end_width, width);
    dxf_int16(file, Group::vertices_follow, 1);
}

void dxf_vertex(File& file, std::string_view layer, double level, double x, double y) {
    dxf_entity(file, "VERTEX", layer);
    dxf_real(file, Group::elevation, level);
    dxf_real(file, Group::x, x);
    dxf_real(file, Group::y, y);
}

// Adds to the VERTEX still open, so it must come before the next entity begins.
void dxf_bulge(File& file, double bulge) {
    dxf_real(file, Group::bulge, bulge);
}

void dxf_seqend(File& file, std::string_view layer) {
    dxf_entity(file, "SEQEND", layer);
}

}  // namespace kro::vendrick
