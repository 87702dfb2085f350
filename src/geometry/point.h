// The point record of the whole suite.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/codec.h"

namespace kro {

struct TIN_POINT {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::int16_t number = 0;
    std::uint8_t references = 0;  // as the files store them
    std::uint8_t flags = 0;
    std::int32_t users = 0;  // the triangles in memory that share the point; never stored
};

template <class Codec>
constexpr void fields(Codec& io, TIN_POINT& p) {
    io(p.x, p.y, p.z, p.number, p.references, p.flags);
}
static_assert(encoded_size<TIN_POINT> == 28);

// Of a triangle.
using Corners = std::array<TIN_POINT*, 3>;

namespace point_flag {
constexpr std::uint8_t merged = 0x01;  // inserted on top of an existing vertex
}

// Stands where a point or grid node has no elevation.
constexpr double null_elevation = 1e20;

// Reals of this size lie 16384 apart, so this tolerance and any finer one are the same test.
inline bool is_null(double z) {
    return std::abs(z - null_elevation) < 10.0;
}

// Points 0 to 7 are the frame around a surface.
constexpr int frame_points = 8;
constexpr int highest_point_number = INT16_MAX;

inline bool is_frame_point(const TIN_POINT* point) {
    return point->number < frame_points;
}

}  // namespace kro
