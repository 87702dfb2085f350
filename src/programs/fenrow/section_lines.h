// Where the sections lie: one along each row of the project grid, or one along each column.
// Where the grid runs on beyond the site, the last lies on the site's edge.
#pragma once

#include "geometry/segments.h"
#include "project/grid.h"

namespace kro::fenrow {

class SectionLines {
public:
    SectionLines(const GRID_HDR& site, bool along_m);

    int count() const { return count_; }
    Segment line(int index) const;

    // How far into the site, positive to its left, a section looks for a surface's rim that it has
    // just missed. Only the first and the last do.
    double reach(int index) const;

    // In plan, on the section that begins at `start`.
    TIN_POINT point_at(const TIN_POINT& start, double station) const {
        return {start.x + heading_.x * station, start.y + heading_.y * station};
    }

private:
    GridAxes axes_;
    bool along_m_;
    double tolerance_;
    int count_;
    double far_edge_;  // in cells
    double length_;
    TIN_POINT heading_;
};

}  // namespace kro::fenrow
