/*
 * Writes the sample project and runs the volume programs on it, comparing file sizes, point counts
 * and volumes with known values. Further tests check that writing the project twice gives
 * identical files, and that the headers of a small surface count merged points once. The volume
 * test takes its site from the project's own grid file, so it must write the project first.
 */
#include "sample_project.h"
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"
#include "tin/surface_files.h"

namespace kro::test {
namespace {

using namespace sample;
using SampleSite = ProjectTest;

Subsite total_site_in(const std::string& text) {
    TIN_POINT base, corner, cells;
    // The third line of the text holds z before x and y. All seven numbers have to be read.
    EXPECT_EQ(std::sscanf(text.c_str(), "%lf,%lf\n%lf,%lf\n%lf,%lf,%lf", &base.x, &base.y,
                          &corner.x, &corner.y, &cells.z, &cells.x, &cells.y),
              7);
    return {"SITE", {base, corner, cells}};
}

// The volumes are those of the ground and design formulas, summed over squares of a quarter foot.
TEST_F(SampleSite, BothSurfacesCoverTheGridAndGiveTheVolumesOfTheirFormulas) {
    constexpr double cut = 228052, fill = 142895;
    // Each entry gives the points, the grid nodes and the relative tolerance, which tightens as
    // the points grow denser.
    const std::tuple<int, int, double> sizes[] = {{fewest_points, 76 * 51, 0.15},
                                                  {usual_points, 301 * 201, 0.01},
                                                  {most_points, 1201 * 801, 0.001}};
    for (const auto& [points, nodes, tolerance] : sizes) {
        SCOPED_TRACE(points);
        write_sample_project(points);
        for (const char* file : {"EXIST.tin", "DESIGN.tin"}) {
            EXPECT_NEAR(value_at<std::int32_t>(read_file(dir / file), 8), points,
                        20 + points / 100);
        }
        write_subsites({total_site_in(read_file(dir / "gridgcf.dta"))});

        // One answer, for the size of the grid: a node without elevation would ask for another.
        ASSERT_THAT(run(morvane::main, pair_args(), keys::yes), Succeeded());
        // The file has 188 bytes and then 16 for each node: 76 * 51 = 3876 nodes make 62204 bytes.
        EXPECT_EQ(fs::file_size(dir / "PADgcf.bin"), 188 + 16 * nodes);
        ASSERT_THAT(run(kastrel::main, pair_args()), Succeeded());
        const VOLUME_REC volume = stored_volumes("SITE").at(0);
        EXPECT_NEAR(volume.cut, cut, cut * tolerance);
        EXPECT_NEAR(volume.fill, fill, fill * tolerance);
    }
}

TEST_F(SampleSite, IsTheSameEveryTime) {
    const auto written = [&] {
        // Clearing the directory keeps files of the first round from passing for files of the
        // second.
        fs::remove_all(dir);
        write_sample_project();
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir)) files[entry] = read_file(entry);
        return files;
    };
    const auto first = written();
    EXPECT_EQ(first.size(), 7);
    EXPECT_TRUE(written() == first);
}

TEST_F(SampleSite, TheHeadersCountEachVertexOnce) {
    // The loose point at (10, 0) falls on a vertex of the line, and the line ends where it began.
    // That leaves 3 line points and 2 loose ones. The 99 is dropped with its point, and the null
    // elevation is left out of the sum: 1 + 2 + 3 + 4 = 10.
    build_surface("EXIST", {"Yard",
                            {{5, 2, 4}, {10, 0, 99}, {4, 1, null_elevation}},
                            {{{0, 0, 1}, {10, 0, 2}, {5, 8, 3}, {0, 0, 1}}}});
    File file(get_fname("EXIST", ".tin"), OpenMode::read);
    read_dtm_header(file);
    const TIN_HEADER& header = dtm_hdr();
    const TIN_INFO& info = dtm_info();
    EXPECT_EQ(
        std::tuple(header.point_count, header.z_min, header.z_max, header.has_null_elevations),
        std::tuple(5, 1, 4, 1));
    EXPECT_EQ(info.description.str(), "Yard");
    EXPECT_EQ(std::tuple(info.fault_points, info.random_points, info.elevation_sum,
                         info.point_number_range),
              std::tuple(3, 2, 10, 15));
}

}  // namespace
}  // namespace kro::test
