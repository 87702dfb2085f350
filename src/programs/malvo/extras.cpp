/*
 * Reads a point from a text line, looks a value up in a list, peeks at a triangle's record and
 * prints a triangle. The routines do not call one another and keep no state.
 */
#include "programs/malvo/extras.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/text.h"
#include "services/exits.h"

namespace kro::malvo {

bool read_xy_line(TIN_POINT& point, File& file) {
    constexpr std::size_t longest_line = 80;
    std::string whole;
    if (!file.read_line(whole)) return false;
    // The cut comes before the search, so a comma past the 80th character counts as none. "12.5,7"
    // gives x 12.5 and y 7.
    const std::string_view line = std::string_view(whole).substr(0, longest_line);
    const std::size_t comma = line.find(',');
    if (comma == line.npos) return false;
    point.x = to_real(line.substr(0, comma));
    point.y = to_real(line.substr(comma + 1));
    return true;
}

bool in_list(std::span<const std::int32_t> list, std::int32_t value) {
    return std::ranges::find(list, value) != list.end();
}

bool read_tri_flag(std::int32_t offset) {
    if (offset == 0) return false;
    File& file = tri_file();
    // The surface file has one position, shared with its other readers, so it is noted here and
    // restored after the record is read.
    const std::int64_t position = file.position();
    TIN_TRI_REC record;
    if (!file.seek(offset) || !file.get(record)) err_exit("Reading tin file");
    file.seek(position);
    return (record.flags & tri_flag::no_surface) == 0;
}

void print_tri(const TRIANGLE& triangle) {
    for (int i = 0; i < 3; ++i) {
        const TIN_POINT& p = *triangle.v[i];
        console_print(format("\nP%d: %d %f %f %f", i, p.number, p.x, p.y, p.z));
    }
}

}  // namespace kro::malvo
