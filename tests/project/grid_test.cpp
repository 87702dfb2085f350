/*
 * Covers grids from their dimensions through sampling and reading cells to the forms and panels
 * that show them. Most tests start from one small grid with cells of 5 by 10 and compare values
 * worked out by hand. Tests of forms type their keys before the call, because the form reads them
 * while it runs, and then look at the recorded screens and the stored settings.
 */
#include "project/grid_cells.h"
#include "project/grid_forms.h"
#include "project/grid_sampler.h"
#include "project/surface_panel.h"
#include "project/surfaces.h"
#include "services/screen.h"
#include "support/fixture.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using Grid = ProjectTest;

// The corner lies 100 along m and 50 along n from the base, which the dimension test divides into
// cells.
GRID_HDR grid_of(std::int16_t rows, std::int16_t columns, double rotation = 0.0) {
    GRID_HDR grid;
    grid.corner = {100, 50};
    grid.rotation = rotation;
    grid.cell_n = 5;
    grid.cell_m = 10;
    grid.rows = rows;
    grid.columns = columns;
    return grid;
}

TEST_F(Grid, CellValuesAreSizesOrNumbers) {
    using enum Setting;
    const std::tuple<Setting, double, double, int> cases[] = {
        {skirts, 30, 30, 4},
        {site_holds_upper_point, 30, 25, 5},
        {grid_holds_upper_point, 30, 30, 4},
        {site_m_is_number, 4, 25, 5},
        {site_m_is_number, 0, 100, 2},
        {site_m_is_number, 11, 100.0 / 11, 12}};
    for (const auto& [setting, value, size, columns] : cases) {
        GeneralSettings settings;
        settings.set(setting, true);
        GRID_HDR grid = grid_of(0, 0);
        grid.cell_m = value;
        set_grid_dims(grid, settings, GridUse::total_site);
        // Along m the extent is 100. A size of 30 fits three whole cells, hence 4 columns, or is
        // shrunk to 25 for four cells that reach the corner. As a number, 4 gives 25, 0 counts as
        // one cell, and 11 gives 100 / 11. Along n, 50 / 5 is ten cells and 11 rows.
        EXPECT_EQ(std::tuple(grid.cell_m, grid.columns, grid.rows), std::tuple(size, columns, 11));
    }
}

TEST_F(Grid, TheSamplerWindsThroughTheRowsAndScalesElevations) {
    write_surface("S", lattice({-6, 0, 0, 20}, 1, 1, [](double x, double y) { return x + y; }));
    open_surface("S");
    std::vector<std::tuple<int, int, double>> nodes;
    // Rounding removes the tiny errors that a quarter turn leaves in the coordinates.
    GridSampler sampler{[&](int r, int c, double z) { nodes.emplace_back(r, c, std::round(z)); },
                        false, 10, 2};
    EXPECT_EQ(sample_tin_grid(grid_of(3, 2, quarter_turn), sampler), 3);
    // After the turn, node (r, c) lies at x = -5r, y = 10c. Elevations are stretched by 2 about
    // 10: node (1, 0) has -5, and 10 + 2 * (-5 - 10) = -20. Row 1 runs backwards, and row 2 at x =
    // -10 is off the surface, which begins at -6, so it gets 1e20.
    EXPECT_EQ(nodes,
              (decltype(nodes){
                  {0, 0, -10}, {0, 1, 10}, {1, 1, 0}, {1, 0, -20}, {2, 0, 1e20}, {2, 1, 1e20}}));
    EXPECT_TRUE(sampler.found_outside);
}

TEST_F(Grid, CellsAndRowsAreReadFromTheirPlaces) {
    const GRID_HDR grid = grid_of(2, 3);
    File file("f", OpenMode::create);
    // Read as volume cells, the values are pairs for each node: the node at row 0, column 1 has 2
    // and 3, and the last node has 10 and 1e20.
    ASSERT_TRUE(file.put(grid, std::array<double, 12>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1e20}));

    CellCorners first = cell_corners(0, 1, grid), second = first;
    getvcell(file, grid, "PAD", 0, 1, first, second);
    EXPECT_TRUE(same_xy(first[2], {10, 5}));
    // Corners 0 and 1 lie on the cell's own row, 2 and 3 on the next row.
    EXPECT_EQ(std::tuple(first[0].z, second[1].z, first[2].z), std::tuple(2.0, 5.0, 8.0));
    EXPECT_TRUE(mark_null4(first));
    // The second surface has the 1e20 at corner 3, so its cell is not complete and that corner is
    // flagged differently.
    EXPECT_FALSE(mark_null4(second));
    EXPECT_EQ(std::pair(second[2].flags + 0, second[3].flags + 0), std::pair(1, 2));
    // Two rows of nodes make a single row of cells, so a cell in row 1 would need nodes behind the
    // end.
    EXPECT_EQ(failure_of([&] { getvcell(file, grid, "PAD", 1, 0, first, second); }),
              "Error retrieving volume node from file: " + get_fname("PAD", "gcf.bin"));

    // Read as a plain grid, the same file has one value for each node: row 1 begins at value 3, so
    // its second node is 4.
    read_grd_row(file, std::span(first).first(2), 1, grid);
    EXPECT_TRUE(same_xy(first[1], {10, 5}) && first[1].z == 4);
}

TEST_F(Grid, TheWholeFormInsistsOnAScaleAndALayer) {
    scr_init();
    Settings settings;
    settings.general.set(Setting::show_forms, true);
    settings.grid.definition = {0, 0, 9, 9, 0, 0, 3};
    GRID_HDR grid;
    // The first ^D is refused for the scale, which the tabs then reach; the second is refused for
    // the layer. The lone blanks clear those messages, and the one between the two ups switches
    // skirts on.
    type("-7\x04 " + std::string(7, '\t') + "2\x04 " + keys::up + " " + keys::up + "mesh\x04");
    edit_grid_params(grid, settings, GridForm::grid);

    EXPECT_THAT(console.screens, Contains(Shows(12, 1, "Invalid vertical scale factor.")));
    EXPECT_THAT(console.screens, Contains(Shows(12, 1, "Invalid layer name <>")));
    // The -7 typed before the refusals is still there at the end.
    EXPECT_EQ(std::tuple(grid.base.x, grid.corner.y, grid.cell_n), std::tuple(-7.0, 9.0, 3.0));
    EXPECT_EQ(stored<GridSettings>().grid_layer.str(), "MESH");
    EXPECT_TRUE(stored<GeneralSettings>().has(Setting::skirts));
}

using Panels = ProjectTest;

TEST_F(Panels, ShowWhatIsKnownOfASurface) {
    scr_init();
    write_surface("A", lattice({0, 0, 30, 20}, 1, 1, [](double x, double) { return x; }));
    write_surface("B", lattice({5, 0, 30, 20}, 2, 1, level(2)));
    // The patch spoils B's stored data: its random points show as a dash and its mean elevation
    // stays blank, while A shows both.
    patch_file(dir / "B.tin", 69 + 51, 0);
    GeneralSettings settings;
    init_dtm_pair({"A", "B", ""}, settings);
    EXPECT_THAT(Screen::now(),
                AllOf(Shows(3, 4, "Surface 1:  A"), Shows(3, 44, "Surface 2: B"),
                      Shows(5, 52, "Min. X: 5.0000"), Shows(9, 5, "Random Points: 4 "),
                      Shows(9, 45, "Random Points: -"), Shows(12, 53, "Total: 6 "),
                      Shows(15, 8, "Mean Elev.: 15.0000"), Shows(15, 48, "     "),
                      Shows(2, 38, "\xc4\xc2\xc4"), Shows(16, 38, "\xc4\xc1\xc4")));

    open_surface("A");
    settings.set(Setting::show_forms, true);
    // The text becomes the description, the blank switches the fault data on and ^D accepts the
    // form.
    type("Old ground\r\r \x04");
    surface_panel(2, "A", settings);
    EXPECT_THAT(Screen::now(),
                AllOf(Shows(3, 33, "T.I.N. DATA"), Shows(10, 54, "Mean Elev.: 15.0")));
    EXPECT_EQ(dtm_info().description.str(), "Old ground");
    EXPECT_TRUE(stored<GeneralSettings>().has(Setting::fault_data));
}

}  // namespace
}  // namespace kro::test
