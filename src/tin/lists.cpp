/*
 * Holds the list routines that need no template: the fatal exits, the making of a list of zeroed
 * points, and insertion by direction. The nodes only refer to points, so cr_double hands each
 * point to the owner's stack before linking it.
 */
#include "tin/lists.h"

#include <string>
#include <system_error>

#include "geometry/plane.h"

namespace kro {
namespace {

// Picks the message by where the node would have gone: empty list, head, middle or tail. The empty
// case is tested first because `after` is null there too.
[[noreturn]] void insertion_failed(const LIST_HDR<SNODE<TIN_POINT>>& list,
                                   const SNODE<TIN_POINT>* after) {
    if (list.count == 0) err_exit("Out of RAM: ins_by_ang");
    if (after == nullptr) err_exit("FATAL : insufficient memory : ins_node,insbyang");
    if (after != list.tail) err_exit("FATAL: insufficient memory : ins_node,insbyang");
    lists::out_of_memory("\n FATAL ERROR: memory allocation: app_dbly, insbyang", 1);
}

}  // namespace

void lists::out_of_memory(std::string_view message, int status) {
    const std::string reason = std::make_error_code(std::errc::not_enough_memory).message();
    bare_exit(status, std::string(message) + ": " + reason + "\n");
}

void lists::broken(int line) {
    internal_error("..\\list", line);
}

ListHeader<DNODE<TIN_POINT>> cr_double(int n, PointStack& owner) {
    auto list = new_dlist<TIN_POINT>();
    while (list->count < n) {
        PT_STK_NODE point(new (std::nothrow) TIN_POINT);
        if (!point) err_exit("\n FATAL: Memory allocation error");
        if (!app_dnode(push_pt_stk(owner, std::move(point)), *list)) {
            err_exit("\n FATAL: ERROR appending list : cr_double");
        }
    }
    return list;
}

SNODE<TIN_POINT>* ins_by_ang(LINK<SNODE<TIN_POINT>>& link, TIN_POINT* point) {
    auto& list = link.sub_list;
    const double angle = get_angle(*link.data, *point);
    SNODE<TIN_POINT>* after = nullptr;
    for (auto* node = list.head; node != nullptr; node = node->next) {
        // Only a strictly larger angle stops the walk: among 10, 20, 20 and 30, a new 20 lands
        // just before the 30. If the first is already larger, `after` stays null and the point
        // becomes the head.
        if (get_angle(*link.data, *node->data) > angle) break;
        after = node;
    }
    if (!ins_node(list, after, point)) insertion_failed(list, after);
    return after != nullptr ? after->next : list.head;
}

}  // namespace kro
