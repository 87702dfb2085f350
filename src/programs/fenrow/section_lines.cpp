/*
 * Spaces parallel section lines one cell apart across the site and gives each one's segment and
 * its reach towards the surface's rim.
 */
#include "programs/fenrow/section_lines.h"

#include <algorithm>

namespace kro::fenrow {

SectionLines::SectionLines(const GRID_HDR& site, bool along_m)
    : axes_(site), along_m_(along_m), tolerance_(edge_tolerance(site)) {
    require_whole_cell(site);
    const auto [m, n] = site_extents(site);
    const GridLengths cells = site_in_cells(site);
    const double slabs = std::ceil(along_m ? cells.n : cells.m);
    // A site 7.3 cells across has 8 slabs and so 9 lines, if the grid has that many; line() then
    // moves the last from 8 to 7.3.
    count_ = std::min<int>(along_m ? site.rows : site.columns, static_cast<int>(slabs) + 1);
    far_edge_ = along_m ? n / site.cell_n : m / site.cell_m;
    length_ = along_m ? m : n;
    heading_ = polar_point({}, along_m ? site.rotation : site.rotation + quarter_turn, 1.0);
}

Segment SectionLines::line(int index) const {
    const double place = std::min<double>(index, far_edge_);
    const TIN_POINT start = along_m_ ? axes_.node(place, 0) : axes_.node(0, place);
    return {start, point_at(start, length_)};
}

double SectionLines::reach(int index) const {
    // Later sections lie to the left of lines along M, but to the right of lines along N.
    const double toward_later_sections = along_m_ ? tolerance_ : -tolerance_;
    if (index == 0) return toward_later_sections;
    return index == count_ - 1 ? -toward_later_sections : 0.0;
}

}  // namespace kro::fenrow
