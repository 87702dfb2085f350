/*
 * Writes a DXB drawing as a stream of records, each a code byte followed by its data. The header
 * has to come first, since it fixes how later numbers are read, and dxb_end last. Each write
 * passes through check_binary_write, which leaves by err_exit, so callers have no result to test.
 */
#include "services/dxb.h"

#include "services/exits.h"

namespace kro {
namespace {

void write_terminated(File& file, std::string_view text) {
    check_binary_write(file.write_text(text) && file.put('\0'));
}

}  // namespace

void check_binary_write(bool written) {
    if (!written) err_exit("Error Writing to binary file.  Disk may be full.");
}

void dxb_code(File& file, DxbCode code) {
    check_binary_write(file.put(code));
}

void dxb_real(File& file, double value) {
    check_binary_write(file.put(value));
}

void dxb_word(File& file, std::int16_t value) {
    check_binary_write(file.put(value));
}

void dxb_header(File& file) {
    constexpr std::int16_t reals_follow = 1;
    // The signature takes 19 bytes: 15 of text, the three control characters and the terminating
    // zero.
    write_terminated(file, "AutoCAD DXB 1.0\r\n\x1a");
    dxb_code(file, DxbCode::number_mode);
    dxb_word(file, reals_follow);
}

void dxb_layer(File& file, std::string_view name) {
    dxb_code(file, DxbCode::layer);
    write_terminated(file, name);
}

void dxb_colour(File& file, std::int16_t number) {
    dxb_code(file, DxbCode::colour);
    dxb_word(file, number);
}

void dxb_pline(File& file, std::int16_t closure_flag) {
    dxb_code(file, DxbCode::pline);
    dxb_word(file, closure_flag);
}

void dxb_seqend(File& file) {
    dxb_code(file, DxbCode::seqend);
}

void dxb_end(File& file) {
    dxb_code(file, DxbCode::end);
    // Buffered output may fail only when it is flushed, so the flush is checked like a write.
    check_binary_write(file.flush());
}

}  // namespace kro
