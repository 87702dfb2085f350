#include "vendrick/chains.h"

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
        return take(2 * first_);
    }

    // The earliest link that meets this end, turned so that it starts there.
    std::optional<CONTOUR_LINK> take_from(SegmentEnd end) {
        end = normalised(end);
        for (std::size_t entry = bucket(end); entry != none; entry = next_[entry]) {
            if (!used_[entry / 2] && end_of(entry) == end) return take(entry);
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

    CONTOUR_LINK take(std::size_t entry) {
        used_[entry / 2] = true;
        return entry % 2 == 0 ? links_[entry / 2] : flip_link(links_[entry / 2]);
    }

    const std::vector<CONTOUR_LINK>& links_;
    std::vector<bool> used_;
    std::vector<std::size_t> next_;
    std::vector<std::size_t> buckets_;
    std::size_t first_ = 0;  // every link before it is used
};

void extend_chain_forward(UnusedLinks& unused, PointChain& chain, SegmentEnd tail) {
    while (const auto link = unused.take_from(tail)) {
        chain.push_back(link->to);
        tail = link->segment.to;
    }
}

void extend_chain_back(UnusedLinks& unused, PointChain& chain, SegmentEnd head) {
    while (const auto link = unused.take_from(head)) {
        chain.push_front(link->to);
        head = link->segment.to;
    }
}

}  // namespace

void sortcont(const std::vector<CONTOUR_LINK>& links,
              const std::function<void(const PointChain&)>& write_line) {
    UnusedLinks unused =
        or_out_of_ram("Unable to allocate header in sortcont", [&] { return UnusedLinks(links); });
    while (const auto first = unused.take_first()) {
        PointChain chain{first->from, first->to};
        extend_chain_forward(unused, chain, first->segment.to);
        extend_chain_back(unused, chain, first->segment.from);
        write_line(chain);
    }
}

}  // namespace kro::vendrick
