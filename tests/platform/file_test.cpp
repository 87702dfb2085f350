/*
 * Checks how DOS-style paths find host files, how File reads, writes and reports failure, and how
 * printer output reaches the file that an environment variable names. Results are mostly read back
 * with the fixture's own read_file, after close() where written text may still be waiting in the
 * File. Failures are brought about from outside, by a spot that can't be read, a limit on file
 * size or a pipe that nobody empties.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <random>

#include "platform/path.h"
#include "platform/printer.h"
#include "support/fixture.h"

namespace kro::test {
namespace {

using Files = ProjectTest;

TEST_F(Files, PathsTakeTheSpellingOfExistingNames) {
    // Data.TIN is found in any case, but both and BOTH exist side by side, so there the exact
    // spelling has to win.
    for (const char* name : {"Data.TIN", "both", "BOTH"}) write_file(dir / name, "");
    // Parts that exist take their spelling from the disk, and parts that don't keep the one given,
    // as New.Txt and missing\Name do.
    const std::pair<std::string, fs::path> cases[] = {
        {"\\P\\site\\data.tin", dir / "Data.TIN"},
        {"d:\\p\\SITE\\New.Txt", dir / "New.Txt"},
        {root.string() + "\\p\\Site\\both", dir / "both"},
        {root.string() + "/\\p\\Site\\BOTH", dir / "BOTH"},
        {"P\\site", "p/SITE"},
        {"\\missing\\Name", root / "missing/Name"}};
    for (const auto& [path, mapped] : cases) EXPECT_EQ(host_path(path), mapped) << path;

    EXPECT_TRUE(rename_file("\\p\\site\\DATA.tin", "\\p\\site\\data.Bak"));
    // The new name keeps the case it was given, though the old one was found in another.
    EXPECT_TRUE(fs::exists(dir / "data.Bak"));
    EXPECT_TRUE(remove_file("\\p\\site\\DATA.BAK"));
    EXPECT_FALSE(file_exists("\\p\\site\\data.Bak"));
}

TEST_F(Files, OpenModes) {
    EXPECT_FALSE(File("f", OpenMode::read));
    EXPECT_FALSE(File("f", OpenMode::update));
    EXPECT_FALSE(File("p", OpenMode::read));  // a directory
    EXPECT_TRUE(File("f", OpenMode::create_new).write_text("one"));
    // F counts as existing because f does.
    EXPECT_FALSE(File("F", OpenMode::create_new));
    EXPECT_FALSE(File("f", OpenMode::read).write_text("x"));
    // The low byte goes first, so 0x3231 is written as the characters 1 and 2.
    EXPECT_TRUE(File("f", OpenMode::append).put(std::int16_t{0x3231}));
    EXPECT_EQ(read_file("f"), "one12");
    EXPECT_EQ(File("f", OpenMode::update_or_create).size(), 5);
    EXPECT_EQ(File("g", OpenMode::update_or_create).size(), 0);
    EXPECT_TRUE(fs::exists("g"));
    EXPECT_EQ(File("f", OpenMode::create).size(), 0);
}

TEST_F(Files, ATruncatedFileForgetsWhatItHeldAndWhatWasStillToBeWritten) {
    write_file("f", "old contents");
    File file("f", OpenMode::update);
    ASSERT_TRUE(file.write_text("new"));
    // "new" may still be waiting to be written here, and must not turn up in the file later.
    ASSERT_TRUE(file.truncate());
    EXPECT_EQ(file.size(), 0);
    // Truncating leaves the position alone, so "ab" lands at 3 and the gap before it reads as
    // three zero bytes.
    EXPECT_EQ(file.position(), 3);
    ASSERT_TRUE(file.write_text("ab"));
    file.seek(0);
    std::string bytes(5, '?');
    EXPECT_EQ(file.read_some(std::as_writable_bytes(std::span(bytes))), 5u);
    EXPECT_TRUE(file.close());
    // The length is given because the text would otherwise end at its first zero byte.
    EXPECT_EQ(bytes, std::string("\0\0\0ab", 5));
    EXPECT_EQ(read_file("f"), bytes);
    EXPECT_FALSE(File("f", OpenMode::read).truncate());
}

TEST_F(Files, ScatteredReadsAndWritesAgreeWithAStringFarLargerThanTheCache) {
    // A fixed seed repeats the same steps in every run, so the step number in a failure is enough
    // to find it again.
    std::mt19937 random(5);
    File file("f", OpenMode::create);
    std::string model;
    for (int step = 0; step < 3000; ++step) {
        // Every ninth step may move up to 40,000 bytes, the others at most 40.
        const std::size_t at = random() % 1'000'000, size = 1 + random() % (step % 9 ? 40 : 40'000);
        std::string bytes(size, static_cast<char>(step));
        file.seek(at);
        if (random() % 2 == 0) {
            bytes.resize(file.read_some(std::as_writable_bytes(std::span(bytes))));
            // A read may begin beyond the end; std::min then makes the expected text empty, where
            // substr would throw.
            ASSERT_TRUE(bytes == model.substr(std::min(at, model.size()), size)) << step;
            continue;
        }
        ASSERT_TRUE(step % 50 ? file.write_text(bytes)
                              : file.write_whole(std::as_bytes(std::span(bytes))));
        // Writing beyond the end fills the gap with zero bytes, in the model as in the file.
        model.resize(std::max(model.size(), at + size));
        model.replace(at, size, bytes);
    }
    ASSERT_TRUE(file.close());
    EXPECT_TRUE(read_file("f") == model);
}

TEST_F(Files, LinesEndInLfOrCrLfAndMayBeLong) {
    const std::string long_line(40'000, 'x');
    write_file("f", "a\r\n\n" + long_line + "\nlast");
    File file("f", OpenMode::read);
    std::vector<std::string> lines;
    for (std::string line; file.read_line(line);) lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre("a", "", long_line, "last"));
}

TEST_F(Files, AFailedReadIsNeitherTheEndNorAShorterLine) {
    write_file("f", "first\n" + std::string(40'000, 'x') + "\n");
    // The second line takes up bytes 6 to 40,005, so the bad spot falls inside it and the first
    // line can still be read.
    const BadSpot spot("f", 20'000);
    File file("f", OpenMode::read);
    std::string line;
    EXPECT_TRUE(file.read_line(line));
    EXPECT_FALSE(file.read_line(line));
    // This is how a caller tells a failed read from the end of the file, as read_line returns
    // false for both.
    EXPECT_FALSE(file.at_end());
}

TEST_F(Files, AFailedWriteIsReportedHoweverLate) {
    const FileSizeLimit full(10);
    File small("small", OpenMode::create);
    // Eleven bytes are one more than the limit, but the text is only held back at first, so it is
    // close() that has to report the failure.
    EXPECT_TRUE(small.write_text("eleven long"));
    EXPECT_FALSE(small.close());

    File large("large", OpenMode::create);
    EXPECT_FALSE(large.write_text(std::string(1'000'000, 'x')));
    // Once a write has failed, flush() and close() go on reporting it.
    EXPECT_FALSE(large.flush());
    EXPECT_FALSE(large.close());
}

TEST_F(Files, AWholeWriteThatFailsLeavesTheFileAsItWas) {
    write_file("f", "12345678");
    const FileSizeLimit full(10);
    File file("f", OpenMode::update);
    // From 4 the write would change old bytes before it meets the limit, and from 8 it would
    // lengthen the file; what did get written has to be undone in both cases.
    for (const int at : {4, 8}) {
        file.seek(at);
        EXPECT_FALSE(file.write_whole(encode(1.5)));
        EXPECT_EQ(read_file("f"), "12345678");
    }
}

TEST_F(Files, ThePrinterIsWhatKroPrnNames) {
    EXPECT_EQ(printer_status(), PrinterStatus::absent);
    ::setenv("KRO_PRN", "missing/printer", 1);
    EXPECT_EQ(printer_status(), PrinterStatus::absent);
    EXPECT_FALSE(printer_write("lost"));

    // The earlier text shows that printing appends and doesn't replace.
    write_file("printer", "earlier ");
    ::setenv("KRO_PRN", "printer", 1);
    EXPECT_EQ(printer_status(), PrinterStatus::ready);
    EXPECT_TRUE(printer_write("page\f"));
    EXPECT_EQ(read_file("printer"), "earlier page\f");
}

TEST_F(Files, ControlCGetsThroughToAStalledPrinter) {
    ::mkfifo("printer", 0600);
    const Descriptor never_read = open_descriptor("printer", O_RDONLY);
    ::setenv("KRO_PRN", "printer", 1);
    enable_break();
    console.interrupted = true;
    // Four megabytes are more than the pipe takes in, so the write stalls, and the interruption
    // already set has to end the wait.
    EXPECT_THROW(std::ignore = printer_write(std::string(1 << 22, 'x')), Interrupted);
}

}  // namespace
}  // namespace kro::test
