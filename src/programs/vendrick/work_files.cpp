/*
 * Keeps the contour segments in vendrick.txt as lines of text, written through SegmentWriter and
 * read back a record at a time through SegmentReader. Both rely on one layout: a level at least 14
 * characters wide, a blank, then four node numbers with blanks between them. take_turn holds that
 * file and the tag's grid file for one run, and extract_level copies one level's segments to
 * scrap.txt with the same number fields.
 */
#include "programs/vendrick/work_files.h"

#include <algorithm>
#include <charconv>

#include "platform/text.h"
#include "services/exits.h"
#include "services/file_names.h"

namespace kro::vendrick {
namespace {

// Larger numbers widen their fields, and a blank always stands between two.
constexpr int level_width = 14, level_decimals = 6, number_width = 5;

File open_segment_file(OpenMode mode, Access access = Access::local) {
    File file("vendrick.txt", mode, access);
    if (!file) err_exit("Unable to open shade file");
    return file;
}

void check_segment_write(bool written) {
    if (!written) err_exit("Error writing to shade file.  Disk may be full.");
}

[[noreturn]] void segment_read_failed() {
    err_exit("Error reading shade file");
}

void append_ends(std::string& text, const ContourSegment& segment) {
    append_int(text, segment.from.node, number_width);
    for (const NodeNumber number : {segment.from.other, segment.to.node, segment.to.other}) {
        text += ' ';
        append_int(text, number, number_width);
    }
}

// Reads the number that the text begins with, and leaves the text after it.
template <class Number>
Number take_number(std::string_view& text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    Number number{};
    // from_chars skips no blanks itself, so the padding has to go first. Empty or non-numeric text
    // ends the run here.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{}) segment_read_failed();
    text.remove_prefix(end - text.data());
    return number;
}

}  // namespace

void check_work_files() {
    open_segment_file(OpenMode::append);
}

// The tag's grid file, which this program only reads, stands for all of the tag's files.
Turn take_turn(const std::string& tag) {
    // A braced list is evaluated in order, so each run takes the work file before the grid file.
    // Two runs of one tag cannot then each hold what the other waits for.
    Turn turn{open_segment_file(OpenMode::append, Access::exclusive),
              File(get_fname(tag, FileKind::two_surface_grid), OpenMode::read, Access::exclusive)};
    if (!turn.tag) err_exit("Unable to open binary grid file");
    return turn;
}

SegmentWriter::SegmentWriter() : file_(open_segment_file(OpenMode::create)) {}

void SegmentWriter::write(double level, const ContourSegment& segment) {
    record_.clear();
    append_fixed(record_, level, level_width, level_decimals);
    record_ += ' ';
    append_ends(record_, segment);
    record_ += "     0\n";
    check_segment_write(file_.write_text(record_));
}

void SegmentWriter::close() {
    // Checked like a write, because a full disk may show only when the last text is flushed.
    check_segment_write(file_.close());
}

SegmentReader::SegmentReader() : file_(open_segment_file(OpenMode::read)) {}

bool SegmentReader::next() {
    if (file_.at_end()) return false;
    // The end was tested above, so a failure here is a real read error and not the end of the
    // records.
    if (!file_.read_line(record_)) segment_read_failed();
    return true;
}

// Parses the current record on each call, so next() must have returned true first. The text
// carries six decimals: a level of 1/3 comes back as 0.333333.
double SegmentReader::level() const {
    std::string_view text = record_;
    return take_number<double>(text);
}

ContourSegment SegmentReader::segment() const {
    std::string_view text = record_;
    // The search starts at column 14, past the padding of a short level: after 12.5 the blank is
    // at 14, after 12345678.5 at 15. With no blank the text becomes empty, and take_number ends
    // the run.
    text.remove_prefix(std::min(text.find(' ', level_width), text.size()));
    const auto number = [&] { return take_number<NodeNumber>(text); };
    return {{number(), number()}, {number(), number()}};
}

void extract_level(double level, const std::vector<ContourSegment>& segments) {
    File file("scrap.txt", OpenMode::create);
    if (!file) err_exit("Unable to open scrap file");
    std::string text = format("BEGIN\n%f\n", level);
    for (const ContourSegment& segment : segments) {
        append_ends(text, segment);
        text += '\n';
    }
    if (!file.write_text(text) || !file.close()) {
        err_exit("Error writing to scrap file.  Disk may be full.");
    }
}

}  // namespace kro::vendrick
