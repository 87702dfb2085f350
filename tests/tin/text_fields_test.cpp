/*
 * Checks how text is split and classified, how keystrokes are filtered into numbers and names, and
 * how a byte buffer carries a record to a file and back.
 */
#include "tin/text_fields.h"

#include "support/fixture.h"
#include "tin/record_buffer.h"

namespace kro::test {
namespace {

using Fields = ProjectTest;

TEST_F(Fields, OfASeparatedLine) {
    // Runs of separators are skipped and the newline ends the line, so the 9 is not returned.
    const std::string_view line = ",12,,3.5,x\n,9";
    std::size_t position = 0;
    for (const char* field : {"12", "3.5", "x", ""}) {
        EXPECT_EQ(next_field(line, ',', position), field);
    }
    EXPECT_EQ(count_fields(line, ','), 2);
    EXPECT_TRUE(is_num_field("1,2.5\nx", ',') && !is_num_field(line, ','));
    EXPECT_TRUE(is_real_text(" -1.5") && is_real_text("") && !is_real_text("1e5"));
    EXPECT_TRUE(is_int_text(" -1") && !is_int_text("1.5"));
}

TEST_F(Fields, TypedAtTheConsole) {
    // The integer reader drops the point, so -1.7 is held as -17, which the backspace and the 8
    // turn into -18.
    type("\b12a.5\r-1.7\b8\r" + std::string(80, 'n'));
    EXPECT_EQ(read_number_text(), "12.5");
    EXPECT_EQ(console.output, "12a\b \b.5");
    EXPECT_EQ(read_integer_text(), "-18");
    EXPECT_EQ(read_name_text(), std::string(80, 'n'));
}

TEST_F(Fields, OfABinaryRecord) {
    File file("f", OpenMode::create);
    RecordBuffer buffer;
    rb_put_byte(buffer, 1);
    rb_put_word(buffer, 0x0302);
    rb_put_long(buffer, -2);
    rb_put_double(buffer, 0.5);
    rb_write(buffer, file);
    EXPECT_EQ(failure_of([&] { rb_write(buffer, file); }), "Writing to binary file.");

    file.seek(0);
    // The record holds 1 + 2 + 4 + 8 = 15 of the 20 bytes asked for, and the result counts whole
    // items, not bytes.
    EXPECT_EQ(rb_read(buffer, 5, 4, file), 3u);
    EXPECT_EQ(rb_get_word(buffer), 0x0201);
    EXPECT_EQ(rb_get_byte(buffer), 3);
    EXPECT_EQ(rb_get_long(buffer), -2);
    EXPECT_EQ(rb_get_double(buffer), 0.5);
}

}  // namespace
}  // namespace kro::test
