/*
 * Checks the linked lists by building small ones, comparing their letters or points, and reading
 * the message where a failure is due. The global operator new for std::nothrow is replaced here,
 * so that allocations_left can make a chosen allocation fail. It has to be back at -1 before other
 * lists are built.
 */
#include "tin/lists.h"

#include "support/fixture.h"

namespace {
int allocations_left = -1;  // negative: no end to them
}

// The lists allocate this way, and nothing else in these tests does.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    // The count falls with each allocation let through, so 3 allows three and fails the fourth.
    // The memory comes from the ordinary operator new, so a plain delete releases it.
    if (allocations_left == 0) return nullptr;
    if (allocations_left > 0) --allocations_left;
    return ::operator new(size);
}

namespace kro::test {
namespace {

using testing::StartsWith;
using Star = LINK<SNODE<TIN_POINT>>;
using Piece = LINK<DNODE<char>>;

// The list's letters, once its links, tail and count have been found to agree.
template <class Node>
std::string letters(const LIST_HDR<Node>& list) {
    // last trails one node behind. For an empty list it stays null, and the tail must then be null
    // too.
    std::string text;
    const Node* last = nullptr;
    for (const Node* node = list.head; node != nullptr; last = node, node = node->next) {
        if constexpr (requires { node->prev; }) {
            EXPECT_EQ(node->prev, last);
        }
        text += *node->data;
    }
    EXPECT_EQ(list.tail, last);
    EXPECT_EQ(list.count, std::ssize(text));
    return text;
}

char a = 'a', b = 'b', c = 'c';

TEST(Lists, SinglyLinked) {
    LIST_HDR<SNODE<char>> list;
    app_dbly(&a, list);
    // Null as the place means before the head. This deletes the first node and empties the list,
    // and the insertion below puts a in front of b.
    del_snode_after(list, nullptr);
    app_dbly(&b, list);
    ins_node(list, nullptr, &a);
    ins_node(list, list.tail, &c);
    EXPECT_EQ(letters(list), "abc");
    // Nodes are numbered from 0, so this deletes what follows b. That is the tail, which must move
    // back to b.
    del_snode_after(list, nth_node(list.head, 1));
    EXPECT_EQ(letters(list), "ab");
    clear_slist(list);
    EXPECT_EQ(letters(list), "");
}

TEST(Lists, DoublyLinkedAndListsOfThem) {
    auto list = new_dlist<char>();
    app_dnode(&c, *list);
    ins_dnode_before(*list, list->head, &a);
    ins_dnode_before(*list, list->tail, &b);
    EXPECT_EQ(letters(*list), "abc");
    del_dnode(*list, list->head);

    auto borrower = new_link_list<Piece>();
    app_link(list.get(), *borrower, nullptr);
    // The borrower gives up its own links but not the nodes of the list they refer to.
    free_link_list(borrower);
    EXPECT_EQ(letters(*list), "bc");

    auto mesh = new_link_pool<Piece>(2);
    app_link(list.get(), *mesh, nullptr);
    EXPECT_EQ(letters(nth_link(mesh->head, 2)->sub_list), "bc");
    // A count that disagrees with the links must be reported and leave the mesh usable, as it is
    // freed for good below.
    ++mesh->count;
    EXPECT_EQ(failure_of([&] { free_mesh(mesh); }),
              "DTM Internal Database Error. File ..\\list, Line 592\n");
    --mesh->count;
    free_mesh(mesh);
    EXPECT_FALSE(mesh);
}

TEST(Lists, AnAbsentListIsNothingToFreeButAnAbsentListOfListsIsBroken) {
    ListHeader<DNODE<char>> list;
    ListHeader<Piece> links, mesh;
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { free_dlist(list); }, "no failure"},
        {[&] { free_link_list(links); }, "DTM Internal Database Error. File ..\\list, Line 440\n"},
        {[&] { free_mesh(mesh); }, "DTM Internal Database Error. File ..\\list, Line 440\n"}};
    for (const auto& [work, failure] : cases) EXPECT_EQ(failure_of(work), failure);
}

TEST(Lists, PointsAreKeptInOrderOfDirection) {
    PointStack points;
    auto row = cr_double(3, points);
    EXPECT_EQ(row->tail->data, points.at(2).get());
    free_dlist(row);

    // Each z is the rank expected by direction from centre, counter-clockwise from the x axis: 45,
    // 90, 90 and 270 degrees. (0, 5) has the same direction as (0, 1), is inserted later and ranks
    // after it.
    TIN_POINT centre, around[] = {{0, 1, 2}, {0, -1, 4}, {1, 1, 1}, {0, 5, 3}};
    Star star{.data = &centre};
    for (TIN_POINT& point : around) EXPECT_EQ(ins_by_ang(star, &point)->data, &point);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nth_node(star.sub_list.head, i)->data->z, i + 1);
    clear_slist(star.sub_list);
}

TEST(Lists, AnExhaustedHeapIsNeverSuccess) {
    const auto ending = [](int allocations, const std::function<void()>& work) {
        allocations_left = allocations;
        // Stays like this when work returns normally, which none of the expectations accepts.
        std::string how = "went on";
        try {
            work();
        } catch (const BareExit& exit) {
            how = std::to_string(exit.status) + exit.error_output;
        } catch (const FatalError& error) {
            how = error.message;
        }
        allocations_left = -1;
        return how;
    };
    PointStack points;
    EXPECT_THAT(ending(0, new_dlist<char>), StartsWith("3\n FATAL ERROR: Out of RAM: "));
    EXPECT_THAT(ending(3, [] { new_link_pool<Piece>(5); }),
                StartsWith("1\n FATAL ERROR: insufficient free memory for mesh: "));
    EXPECT_EQ(ending(1, [] { add_link(*new_link_list<Piece>(), nullptr); }),
              "Unable to create new link");
    EXPECT_EQ(ending(2, [&] { cr_double(1, points); }),
              "\n FATAL: ERROR appending list : cr_double");
}

}  // namespace
}  // namespace kro::test
