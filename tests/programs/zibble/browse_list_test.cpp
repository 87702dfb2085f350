#include "programs/zibble/browse_list.h"

#include <random>

#include "programs/zibble/screens.h"
#include "zibble_fixture.h"

namespace kro::test {
namespace {

using enum Key;

class Browsing : public ZibbleTest {
protected:
    void fill(int count) {
        scr_init();
        index.clear();
        for (int i = 0; i < count; ++i) index.push_back({std::to_string(i), "", 0});
    }

    // The entry in the page's first place, and each highlighted entry with its row and column.
    static std::string picture() {
        const Screen screen = Screen::now();
        std::string text = format("from %d:", to_int(screen.text_at(6, 5, 4)));
        for (int row = 6; row <= 19; ++row) {
            for (const int column : {5, 40}) {
                if (screen.attribute_at(row, column) != zibble::mark_attr()) continue;
                text += format(" %d at %d,%d", to_int(screen.text_at(row, column, 4)), row, column);
            }
        }
        return text;
    }

    zibble::SubsiteIndex index;
};

TEST_F(Browsing, CursorKeysMoveAndScroll) {
    struct Case {
        int count;
        int start;  // reached with Down
        std::vector<Key> keys;
        const char* expected;
    };
    const Case cases[] = {{5, 1, {left, right}, "from 0: 1 at 7,5"},
                          {5, 4, {tab}, "from 0: 0 at 6,5"},
                          {5, 0, {shift_tab}, "from 0: 4 at 10,5"},
                          {13, 0, {page_down}, "from 0: 12 at 18,5"},
                          {13, 3, {right}, "from 0: 3 at 9,5"},
                          {20, 3, {right}, "from 0: 16 at 9,40"},
                          {20, 9, {right}, "from 0: 19 at 12,40"},
                          {20, 16, {right}, "from 0: 3 at 9,5"},
                          {20, 9, {left}, "from 0: 19 at 12,40"},
                          {60, 26, {}, "from 25: 26 at 7,5"},
                          {60, 26, {up, up}, "from 0: 24 at 17,40"},
                          {60, 15, {right}, "from 13: 28 at 8,40"},
                          {60, 15, {right, left, left}, "from 0: 2 at 8,5"},
                          {60, 2, {left}, "from 34: 49 at 8,40"},
                          {60, 2, {left, right}, "from 0: 2 at 8,5"},
                          {60, 0, {up}, "from 34: 59 at 18,40"},
                          {60, 0, {end, page_down}, "from 0: 0 at 6,5"},
                          {60, 0, {page_down, page_down, page_down}, "from 25: 50 at 18,40"},
                          {60, 0, {end, page_up, page_up}, "from 9: 33 at 17,40"},
                          {40, 26, {left}, "from 12: 13 at 7,5"},
                          {40, 26, {left, left}, "from 0: 1 at 7,5"},
                          {30, 0, {end, left}, "from 4: 16 at 18,5"},
                          {27, 26, {left, page_down}, "from 12: 26 at 7,40"}};
    for (const auto& [count, start, keys, expected] : cases) {
        fill(count);
        zibble::BrowseList list(index);
        list.lst_draw();
        for (int i = 0; i < start; ++i) list.take(down);
        for (const Key key : keys) list.take(key);
        EXPECT_EQ(picture(), expected) << count << " entries, from " << start;
    }
}

TEST_F(Browsing, TheCurrentEntryIsHighlightedWhateverIsMovedAndDeleted) {
    std::mt19937 random(1);
    for (int count = 1; count <= 60; ++count) {
        fill(count);
        zibble::BrowseList list(index);
        for (;;) {
            list.lst_draw();
            for (int i = 0; i < 3; ++i) list.take(Key{static_cast<int>(up) + int(random() % 8)});
            ASSERT_THAT(picture(),
                        testing::MatchesRegex(".*: " + list.entry().name + " at [0-9,]*"));
            index.erase(index.begin() + list.current());
            if (index.empty()) break;
            list.lst_deleted();
        }
    }
}

}  // namespace
}  // namespace kro::test
