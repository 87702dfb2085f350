/*
 * Checks built file names, the defaults file and drawing records against exact bytes and messages.
 * The defaults tests write settings through set_defaults and compare the file with one patched by
 * hand. A full disk is imitated by a limit on file size, and the failures must show up as console
 * text or as the message of a failed call.
 */
#include "geometry/point.h"
#include "services/dxb.h"
#include "services/extras.h"
#include "support/fixture.h"

namespace kro::test {
namespace {

using namespace std::string_literals;

using FileNames = ProjectTest;

TEST_F(FileNames, AreBuiltInTheProjectDirectory) {
    project().directory = "\\kro\\p\\SITE\\";
    EXPECT_EQ(get_fname("PADA", FileKind::label_drawing), "\\kro\\p\\SITE\\PADAgtv.dxf");
    EXPECT_EQ(failure_of([] { open_tbl_file(FileKind::two_surface_grid, "PADA", OpenMode::read); }),
              "Unable to open file \\kro\\p\\SITE\\PADAgcf.bin");
    // The name before the dot may have eight characters: ABCDEF12 just fits, and ABCDEF123 with
    // nine fails.
    EXPECT_EQ(make_fname("d\\", "AB", "CDEF", 12, "txt"), "d\\ABCDEF12.txt");
    EXPECT_EQ(failure_of([] { make_fname("d\\", "AB", "CDEF", 123, "txt"); }),
              "File Name longer than 8 characters: ABCDEF123");

    project().data_root = "\\kro\\p\\";
    EXPECT_EQ(dft_path("kro"), "\\kro\\p\\kro.dft");
    EXPECT_EQ(dft_path("KRO"), "\\kro\\p\\KRO\\KRO.dft");
}

class Defaults : public ProjectTest {
protected:
    const fs::path path = dir / "SITE.dft";
};

TEST_F(Defaults, ANewFileHasTheSignatureAndTheOffsets) {
    const std::string bytes = read_file(path);
    EXPECT_EQ(bytes.size(), 38u + 80 * 128);
    EXPECT_EQ(bytes.substr(0, 38), "KRO Configuration file version 1.0\r\n\x1a\0"s);
    // The 32-bit offsets start right after the 38 bytes of signature. Byte 70 holds the ninth of
    // them, since (70 - 38) / 4 = 8.
    EXPECT_EQ(value_at<std::int32_t>(bytes, 38), 166);
    EXPECT_EQ(value_at<std::int32_t>(bytes, 70), 3900);
}

TEST_F(Defaults, SectionsLieAtTheirPlacesAndCarryWhatWeDoNotUse) {
    // The filler also covers the signature and the offsets, so the sections must be found without
    // the offsets in the file. A byte disturbed by a write stands out from the 0x01 around it.
    write_file(path, std::string(5000, '\x01'));
    Settings settings = read_shared_settings();
    get_defaults(settings.site);
    settings.general.set(Setting::pause_after_volumes, true);
    settings.general.set(Setting::create_labels, false);
    settings.vertical.base = 2.5;
    settings.grid.section_layer_n.chars[0] = 'N';
    settings.site.tolerance = 0.25;
    ASSERT_TRUE(set_defaults(settings.general) && set_defaults(settings.vertical) &&
                set_defaults(settings.grid) && set_defaults(settings.site));

    write_file("expected", std::string(5000, '\x01'));
    // The filler makes this word 0x0101. Setting 0x40 and clearing 0x100 leaves 0x0041, with the
    // lowest bit carried along.
    patch_file<std::uint16_t>("expected", 166 + 272, 0x0041);
    patch_file("expected", 1410 + 1130, 2.5);
    patch_file("expected", 2932 + 152, 'N');
    patch_file("expected", 3324 + 216, 0.25);
    // A 32-bit zero follows each section written. The general one has 512 bytes, so its zero lies
    // at 166 + 512 = 678.
    for (const int end : {678, 2668, 3188, 3636}) patch_file<std::int32_t>("expected", end, 0);
    EXPECT_EQ(read_file(path), read_file("expected"));

    Bytes<512> section;
    ASSERT_TRUE(get_defaults(section, 9, "SITE"));
    EXPECT_EQ(section[272], std::byte{0x41});
}

TEST_F(Defaults, FailuresAreShownAndTheRunGoesOn) {
    const std::string pause = "\nPress any key to continue... ";
    GeneralSettings general;
    {
        // The general section starts at byte 166, beyond this limit, so the write fails. The limit
        // ends with the block.
        const FileSizeLimit full(100);
        EXPECT_FALSE(set_defaults(general));
    }
    // Just 34 of the section's 512 bytes are left, from 166 to 200, so the read meets the end of
    // the file.
    fs::resize_file(path, 200);
    EXPECT_FALSE(get_defaults(general));
    fs::remove(path);
    EXPECT_FALSE(set_defaults(general));
    EXPECT_EQ(console.output, "\nError Writing to file." + pause + "\nEnd of file reached." +
                                  pause + "\nError Reading from file." + pause +
                                  "\nUnable to open file <" + dft_path("SITE") +
                                  ">, for read/write in set_defaults." + pause);
}

using Dxb = ProjectTest;

TEST_F(Dxb, RecordsAreTheirCodeAndOperands) {
    const TIN_POINT p{1, 2, -2};
    const std::string x = "\0\0\0\0\0\0\xf0\x3f"s, y = "\0\0\0\0\0\0\0\x40"s,
                      z = "\0\0\0\0\0\0\0\xc0"s;
    const std::string p2 = x + y, p3 = p2 + z;
    File file("d.dxb", OpenMode::create);
    dxb_header(file);
    dxb_layer(file, "SECT");
    // 258 is 0x0102, so the expected bytes \2\1 also prove the byte order.
    dxb_colour(file, 258);
    dxb_pline(file, 1);
    dxb_vertex(file, p);
    dxb_seqend(file);
    dxb_line(file, p, p);
    dxb_quad(file, p, p, p, p);
    dxb_line3d(file, p, p);
    dxb_face3d(file, p, p, p, p);
    dxb_end(file);
    EXPECT_EQ(read_file("d.dxb"),
              "AutoCAD DXB 1.0\r\n\x1a\0\x87\1\0\x81SECT\0\x88\2\1\x13\1\0\x14"s + p2 + "\x11\x01" +
                  p2 + p2 + "\x0b" + p2 + p2 + p2 + p2 + "\x15" + p3 + p3 + "\x16" + p3 + p3 + p3 +
                  p3 + '\0');

    // The header's 22 bytes just fit. The closing zero is the 23rd byte, and the failure must come
    // out of dxb_end.
    const FileSizeLimit full(22);
    file = File("d.dxb", OpenMode::create);
    dxb_header(file);
    EXPECT_EQ(failure_of([&] { dxb_end(file); }),
              "Error Writing to binary file.  Disk may be full.");
}

}  // namespace
}  // namespace kro::test
