// A surface's triangle file and point file: their records, and the open pair.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/segments.h"
#include "platform/file.h"

namespace kro {

// Of all the suite's binary formats.
constexpr std::int16_t major_version = 11;
constexpr std::int16_t minor_version = 10;

struct TIN_HEADER {
    double version = major_version + minor_version / 100.0;
    std::int32_t point_count = 0;
    Box extents{1e100, 1e100, -1e100, -1e100};
    double z_min = 1e100;
    double z_max = -1e100;
    Bytes<3> reserved{};
    std::uint16_t bucket_count = 1;  // every point number is below 50 times this
    std::uint16_t has_null_elevations = 0;
    Bytes<2> also_reserved{};
};

template <class Codec>
constexpr void fields(Codec& io, TIN_HEADER& h) {
    io(h.version, h.point_count, h.extents, h.z_min, h.z_max, h.reserved, h.bucket_count,
       h.has_null_elevations, h.also_reserved);
}
static_assert(encoded_size<TIN_HEADER> == 69);

struct TIN_INFO {
    Text<31> description;
    std::int32_t created = 0;
    std::int32_t modified = 0;
    double elevation_sum = 0.0;
    std::int32_t fault_points = 0;
    std::int32_t random_points = 0;
    std::int32_t contour_points = 0;
    Box changed{1e20, 1e20, -1e20, -1e20};
    std::int32_t point_number_range = 0;
    Bytes<28> reserved{};
};

template <class Codec>
constexpr void fields(Codec& io, TIN_INFO& i) {
    io(i.description, i.created, i.modified, i.elevation_sum, i.fault_points, i.random_points,
       i.contour_points, i.changed, i.point_number_range, i.reserved);
}
static_assert(encoded_size<TIN_INFO> == 123);

namespace edge_flag {
constexpr std::uint8_t constrained = 0x10;  // a breakline: never swapped
constexpr std::uint8_t on_disk = 0x20;      // the link is a file offset
}  // namespace edge_flag

namespace tri_flag {
constexpr std::uint8_t crossing = 0x04;  // in memory: lies across the site's boundary
constexpr std::uint8_t locked = 0x20;    // in memory: must not be released
constexpr std::uint8_t frame = 0x40;
constexpr std::uint8_t hole = 0x80;
constexpr std::uint8_t no_surface = frame | hole;
}  // namespace tri_flag

// Vertices run counter-clockwise, and edge i from vertex i to the next.
struct TIN_TRI_REC {
    static constexpr std::int32_t free_mark = -2;

    std::array<std::int32_t, 3> vertices{};
    std::array<std::int32_t, 3> links{};       // the neighbours' offsets; 0 on the hull
    std::array<std::uint8_t, 3> back_edges{};  // the same edge's index in the neighbour
    std::array<std::uint8_t, 3> edge_flags{};
    std::uint8_t flags = 0;

    bool is_free() const { return vertices[0] == free_mark; }
};

template <class Codec>
constexpr void fields(Codec& io, TIN_TRI_REC& t) {
    io(t.vertices, t.links, t.back_edges, t.edge_flags, t.flags);
}

constexpr std::int32_t tri_record_size = encoded_size<TIN_TRI_REC>;
constexpr std::int32_t first_tri_offset = encoded_size<TIN_HEADER> + encoded_size<TIN_INFO>;
static_assert(tri_record_size == 31);

struct PNT_REC {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::int32_t number = 0;
    std::uint8_t references = 0;
    std::uint8_t flags = 0;
};

template <class Codec>
constexpr void fields(Codec& io, PNT_REC& p) {
    io(p.x, p.y, p.z, p.number, p.references, p.flags);
}

constexpr std::int64_t pnt_record_size = encoded_size<PNT_REC>;
static_assert(pnt_record_size == 30);

inline TIN_POINT point_of(const PNT_REC& r) {
    return {r.x, r.y, r.z, static_cast<std::int16_t>(r.number), r.references, r.flags};
}

// Of the open surface.
TIN_HEADER& dtm_hdr();
TIN_INFO& dtm_info();
File& tri_file();
File& pnt_file();

// Fresh header records.
void init_dtm();

// Reads both records from the file's position; a short file is fatal.
void read_dtm_records(File& file, TIN_HEADER& header, TIN_INFO& info);

// Makes them the current records, and refuses any version but ours.
void read_dtm_header(File& file);
void write_dtm_header(File& file);

// Both files or neither.
bool open_dtm_files(std::string_view surface, OpenMode mode);

// False when something written to them did not reach the disk.
bool close_dtm_files();

bool delete_dtm_files(std::string_view surface);

// The triangle file holds something that no surface can.
[[noreturn]] void damaged_surface();

}  // namespace kro
