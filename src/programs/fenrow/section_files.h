// The section files: acf.bin, one surface's profiles, and aea.bin, both surfaces' profiles merged.
// Each is a SECT_FILE_HDR and then the sections, a SECT_HDR and its points for each.
#pragma once

#include <cstdint>
#include <string>

#include "project/file_head.h"
#include "project/volume_record.h"

namespace kro::fenrow {

struct SECT_FILE_HDR {
    REC_HDR head;
    VERSION_STAMP stamp;
    GRID_HDR grid;
    VOL_RESULT result;  // all zero in the files
};

template <class Codec>
constexpr void fields(Codec& io, SECT_FILE_HDR& h) {
    io(h.head, h.stamp, h.grid, h.result);
}
static_assert(encoded_size<SECT_FILE_HDR> == 409);

struct SECT_HDR {
    TIN_POINT start{};  // stations count from here
    std::int32_t point_count = 0;
    std::int32_t index = 0;  // only in acf.bin
    std::int32_t next_section = 0;
    std::int32_t read_cursor = 0;  // these two are 0 in the files
    std::int32_t points_read = 0;
    double end_area = 0.0;
    std::array<TIN_POINT, 2> start_copies{};  // only in acf.bin
};

template <class Codec>
constexpr void fields(Codec& io, SECT_HDR& h) {
    io(h.start, h.point_count, h.index, h.next_section, h.read_cursor, h.points_read, h.end_area,
       h.start_copies);
}
static_assert(encoded_size<SECT_HDR> == 112);

struct SECT_PT {
    double station = 0.0;
    double elevation = 0.0;
};

template <class Codec>
constexpr void fields(Codec& io, SECT_PT& p) {
    io(p.station, p.elevation);
}

namespace aea_flag {
constexpr std::uint8_t surface1 = 1;
constexpr std::uint8_t surface2 = 2;
constexpr std::uint8_t outside = 4;     // beyond the other profile's ends, with depth 0
constexpr std::uint8_t coincident = 8;  // at the station of a point of the other profile
}  // namespace aea_flag

struct AEA_PT {
    double station = 0.0;
    double elevation = 0.0;
    double depth = 0.0;  // its own elevation less the other profile's
    std::uint8_t flags = 0;
};

template <class Codec>
constexpr void fields(Codec& io, AEA_PT& p) {
    io(p.station, p.elevation, p.depth, p.flags);
}
static_assert(encoded_size<AEA_PT> == 25);

std::string acf_file_name(const std::string& surface);
std::string aea_file_name(const std::string& tag);
std::string drawing_file_name(const std::string& surface);

SECT_FILE_HDR init_sect_file_hdr();

// A section that is being added to a file. Its header is written last, when the count is known.
class SectionWriter {
public:
    SectionWriter(File& file, const SECT_HDR& header);

    template <class Point>
    void put(const Point& point) {
        if (!file_.put(point)) err_code(ErrorCode::writing);
        ++header_.point_count;
    }

    // Leaves the file at its end.
    [[nodiscard]] bool close();

private:
    File& file_;
    SECT_HDR header_;
    std::int64_t position_;
};

// At the file's position; a failure is fatal.
AEA_PT read_aea_pt(File& file);

}  // namespace kro::fenrow
