// The subsite file: a general header, a chain of named polygons, and on each its volume records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "project/database.h"

namespace kro {

// Follows the database's own header.
struct SUBSITE_GHDR {
    REC_HDR head;
    VERSION_STAMP stamp;
    std::int32_t first_subsite = 0;
    std::int16_t count = 0;
    Text<10> project;
    Text<82> description;
    Bytes<16> unused{};
    std::int32_t own_position = 0;
};

template <class Codec>
constexpr void fields(Codec& io, SUBSITE_GHDR& h) {
    io(h.head, h.stamp, h.first_subsite, h.count, h.project, h.description, h.unused,
       h.own_position);
}
static_assert(encoded_size<SUBSITE_GHDR> == 134);

struct SUBSITE_HDR {
    REC_HDR head;
    VERSION_STAMP stamp;
    std::int32_t first_vertex = 0;
    std::int32_t next = 0;
    std::int32_t first_volume = 0;
    Text<32> name;  // in upper case
    Text<32> description;
    Bytes<30> unused{};
    std::int32_t own_position = 0;
};

template <class Codec>
constexpr void fields(Codec& io, SUBSITE_HDR& h) {
    io(h.head, h.stamp, h.first_vertex, h.next, h.first_volume, h.name, h.description, h.unused,
       h.own_position);
}
static_assert(encoded_size<SUBSITE_HDR> == 126);

struct SUBSITE_VTX {
    REC_HDR head;
    std::int32_t next = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double extra = 0.0;
    std::int32_t own_position = 0;
};

template <class Codec>
constexpr void fields(Codec& io, SUBSITE_VTX& v) {
    io(v.head, v.next, v.x, v.y, v.z, v.extra, v.own_position);
}
static_assert(encoded_size<SUBSITE_VTX> == 44);

enum class Method : std::uint16_t { none, grid, average_end_area, tin_subtraction };
enum class Units : std::uint16_t { cubic_feet, cubic_yards, cubic_metres };

// Where the two surfaces differ least or most, and by how much.
struct Extreme {
    double x = 0.0;
    double y = 0.0;
    double difference = 0.0;
};

template <class Codec>
constexpr void fields(Codec& io, Extreme& e) {
    io(e.x, e.y, e.difference);
}

struct VOLUME_REC {
    REC_HDR head;
    VERSION_STAMP stamp;
    std::int32_t next = 0;
    Text<32> description;
    Method method = Method::none;
    Units units = Units::cubic_feet;
    Text<8> surface1;
    Text<8> surface2;
    double cut = 0.0;  // all three in the record's units, without sign
    double fill = 0.0;
    double net = 0.0;
    Extreme smallest;
    Extreme largest;
    Bytes<18> unused{};
    std::int32_t own_position = 0;
};

template <class Codec>
constexpr void fields(Codec& io, VOLUME_REC& r) {
    io(r.head, r.stamp, r.next, r.description, r.method, r.units, r.surface1, r.surface2, r.cut,
       r.fill, r.net, r.smallest, r.largest, r.unused, r.own_position);
}
static_assert(encoded_size<VOLUME_REC> == 166);

// Records with every number 0 and every text empty.
inline SUBSITE_GHDR init_subsite_ghdr() {
    return {};
}
inline SUBSITE_HDR init_subsite_hdr() {
    return {};
}
inline SUBSITE_VTX init_subsite_vtx() {
    return {};
}
inline VOLUME_REC init_volume_rec() {
    return {};
}

std::string subsite_file_name();

// Fatal with the message when it cannot be read.
SUBSITE_GHDR read_general_header(Database& db, const std::string& failure);

// Whole names, trailing blanks aside.
bool same_subsite_name(std::string_view a, std::string_view b);

// The total site is the subsite named like the project, in upper case.
bool is_total_site(std::string_view subsite_name);

// The position of the first subsite of that name.
std::optional<std::int32_t> find_subsite(Database& db, const SUBSITE_GHDR& general,
                                         std::string_view name);

}  // namespace kro
