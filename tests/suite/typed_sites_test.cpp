/*
 * Lays out rectangles of known size at various angles and checks the volumes that the real
 * programs store for them. The two surfaces are parallel planes, so a cut must come near m times
 * n. TrueSite computes the coordinates, enter writes the project with its input files and runs
 * zibble on them, and the tests then run the measuring programs and read the records back through
 * cut.
 */
#include "platform/text.h"
#include "sample_project.h"
#include "suite/process.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {
namespace {

using enum Setting;

// What was surveyed. The programs get it with three decimals, and the rotation with four.
struct TrueSite {
    double m = 0.0;
    double n = 0.0;
    double rotation = 0.0;
    const char* cells = "";
    std::vector<Setting> fitting{};
    TIN_POINT base{500015.9814, 4500032.3206};

    // Walks along_m from the base, turns a quarter and walks along_n, then rounds x and y but not
    // z. The default base itself becomes 500015.981, 4500032.321.
    TIN_POINT typed(double along_m, double along_n, double z = 0.0) const {
        const TIN_POINT p =
            polar_point(polar_point(base, rotation, along_m), rotation + quarter_turn, along_n);
        return {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000, z};
    }

    std::string line(double along_m, double along_n) const {
        return format("%.3f,%.3f\n", typed(along_m, along_n).x, typed(along_m, along_n).y);
    }

    // A plane that rises across both axes, within a breakline `beyond` outside the site.
    sample::Survey surface(double z, double beyond) const {
        // The height comes from the unrounded u and v, so both surfaces slope alike: at u = 100
        // and v = 80, a z of 100 gives 104 and a z of 101 gives 105.
        const auto at = [&](double u, double v) { return typed(u, v, z + u / 50 + v / 40); };
        const double low = -beyond, right = m + beyond, top = n + beyond;
        return {"",
                {at(m / 3, n / 2)},
                {{at(low, low), at(m / 2, low), at(right, low), at(right, n / 3), at(right, top),
                  at(low, top), at(low, low)}}};
    }
};

// The surfaces are 1.0 apart, so every volume is an area.
class TypedSites : public SuiteTest {
protected:
    void enter(const TrueSite& site) {
        sample::write_sample_project(sample::fewest_points);  // for its settings
        auto general = stored<GeneralSettings>();
        for (const Setting setting : site.fitting) general.set(setting, true);
        set_defaults(general);
        sample::build_surface("EXIST", site.surface(101, 50));
        sample::build_surface("DESIGN", site.surface(100, 40));

        fs::remove(dir / "SITE.gcf");
        const std::string base = site.line(0, 0), corner = site.line(site.m, site.n);
        // The rotation loses digits here: 1.064651 is written as 1.0647, which moves a point 300
        // along by about 0.015.
        write_file(dir / "gridgcf.dta",
                   base + corner + format("%.4f,%s\n", site.rotation, site.cells));
        // The four corners in order around the site; the cut of this outline is later read back as
        // WHOLE.
        write_file(dir / "SITE.pgn",
                   "whole\n" + base + site.line(site.m, 0) + corner + site.line(0, site.n));
        run_all({{"zibble", {"SITE", "5"}}, {"zibble", {"SITE", "1"}, keys::esc}});
    }

    static double cut(const std::string& subsite, Method method) {
        const std::vector<VOLUME_REC> records = stored_volumes(subsite);
        const auto found = std::ranges::find(records, method, &VOLUME_REC::method);
        // A missing record counts as 0.0, which fails the comparisons here, as the smallest area
        // is 600.
        return found == records.end() ? 0.0 : found->cut;
    }

    void expect_tin_and_sections(double area) {
        run_all({{"malvo", pair_args()}, {"pirun", pair_args()}});
        EXPECT_NEAR(cut("SITE", Method::tin_subtraction), area, area / 2000);
        for (int direction = 0; direction < 2; ++direction) {
            // Both rounds send the same keys; `direction` only labels a failure.
            run_all({{"fenrow", pair_args(), " " + keys::commit}});
            EXPECT_NEAR(cut("SITE", Method::average_end_area), area, area / 2000) << direction;
        }
    }
};

TEST_F(TypedSites, EveryMethodMeasuresTheWholeSite) {
    // Rows without a last pair keep the default base. The rows with settings are those whose sides
    // are no whole multiples of the sizes in `cells`, as 100.4 is none of 12.
    const TrueSite sites[] = {{300, 200, 1.064651, "10,10", {}, {100, 200}},
                              {30, 20, pi / 6, "1,1", {}, {0, 0}},
                              {100, 100, pi / 2, "25,25", {}, {100, 0}},
                              {100, 100, pi, "25,25", {}, {100, 100}},
                              {250, 29, 3.00996, "25,1"},
                              {187.5, 145, 6.11644, "12.5,5"},
                              {100.4, 79.7, 0, "12,4", {site_m_is_number, site_n_is_number}},
                              {100.4, 79.7, 2.22226, "1,2.5", {site_m_is_number, site_n_is_number}},
                              {120.58, 475.71, 4.37447, "5,25", {site_holds_upper_point}}};
    for (const TrueSite& site : sites) {
        SCOPED_TRACE(format("%g by %g turned by %g", site.m, site.n, site.rotation));
        const double area = site.m * site.n;
        enter(site);
        run_all({{"morvane", pair_args(), keys::yes},
                 {"kastrel", pair_args()},
                 {"qorby", pair_args()}});
        EXPECT_NEAR(cut("SITE", Method::grid), area, area / 2000);
        EXPECT_NEAR(cut("WHOLE", Method::grid), area, area / 1000);
        expect_tin_and_sections(area);

        SCOPED_TRACE("with a design that ends at the site's edge");
        // Replaces DESIGN so that its breakline lies on the site's boundary, while EXIST still
        // reaches 50 beyond it.
        sample::build_surface("DESIGN", site.surface(100, 0));
        expect_tin_and_sections(area);
    }
}

TEST_F(TypedSites, TheLastSectionLiesOnTheEdgeWhereTheGridRunsBeyondIt) {
    for (const char* cells : {"10,10", "0.25,0.25"}) {
        // Cells of 10 cover 100 by 80, but the site's area is 7882.42. Sections that ran on to 100
        // would give 7930, far outside the tolerance of 3.9.
        const TrueSite site{99.4, 79.3, 0.7, cells};
        enter(site);
        sample::build_surface("DESIGN", site.surface(100, 0));
        expect_tin_and_sections(site.m * site.n);
    }
}

}  // namespace
}  // namespace kro::test
