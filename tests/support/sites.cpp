/*
 * Builds triangulated test surfaces and subsite files byte by byte, and reads stored subsites back
 * for checking. lattice makes a Mesh of points and triangles; write_surface derives header,
 * records and links from it and writes the .tin and .pnt files. write_subsites lays out records
 * that are linked by byte position, and stored_subsites follows such links through chain_in. Sizes
 * that stand here as plain numbers, such as 31 or 44, must agree with what encode produces.
 */
#include "support/sites.h"

#include <algorithm>
#include <map>
#include <random>

#include "platform/path.h"
#include "support/fixture.h"
#include "tin/surface_files.h"

namespace kro::test {
namespace {

template <class Record>
void append(std::string& bytes, const Record& record) {
    const auto encoded = encode(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
}

// Points 0 to 3 are the outer corners, counter-clockwise from the lower left. The inner ones are 4
// lower right, 5 upper left, 6 lower left and 7 upper right. lattice uses these numbers outright,
// so the order must stay.
std::vector<TIN_POINT> frame_around(const Box& b) {
    return {{b.x_min - 0.02, b.y_min - 0.02}, {b.x_max + 0.02, b.y_min - 0.02},
            {b.x_max + 0.02, b.y_max + 0.02}, {b.x_min - 0.02, b.y_max + 0.02},
            {b.x_max + 0.01, b.y_min - 0.01}, {b.x_min - 0.01, b.y_max + 0.01},
            {b.x_min - 0.01, b.y_min - 0.01}, {b.x_max + 0.01, b.y_max + 0.01}};
}

// Joins one side of the lattice to the two frame points at its ends.
void add_skirt(Mesh& mesh, int from, int to, int first, int step, int count) {
    // Each triangle takes its two side nodes backwards, which makes it counter-clockwise as long
    // as the side itself runs counter-clockwise round the box.
    for (int i = 0; i < count; ++i) {
        mesh.triangles.push_back({from, first + (i + 1) * step, first + i * step});
    }
    mesh.triangles.push_back({from, to, first + count * step});
}

std::pair<TIN_HEADER, TIN_INFO> header_of(const Mesh& mesh) {
    TIN_HEADER header;
    TIN_INFO info;
    for (const TIN_POINT& p : std::span(mesh.points).subspan(frame_points)) {
        Box& box = header.extents;
        box = {std::min(box.x_min, p.x), std::min(box.y_min, p.y), std::max(box.x_max, p.x),
               std::max(box.y_max, p.y)};
        info.random_points = ++header.point_count;
        // A point without elevation still counts and widens the extents, but it must stay out of
        // the range and the sum, which a null value of 1e20 would swamp.
        if (is_null(p.z)) {
            header.has_null_elevations = 1;
            continue;
        }
        header.z_min = std::min(header.z_min, p.z);
        header.z_max = std::max(header.z_max, p.z);
        info.elevation_sum += p.z;
    }
    info.point_number_range = static_cast<std::int32_t>(mesh.points.size());
    header.bucket_count = static_cast<std::uint16_t>(mesh.points.size() / 50 + 1);
    return {header, info};
}

// Finds neighbours by directed edge. Counter-clockwise triangles run along a shared edge in
// opposite directions, so the neighbour across 8 to 9 is the triangle that has 9 to 8. An edge
// without such a partner lies on the hull and keeps its default link.
std::vector<TIN_TRI_REC> records_of(const Mesh& mesh) {
    std::vector<TIN_TRI_REC> records(mesh.leading_free_slots, {.vertices{TIN_TRI_REC::free_mark}});
    std::map<std::pair<int, int>, std::pair<int, int>> slot_and_edge;
    for (const auto& v : mesh.triangles) {
        for (int i = 0; i < 3; ++i) slot_and_edge[{v[i], v[(i + 1) % 3]}] = {records.size(), i};
        records.push_back({.vertices = v});
        if (std::ranges::min(v) < frame_points) records.back().flags = tri_flag::frame;
    }
    for (const auto& [ends, place] : slot_and_edge) {
        const auto across = slot_and_edge.find({ends.second, ends.first});
        if (across == slot_and_edge.end()) continue;
        TIN_TRI_REC& record = records[place.first];
        // A link is the byte position of the neighbour's record: 192 bytes of header and info,
        // then 31 for each slot before it. Slot 2 lies at 192 + 62 = 254.
        record.links[place.second] = 192 + 31 * across->second.first;
        record.back_edges[place.second] = static_cast<std::uint8_t>(across->second.second);
        record.edge_flags[place.second] = edge_flag::on_disk;
    }
    for (const std::size_t t : mesh.holes) {
        records[mesh.leading_free_slots + t].flags = tri_flag::hole;
    }
    return records;
}

// Follows the links from position until a 0. A link outside the bytes, or more records than there
// are bytes, as a looping chain would give, fails the test and returns the records read so far.
template <class Record>
std::vector<Record> chain_in(const std::string& bytes, std::int32_t position) {
    constexpr std::size_t size = encoded_size<Record>;
    std::vector<Record> records;
    while (position != 0) {
        if (position < 0 || position + size > bytes.size() || records.size() > bytes.size()) {
            ADD_FAILURE() << "the link to " << position << " leads nowhere";
            break;
        }
        const auto record = decode<Record>(
            std::as_bytes(std::span(bytes)).subspan(position).template first<size>());
        EXPECT_EQ(record.head.length, size);
        EXPECT_EQ(record.own_position, position);
        records.push_back(record);
        position = record.next;
    }
    return records;
}

}  // namespace

Mesh lattice(const Box& box, int columns, int rows, const Terrain& terrain, double jitter) {
    Mesh mesh{frame_around(box), {}, {}};
    std::mt19937 random(1);
    std::uniform_real_distribution<double> off(-jitter, jitter);
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            // Points on the rim stay put whatever the jitter, so the lattice still fills the box
            // and the skirts fit. The elevation is taken at the shifted place, which keeps a plane
            // a plane.
            const bool inner = r > 0 && r < rows && c > 0 && c < columns;
            const double x =
                box.x_min + (box.x_max - box.x_min) * (c + inner * off(random)) / columns;
            const double y = box.y_min + (box.y_max - box.y_min) * (r + inner * off(random)) / rows;
            mesh.points.push_back({x, y, terrain(x, y)});
        }
    }
    const auto node = [&](int r, int c) { return frame_points + r * (columns + 1) + c; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            mesh.triangles.push_back({node(r, c), node(r, c + 1), node(r + 1, c)});
            mesh.triangles.push_back({node(r, c + 1), node(r + 1, c + 1), node(r + 1, c)});
        }
    }
    // The sides go counter-clockwise from the lower left corner, hence the negative steps along
    // the top and down the left.
    add_skirt(mesh, 6, 4, node(0, 0), 1, columns);
    add_skirt(mesh, 4, 7, node(0, columns), columns + 1, rows);
    add_skirt(mesh, 7, 5, node(rows, columns), -1, columns);
    add_skirt(mesh, 5, 6, node(rows, 0), -columns - 1, rows);
    mesh.triangles.insert(
        mesh.triangles.end(),
        {{0, 1, 6}, {6, 1, 4}, {1, 2, 4}, {4, 2, 7}, {2, 3, 7}, {7, 3, 5}, {3, 0, 5}, {5, 0, 6}});
    return mesh;
}

void write_surface(const std::string& name, const Mesh& mesh) {
    std::string triangles, points;
    const auto [header, info] = header_of(mesh);
    append(triangles, header);
    append(triangles, info);
    for (const TIN_TRI_REC& record : records_of(mesh)) append(triangles, record);
    std::int32_t number = 0;
    for (const TIN_POINT& p : mesh.points) append(points, PNT_REC{p.x, p.y, p.z, number++});
    write_file(host_path(get_fname(name, ".tin")), triangles);
    write_file(host_path(get_fname(name, ".pnt")), points);
}

// The corner is base plus (m, n) turned by rotation: a quarter turn with m = 30 and n = 20 puts it
// at base + (-20, 30). The third vertex is no place but carries the cell sizes and the rotation.
Subsite total_site(TIN_POINT base, double m, double n, double cell_m, double cell_n,
                   double rotation) {
    const double cos = std::cos(rotation), sin = std::sin(rotation);
    const TIN_POINT corner{base.x + m * cos - n * sin, base.y + m * sin + n * cos};
    return {"SITE", {base, corner, {cell_m, cell_n, rotation}}};
}

void write_subsites(const std::vector<Subsite>& subsites) {
    constexpr VERSION_STAMP stamp{11, 10, 1700000000, 1700000000};
    std::string bytes;
    const auto here = [&] { return static_cast<std::int32_t>(bytes.size()); };
    append(bytes, DB_HEADER{{28, 0}, stamp, 0, 28, 0});
    SUBSITE_GHDR general{{134, 0}, stamp, 162, static_cast<std::int16_t>(subsites.size()),
                         {},       {},    {},  28};
    general.project.assign("SITE");
    append(bytes, general);

    for (const Subsite& subsite : subsites) {
        // Where the next subsite would start. With three vertices, the first header is at 28 + 134
        // = 162, its vertices are at 288, 332 and 376, and end is 162 + 126 + 132 = 420. As 376 +
        // 44 is not below that, the last vertex links to 0.
        const auto end = static_cast<std::int32_t>(here() + 126 + 44 * subsite.vertices.size());
        SUBSITE_HDR header{{126, 0}, stamp, 0, 0, 0, {}, {}, {}, here()};
        if (!subsite.vertices.empty()) header.first_vertex = here() + 126;
        if (&subsite != &subsites.back()) header.next = end;
        header.name.assign(subsite.name);
        append(bytes, header);
        for (const TIN_POINT& p : subsite.vertices) {
            const std::int32_t next = here() + 44 < end ? here() + 44 : 0;
            append(bytes, SUBSITE_VTX{{44, 0}, next, p.x, p.y, 0.0, p.z, here()});
        }
    }
    write_file(host_path(subsite_file_name()), bytes);
}

std::vector<StoredSubsite> stored_subsites() {
    const std::string bytes = read_file(host_path(subsite_file_name()));
    std::vector<StoredSubsite> subsites;
    for (const auto& header :
         chain_in<SUBSITE_HDR>(bytes, value_at<std::int32_t>(bytes, 28 + 16))) {
        subsites.push_back({header, chain_in<SUBSITE_VTX>(bytes, header.first_vertex),
                            chain_in<VOLUME_REC>(bytes, header.first_volume)});
    }
    EXPECT_EQ(value_at<std::int16_t>(bytes, 28 + 20), std::ssize(subsites));
    return subsites;
}

std::vector<VOLUME_REC> stored_volumes(const std::string& subsite) {
    for (const StoredSubsite& stored : stored_subsites()) {
        if (stored.header.name.str() == subsite) return stored.volumes;
    }
    ADD_FAILURE() << "no subsite " << subsite;
    return {};
}

}  // namespace kro::test
