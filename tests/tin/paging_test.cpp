/*
 * Builds surfaces under memory budgets from ample to far too small, and checks that the stored
 * result is sound either way: triangles, points, inserted breaklines and elevations. The shape
 * functions give the points, placed turns and shifts them and adds elevations, build feeds them
 * in, and the files are then examined. A test that sets mem_budget does so before it begins or
 * reopens the surface, since triangles can move to and from disk while points are added.
 */
#include "tin/paging.h"

#include <random>

#include "project/surfaces.h"
#include "services/memory.h"
#include "support/fixture.h"
#include "support/sites.h"
#include "surface_builder.h"
#include "tin/locate.h"
#include "tin/triangulation.h"
#include "topology.h"

namespace kro::test {
namespace {

using namespace sample;
using Points = std::vector<TIN_POINT>;
using Paging = ProjectTest;

// By the weights in the budget test below, 45 for a point and 51 for a triangle, about 40 points
// with 80 triangles fill it: 1800 + 4080 = 5880.
constexpr int small_budget = 6000;

Points scattered(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 100);
    Points points;
    while (std::ssize(points) < count) points.push_back({place(random), place(random)});
    return points;
}

Points rows_of(int rows, int columns, double step) {
    Points points;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) points.push_back({c * step, r * step});
    }
    return points;
}

Points on_a_circle(int count) {
    Points points{{50, 50}};
    for (int i = 0; i < count; ++i) {
        points.push_back(polar_point({50, 50}, i * full_turn / count, 50));
    }
    return points;
}

Points shuffled(Points points) {
    std::ranges::shuffle(points, std::mt19937(3));
    return points;
}

Points placed(Points points, const TIN_POINT& origin, double rotation) {
    const double cos = std::cos(rotation), sin = std::sin(rotation);
    for (TIN_POINT& p : points) {
        // The new point is complete before it is assigned, so each term reads the old p.x and p.y.
        // The elevation therefore follows the unplaced shape and is the same wherever the shape
        // goes.
        p = {origin.x + p.x * cos - p.y * sin, origin.y + p.x * sin + p.y * cos,
             20 + 5 * std::sin(p.x / 9) + p.y * p.y / 500};
    }
    return points;
}

// The points, with a breakline between two of them at every tenth. Later points fall on earlier
// breaklines, and later breaklines run into both. Returns those that were inserted.
std::vector<Segment> build(const Points& points) {
    std::mt19937 random(5);
    std::vector<Segment> inserted;
    begin_surface("EXIST", extents_of({"", points, {}}));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // In the breakline branch i is at least 9, so the remainder picks a point that has been
        // given already. A refused breakline must still leave its end in the surface, since the
        // caller expects the full number of points.
        if (i % 10 != 9) {
            add_point(points[i]);
        } else if (const Segment line{points[random() % i], points[i]};
                   add_breakline({line.a, line.b}).at(0) == BreaklineResult::inserted) {
            inserted.push_back(line);
        }
    }
    finish_surface();
    return inserted;
}

// A point that only frame triangles touch has no surface round it.
void expect_elevations(const StoredSurface& surface, const Points& points) {
    std::vector<bool> on_ground(surface.points.size());
    for (const auto& [offset, record] : surface.triangles) {
        for (const int number : record.vertices) {
            on_ground[number] = on_ground[number] || !record.flags;
        }
    }
    ASSERT_TRUE(open_surface("EXIST"));
    for (const TIN_POINT& given : points) {
        const auto stored = std::ranges::find_if(surface.points, [&](const TIN_POINT& p) {
            return p.x == given.x && p.y == given.y && p.z == given.z;
        });
        ASSERT_NE(stored, surface.points.end());
        TIN_POINT asked{given.x, given.y};
        tin_z_at(asked);
        ASSERT_NEAR(asked.z, on_ground[stored->number] ? given.z : null_elevation, 1e-6);
    }
}

TEST_F(Paging, ABuiltSurfaceReadsBackSoundWhateverTheBudget) {
    const std::pair<const char*, Points> inputs[] = {
        {"random", scattered(600)},
        {"lattice", rows_of(21, 21, 5)},
        {"shuffled lattice", shuffled(rows_of(21, 21, 5))},
        {"cocircular, 300 triangles at one point", on_a_circle(300)},
        {"collinear", shuffled(rows_of(1, 300, 0.3))},
        {"two lines", shuffled(rows_of(2, 200, 0.5))}};
    const std::pair<TIN_POINT, double> places[] = {
        {{}, 0.0}, {{}, 0.6}, {survey_origin, 0.0}, {survey_origin, 0.6}};
    for (const auto& [name, shape] : inputs) {
        for (const auto& [origin, rotation] : places) {
            // A million has room for the whole surface: 600 points and about 1200 triangles come
            // to some 88000.
            for (const int budget : {0, small_budget, 1000000}) {
                SCOPED_TRACE(testing::Message() << name << " at " << origin.x << " turned by "
                                                << rotation << " under " << budget);
                mem_budget() = budget;
                const Points points = placed(shape, origin, rotation);
                const std::vector<Segment> breaklines = build(points);
                const StoredSurface surface = checked_surface("EXIST");
                EXPECT_EQ(surface.header.point_count, std::ssize(points));
                expect_breaklines(surface, breaklines);
                expect_elevations(surface, points);
                // A failed ASSERT in expect_elevations merely leaves that helper. This one stops
                // the loops at the first combination that fails.
                ASSERT_FALSE(HasFailure());
            }
        }
    }
}

TEST_F(Paging, TheStoreKeepsToItsBudgetWhileItBuilds) {
    mem_budget() = 20000;
    begin_surface("EXIST", {0, 0, 100, 100});
    for (const TIN_POINT& point : scattered(3000)) {
        add_point(point);
        // The store may overshoot its budget but not double it. Held in memory whole, 3000 points
        // and about 6000 triangles would come to some 441000, against the 40000 allowed here.
        ASSERT_LT(45 * points_in_memory() + 51 * tri_list().count, 2 * mem_budget());
    }
    finish_surface();
    EXPECT_GT(checked_surface("EXIST").free_slots, 0);
}

// The new points take over from frame points in triangles that were written as frame.
TEST_F(Paging, AFinishedSurfaceTakesMorePoints) {
    const Points points = scattered(400);
    begin_surface("EXIST", {0, 0, 100, 100});
    for (const TIN_POINT& point : std::span(points).first(100)) add_point(point);
    finish_surface();

    mem_budget() = small_budget;
    // The order matters: the files are opened, the header is read from them, paging is turned on,
    // and one triangle is brought into memory so that the search for the first new point has a
    // place to start.
    ASSERT_TRUE(open_dtm_files("EXIST", OpenMode::update));
    read_dtm_header(tri_file());
    dtm_counters().paging_mode = true;
    ASSERT_NE(read_tri_page(first_tri_offset, false), nullptr);
    for (const TIN_POINT& point : std::span(points).subspan(100)) add_point(point);
    finish_surface();
    EXPECT_EQ(checked_surface("EXIST").header.point_count, 400);
}

TEST_F(Paging, ATriangleReadWithItsSlotKeptLeavesNoRecordWhenItIsSplit) {
    begin_surface("EXIST", {0, 0, 100, 100});
    write_tri_page(tri_file(), tri_list(), 10, 0);
    // The triangle is now in memory while its slot in the file is kept. When the new point splits
    // it, the record has to go too, or checked_surface would meet a triangle that no longer
    // exists.
    ASSERT_NE(read_tri_page(first_tri_offset + 8 * tri_record_size, false), nullptr);
    add_point({70, 20});
    finish_surface();
    checked_surface("EXIST");
}

TEST_F(Paging, AFullDiskIsFatalAndLeavesNoSurface) {
    // The small budget makes the store write during the build, while the large one leaves the bulk
    // to finish_surface. About 1200 triangles of 31 bytes make 37200, well over the limit of
    // 20000.
    for (const int budget : {small_budget, 1000000}) {
        mem_budget() = budget;
        const FileSizeLimit full_disk(20000);
        EXPECT_THAT(failure_of([] { build(scattered(600)); }), testing::StartsWith("Writing"));
        EXPECT_EQ(failure_of([] { open_surface("EXIST"); }),
                  "Incompatible TIN file. Please convert.");
    }
}

}  // namespace
}  // namespace kro::test
