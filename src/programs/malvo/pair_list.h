// The open edges of a growing selection of triangles. No program uses them.
#pragma once

#include <cstdint>
#include <list>

namespace kro::malvo {

// A selected triangle and a neighbour that is still to be looked at, both as file offsets.
struct Pair {
    std::int32_t triangle = 0;
    std::int32_t link = 0;
    std::uint8_t back_edge = 0;  // their shared edge's index in the neighbour
};
using PairList = std::list<Pair>;

// Removes at most two pairs that name this neighbour, and tells how many.
int remove_pairs_by_link(PairList& pairs, std::int32_t link);

// Removes all pairs of this triangle. Returns the position after the last of them, or the end when
// there was none. The second form also raises the flag when there was one.
PairList::iterator remove_pairs_by_tri(PairList& pairs, std::int32_t triangle);
PairList::iterator remove_pairs_by_tri(PairList& pairs, std::int32_t triangle, bool& removed);

// Replaces the debug file with the address of each pair.
bool dump_pair_list(const PairList& pairs);

}  // namespace kro::malvo
