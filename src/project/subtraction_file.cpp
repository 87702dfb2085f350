/*
 * Keeps the file of a direct TIN subtraction: a header, the site polygon, a map of triangle bits,
 * a map of point bits and a table of elevations, in that order. The header in memory collects
 * counts and offsets as the parts are written, and dts_close puts its final state on disk. On
 * reading, dts_open checks the header by itself, dts_read_poly checks the polygon, and
 * dts_fits_surface compares the layout with the surface now open. The two maps are worked on in
 * memory, indexed by triangle slot and by point number.
 */
#include "project/subtraction_file.h"

#include <algorithm>
#include <array>
#include <new>

#include "services/file_names.h"

namespace kro {
namespace {

using PolygonVertex = std::array<double, 2>;

constexpr std::int64_t header_size = encoded_size<DTS_HDR>;
constexpr std::int64_t vertex_size = encoded_size<PolygonVertex>;
constexpr std::int64_t elevation_size = encoded_size<double>;
// In bytes. dts_calloc takes the index of the last byte, so 65534 is the highest it accepts.
constexpr std::int64_t largest_map = 65535;

void store_name(Text<32>& field, const std::string& name) {
    if (name.size() > field.capacity) err_code(ErrorCode::command_line);
    field.assign(name);
}

bool holds_a_name(const Text<32>& field) {
    return !field.str().empty() && field.str().size() <= field.capacity;
}

bool makes_sense(const DTS_HDR& header) {
    // A fresh header supplies the expected length and bit counts. Changing those defaults makes
    // existing files unreadable.
    constexpr DTS_HDR fresh;
    return header.length == fresh.length && header.bits_per_triangle == fresh.bits_per_triangle &&
           header.bits_per_point == fresh.bits_per_point && holds_a_name(header.surface1) &&
           holds_a_name(header.surface2) && std::isfinite(header.vertical_base);
}

bool is_site_polygon(const Ring& ring, Direction orientation) {
    return encloses_area(ring) && corner_count(ring) < ring.size() &&
           ring_orient_sum(ring) == orientation && ring_is_convex(ring, orientation);
}

std::int64_t triangle_map_bytes() {
    // Two bits to a slot, rounded up generously: 100 slots use bits 0 to 199, and 202 / 8 + 1 = 26
    // bytes hold 208. The size is also compared with the one in the header, so this formula is
    // part of the file format.
    return (2 * slot_count() + 2) / 8 + 1;
}

std::int32_t point_map_bytes() {
    // A range of 1000 gives 126 bytes, or 1008 bits, so number 1000 itself still has a place.
    return dtm_info().point_number_range / 8 + 1;
}

// Only a surface whose header understates its own point numbers can reach beyond a map.
void set_bit(BitMap& map, std::int64_t n) {
    // The sign needs its own test, because division truncates toward zero: -3 / 8 is 0 and would
    // pass as a valid byte.
    if (n < 0 || n / 8 >= std::ssize(map)) tin_too_big();
    // The lowest bit of a byte comes first: n = 13 is bit 5 of byte 1.
    map[n / 8] |= std::byte{1} << n % 8;
}

std::int64_t kept_bit(std::int32_t offset) {
    // The third record, two record sizes past the first, has bit 4 for "kept" and bit 5 for
    // "crosses".
    return 2 * ((offset - first_tri_offset) / tri_record_size);
}

}  // namespace

DTS_HDR dts_init_hdr(const Comparison& comparison) {
    DTS_HDR header;
    store_name(header.surface1, comparison.surface1);
    store_name(header.surface2, comparison.surface2);
    return header;
}

std::string dts_file_name(const std::string& tag) {
    return get_fname(tag, "dts.bin");
}

bool dts_open(SubtractionFile& dts, const std::string& tag, OpenMode mode) {
    dts.file = File(dts_file_name(tag), mode);
    // A new file gets its header at once, which reserves the space and leaves the position where
    // the polygon belongs.
    return dts.file && (mode == OpenMode::create ? dts_write_hdr(dts) : dts_read_hdr(dts));
}

void dts_close(SubtractionFile& dts) {
    // The offsets and counts gathered since opening reach the disk here, so the file must still be
    // open for writing.
    if (!dts_write_hdr(dts) || !dts.file.close()) {
        err_code(ErrorCode::writing, "Writing Surface 2 Header.");
    }
}

bool dts_write_hdr(SubtractionFile& dts) {
    return dts.file.seek(0) && dts.file.write_whole(encode(dts.header));
}

bool dts_read_hdr(SubtractionFile& dts) {
    return dts.file.seek(0) && dts.file.get(dts.header) && makes_sense(dts.header);
}

// Writes at the file's current position, which has to be the end of the header, as it is just
// after dts_open creates the file. The count and offset set here stay in memory until the header
// is written again.
bool dts_write_poly(SubtractionFile& dts, const Ring& ring) {
    dts.header.vertex_count = static_cast<std::int16_t>(ring.size());
    for (const TIN_POINT* vertex : ring) {
        if (!dts.file.put(PolygonVertex{vertex->x, vertex->y})) return false;
    }
    dts.header.triangle_map_offset = static_cast<std::int32_t>(dts.file.position());
    return dts.file.flush();
}

bool dts_read_poly(SubtractionFile& dts, Ring& ring) {
    dts.file.seek(header_size);
    for (int i = 0; i < dts.header.vertex_count; ++i) {
        PolygonVertex xy;
        if (!dts.file.get(xy)) return false;
        // Vertices are appended, so the ring should be empty on entry; the check below judges the
        // ring as a whole.
        ring.push_back(hooked_copy({xy[0], xy[1]}, "Out of RAM. Reading Direct TIN Grid."));
    }
    return is_site_polygon(ring, dts.header.orientation);
}

bool dts_write_at(SubtractionFile& dts, std::span<const std::byte> bytes, std::int32_t offset) {
    return dts.file.seek(offset) && dts.file.write(bytes) && dts.file.flush();
}

bool dts_read_at(SubtractionFile& dts, std::span<std::byte> bytes, std::int32_t offset) {
    return dts.file.seek(offset) && dts.file.read(bytes);
}

// The table is indexed by point number, so number 3 lies 24 bytes in. A failed read and a stored
// value that is no elevation both give an empty result.
std::optional<double> dts_read_z(SubtractionFile& dts, std::int32_t number) {
    double z = 0.0;
    const bool read = dts.file.seek(dts.header.elevation_table_offset + elevation_size * number) &&
                      dts.file.get(z);
    return read && is_elevation(z) ? std::optional(z) : std::nullopt;
}

bool encloses_area(const Ring& ring) {
    const double area = ring_area(ring);
    return std::isfinite(area) && area > nearly_zero;
}

std::int64_t slot_count() {
    return (tri_file().size() - first_tri_offset) / tri_record_size;
}

bool point_is_in_file(std::int32_t number) {
    // Numbers start at 0, so a file of 10 records ends with number 9. A partial record at the end
    // does not count.
    return number >= 0 && number < pnt_file().size() / pnt_record_size;
}

void dts_size_maps(DTS_HDR& header) {
    header.triangle_map_bytes =
        static_cast<std::int32_t>(std::min<std::int64_t>(triangle_map_bytes(), INT32_MAX));
    header.point_map_bytes = point_map_bytes();
}

bool dts_fits_surface(const DTS_HDR& h) {
    // Each part must begin exactly where the one before it ends, with map sizes computed afresh
    // from the open surface.
    return h.triangle_map_bytes == triangle_map_bytes() && h.point_map_bytes == point_map_bytes() &&
           h.triangle_map_offset == header_size + vertex_size * h.vertex_count &&
           h.point_map_offset == h.triangle_map_offset + triangle_map_bytes() &&
           h.elevation_table_offset == std::int64_t{h.point_map_offset} + point_map_bytes();
}

std::optional<BitMap> dts_calloc(std::int64_t last_byte) {
    // A stored map size of 0 arrives as -1 and is refused too.
    if (last_byte < 0 || last_byte >= largest_map) return std::nullopt;
    try {
        return BitMap(last_byte + 1);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool dts_allocate_maps(SubtractionFile& dts) {
    auto points = dts_calloc(dts.header.point_map_bytes - 1);
    auto triangles = dts_calloc(dts.header.triangle_map_bytes - 1);
    // Both maps must exist before either is moved in, so a failure leaves the old maps untouched.
    if (!points || !triangles) return false;
    dts.point_map = std::move(*points);
    dts.triangle_map = std::move(*triangles);
    return true;
}

void tin_too_big() {
    err_code(ErrorCode::out_of_ram, "TIN too big for direct tin subtraction.");
}

void dts_set_pt_bit(SubtractionFile& dts, std::int32_t number) {
    set_bit(dts.point_map, number);
}

void dts_mark_tri_pts(SubtractionFile& dts, const TRIANGLE& triangle) {
    // Neighbouring triangles share vertices; setting a bit a second time changes nothing.
    for (const TIN_POINT* vertex : triangle.v) dts_set_pt_bit(dts, vertex->number);
}

void dts_set_tri_bits(SubtractionFile& dts, std::int32_t offset, bool crosses) {
    set_bit(dts.triangle_map, kept_bit(offset));
    // The second bit is set only along with the first, so a triangle marked as crossing is also
    // marked as kept.
    if (crosses) set_bit(dts.triangle_map, kept_bit(offset) + 1);
}

TriangleBits dts_tri_bits(const SubtractionFile& dts, std::int32_t offset) {
    return {bit_is_set(dts.triangle_map, kept_bit(offset)),
            bit_is_set(dts.triangle_map, kept_bit(offset) + 1)};
}

std::vector<std::int32_t> dts_marked_pts(const SubtractionFile& dts) {
    std::vector<std::int32_t> numbers;
    // Goes through every bit of the map, spare ones at the end included, so the numbers come out
    // ascending and without duplicates.
    for (std::int32_t number = 0; number < 8 * std::ssize(dts.point_map); ++number) {
        if (bit_is_set(dts.point_map, number)) numbers.push_back(number);
    }
    return numbers;
}

}  // namespace kro
