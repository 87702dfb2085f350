#include "programs/vendrick/chains.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "services/exits.h"

namespace kro::vendrick {
namespace {

CONTOUR_LINK flip_link(const CONTOUR_LINK& link) {
    return {{link.segment.to, link.segment.from}, link.to, link.from};
}

// The links that no line has used yet, found by their ends. It is a hash table whose entries 2n
// and 2n + 1 are the two ends of link n, and whose buckets list them in rising order.
class UnusedLinks {
public:
    explicit UnusedLinks(const std::vector<CONTOUR_LINK>& links)
        : links_(links),
          used_(links.size()),
          next_(2 * links.size()),
          buckets_(std::bit_ceil(next_.size()), none) {
        for (std::size_t entry = next_.size(); entry-- > 0;) {
            next_[entry] = std::exchange(bucket(end_of(entry)), entry);
        }
    }

    std::optional<CONTOUR_LINK> take_first() {
        while (first_ < links_.size() && used_[first_]) ++first_;
        if (first_ == links_.size()) return std::nullopt;
        return unlink_link(2 * first_);
    }

    // The earliest link that meets this end, turned so that it starts there.
    std::optional<CONTOUR_LINK> take_from(SegmentEnd end) {
        end = normalised(end);
        for (std::size_t entry = bucket(end); entry != none; entry = next_[entry]) {
            if (!used_[entry / 2] && end_of(entry) == end) return unlink_link(entry);
        }
        return std::nullopt;
    }

private:
    static constexpr std::size_t none = SIZE_MAX;

    SegmentEnd end_of(std::size_t entry) const {
        const ContourSegment& segment = links_[entry / 2].segment;
        return normalised(entry % 2 == 0 ? segment.from : segment.to);
    }

    std::size_t& bucket(SegmentEnd end) {
        constexpr std::uint64_t golden_ratio = 0x9E3779B97F4A7C15;
        const std::uint64_t hash = std::bit_cast<std::uint64_t>(end) * golden_ratio;
        return buckets_[(hash >> 32) & (buckets_.size() - 1)];
    }

    CONTOUR_LINK unlink_link(std::size_t entry) {
        used_[entry / 2] = true;
        return entry % 2 == 0 ? links_[entry / 2] : flip_link(links_[entry / 2]);
    }

    const std::vector<CONTOUR_LINK>& links_;
    std::vector<bool> used_;
    std::vector<std::size_t> next_;
    std::vector<std::size_t> buckets_;
    std::size_t first_ = 0;  // every link before it is used
};

// A line that is being built, and the ends at which it can grow.
struct GrowingLine {
    PointChain points;
    SegmentEnd head;
    SegmentEnd tail;
};

GrowingLine init_link_list(const CONTOUR_LINK& first) {
    return {{first.from, first.to}, first.segment.from, first.segment.to};
}

// Both take a link that starts at that end of the line.
void append_link(GrowingLine& line, const CONTOUR_LINK& link) {
    line.points.push_back(link.to);
    line.tail = link.segment.to;
}

void prepend_link(GrowingLine& line, const CONTOUR_LINK& link) {
    line.points.push_front(link.to);
    line.head = link.segment.to;
}

// Moves the link that continues the line to its tail; false when there is none.
bool move_link(UnusedLinks& unused, GrowingLine& line) {
    const auto link = unused.take_from(line.tail);
    if (link) append_link(line, *link);
    return link.has_value();
}

void extend_chain_back(UnusedLinks& unused, GrowingLine& line) {
    while (const auto link = unused.take_from(line.head)) prepend_link(line, *link);
}

}  // namespace

void sortcont(const std::vector<CONTOUR_LINK>& links,
              const std::function<void(const PointChain&)>& write_line) {
    UnusedLinks unused =
        or_out_of_ram("Unable to allocate header in sortcont", [&] { return UnusedLinks(links); });
    while (const auto first = unused.take_first()) {
        GrowingLine line = init_link_list(*first);
        while (move_link(unused, line)) continue;
        extend_chain_back(unused, line);
        write_line(line.points);
    }
}

}  // namespace kro::vendrick
