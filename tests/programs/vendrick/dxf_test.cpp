/*
 * Compares the binary DXF writer's output byte by byte with records put together by hand, and
 * checks that contour levels survive being written as layer names and read back.
 */
#include "programs/vendrick/dxf.h"

#include "programs/vendrick/dxf_extras.h"
#include "support/fixture.h"

namespace kro::vendrick {
namespace {

using namespace std::string_literals;
using Dxf = test::ProjectTest;

// A group whose real has only its two highest bytes set.
std::string real(char code, const char* high_bytes) {
    // Reals are stored with the lowest byte first, so the six zero bytes come before the high
    // ones. The explicit length is needed because 2.0 and -2.0 begin with a zero byte.
    return code + std::string(6, '\0') + std::string(high_bytes, 2);
}

TEST_F(Dxf, WritesEachRecordsGroupsInOrder) {
    File file("out.dxf", OpenMode::create);
    dxf_begin(file);
    dxf_polyline(file, "L", 1.0, 0.5);
    dxf_vertex(file, "L", 1.0, 2.0, -2.0);
    dxf_bulge(file, 0.5);
    dxf_seqend(file, "L");
    dxf_polyline3d(file, "M");
    dxf_vertex3d(file, "M", 1.0, 2.0, 0.5);
    dxf_end(file);

    const char *half = "\xe0\x3f", *one = "\xf0\x3f", *two = "\x00\x40", *minus_two = "\x00\xc0";
    // The s suffix keeps the zero bytes inside the literals. One byte holds each group code, text
    // ends in a zero, and groups 66 (\x42) and 70 (\x46) carry two-byte integers.
    const std::string records[] = {
        "AutoCAD Binary DXF\r\n\x1a\0\0SECTION\0\2ENTITIES\0"s,
        "\0POLYLINE\0\x08L\0"s + real(38, one) + real(40, half) + real(41, half) + "\x42\1\0"s,
        "\0VERTEX\0\x08L\0"s + real(38, one) + real(10, two) + real(20, minus_two) + real(42, half),
        "\0SEQEND\0\x08L\0"s,
        "\0POLYLINE\0\x08M\0\x42\1\0\x46\x08\0"s,
        "\0VERTEX\0\x08M\0"s + real(10, one) + real(20, two) + real(30, half) + "\x46\x20\0"s,
        "\0ENDSEC\0\0EOF\0"s};
    std::string expected;
    for (const std::string& record : records) expected += record;
    EXPECT_EQ(test::read_file("out.dxf"), expected);
}

TEST(LevelLayers, HoldTheLevelAndGiveItBack) {
    // A hyphen replaces the decimal point, while a leading one remains the sign: -1.25 becomes
    // -1-25.
    const std::pair<double, std::string> cases[] = {
        {12.5, "12-5"}, {100, "100-0"}, {0.05, "0-05"}, {-1.25, "-1-25"}};
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(layer_of_level("CT", level), "CT" + name);
        EXPECT_EQ(level_of_layer(name), level);
    }
    // Names stop at 31 characters, so 28 of prefix leave room for three of the level.
    EXPECT_EQ(layer_of_level(std::string(28, 'C'), 12.5), std::string(28, 'C') + "12-");
}

}  // namespace
}  // namespace kro::vendrick
