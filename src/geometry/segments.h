// Segments and rectangles: how they lie to a point and to each other.
#pragma once

#include "geometry/plane.h"

namespace kro {

struct Segment {
    TIN_POINT a;
    TIN_POINT b;
};

struct Box {
    double x_min = 0.0;
    double y_min = 0.0;
    double x_max = 0.0;
    double y_max = 0.0;
};

template <class Codec>
constexpr void fields(Codec& io, Box& b) {
    io(b.x_min, b.y_min, b.x_max, b.y_max);
}

// The clip rectangle that has p and q as opposite corners.
Box set_clip_box(const TIN_POINT& p, const TIN_POINT& q);

// The smallest box that holds the box and the point.
Box widened(const Box& box, const TIN_POINT& p);

// A bit for each side of the box that p lies beyond: 1 left, 2 below, 4 right, 8 above.
inline unsigned clip_outcode(const Box& box, const TIN_POINT& p) {
    return (p.x < box.x_min ? 1 : 0) | (p.y < box.y_min ? 2 : 0) | (p.x > box.x_max ? 4 : 0) |
           (p.y > box.y_max ? 8 : 0);
}

// Whether c lies in or on the rectangle of a and b.
bool pt_in_box(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c);

// As side_of_line, but a point on the line is "on" only within the segment.
Side side_of_seg(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c,
                 Direction direction = Direction::counter_clockwise);

// On the segment, and at neither end.
bool lies_between(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& p,
                  double tolerance = same_place);

double dist_to_segment(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& p);

// The same two ends, in either order.
bool same_seg(const Segment& s, const Segment& t, double tolerance = same_place);

enum class Relation { apart, crossing, same, touching, overlapping, parallel };
Relation seg_relation(const Segment& s, const Segment& t);

// Sets x and y of `out` to where the two lines meet. Parallel segments give the end of s that
// nearly coincides with an end of t, or else the origin.
void seg_intersect(const Segment& s, const Segment& t, TIN_POINT& out);

// a x + b y + c = 0
struct Line {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};
Line line_coef(const TIN_POINT& p, const TIN_POINT& q);

// 0 where the line has no such point.
double line_y_at(const Line& line, double x);
double line_x_at(const Line& line, double y);

}  // namespace kro
