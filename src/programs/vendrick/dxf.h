// The binary DXF drawing: one section of entities, with group codes of one byte. A write that
// fails is fatal.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file.h"

namespace kro::vendrick {

enum class Group : std::uint8_t {
    entity = 0,
    name = 2,
    layer = 8,
    x = 10,
    y = 20,
    z = 30,
    elevation = 38,
    start_width = 40,
    end_width = 41,
    bulge = 42,
    vertices_follow = 66,
    flags = 70,
};

// A group code and its value.
void dxf_string(File& file, Group group, std::string_view text);
void dxf_real(File& file, Group group, double value);
void dxf_int16(File& file, Group group, std::int16_t value);

// How every entity begins.
void dxf_entity(File& file, std::string_view kind, std::string_view layer);

void dxf_begin(File& file);

// Ends the drawing and sees all of it onto the disk.
void dxf_end(File& file);

void dxf_polyline(File& file, std::string_view layer, double level, double width);
void dxf_vertex(File& file, std::string_view layer, double level, double x, double y);

// Makes an arc of the stretch from the vertex just written to the next.
void dxf_bulge(File& file, double bulge);
void dxf_seqend(File& file, std::string_view layer);

}  // namespace kro::vendrick
