// The polygon is cut into triangles by clipping ears, and then every diagonal is taken out again
// that leaves a convex corner at both its ends. All turns are judged exactly, so the pieces agree
// with each other however nearly a vertex lies in line with two others.
#include "geometry/convex_split.h"

#include <algorithm>
#include <list>

#include "geometry/segments.h"

namespace kro {
namespace {

constexpr int none = -1;

// A side of a piece, running from its vertex to the next side's.
struct PieceSide {
    TIN_POINT* from = nullptr;
    int previous = none;
    int next = none;
    int twin = none;  // the same diagonal in the piece beyond it
    bool gone = false;
};

// A vertex of what is still uncut, and the side of the ear that was cut off behind its edge.
struct Corner {
    TIN_POINT* point = nullptr;
    int side_behind = none;
};

bool same_spot(const TIN_POINT& a, const TIN_POINT& b) {
    return a.x == b.x && a.y == b.y;
}

class Splitter {
public:
    explicit Splitter(const Ring& ring) : sign_(static_cast<int>(ring_orient_sum(ring))) {
        for (std::size_t i = 0; i < corner_count(ring); ++i) outline_.push_back({ring[i]});
    }

    void split_into(std::vector<Ring>& pieces) {
        drop_straight_corners();
        add_touching_corners();
        cut_ears();
        for (int side = 0; side < std::ssize(sides_); ++side) drop_if_needless(side);
        for (int side = 0; side < std::ssize(sides_); ++side) {
            if (Ring piece = take_piece(side); ring_has_area(piece)) pieces.push_back(piece);
        }
    }

private:
    using Place = std::list<Corner>::iterator;

    Place after(Place at) { return ++at == outline_.end() ? outline_.begin() : at; }
    Place before(Place at) { return std::prev(at == outline_.begin() ? outline_.end() : at); }

    // Positive for a turn toward the polygon's inside.
    int turn(const TIN_POINT& a, const TIN_POINT& b, const TIN_POINT& c) const {
        return sign_ * exact_turn(a, b, c);
    }

    int turn_at(Place at) { return turn(*before(at)->point, *at->point, *after(at)->point); }

    // They would only make slivers. Repeated vertices and spikes go the same way.
    void drop_straight_corners() {
        Place at = outline_.begin();
        for (std::size_t passed = 0; outline_.size() >= 3 && passed < outline_.size();) {
            if (collinear3(*before(at)->point, *after(at)->point, *at->point)) {
                at = drop(at);
                passed = 0;
            } else {
                at = after(at);
                ++passed;
            }
        }
    }

    // A vertex that touches an edge lies, after rounding, a hair before or beyond it, and beyond it
    // the outline crosses itself. Leading the edge through the vertex makes the touch exact.
    void add_touching_corners() {
        for (Place from = outline_.begin(); from != outline_.end(); ++from) {
            for (const Corner& other : outline_) {
                if (lies_between(*from->point, *after(from)->point, *other.point)) {
                    outline_.insert(std::next(from), {other.point});
                }
            }
        }
    }

    Place drop(Place at) {
        const Place previous = before(at);
        previous->side_behind = none;
        outline_.erase(at);
        return previous;
    }

    // Where the outline touches itself at the tip, its other passage blocks the ear only by lying
    // within the ear's angle.
    bool blocks_ear(Place other, const TIN_POINT& a, const TIN_POINT& tip, const TIN_POINT& c) {
        const auto in_angle = [&](const TIN_POINT& p) {
            return turn(a, tip, p) >= 0 && turn(tip, c, p) >= 0;
        };
        const TIN_POINT& p = *other->point;
        if (same_spot(p, a) || same_spot(p, c)) return false;
        if (same_spot(p, tip)) {
            return in_angle(*before(other)->point) && in_angle(*after(other)->point);
        }
        return turn(c, a, p) >= 0 && in_angle(p);
    }

    bool is_ear(Place tip) {
        if (turn_at(tip) <= 0) return false;
        const Place a = before(tip), c = after(tip);
        for (Place other = after(c); other != a; other = after(other)) {
            if (blocks_ear(other, *a->point, *tip->point, *c->point)) return false;
        }
        return true;
    }

    // Returns the corner after the ear.
    Place cut_ear(Place tip) {
        const Place a = before(tip), c = after(tip);
        const int first = static_cast<int>(sides_.size());
        add_side({a->point, first + 2, first + 1, a->side_behind});
        add_side({tip->point, first, first + 2, tip->side_behind});
        add_side({c->point, first + 1, first, outline_.size() == 3 ? c->side_behind : none});
        a->side_behind = first + 2;
        outline_.erase(tip);
        return c;
    }

    void add_side(const PieceSide& side) {
        if (side.twin != none) sides_[side.twin].twin = static_cast<int>(sides_.size());
        sides_.push_back(side);
    }

    // A simple polygon always has an ear. One that touches itself can run out of them while it
    // still has a corner without area; one that crosses itself may have neither, and we stop.
    void cut_ears() {
        Place at = outline_.begin();
        for (std::size_t tried = 0; outline_.size() >= 3 && tried < 2 * outline_.size();) {
            if (is_ear(at)) {
                at = after(cut_ear(at));
                tried = 0;
            } else if (tried >= outline_.size() && turn_at(at) == 0) {
                at = drop(at);
                tried = 0;
            } else {
                at = after(at);
                ++tried;
            }
        }
    }

    // Whether the corner at the diagonal's start is convex without it.
    bool convex_without(const PieceSide& diagonal) const {
        const PieceSide& onward = sides_[sides_[diagonal.twin].next];
        return turn(*sides_[diagonal.previous].from, *diagonal.from, *sides_[onward.next].from) >=
               0;
    }

    void bypass(PieceSide& diagonal) {
        const int onward = sides_[diagonal.twin].next;
        sides_[diagonal.previous].next = onward;
        sides_[onward].previous = diagonal.previous;
        diagonal.gone = true;
    }

    void drop_if_needless(int index) {
        PieceSide& side = sides_[index];
        if (side.twin < index) return;
        PieceSide& twin = sides_[side.twin];
        if (!convex_without(side) || !convex_without(twin)) return;
        bypass(side);
        bypass(twin);
    }

    // Empty when the side has gone already.
    Ring take_piece(int side) {
        Ring piece;
        for (; !sides_[side].gone; side = sides_[side].next) {
            piece.push_back(sides_[side].from);
            sides_[side].gone = true;
        }
        close_ring(piece);
        return piece;
    }

    int sign_;
    std::list<Corner> outline_;
    std::vector<PieceSide> sides_;
};

}  // namespace

void convex_split(const Ring& ring, std::vector<Ring>& pieces) {
    if (ring_is_convex(ring, ring_orient_sum(ring))) {
        close_ring(pieces.emplace_back(ring));
    } else {
        Splitter(ring).split_into(pieces);
    }
}

}  // namespace kro
