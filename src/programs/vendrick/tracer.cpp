/*
 * Finds where each level crosses the grid and writes the crossings as loose segments. trace_grid
 * reads the grid row by row and keeps two rows at a time; the Tracer splits each cell between them
 * into two triangles and tries the levels within the cell's depths; classify_tri decides how a
 * level meets a triangle. Segments name nodes and edges, not coordinates. The result is the number
 * of segments at each level.
 */
#include "programs/vendrick/tracer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "project/grid_reader.h"
#include "services/exits.h"
#include "services/program_screen.h"

namespace kro::vendrick {
namespace {

// A thousand feet of depth at the finest interval that can be typed. More levels come only from
// damaged settings or a damaged grid, and would fill the disk.
constexpr std::size_t most_levels = 100'000;

// The number gives a segment end its identity, and the depth decides which side of a level the
// node is on.
struct Node {
    double depth = 0.0;
    NodeNumber number = 0;

    bool is_valid() const { return !is_null(depth); }
};

//     upper   b---c
//             | \ |
//     lower   a---d
struct GridCell {
    // Both triangles use the diagonal from b to d, so a line that crosses it leaves one and enters
    // the other at the same edge.
    Node a, b, c, d;
};

// An end is either one node or the two nodes of the edge that is crossed. At level 5 with depths
// 8, 2 and 3, a stands alone, so the segment runs from edge ab to edge ac.
std::optional<ContourSegment> segment_across(Node a, Node b, Node c, double level) {
    const SegmentEnd at_a{a.number}, at_b{b.number}, at_c{c.number};
    const SegmentEnd ab{a.number, b.number}, ac{a.number, c.number}, bc{b.number, c.number};
    switch (classify_tri(level, a.depth, b.depth, c.depth)) {
        case Crossing::cuts_off_a: return ContourSegment{ab, ac};
        case Crossing::cuts_off_b: return ContourSegment{ab, bc};
        case Crossing::cuts_off_c: return ContourSegment{ac, bc};
        case Crossing::through_a: return ContourSegment{at_a, bc};
        case Crossing::through_b: return ContourSegment{at_b, ac};
        case Crossing::through_c: return ContourSegment{at_c, ab};
        case Crossing::along_ab: return ContourSegment{at_a, at_b};
        case Crossing::along_ac: return ContourSegment{at_a, at_c};
        case Crossing::along_bc: return ContourSegment{at_b, at_c};
        // A triangle wholly on one side, touched at one corner or lying flat at the level gives no
        // segment.
        default: return std::nullopt;
    }
}

// Both return the number of segments written.
std::size_t trace_tri(Node a, Node b, Node c, SegmentWriter& out, double level) {
    // The null elevation is an ordinary number to classify_tri, so it must be stopped here.
    if (!a.is_valid() || !b.is_valid() || !c.is_valid()) return 0;
    const std::optional<ContourSegment> segment = segment_across(a, b, c, level);
    if (segment) out.write(level, *segment);
    return segment ? 1 : 0;
}

std::size_t trace_cell(const GridCell& cell, SegmentWriter& out, double level) {
    const std::size_t first = trace_tri(cell.a, cell.b, cell.d, out, level);
    return first + trace_tri(cell.d, cell.b, cell.c, out, level);
}

struct DepthRange {
    double low = 0.0;
    double high = 0.0;
};

// Over the triangles that have all their depths; nothing when neither has.
std::optional<DepthRange> depth_range(const GridCell& cell) {
    const auto& [a, b, c, d] = cell;
    // Both triangles need b and d, but a and c are each needed by one only.
    if (!b.is_valid() || !d.is_valid() || (!a.is_valid() && !c.is_valid())) return std::nullopt;
    // A missing corner is replaced by b, which is in the range anyway and so cannot widen it.
    const double first = a.is_valid() ? a.depth : b.depth;
    const double second = c.is_valid() ? c.depth : b.depth;
    return DepthRange{std::min({first, second, b.depth, d.depth}),
                      std::max({first, second, b.depth, d.depth})};
}

// Levels are traced a hair beside their value, towards the larger of cut and fill. Whole regions
// of a site lie exactly at depth 0, and the contour then runs cleanly along their edge.
double level_shift(const GRID_HDR& grid) {
    // With depths from -9 to 4 the cut is larger and the shift is downward; a tie shifts upward.
    // The shift is a hundredth of the finest interval, so it cannot reach a neighbouring level.
    return std::abs(grid.largest.z) >= std::abs(grid.smallest.z) ? 1e-8 : -1e-8;
}

// Keeps the counts across all the rows. It holds the writer by reference, so the writer must
// outlive it.
class Tracer {
public:
    Tracer(const Levels& levels, double shift, SegmentWriter& out)
        : levels_(levels), shift_(shift), out_(out) {}

    void trace_row_pair(const std::vector<Node>& lower, const std::vector<Node>& upper) {
        // Adding to i, not subtracting from the unsigned size, keeps this right for an empty row.
        // One column makes no cells.
        for (std::size_t i = 0; i + 1 < lower.size(); ++i) {
            const GridCell cell{lower[i], upper[i], upper[i + 1], lower[i + 1]};
            if (const auto range = depth_range(cell)) trace_levels(cell, *range);
        }
    }

    const SegmentCounts& counts() const { return counts_; }

private:
    void trace_levels(const GridCell& cell, DepthRange range) {
        // For depths from 2.5 to 4.2 and levels 0, 1, 2 and so on, this starts at 2, skips it,
        // traces 3 and 4, and stops at 5. Stopping early is right because the levels rise.
        for (std::int64_t i = levels_.index_below(range.low); i < levels_.count; ++i) {
            const double level = levels_[i], traced = level + shift_;
            if (traced > range.high) break;
            if (traced < range.low) continue;
            // The count is kept under the unshifted level, while the writer gets the shifted one.
            // A level that only touches the cell still gets an entry, with nothing added.
            counts_[level] += trace_cell(cell, out_, traced);
            if (counts_.size() > most_levels) {
                err_exit("Too many contour levels.  Use a larger interval or a smaller range.");
            }
        }
    }

    Levels levels_;
    double shift_;
    SegmentWriter& out_;
    SegmentCounts counts_;
};

// The numbers run on from first, one for each column, whether or not the node has a depth.
void take_depths(const GridRow& row, NodeNumber first, std::vector<Node>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i] = {depth_of(row.surface1[i].z, row.surface2[i].z), first++};
    }
}

}  // namespace

Crossing classify_tri(double level, double a, double b, double c) {
    using enum Crossing;
    // Gives 1 above the level, 0 exactly on it and -1 below. The comparison is exact.
    const auto side = [level](double depth) { return (depth > level) - (depth < level); };
    const int side_a = side(a), side_b = side(b), side_c = side(c);

    if (side_a == side_b && side_b == side_c) {
        return side_a == 0 ? all_on : side_a > 0 ? all_above : all_below;
    }
    // Not all three can be on the level here, so two that are make an edge lying along it.
    if (side_a == 0 && side_b == 0) return along_ab;
    if (side_a == 0 && side_c == 0) return along_ac;
    if (side_b == 0 && side_c == 0) return along_bc;
    // With one corner on the level, the line enters the triangle only if the other two are on
    // opposite sides. At level 5, depths 5, 7 and 3 go through a, but 5, 7 and 9 only touch it.
    if (side_a == 0) return side_b == side_c ? touches : through_a;
    if (side_b == 0) return side_a == side_c ? touches : through_b;
    if (side_c == 0) return side_a == side_b ? touches : through_c;
    // No corner is on the level from here on, and the sides differ, so exactly one corner is cut
    // off from the other two.
    if (side_b == side_c) return cuts_off_a;
    return side_a == side_c ? cuts_off_b : cuts_off_c;
}

SegmentCounts trace_grid(const GRID_HDR& grid, File& grid_file, const Levels& levels,
                         SegmentWriter& out) {
    Tracer tracer(levels, level_shift(grid), out);
    GridRow elevations(grid.columns);
    std::vector<Node> lower(grid.columns), upper(grid.columns);
    for (int row = 0; row < grid.rows; ++row) {
        // The row read last becomes the lower one without copying, and its old storage is
        // refilled. The swap must come before take_depths, or the new row would end up as the
        // lower one.
        std::swap(lower, upper);
        get_row(grid, elevations, grid_file, row);
        // With 40 columns, row 3 starts at node 120.
        take_depths(elevations, row * grid.columns, upper);
        if (row >= 2) show_status(format("Producing contour: %d", row) + blanks(31));
        // The first row has nothing below it, so cells begin with the second.
        if (row >= 1) tracer.trace_row_pair(lower, upper);
    }
    return tracer.counts();
}

}  // namespace kro::vendrick
