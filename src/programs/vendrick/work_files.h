// The two work files in the current directory. vendrick.txt holds every contour segment of the
// run, a record a line; scrap.txt holds the segments of the last level. Failures are fatal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "programs/vendrick/depths.h"

namespace kro::vendrick {

constexpr NodeNumber no_node = -1;

// Where a segment ends: on the edge between two nodes, or on the first node itself.
struct SegmentEnd {
    NodeNumber node = 0;
    NodeNumber other = no_node;

    bool operator==(const SegmentEnd&) const = default;
};

// The two triangles at an edge name its nodes in either order; this form is the same for both.
inline SegmentEnd normalised(SegmentEnd end) {
    return end.node > end.other ? end : SegmentEnd{end.other, end.node};
}

// The piece of a contour that crosses one triangle.
struct ContourSegment {
    SegmentEnd from;
    SegmentEnd to;
};

// Runs in one directory share the work files, and runs of one tag share its contour files. A run
// that holds its turn has both to itself; others wait until it lets go.
struct Turn {
    File work_files;
    File tag;
};

// Neither empties a file.
void check_work_files();
[[nodiscard]] Turn take_turn(const std::string& tag);

class SegmentWriter {
public:
    SegmentWriter();

    void write(double level, const ContourSegment& segment);
    void close();

private:
    File file_;
    std::string record_;
};

class SegmentReader {
public:
    SegmentReader();

    // Moves to the next record; false at the end of the file.
    bool next();

    double level() const;
    ContourSegment segment() const;

private:
    File file_;
    std::string record_;
};

// Writes scrap.txt.
void extract_level(double level, const std::vector<ContourSegment>& segments);

}  // namespace kro::vendrick
