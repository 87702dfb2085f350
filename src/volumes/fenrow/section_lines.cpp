#include "volumes/fenrow/section_lines.h"

namespace kro::fenrow {

// A site whose corner lies behind its base has a negative extent, and its sections run backwards.
SectionLines::SectionLines(const GRID_HDR& site, bool along_m)
    : axes_(site), along_m_(along_m), count_(along_m ? site.rows : site.columns) {
    const double extent = along_m ? site_extents(site).m : site_extents(site).n;
    const double direction = along_m ? site.rotation : site.rotation + quarter_turn;
    length_ = std::abs(extent);
    heading_ = polar_point({}, direction, extent < 0.0 ? -1.0 : 1.0);
}

Segment SectionLines::line(int index) const {
    const TIN_POINT start = along_m_ ? axes_.node(index, 0) : axes_.node(0, index);
    return {start, point_at(start, length_)};
}

}  // namespace kro::fenrow
