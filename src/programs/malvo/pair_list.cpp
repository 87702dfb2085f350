/*
 * Edits a list of pairs in place, dropping those that name a given neighbour or triangle, and can
 * dump it for debugging.
 */
#include "programs/malvo/pair_list.h"

#include <algorithm>

#include "platform/text.h"
#include "programs/malvo/dts_debug.h"

namespace kro::malvo {

// The count is part of the test, so a third match stays: links 7, 7, 9, 7 become 9, 7, and the
// result is 2.
int remove_pairs_by_link(PairList& pairs, std::int32_t link) {
    int count = 0;
    pairs.remove_if([&](const Pair& pair) {
        const bool goes = pair.link == link && count < 2;
        count += goes ? 1 : 0;
        return goes;
    });
    return count;
}

// Erasing from a list leaves iterators to other pairs valid, so after_last holds while the loop
// goes on. If its own pair goes too, it is set anew.
PairList::iterator remove_pairs_by_tri(PairList& pairs, std::int32_t triangle) {
    auto after_last = pairs.end();
    for (auto at = pairs.begin(); at != pairs.end();) {
        if (at->triangle == triangle) {
            at = after_last = pairs.erase(at);
        } else {
            ++at;
        }
    }
    return after_last;
}

// The flag is raised but not cleared, so one flag can gather the outcome of several calls.
PairList::iterator remove_pairs_by_tri(PairList& pairs, std::int32_t triangle, bool& removed) {
    if (std::ranges::find(pairs, triangle, &Pair::triangle) != pairs.end()) removed = true;
    return remove_pairs_by_tri(pairs, triangle);
}

bool dump_pair_list(const PairList& pairs) {
    std::string text;
    for (const Pair& pair : pairs) text += format("%lx\n", reinterpret_cast<unsigned long>(&pair));
    File file(debug_file_name, OpenMode::create);
    return file.write_text(text) && file.close();
}

}  // namespace kro::malvo
