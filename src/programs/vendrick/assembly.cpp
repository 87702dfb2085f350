#include "programs/vendrick/assembly.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/text.h"
#include "programs/vendrick/contour_text.h"
#include "project/grid_reader.h"
#include "services/exits.h"
#include "services/program_screen.h"

namespace kro::vendrick {
namespace {

// Finds where segment ends lie. Fast when they come in the order in which they were traced.
class EndLocator {
public:
    EndLocator(const GRID_HDR& grid, File& file) : grid_(grid), axes_(grid), file_(file) {}

    // Normalised, so that a closed line comes back to its first point to the last digit.
    PlanPoint point_of(SegmentEnd end, double level) {
        const auto [node, other] = normalised(end);
        const TIN_POINT a = get_grid_node(node);
        if (other == no_node) return {a.x, a.y};
        return interp_on_edge(a, get_grid_node(other), level);
    }

private:
    TIN_POINT get_grid_node(NodeNumber number) {
        const int row = number / grid_.columns, column = number % grid_.columns;
        if (!file_.seek(node_offset(grid_, row, column))) grid_read_failed();
        const GridNode node = read_grid_node(file_);
        TIN_POINT point = axes_.node(row, column);
        point.z = depth_of(node.z1, node.z2);
        return point;
    }

    const GRID_HDR& grid_;
    GridAxes axes_;
    File& file_;
};

// The links of the levels that one reading of the work file collects.
using Batch = std::map<double, std::vector<CONTOUR_LINK>>;

// What fits in 16 MB, and more only for a work file so large that it would be read too often.
std::size_t links_per_batch(const SegmentCounts& counts) {
    constexpr std::size_t usual = 16 * 1024 * 1024 / sizeof(CONTOUR_LINK), readings = 16;
    std::size_t total = 0;
    for (const auto& [level, count] : counts) total += count;
    return std::max(usual, total / readings);
}

// Takes the lowest levels out of the counts, at least one, and makes room for their links.
Batch next_batch(SegmentCounts& counts, std::size_t most_links) {
    Batch batch;
    std::size_t total = 0;
    while (!counts.empty()) {
        const double level = counts.begin()->first;
        const std::size_t count = counts.begin()->second;
        total += count;
        if (total > most_links && !batch.empty()) break;
        auto* links = or_out_of_ram("Unable to allocate headers", [&] { return &batch[level]; });
        or_out_of_ram("Unable to allocate contour link", [&] { links->reserve(count); });
        counts.erase(counts.begin());
    }
    return batch;
}

void read_level_links(Batch& batch, EndLocator& locator) {
    constexpr std::size_t records_per_refresh = 65536;
    SegmentReader records;
    for (std::size_t count = 1; records.next(); ++count) {
        if (count % records_per_refresh == 0) refresh_display();
        const auto found = batch.find(records.level());
        if (found == batch.end()) continue;
        auto& [level, links] = *found;
        const ContourSegment segment = records.segment();
        links.push_back(
            {segment, locator.point_of(segment.from, level), locator.point_of(segment.to, level)});
    }
}

std::vector<ContourSegment> segments_of(const std::vector<CONTOUR_LINK>& links) {
    std::vector<ContourSegment> segments;
    for (const CONTOUR_LINK& link : links) segments.push_back(link.segment);
    return segments;
}

}  // namespace

// The level was traced a hair beside its value, so both depths can lie on one side of it. Taking
// their distances from it without sign keeps the point on the edge even then.
PlanPoint interp_on_edge(const TIN_POINT& a, const TIN_POINT& b, double level) {
    const double from_a = std::abs(level - a.z), from_b = std::abs(b.z - level);
    const double share = from_a / (from_a + from_b);
    return {std::lerp(a.x, b.x, share), std::lerp(a.y, b.y, share)};
}

void build_contours(const GRID_HDR& grid, File& grid_file, const Levels& levels,
                    SegmentCounts counts, std::string_view tag) {
    File text = create_contour_text(tag);
    const double last_level = levels[levels.count - 1];
    if (levels.count > 0) counts.try_emplace(last_level, 0);  // for scrap.txt, even when empty

    EndLocator locator(grid, grid_file);
    const std::size_t most_links = links_per_batch(counts);
    while (!counts.empty()) {
        Batch batch = next_batch(counts, most_links);
        read_level_links(batch, locator);
        for (const auto& entry : batch) {
            const double level = entry.first;
            show_status(format("Producing contour for elevation: %f", level));
            if (level == last_level) extract_level(level, segments_of(entry.second));
            sortcont(entry.second,
                     [&](const PointChain& c) { write_contour_line(text, level, c); });
        }
    }
    finish_contour_text(text);
}

}  // namespace kro::vendrick
