/*
 * Places points against segments and boxes, and sorts pairs of segments by how they meet.
 * seg_relation goes from cheap to costly: equal ends, then boxes, then parallels, then the side on
 * which each segment's ends lie of the other. seg_intersect works on the whole lines and does not
 * check that the segments reach each other, so callers that need this must test for it separately.
 * Both use the same parallel test, so they agree on which pairs have a single meeting point.
 */
#include "geometry/segments.h"

#include <algorithm>

namespace kro {
namespace {

double cross_of_directions(const Segment& s, const Segment& t) {
    return (s.b.x - s.a.x) * (t.b.y - t.a.y) - (s.b.y - s.a.y) * (t.b.x - t.a.x);
}

bool are_parallel(const Segment& s, const Segment& t) {
    // The cross product is twice an area, like area2, so it can be held against the same rounding
    // allowance. That is at least 1e-10, which keeps the divisor in seg_intersect away from zero.
    return std::abs(cross_of_directions(s, t)) <
           std::max(area2_noise(s.a, s.b, t.a), area2_noise(t.a, t.b, s.a));
}

Relation relation_of_parallels(const Segment& s, const Segment& t) {
    const auto& [a, b] = s;
    const auto& [c, d] = t;
    if ((same_xy(a, c) && !pt_in_box(a, b, d)) || (same_xy(a, d) && !pt_in_box(a, b, c)) ||
        ((same_xy(b, c) || same_xy(b, d)) && !pt_in_box(c, d, a))) {
        return Relation::touching;
    }
    // The longer of the two tells best where their line runs.
    const bool in_line = dist_2d(a, b) >= dist_2d(c, d) ? collinear3(a, b, c) : collinear3(c, d, a);
    // Being in line is enough for overlapping here, as seg_relation has already rejected a t that
    // lies wholly beyond one side of the box of s.
    return in_line ? Relation::overlapping : Relation::parallel;
}

const TIN_POINT* shared_end(const Segment& s, const Segment& t) {
    // The finest tolerance is tried on both ends first, so a close match wins over a looser one
    // found earlier in the order.
    for (const double tolerance : {0.0001, 0.001, 0.01}) {
        for (const TIN_POINT* end : {&s.a, &s.b}) {
            if (same_xy(*end, t.a, tolerance) || same_xy(*end, t.b, tolerance)) return end;
        }
    }
    return nullptr;
}

}  // namespace

Box set_clip_box(const TIN_POINT& p, const TIN_POINT& q) {
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

Box widened(const Box& box, const TIN_POINT& p) {
    return {std::min(box.x_min, p.x), std::min(box.y_min, p.y), std::max(box.x_max, p.x),
            std::max(box.y_max, p.y)};
}

bool pt_in_box(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) {
    // The bounds are compared without tolerance, so the box of a level segment has no height and
    // holds only points at exactly that level.
    return clip_outcode(set_clip_box(a, b), c) == 0;
}

Side side_of_seg(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c, Direction direction) {
    const Side side = side_of_line(a, b, c, direction);
    // The ends are tested by tolerance as well, because an end that is off by rounding may fall
    // just outside the box.
    if (side != Side::on || same_xy(c, a) || same_xy(c, b) || pt_in_box(a, b, c)) return side;
    // Beyond the ends the bare sign decides, without the rounding allowance. For (0,0) to (2,0)
    // the point (3,0) has area 0, which gives outside for counter-clockwise and inside for
    // clockwise.
    return (area2(a, b, c) > 0.0) == (direction == Direction::clockwise) ? Side::outside
                                                                         : Side::inside;
}

bool lies_between(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& p, double tolerance) {
    // The product is positive only when p lies beyond a and short of b along the segment.
    const bool within = (p.x - a.x) * (b.x - p.x) + (p.y - a.y) * (b.y - p.y) > 0.0;
    return within && collinear3(a, b, p) && !same_xy(p, a, tolerance) && !same_xy(p, b, tolerance);
}

double dist_to_segment(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // When a and b are one place the product is 0 and this returns, so the division below never
    // meets a zero length.
    if ((p.x - a.x) * dx + (p.y - a.y) * dy <= 0.0) return dist_2d(a, p);
    if ((p.x - b.x) * dx + (p.y - b.y) * dy >= 0.0) return dist_2d(b, p);
    return std::abs(area2(a, b, p)) / dist_2d(a, b);
}

bool same_seg(const Segment& s, const Segment& t, double tolerance) {
    return (same_xy(s.a, t.a, tolerance) && same_xy(s.b, t.b, tolerance)) ||
           (same_xy(s.a, t.b, tolerance) && same_xy(s.b, t.a, tolerance));
}

Relation seg_relation(const Segment& s, const Segment& t) {
    if (same_seg(s, t)) return Relation::same;
    const Box box = set_clip_box(s.a, s.b);
    // A shared bit means both ends of t lie beyond the same side of the box. Against a box from
    // (0,0) to (2,2), ends (3,0) and (5,9) have codes 4 and 12, which share 4. Sharing no bit
    // proves nothing yet.
    if ((clip_outcode(box, t.a) & clip_outcode(box, t.b)) != 0) return Relation::apart;
    if (are_parallel(s, t)) return relation_of_parallels(s, t);

    const Side t_from = side_of_seg(s.a, s.b, t.a), t_to = side_of_seg(s.a, s.b, t.b);
    if (t_from == t_to) return t_from == Side::on ? Relation::same : Relation::apart;
    const Side s_from = side_of_seg(t.a, t.b, s.a), s_to = side_of_seg(t.a, t.b, s.b);
    if (s_from == s_to) return Relation::apart;
    const bool touches =
        t_from == Side::on || t_to == Side::on || s_from == Side::on || s_to == Side::on;
    return touches ? Relation::touching : Relation::crossing;
}

void seg_intersect(const Segment& s, const Segment& t, TIN_POINT& out) {
    if (!are_parallel(s, t)) {
        // The fraction of the way from s.a to s.b. For (0,0)-(2,2) and (0,2)-(2,0) it is -4 / -8 =
        // 0.5, which gives (1,1); below 0 or above 1 the meeting lies off s.
        const double along = area2(t.a, t.b, s.a) / cross_of_directions(s, t);
        out.x = s.a.x + along * (s.b.x - s.a.x);
        out.y = s.a.y + along * (s.b.y - s.a.y);
    } else if (const TIN_POINT* const end = shared_end(s, t)) {
        // This copies the whole point, elevation and number included, while the other branches set
        // only x and y.
        out = *end;
    } else {
        out.x = out.y = 0.0;
    }
}

Line line_coef(const TIN_POINT& p, const TIN_POINT& q) {
    // Both p and q satisfy the equation; if they coincide, a, b and c are all zero.
    return {p.y - q.y, q.x - p.x, p.x * q.y - q.x * p.y};
}

double line_y_at(const Line& line, double x) {
    return std::abs(line.b) < nearly_zero ? 0.0 : (-line.c - line.a * x) / line.b;
}

double line_x_at(const Line& line, double y) {
    return std::abs(line.a) < nearly_zero ? 0.0 : (-line.c - line.b * y) / line.a;
}

}  // namespace kro
