/*
 * Adds polylines whose vertices each carry their own height, and turns a level into a layer name
 * and back.
 */
#include "programs/vendrick/dxf_extras.h"

#include "platform/text.h"
#include "programs/vendrick/dxf.h"

namespace kro::vendrick {

void dxf_polyline3d(File& file, std::string_view layer) {
    constexpr std::int16_t polyline_in_space = 8;
    dxf_entity(file, "POLYLINE", layer);
    dxf_int16(file, Group::vertices_follow, 1);
    dxf_int16(file, Group::flags, polyline_in_space);
}

void dxf_vertex3d(File& file, std::string_view layer, double x, double y, double z) {
    constexpr std::int16_t vertex_in_space = 32;
    dxf_entity(file, "VERTEX", layer);
    dxf_real(file, Group::x, x);
    dxf_real(file, Group::y, y);
    dxf_real(file, Group::z, z);
    dxf_int16(file, Group::flags, vertex_in_space);
}

std::string layer_of_level(std::string_view prefix, double level) {
    constexpr std::size_t longest_name = 31;
    std::string number = format("%.10f", level);
    // 12.5 is printed as 12.5000000000 and ends as 12-5, while 12 ends as 12-0 because one digit
    // stays after the dash.
    std::ranges::replace(number, '.', '-');
    while (number.ends_with('0') && !number.ends_with("-0")) number.pop_back();
    // The prefix counts towards the limit, so a long one costs the level its last digits.
    return (std::string(prefix) + number).substr(0, longest_name);
}

double level_of_layer(std::string name) {
    // In "-3-25" the search finds the second dash, which gives -3.25.
    const std::size_t point = name.find('-', 1);  // a leading one is the sign
    if (point != std::string::npos) name[point] = '.';
    return to_real(name);
}

}  // namespace kro::vendrick
