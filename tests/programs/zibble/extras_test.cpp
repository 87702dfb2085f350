#include "programs/zibble/page_layout.h"
#include "programs/zibble/print_extras.h"
#include "programs/zibble/subsite_queries.h"
#include "zibble_fixture.h"

namespace kro::test {
namespace {

using ZibbleExtras = ZibbleTest;
using namespace zibble;

TEST_F(ZibbleExtras, FindSubsitesAndTheirVolumes) {
    write_subsites({lot("A"), lot("B")});
    add_volume("B", "DESIGN", Method::grid);
    SubsiteFile file;
    file.reload_subsite_idx();
    EXPECT_EQ(first_volume_of(file, 0), 0);
    EXPECT_EQ(first_volume_named(file, "B"), 590);
    EXPECT_EQ(first_volume_named(file, "C"), std::nullopt);
    EXPECT_THAT(find_all_subsites(file),
                ElementsAre(testing::FieldsAre("A", 162, 376), testing::FieldsAre("B", 376, 0)));
}

TEST_F(ZibbleExtras, FormatColumns) {
    EXPECT_EQ(prt_format("5ls|8.2f|2#|5ci|.2s|3i", {"ab", 1.256, 7, "xyz"}),
              "ab   |    1.26|  |  7  |xy|   ");
    EXPECT_EQ(trim_blanks("  a ", TextEnd::leading), "a ");
    EXPECT_EQ(trim_blanks("   ", TextEnd::leading), " ");
}

TEST_F(ZibbleExtras, SummariseThePrintSettings) {
    set_up_printing({Setting::print_to_printer});
    prt_show_settings(read_print_settings());
    EXPECT_TRUE(Screen::now().shows(" File: OFF     Printer: ON      Screen: OFF"));
    EXPECT_TRUE(Screen::now().shows("Page length:  66          Page width:     80"));
}

}  // namespace
}  // namespace kro::test
