/*
 * Turns chains of points into text blocks and reads those blocks back one at a time. Writing goes
 * from create_contour_text through a write_contour_line for each chain to finish_contour_text.
 * Reading takes one block per call until the file is at its end. A failed open, read, write or
 * close ends the run, so callers have no error to test.
 */
#include "programs/vendrick/contour_text.h"

#include <string>

#include "platform/text.h"
#include "services/exits.h"
#include "services/file_names.h"

namespace kro::vendrick {
namespace {

constexpr int coordinate_width = 20, coordinate_decimals = 10;

void check_write(bool written) {
    if (!written) err_exit("Error writing to grid contour text file.  Disk may be full.");
}

void append_point(std::vector<TIN_POINT>& points, std::string_view text) {
    try {
        // For "12.5,30" the x comes from the front of the text and the y from what follows the
        // comma.
        points.push_back({to_real(text), to_real(text.substr(text.find(',') + 1))});
    } catch (const std::bad_alloc&) {
        bare_exit(1, "\n FATAL ERROR: memory allocation: Cannot allocate memory\n");
    }
}

}  // namespace

File create_contour_text(std::string_view tag) {
    File file(get_fname(tag, FileKind::contour_lines), OpenMode::create);
    if (!file) err_exit("Unable to open grid contour text file");
    return file;
}

void write_contour_line(File& file, double level, const PointChain& chain) {
    // %f gives the level six decimals, as finer digits are not kept.
    std::string text = format("START\n%f\n", level);
    for (const PlanPoint& point : chain) {
        append_fixed(text, point.x, coordinate_width, coordinate_decimals);
        text += ',';
        append_fixed(text, point.y, coordinate_width, coordinate_decimals);
        text += '\n';
    }
    text += "END\n";
    check_write(file.write_text(text));
}

void finish_contour_text(File& file) {
    check_write(file.close());
}

std::optional<ContourLine> read_contour_line(File& file) {
    if (file.at_end()) return std::nullopt;
    std::string text;
    // The view looks into text, so it holds only until the next read.
    const auto next_text = [&]() -> std::string_view {
        if (!file.read_line(text)) err_exit("Error reading grid contour text file");
        return text;
    };
    next_text();  // START
    ContourLine line{to_real(next_text()), {}};
    while (next_text() != "END") append_point(line.points, text);
    return line;
}

}  // namespace kro::vendrick
