/*
 * Reads back the points that a subtraction file marks, and writes its maps out as text, for
 * checking by eye.
 */
#include "programs/malvo/dts_debug.h"

#include "platform/display.h"
#include "platform/path.h"
#include "platform/text.h"
#include "tin/point_store.h"

namespace kro {

void dts_count_pts(const SubtractionFile& dts) {
    const std::vector<std::int32_t> numbers = dts_marked_pts(dts);
    for (const std::int32_t number : numbers) {
        if (!point_is_in_file(number)) err_code(ErrorCode::reading, "Reading Subtin Points.");
        read_pt_page(number);
    }
    console_print(format("\nNumber of pts in grid: %zu", numbers.size()));
}

bool dts_dump_bits(std::span<const std::byte> map) {
    constexpr std::size_t bytes_per_line = 10;
    std::string text = "\n";
    for (std::size_t byte = 0; byte < map.size(); ++byte) {
        // The bit number counts from the start of the span it is given, so the span is moved on to
        // each byte and the number stays within 0 to 7.
        for (int bit = 0; bit < 8; ++bit) text += bit_is_set(map.subspan(byte), bit) ? '1' : '0';
        text += byte % bytes_per_line == 0 ? " \n" : " ";
    }
    File file(debug_file_name, OpenMode::append);
    // Text may still be buffered after the write, so closing can fail too and counts in the
    // result.
    return file.write_text(text) && file.close();
}

void dts_debug_remove() {
    remove_file(debug_file_name);
}

}  // namespace kro
