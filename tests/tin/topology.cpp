/*
 * Reads a finished surface back from its two files and checks it as a mesh. Triangles are keyed by
 * their file offset, which is also what their links hold, so a neighbour is found by a plain map
 * lookup. The checks go from single edges to triangles to counts for the whole surface. Breaklines
 * are compared by length, since one segment may be stored as several edges.
 */
#include "topology.h"

#include <set>

#include "platform/path.h"
#include "support/fixture.h"
#include "tin/triangle.h"

namespace kro::test {
namespace {

template <class Record>
Record record_at(const std::string& bytes, std::size_t offset) {
    return decode<Record>(value_at<Encoded<Record>>(bytes, offset));
}

StoredSurface read_surface(const std::string& name) {
    const std::string tin = read_file(host_path(get_fname(name, ".tin")));
    const std::string pnt = read_file(host_path(get_fname(name, ".pnt")));
    StoredSurface surface{record_at<TIN_HEADER>(tin, 0), record_at<TIN_INFO>(tin, 69), {}, {}};
    for (std::size_t at = 0; at < pnt.size(); at += 30) {
        surface.points.push_back(point_of(record_at<PNT_REC>(pnt, at)));
    }
    // Records take 31 bytes each from offset 192 on; free ones stay out of the map, so a link to
    // one fails the lookup.
    for (std::int32_t at = 192; at < std::ssize(tin); at += 31) {
        const auto record = record_at<TIN_TRI_REC>(tin, at);
        if (record.is_free()) {
            ++surface.free_slots;
        } else {
            surface.triangles[at] = record;
        }
    }
    return surface;
}

double angle_at(const TIN_POINT& tip, const TIN_POINT& p, const TIN_POINT& q) {
    const double dot = (p.x - tip.x) * (q.x - tip.x) + (p.y - tip.y) * (q.y - tip.y);
    // The arctangent of cross and dot product also holds at a right angle, where the dot product
    // is 0, and gives 0 to a half turn.
    return std::atan2(std::abs(area2(tip, p, q)), dot);
}

void check_edge(const StoredSurface& surface, std::int32_t offset, int i) {
    const TIN_TRI_REC& near = surface.triangles.at(offset);
    const int from = near.vertices[i], to = near.vertices[next_index(i)];
    ASSERT_EQ(near.links[i] == 0, from < 4 && to < 4) << "only the outer ring is hull";
    if (near.links[i] == 0) return;

    ASSERT_TRUE(surface.triangles.contains(near.links[i]));
    const TIN_TRI_REC& far = surface.triangles.at(near.links[i]);
    const int j = near.back_edges[i];
    // Both sides must name each other: the neighbour's edge j leads back to this offset and edge
    // i, with equal flags and its vertices in reverse order.
    ASSERT_EQ(std::tuple(far.links.at(j), far.back_edges[j], far.edge_flags[j],
                         far.vertices[next_index(j)], far.vertices[j]),
              std::tuple(offset, i, near.edge_flags[i], from, to));
    ASSERT_THAT(near.edge_flags[i], testing::AnyOf(0x20, 0x30));
    if (near.edge_flags[i] == 0x30) return;

    // An edge is Delaunay when the two angles that face it add up to no more than a half turn.
    const auto& p = surface.points;
    // The facing vertex is the one not on the edge. The corners of a square give 90 + 90 degrees,
    // exactly the limit, hence the small tolerance.
    ASSERT_LE(angle_at(p[near.vertices[previous_index(i)]], p[from], p[to]) +
                  angle_at(p[far.vertices[previous_index(j)]], p[from], p[to]),
              pi + 1e-9);
}

void check_triangles(const StoredSurface& surface) {
    std::set<int> used;
    for (const auto& [offset, record] : surface.triangles) {
        SCOPED_TRACE("triangle " + testing::PrintToString(record.vertices));
        const auto [a, b, c] = record.vertices;
        used.insert({a, b, c});
        ASSERT_EQ(exact_turn(surface.points.at(a), surface.points.at(b), surface.points.at(c)), 1);
        ASSERT_EQ(record.flags, std::min({a, b, c}) < 8 ? 0x40 : 0);
        // A fatal assertion only leaves the function it is in, so the wrapper is needed to stop
        // here as well.
        for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(check_edge(surface, offset, i));
    }
    for (int n = 0; n < std::ssize(surface.points); ++n) {
        const TIN_POINT& point = surface.points[n];
        ASSERT_EQ(std::tuple(point.number, point.references, point.flags),
                  std::tuple(n, 0, used.contains(n) ? 0 : point_flag::merged));
    }
    EXPECT_EQ(surface.header.point_count + 8, std::ssize(used));
    // A triangulation of V points with h of them on the hull has 2V - 2 - h triangles; the bare
    // frame, with V = 8, has 10.
    EXPECT_EQ(surface.triangles.size(), 2 * used.size() - 6) << "Euler's count with a hull of four";
}

}  // namespace

std::vector<Segment> StoredSurface::breakline_edges() const {
    std::vector<Segment> edges;
    for (const auto& [offset, record] : triangles) {
        for (int i = 0; i < 3; ++i) {
            const int from = record.vertices[i], to = record.vertices[next_index(i)];
            // Neighbours hold a shared edge in opposite directions, so from < to takes it once; to
            // >= 8 leaves out edges between two frame points.
            if ((record.edge_flags[i] & 0x10) != 0 && from < to && to >= 8) {
                edges.push_back({points[from], points[to]});
            }
        }
    }
    return edges;
}

StoredSurface checked_surface(const std::string& name) {
    StoredSurface surface = read_surface(name);
    check_triangles(surface);
    return surface;
}

void expect_breaklines(const StoredSurface& surface, const std::vector<Segment>& segments) {
    const std::vector<Segment> edges = surface.breakline_edges();
    std::set<const Segment*> accounted_for;
    for (const auto& [a, b] : segments) {
        double covered = 0.0;
        for (const Segment& edge : edges) {
            // A segment of length 10 may be stored as edges of 4 and 6. The sum reveals gaps, and
            // the count at the end reveals constrained edges that lie on no segment.
            if (dist_to_segment(a, b, edge.a) + dist_to_segment(a, b, edge.b) > 1e-6) continue;
            covered += dist_2d(edge.a, edge.b);
            accounted_for.insert(&edge);
        }
        EXPECT_NEAR(covered, dist_2d(a, b), 1e-6);
    }
    EXPECT_EQ(accounted_for.size(), edges.size());
}

}  // namespace kro::test
