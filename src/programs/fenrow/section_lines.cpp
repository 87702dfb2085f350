#include "programs/fenrow/section_lines.h"

#include "project/total_site.h"

namespace kro::fenrow {

// A site whose corner lies behind its base has a negative extent. Along the sections they simply
// run backwards; across them, the grid's lines lie beside the site and not on it.
SectionLines::SectionLines(const GRID_HDR& site, bool along_m)
    : axes_(site), along_m_(along_m), count_(along_m ? site.rows : site.columns) {
    const auto [m, n] = site_extents(site);
    if (floor_at_six_decimals(along_m ? n : m) < 0.0) no_total_site();
    const double extent = along_m ? m : n;
    const double direction = along_m ? site.rotation : site.rotation + quarter_turn;
    length_ = std::abs(extent);
    heading_ = polar_point({}, direction, extent < 0.0 ? -1.0 : 1.0);
}

Segment SectionLines::line(int index) const {
    const TIN_POINT start = along_m_ ? axes_.node(index, 0) : axes_.node(0, index);
    return {start, point_at(start, length_)};
}

}  // namespace kro::fenrow
