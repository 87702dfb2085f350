// What zibble's tests share: running an option, and subsite files to run it on.
#pragma once

#include "platform/text.h"
#include "programs/zibble/print_settings.h"
#include "project/volume_record.h"
#include "support/fixture.h"
#include "support/programs.h"
#include "support/sites.h"

namespace kro::test {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Gives the zibble tests a way to run an option with typed keys, and the data and print settings
// to run it on. Subsites must be written before volumes are added, since saving a volume for a
// subsite that is not in the file fails.
class ZibbleTest : public ProjectTest {
protected:
    Outcome option(int number, const std::string& keys = "") {
        // The project is named in lower case, though its files stand under SITE.
        return run(zibble::main, {"site", std::to_string(number)}, keys);
    }

    // Two corners, then a third vertex that carries grid values instead of a position; the dump of
    // option 4 prints just its 0.5.
    static Subsite grid_site() { return {"SITE", {{1000, 2000}, {1500, 2600}, {10, 20, 0.5}}}; }
    static Subsite lot(const std::string& name) { return {name, {{1, 2}, {3, 4}}}; }

    static std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& subsite : stored_subsites()) found.push_back(subsite.header.name.str());
        return found;
    }

    // Cut 100.5 and fill 20, or what is given, from EXIST to another surface.
    static void add_volume(const std::string& subsite, const std::string& surface, Method method,
                           double cut = 100.5, Units units = Units::cubic_feet) {
        VOL_RESULT result = new_result(subsite, {"EXIST", surface, "PAD"}, method);
        // The third total is signed, so a cut below 20 makes a fill.
        result.totals = {cut, 20, cut - 20};
        result.extremes = {{1, 2, -3}, {4, 5, 6}};
        save_volume(result, units);
    }

    // The output file is report.txt in the current directory.
    void set_up_printing(std::initializer_list<Setting> settings,
                         zibble::PageLayout layout = {.length = 66, .width = 80}) {
        switch_on(settings);
        // The page settings are stored apart from the switches, so both have to be written.
        zibble::PageSettings page{.file_name{}, .layout = layout};
        page.file_name.assign("report.txt");
        set_defaults(page);
    }

    std::string report() const { return read_file(root / "report.txt"); }

    const fs::path subsite_file = dir / "SITE.gcf";
};

// Zero or fewer times gives an empty string.
inline std::string repeated(const std::string& text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

}  // namespace kro::test
