/*
 * Checks fenrow::cut_section against a second, slower way to the same profile. A test stores a
 * lattice mesh as surface EXIST and opens it; cut then writes one section to a file and reads its
 * points back, while clipped_profile works out the answer from the mesh in memory. expect_exact
 * compares the two. The stored mesh and the line it is cut along are moved by the same Placement,
 * whereas the expected profile uses the unmoved ones, as stations and elevations do not change
 * with the move.
 */
#include <random>

#include "programs/fenrow/cutting.h"
#include "project/surfaces.h"
#include "services/memory.h"
#include "support/fixture.h"
#include "support/sites.h"

namespace kro::test {
namespace {

constexpr int cells = 6;

struct Placement {
    TIN_POINT base;
    double rotation = 0.0;  // less than a quarter turn

    TIN_POINT operator()(const TIN_POINT& p) const {
        const double cos = std::cos(rotation), sin = std::sin(rotation);
        // The turned offset is summed before the base is added, so that a large base rounds the
        // result once.
        return {base.x + (p.x * cos - p.y * sin), base.y + (p.x * sin + p.y * cos), p.z};
    }
};

// The frame stays square to the axes. A turned side then faces the frame's next corner.
Mesh placed(Mesh mesh, const Placement& place) {
    for (TIN_POINT& p : mesh.points) p = place(p);
    if (place.rotation == 0.0) return mesh;
    // Picks the corner that is extreme on each side, which holds just for turns below a quarter:
    // the lattice's (0, cells) is then furthest left and (cells, 0) furthest right.
    const Box box{place({0, cells}).x, place({0, 0}).y, place({cells, 0}).x,
                  place({cells, cells}).y};
    const Mesh framed = lattice(box, 1, 1, level(0));
    constexpr int next_corner[frame_points] = {1, 2, 3, 0, 7, 6, 4, 5};
    // Only the frame's positions change. The lattice points behind them keep their indices, so the
    // triangles stay valid.
    for (int i = 0; i < frame_points; ++i) mesh.points[i] = framed.points[next_corner[i]];
    return mesh;
}

using Profile = std::vector<std::pair<double, double>>;  // stations and elevations

double area_under(const Profile& profile) {
    double area = 0.0;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const auto [s0, z0] = profile[i - 1];
        const auto [s1, z1] = profile[i];
        // Points with equal stations add nothing, so doubled points do no harm. A gap is bridged
        // by a straight line.
        area += (z0 + z1) / 2 * (s1 - s0);
    }
    return area;
}

// No walk: the line is clipped against each triangle that has ground, one by one.
Profile clipped_profile(const Mesh& mesh, const Segment& line) {
    Profile profile;
    for (std::size_t t = 0; t < 2 * cells * cells; ++t) {
        double from = 0.0, to = 1.0, z_a = 0.0, z_b = 0.0;
        bool ground = std::ranges::count(mesh.holes, t) == 0;
        for (int i = 0; i < 3; ++i) {
            const auto vertex = [&](int k) { return mesh.points[mesh.triangles[t][(i + k) % 3]]; };
            const TIN_POINT p = vertex(0), q = vertex(1), r = vertex(2);
            // a and b are the weights of vertex p at the line's two ends, negative on the far side
            // of edge qr. The weight is zero at share a / (a - b): with a = -1 and b = 3 the line
            // comes in at 0.25.
            const double a = area2(q, r, line.a) / area2(q, r, p);
            const double b = area2(q, r, line.b) / area2(q, r, p);
            if (a < 0 && b >= 0) from = std::max(from, a / (a - b));
            if (a >= 0 && b < 0) to = std::min(to, a / (a - b));
            ground = ground && (a >= 0 || b >= 0) && p.z != null_elevation;
            // Sums the triangle's plane at the line's ends, even where these lie outside the
            // triangle; the plane is then interpolated at the clipped shares.
            z_a += a * p.z;
            z_b += b * p.z;
        }
        // Drops triangles that the line merely touches at a corner.
        if (!ground || to - from < 1e-12) continue;
        for (const double share : {from, to}) {
            profile.emplace_back(share * dist_2d(line.a, line.b), z_a + share * (z_b - z_a));
        }
    }
    std::ranges::sort(profile);
    return profile;
}

class FenrowCutting : public ProjectTest {
protected:
    Profile cut(const Segment& line) {
        File file((dir / "cut").string(), OpenMode::create);
        fenrow::cut_section(line, 7, file);
        EXPECT_TRUE(file.close());
        const std::string bytes = read_file(dir / "cut");
        fs::remove(dir / "cut");
        EXPECT_EQ(value_at<std::int32_t>(bytes, 32), 7);
        EXPECT_EQ(value_at<std::int32_t>(bytes, 36), std::ssize(bytes));
        EXPECT_EQ(value_at<double>(bytes, 84), line.a.x);
        Profile profile;
        // The header is 112 bytes, with the point count at 28, the section number at 32 and the
        // end offset at 36. Each point is two doubles, station and elevation.
        for (int i = 0; i < value_at<std::int32_t>(bytes, 28); ++i) {
            profile.emplace_back(value_at<double>(bytes, 112 + 16 * i),
                                 value_at<double>(bytes, 120 + 16 * i));
        }
        return profile;
    }

    void expect_exact(const Mesh& mesh, const Placement& place, const Segment& line) {
        SCOPED_TRACE(testing::Message() << line.a.x << ' ' << line.a.y << " to " << line.b.x << ' '
                                        << line.b.y << " turned by " << place.rotation);
        const Profile found = cut({place(line.a), place(line.b)});
        const Profile due = clipped_profile(mesh, line);
        ASSERT_EQ(found.empty(), due.empty());
        if (due.empty()) return;
        // The two profiles may break a straight stretch at different points, so ends and area are
        // compared, not the points themselves.
        EXPECT_NEAR(found.front().first, due.front().first, 1e-6);
        EXPECT_NEAR(found.back().first, due.back().first, 1e-6);
        EXPECT_NEAR(area_under(found), area_under(due), 1e-7 * (10 + area_under(due)));
    }
};

TEST_F(FenrowCutting, GivesTheExactProfileAlongRimsAndEdgesAndPastHolesAndNullVertices) {
    std::mt19937 random(3);
    const auto rough = [&](double, double) {
        return 10.0 + static_cast<double>(random() % 50) / 10;
    };
    Mesh whole = lattice({0, 0, cells, cells}, cells, cells, rough, 0.2);
    Mesh holed = lattice({0, 0, cells, cells}, cells, cells, rough);
    holed.holes = {4, 5, 14, 15, 16, 27, 71};
    // The first null vertex lies inside the lattice, the second on its rim. All triangles that
    // share them drop out.
    holed.points[frame_points + 4 * (cells + 1) + 4].z = null_elevation;
    holed.points[frame_points + 5 * (cells + 1)].z = null_elevation;

    const std::pair<Placement, int> placements_and_budgets[] = {
        {{}, 1 << 20}, {{{}, 1.1}, 0}, {{survey_origin}, 0}, {{survey_origin, 0.4}, 2000}};
    for (const auto& [place, budget] : placements_and_budgets) {
        for (const Mesh& mesh : {whole, holed}) {
            write_surface("EXIST", placed(mesh, place));
            // Set afresh for each mesh and before the surface is opened, so that both opening and
            // cutting run under this budget.
            mem_budget() = budget;
            ASSERT_TRUE(open_surface("EXIST"));

            for (double k = 0; k <= cells; ++k) {
                // Rim to rim, backwards from beyond both rims, and with both ends inside.
                for (const auto& [from, to] : {std::pair{0.0, 6.0}, {7.5, -2.0}, {0.5, 5.25}}) {
                    expect_exact(mesh, place, {{from, k}, {to, k}});
                    expect_exact(mesh, place, {{k, from}, {k, to}});
                }
            }
            for (const unsigned parts : {1, 2, 64}) {
                const auto pick = [&] {
                    // Multiples of 1 / parts from -1 to 7, one unit beyond the lattice on either
                    // side. With 1 part the ends fall on lattice lines, so many cuts pass through
                    // vertices; 64 parts give more general lines.
                    return static_cast<double>(random() % ((cells + 2) * parts + 1)) / parts - 1;
                };
                for (int i = 0; i < 150 && !HasFailure(); ++i) {
                    const Segment line{{pick(), pick()}, {pick(), pick()}};
                    if (!same_xy(line.a, line.b)) expect_exact(mesh, place, line);
                }
            }
        }
    }
}

TEST_F(FenrowCutting, TakesNoElevationFromANullVertexThatTheHeaderDenies) {
    write_surface("EXIST", lattice({0, 0, 2, 1}, 2, 1,
                                   [](double x, double) { return x == 2 ? null_elevation : 5.0; }));
    patch_file<std::int16_t>(dir / "EXIST.tin", 65, 0);
    ASSERT_TRUE(open_surface("EXIST"));
    // Both triangles of the second cell touch the null vertices at x = 2, so the profile must stop
    // at 1. Station 0.5 is where the line crosses the first cell's diagonal.
    EXPECT_EQ(cut({{0, 0.5}, {2, 0.5}}), (Profile{{0, 5}, {0.5, 5}, {1, 5}}));
}

}  // namespace
}  // namespace kro::test
