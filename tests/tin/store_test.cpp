/*
 * Checks how a stored surface is read: elevation lookups, walks from triangle to triangle, shared
 * points, tight budgets and reports on damaged files. The tests make a Mesh with lattice, write it
 * with write_surface and open it, so the expected triangles are known from the numbering of the
 * lattice. Elevations come from slope, a plane, so the right answer can be computed for a place on
 * the ground whichever triangle holds it.
 */
#include <random>

#include "platform/text.h"
#include "project/surfaces.h"
#include "services/memory.h"
#include "support/fixture.h"
#include "support/sites.h"
#include "tin/locate.h"
#include "tin/plot.h"
#include "tin/tri_edit.h"
#include "tin/tri_inspect.h"

namespace kro::test {
namespace {

double slope(double x, double y) {
    return 10 + x / 4 - y / 8;
}

double z_at(double x, double y) {
    TIN_POINT point{x, y};
    tin_z_at(point);
    return point.z;
}

class Store : public ProjectTest {
protected:
    static void open(const Mesh& mesh) {
        write_surface("S", mesh);
        ASSERT_TRUE(open_surface("S"));
    }
};

TEST_F(Store, WalksGiveTheSameAnswersUnderAnyBudget) {
    Mesh mesh = lattice({0, 0, 200, 100}, 30, 20, slope, 0.2);
    // Two free records come before the first triangle, so the reader has to look past them for a
    // start.
    mesh.leading_free_slots = 2;
    // The second budget, 102, has room for two triangles at 51 each, so the walks must keep going
    // back to the disk.
    for (const std::int32_t budget : {mem_budget(), 2 * 51}) {
        mem_budget() = budget;
        open(mesh);
        std::mt19937 random(2);
        for (int i = 0; i < 1000; ++i) {
            const double x = static_cast<double>(random() % 220) - 10;
            const double y = static_cast<double>(random() % 120) - 10;
            const bool on_surface = x >= 0 && x <= 200 && y >= 0 && y <= 100;
            ASSERT_NEAR(z_at(x, y), on_surface ? slope(x, y) : 1e20, 1e-9) << x << ',' << y;
        }
    }
    check_dtm_mem(nullptr);
    EXPECT_EQ(tri_list().count, 1);
    EXPECT_EQ(points_in_memory(), 3);
}

TEST_F(Store, FramesHolesAndNullVerticesHaveNoElevationButTheirRimsDo) {
    Mesh mesh = lattice({0, 0, 30, 30}, 3, 3, slope);
    mesh.holes = {8, 9};          // the middle cell
    mesh.points.back().z = 1e20;  // the upper right corner
    open(mesh);
    // The nested loops make each rim point follow a lookup at each bare one. Bare are the hole,
    // the skirt of the frame, the triangle with the null corner and a place far outside. (25, 25)
    // lies on the edge opposite that corner, so the triangle across the edge has to answer.
    for (const TIN_POINT& bare : {TIN_POINT{15, 15}, {-0.005, 5}, {29, 29}, {500, 0}}) {
        for (const TIN_POINT& rim : {TIN_POINT{10, 15}, {20, 20}, {0, 5}, {0, 0}, {25, 25}}) {
            EXPECT_EQ(z_at(bare.x, bare.y), 1e20);
            EXPECT_NEAR(z_at(rim.x, rim.y), slope(rim.x, rim.y), 1e-9);
        }
    }
}

TEST_F(Store, TellsWhereInItsTriangleAPointLies) {
    open(lattice({0, 0, 30, 30}, 3, 3, slope));
    for (const auto& [point, edges] :
         {std::pair{TIN_POINT{12, 13}, 0}, {{15, 15}, 1}, {{20, 10}, 2}}) {
        const TRIANGLE* const found = locate_tri(tri_list(), point);
        EXPECT_TRUE(pt_in_tri(*found, point));
        EXPECT_EQ(std::ranges::count(located_sides(), Side::on), edges);
    }
    const TRIANGLE& first = *locate_tri(tri_list(), {1, 1});
    EXPECT_TRUE(tri_in_box(first, {0, 0, 10, 10}, Vertices::all));
    EXPECT_FALSE(tri_in_box(first, {10, 0, 20, 10}, Vertices::all));
    // The triangle (0, 0), (10, 0), (0, 10) has just (10, 0) in this box, on the border, which
    // counts as inside.
    EXPECT_TRUE(tri_in_box(first, {10, 0, 20, 10}, Vertices::any));
}

TEST_F(Store, TurnsRoundAVertex) {
    const Mesh mesh = lattice({0, 0, 30, 30}, 3, 3, slope);
    open(mesh);
    TRIANGLE* const start = locate_tri(tri_list(), {11, 11});
    EXPECT_TRUE(pt_in_tri(*next_tri_pt(*start, {10, 10}, Direction::clockwise), {15, 9}));
    EXPECT_TRUE(pt_in_tri(*next_tri_pt(*start, {10, 10}, Direction::counter_clockwise), {9, 15}));
    EXPECT_EQ(next_tri_pt(*start, {0, 0}, Direction::clockwise), nullptr);
    EXPECT_EQ(fan_to_hull(*start, {10, 10}, Direction::clockwise), nullptr);

    TRIANGLE* const in_frame = locate_tri(tri_list(), {10, -0.012});
    // The start is the frame triangle 6, 1, 4. Clockwise about point 1 comes 1, 2, 4, whose first
    // edge has nothing beyond it.
    EXPECT_TRUE(fan_to_hull(*in_frame, mesh.points[1], Direction::clockwise)->edges[0].on_hull());
}

TEST_F(Store, ATriangleReachedFromAnotherSideIsNotReadAgain) {
    const Mesh mesh = lattice({0, 0, 30, 30}, 3, 3, slope);
    open(mesh);
    // Neighbours read in the loop join the list and are visited in their turn, until the 18 + 16 +
    // 8 = 42 triangles are in. The limit inside also stops a list that would grow for ever.
    for (const TRI_NODE* node = tri_list().first; node != nullptr; node = node->next) {
        for (int edge = 0; edge < 3; ++edge) neighbour_across(*node->triangle, edge);
        ASSERT_LE(tri_list().count, std::ssize(mesh.triangles));
    }
    EXPECT_EQ(tri_list().count, std::ssize(mesh.triangles));

    // A copy made by hand is all that drop_dups finds, and the store keeps its own triangle.
    TRIANGLE& original = *tri_list().first->triangle;
    TRIANGLE& copy = allocate_tri(original.v, "");
    copy.offset = original.offset;
    push_tri_stk(tri_list(), copy);
    drop_dups();
    EXPECT_EQ(tri_list().count, std::ssize(mesh.triangles));
    EXPECT_EQ(read_tri_ro(original.offset), &original);
}

TEST_F(Store, APointOutlivesHundredsOfTrianglesThatShareIt) {
    open(lattice({0, 0, 10, 10}, 1, 1, slope));
    // Together with the triangle already loaded, this gives the three points 256 users, at which a
    // count of eight bits would be back at 0.
    for (int users = 1; users < 256; ++users) make_tri(tri_list(), tri_list().last->triangle->v);
    free_points();
    EXPECT_EQ(points_in_memory(), 3);
    reload_dtm();
    EXPECT_EQ(points_in_memory(), 0);
}

// The offsets follow the record layouts. In the .tin file the triangles start at 192 and 223;
// links begin 12 bytes into a record, back edges 24 and edge flags 27, so + 16, + 25 and + 28
// concern edge 1. In the .pnt file point 8 is at 8 * 30, with x, y, z and its number at 0, 8, 16
// and 24. 65544 has the same low sixteen bits as 8, so the whole number must be checked.
TEST_F(Store, DamageEndsInAReport) {
    const fs::path tin = dir / "S.tin", pnt = dir / "S.pnt";
    const std::string damaged = "Reading dtm file";
    const auto pageio = [](int line) {
        return format("DTM Internal Database Error. File ..\\pageio, Line %d\n", line);
    };
    // The first triangle has the points 8, 9 and 12, and the walk leaves it by edge 1.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { patch_file(tin, 0, 11.09); }, "Incompatible TIN file. Please convert."},
        {[&] { fs::resize_file(tin, 191); }, damaged},
        {[&] { fs::resize_file(tin, 230); }, pageio(455)},
        {[&] { fs::resize_file(pnt, 300); }, pageio(370)},
        {[&] { patch_file(tin, 192, -1); }, "Invalid point: -1"},
        {[&] { patch_file(tin, 192, 50); }, "Invalid point: 50"},
        {[&] { patch_file(tin, 192, 65536 + 8); }, "Invalid point: 65544"},
        {[&] { patch_file(pnt, 8 * 30, -0.031); }, "Invalid point: 8"},
        {[&] { patch_file(pnt, 8 * 30 + 16, std::nan("")); }, "Invalid point: 8"},
        {[&] { patch_file(pnt, 8 * 30 + 24, 9); }, "Invalid point: 8"},
        {[&] { patch_file(tin, 192 + 16, 224); }, damaged},
        {[&] { patch_file(tin, 192 + 16, 192); }, damaged},
        {[&] { patch_file<char>(tin, 192 + 25, 3); }, damaged},
        {[&] { patch_file<char>(tin, 192 + 28, 0); }, damaged},
        {[&] { patch_file(tin, 223, -2); }, damaged}};
    for (const auto& [damage, report] : cases) {
        // Written anew for each case, so that damage does not add up.
        write_surface("S", lattice({0, 0, 30, 30}, 3, 3, slope));
        damage();
        EXPECT_EQ(failure_of([] { open_surface("S"), z_at(9, 9); }), report);
    }
}

TEST_F(Store, OpensBothFilesOrNeitherAndOnlyWhenAsked) {
    open(lattice({0, 0, 200, 100}, 1, 1, slope));
    plot_settings().window_size = 400;
    plot_scale();
    EXPECT_EQ(plot_xy({100, 0}).y, 194);
    EXPECT_EQ(plot_image_size({0, 0}, {15, 9}), 48);

    fs::rename(dir / "S.pnt", dir / "S.bak");
    EXPECT_FALSE(surface_exists("S"));
    // S is open already, so the missing .pnt file does not matter. The name s differs in case and
    // counts as another surface: S is closed, and nothing is opened in its place.
    EXPECT_TRUE(open_surface("S", Reopen::if_different));
    EXPECT_FALSE(open_surface("s", Reopen::if_different));
    EXPECT_FALSE(tri_file());
    EXPECT_TRUE(delete_dtm_files("S"));
    EXPECT_FALSE(fs::exists(dir / "S.tin"));
}

}  // namespace
}  // namespace kro::test
