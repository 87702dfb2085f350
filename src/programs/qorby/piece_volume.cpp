#include "programs/qorby/piece_volume.h"

#include <algorithm>
#include <ranges>

#include "geometry/segments.h"
#include "project/grid_reader.h"

namespace kro::qorby {
namespace {

// Whether the whole ring lies outside the line, taken as an edge that runs in the given direction:
// to its left for clockwise, to its right for counter-clockwise.
bool ring_beyond_line(const Ring& ring, const Segment& line, Direction direction) {
    return std::ranges::all_of(ring, [&](const TIN_POINT* vertex) {
        return side_of_seg(line.a, line.b, *vertex, direction) == Side::outside;
    });
}

// The row or column in which a piece begins, of `count`: the last whose line it lies beyond.
int first_under_piece(int count, const std::function<bool(int)>& lies_beyond) {
    const auto lines = std::views::iota(1, count + 2);
    const auto reached = std::ranges::partition_point(lines, lies_beyond);
    if (reached == lines.end()) err_exit("Polygon not within grid bounds");
    return *reached - 1;
}

// The nodes of one row that are near the piece.
struct NodeRun {
    int first_column = 0;
    std::vector<Corner> corners;

    int end_column() const { return first_column + static_cast<int>(corners.size()); }
    const Corner& at(int column) const { return corners[column - first_column]; }
};

// Where a piece lies on the grid.
class Footprint {
public:
    Footprint(const GRID_HDR& grid, const Ring& piece)
        : grid_(grid), axes_(grid), nodes_(nodes_within_site(grid)), piece_(piece) {
        first_row_ = first_under_piece(nodes_.rows, [&](int row) {
            return ring_beyond_line(piece, row_line(row), Direction::clockwise);
        });
        first_column_ = first_under_piece(nodes_.columns, [&](int column) {
            return ring_beyond_line(piece, column_line(column), Direction::counter_clockwise);
        });
        for (const TIN_POINT* vertex : piece) {
            const auto [m, n] = grid_coordinates(grid, *vertex);
            outline_.push_back({m / grid.cell_m, n / grid.cell_n});
        }
    }

    int first_row() const { return first_row_; }

    // Whether there are cells between this row and the next, and the piece comes up to them.
    bool reaches_cells_above(int row) const {
        return row + 1 < grid_.rows &&
               !ring_beyond_line(piece_, row_line(row), Direction::counter_clockwise);
    }

    // The corners, in this row, of the cells below and above it that the piece touches.
    void read_nodes(File& file, int row, NodeRun& run) const {
        const auto [left, right] = extent_between(row - 1 - margin, row + 1 + margin);
        run.first_column = column_at(left - margin);
        const int end_column = std::min(column_at(right + margin) + 2, nodes_.columns);
        run.corners.resize(std::max(end_column - run.first_column, 0));
        file.seek(node_offset(grid_, row, run.first_column));
        for (int column = run.first_column; Corner & corner : run.corners) {
            const GridNode node = read_grid_node(file);
            corner = {axes_.node(row, column++), has_elevations(node), true};
            corner.point.z = node.z1 - node.z2;
        }
        mark_outsiders(run.corners);
    }

private:
    static constexpr double margin = 1e-6;  // of a cell: rounding must not lose one

    Segment row_line(int row) const {
        return {axes_.node(row, 0), axes_.node(row, nodes_.columns)};
    }

    Segment column_line(int column) const {
        return {axes_.node(0, column), axes_.node(nodes_.rows, column)};
    }

    int column_at(double m) const {
        return static_cast<int>(std::clamp<double>(m, first_column_, nodes_.columns));
    }

    // How far to the left and to the right the outline goes between two heights, all in cells.
    std::pair<double, double> extent_between(double low, double high) const {
        double left = nodes_.columns, right = 0.0;
        for (std::size_t i = 1; i < outline_.size(); ++i) {
            const GridLengths &p = outline_[i - 1], &q = outline_[i];
            if (std::max(p.n, q.n) < low || std::min(p.n, q.n) > high) continue;
            for (const GridLengths& end : {p, q}) {
                const double n = std::clamp(end.n, low, high);
                const double m = n == end.n ? end.m : std::lerp(p.m, q.m, (n - p.n) / (q.n - p.n));
                left = std::min(left, m);
                right = std::max(right, m);
            }
        }
        return {left, right};
    }

    // The piece is convex, so the nodes outside it are at the two ends of a run.
    void mark_outsiders(std::vector<Corner>& corners) const {
        const auto mark = [&](Corner& corner) {
            return corner.in_piece = pt_in_ring(piece_, corner.point, direction_) != Side::outside;
        };
        auto first = corners.begin(), last = corners.end();
        while (first != last && !mark(*first)) ++first;
        while (first != last && !mark(*--last)) continue;
    }

    const GRID_HDR& grid_;
    GridAxes axes_;
    NodeCounts nodes_;
    const Ring& piece_;
    Direction direction_ = ring_orient(piece_);
    std::vector<GridLengths> outline_;  // in cells
    int first_row_ = 0;
    int first_column_ = 0;
};

void add_cells(const NodeRun& lower, const NodeRun& upper, const Ring& piece, Tally& tally) {
    const int end = std::min(lower.end_column(), upper.end_column());
    for (int i = std::max(lower.first_column, upper.first_column); i + 1 < end; ++i) {
        cell_vol({lower.at(i), lower.at(i + 1), upper.at(i), upper.at(i + 1)}, piece, tally);
    }
}

}  // namespace

void add_piece(const GRID_HDR& grid, File& file, const Ring& piece, Tally& tally,
               const std::function<void()>& after_row) {
    const Footprint footprint(grid, piece);
    NodeRun lower, upper;
    for (int row = footprint.first_row(); footprint.reaches_cells_above(row); ++row) {
        if (row == footprint.first_row()) footprint.read_nodes(file, row, lower);
        footprint.read_nodes(file, row + 1, upper);
        add_cells(lower, upper, piece, tally);
        std::swap(lower, upper);
        after_row();
    }
}

}  // namespace kro::qorby
