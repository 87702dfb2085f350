// Joining the segments of one level, end to end, into lines.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "programs/vendrick/work_files.h"

namespace kro::vendrick {

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};

// A segment, and where its two ends lie.
struct CONTOUR_LINK {
    ContourSegment segment;
    PlanPoint from;
    PlanPoint to;
};

// One point more than it has links. A closed line ends with its first point again.
using PointChain = std::deque<PlanPoint>;

// Each line starts from the first link not yet used, and grows forward and then backward. Where
// several links could continue it, the earliest does.
void sortcont(const std::vector<CONTOUR_LINK>& links,
              const std::function<void(const PointChain&)>& write_line);

}  // namespace kro::vendrick
