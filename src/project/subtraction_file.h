// The subtraction file, which carries malvo's work over to pirun. Its sections follow one another
// without gaps:
//
//     header
//     site polygon      x and y of each vertex, the first repeated as the last
//     triangle map      two bits for each slot of surface #2: kept, and across the site's boundary
//     point map         a bit for each point number of surface #2: a vertex of a kept triangle
//     elevation table   by point number, surface #1's elevation at each marked point
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry/rings.h"
#include "project/command_line.h"
#include "tin/triangle.h"

namespace kro {

// Until malvo has finished, the header on disk has no polygon, no maps and no offsets.
struct DTS_HDR {
    std::uint16_t length = 204;
    Bytes<14> reserved{};
    Text<32> surface1;
    Text<32> surface2;
    std::int16_t vertex_count = 0;
    Direction orientation{};
    std::int16_t bits_per_triangle = 2;
    std::int32_t triangle_map_bytes = 0;
    std::int16_t bits_per_point = 1;
    std::int32_t point_map_bytes = 0;
    TIN_POINT smallest;  // pirun's results: vertices whose z is surface #1 minus surface #2
    TIN_POINT largest;
    double cut = 0.0;
    double fill = 0.0;
    double net = 0.0;  // fill less cut
    double vertical_base = 0.0;
    Bytes<8> also_reserved{};
    std::int32_t elevation_table_offset = 0;
    std::int32_t triangle_map_offset = 0;
    std::int32_t point_map_offset = 0;
};

template <class Codec>
constexpr void fields(Codec& io, DTS_HDR& h) {
    io(h.length, h.reserved, h.surface1, h.surface2, h.vertex_count, h.orientation,
       h.bits_per_triangle, h.triangle_map_bytes, h.bits_per_point, h.point_map_bytes, h.smallest,
       h.largest, h.cut, h.fill, h.net, h.vertical_base, h.also_reserved, h.elevation_table_offset,
       h.triangle_map_offset, h.point_map_offset);
}
static_assert(encoded_size<DTS_HDR> == DTS_HDR{}.length);

// Bit n is in byte n / 8, counted from the least significant.
using BitMap = std::vector<std::byte>;

// No bit beyond the map is set.
inline bool bit_is_set(std::span<const std::byte> map, std::int64_t n) {
    return n >= 0 && n / 8 < std::ssize(map) &&
           (std::to_integer<int>(map[n / 8]) >> n % 8 & 1) != 0;
}

struct SubtractionFile {
    DTS_HDR header;
    File file;
    BitMap triangle_map;
    BitMap point_map;
};

// A fresh header with the two names. A name that does not fit is a fatal command-line error.
DTS_HDR dts_init_hdr(const Comparison& comparison);

std::string dts_file_name(const std::string& tag);

// Writes the header into a file that it creates, and reads it from any other.
bool dts_open(SubtractionFile& dts, const std::string& tag, OpenMode mode);

// Puts the final header in place; failing to is fatal.
void dts_close(SubtractionFile& dts);

// Every write has reached the disk when it returns. Reading the header, the polygon or an
// elevation also fails when what is there makes no sense.
bool dts_write_hdr(SubtractionFile& dts);
bool dts_read_hdr(SubtractionFile& dts);
bool dts_write_poly(SubtractionFile& dts, const Ring& ring);
bool dts_read_poly(SubtractionFile& dts, Ring& ring);  // its points go to the point hook
bool dts_write_at(SubtractionFile& dts, std::span<const std::byte> bytes, std::int32_t offset);
bool dts_read_at(SubtractionFile& dts, std::span<std::byte> bytes, std::int32_t offset);
std::optional<double> dts_read_z(SubtractionFile& dts, std::int32_t number);

// A height or the null elevation, and not what a damaged file may hold in their place.
inline bool is_elevation(double z) {
    return std::abs(z) <= null_elevation;
}

// Whether a polygon can be a site: every point would pass for inside one that has shrunk to a dot.
bool encloses_area(const Ring& ring);

// The open surface's triangle records are numbered as slots, the free ones too.
std::int64_t slot_count();
constexpr std::int32_t slot_offset(std::int32_t slot) {
    return first_tri_offset + tri_record_size * slot;
}

// Whether the open surface's point file reaches as far as that number.
bool point_is_in_file(std::int32_t number);

// Gives the maps the sizes that the open surface needs.
void dts_size_maps(DTS_HDR& header);

// Whether the sections lie where they belong, and the maps have the open surface's sizes.
bool dts_fits_surface(const DTS_HDR& header);

// A cleared map with bytes 0 to `last_byte`; none when memory or the format has no room for it.
std::optional<BitMap> dts_calloc(std::int64_t last_byte);

// Both maps, cleared, in the header's sizes.
bool dts_allocate_maps(SubtractionFile& dts);

[[noreturn]] void tin_too_big();

void dts_set_pt_bit(SubtractionFile& dts, std::int32_t number);
void dts_mark_tri_pts(SubtractionFile& dts, const TRIANGLE& triangle);
void dts_set_tri_bits(SubtractionFile& dts, std::int32_t offset, bool crosses);

struct TriangleBits {
    bool kept = false;
    bool crosses = false;
};
TriangleBits dts_tri_bits(const SubtractionFile& dts, std::int32_t offset);

// In ascending order.
std::vector<std::int32_t> dts_marked_pts(const SubtractionFile& dts);

}  // namespace kro
