/*
 * Checks how sortcont joins loose contour segments into lines. lines_of turns each segment into a
 * link whose points encode their edge or node, so a finished chain can be read as a list of
 * numbers.
 */
#include "programs/vendrick/chains.h"

#include <gmock/gmock.h>

namespace kro::vendrick {
namespace {

using Lines = std::vector<std::vector<double>>;

// Each end stands at an x that names it: 12 for the edge from 1 to 2 or back, 5 for node 5.
Lines lines_of(const std::vector<ContourSegment>& segments) {
    const auto place = [](SegmentEnd end) {
        const auto [low, high] = std::minmax(end.node, end.other);
        return PlanPoint{10.0 * std::max(low, 0) + high};
    };
    std::vector<CONTOUR_LINK> links;
    for (const ContourSegment& s : segments) links.push_back({s, place(s.from), place(s.to)});
    Lines lines;
    // sortcont hands over one finished chain per call, and each becomes one entry, in that order.
    sortcont(links, [&](const PointChain& chain) {
        lines.emplace_back();
        for (const PlanPoint& point : chain) lines.back().push_back(point.x);
    });
    return lines;
}

TEST(Chains, GrowBothWaysWhicheverWayTheLinksAndEdgesRun) {
    // The first link, 34 to 45, gains 56 at its tail, then 23 and 12 at its head; 78 to 89 touches
    // none of them and forms a second line.
    EXPECT_EQ(lines_of({{{3, 4}, {4, 5}},
                        {{7, 8}, {8, 9}},
                        {{2, 3}, {1, 2}},
                        {{5, 6}, {5, 4}},
                        {{3, 2}, {4, 3}}}),
              (Lines{{12, 23, 34, 45, 56}, {78, 89}}));
}

TEST(Chains, TheEarliestLinkContinuesALineWhereSeveralMeet) {
    EXPECT_EQ(lines_of({{{1}, {5}}, {{2}, {5}}, {{5}, {3}}, {{5}, {4}}}),
              (Lines{{1, 5, 2}, {4, 5, 3}}));
    // Two equal links are both used up: the line runs there and back.
    EXPECT_EQ(lines_of({{{1}, {2}}, {{1}, {2}}}), (Lines{{1, 2, 1}}));
}

}  // namespace
}  // namespace kro::vendrick
