// Linked lists whose nodes refer to the caller's records. Copies of a header share its nodes, so
// these go only through the routines that delete, clear or free; the records never do.
// The programs keep their own collections in vectors; this is for the suite's sister tools.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "geometry/point_stack.h"
#include "services/exits.h"

namespace kro {

template <class Node>
struct LIST_HDR {
    int count = 0;
    Node* head = nullptr;
    Node* tail = nullptr;
};

template <class T>
struct SNODE {
    T* data = nullptr;
    SNODE* next = nullptr;
    std::uint8_t flag = 0;
};

template <class T>
struct DNODE {
    T* data = nullptr;
    DNODE* next = nullptr;
    DNODE* prev = nullptr;
    std::uint8_t flag = 0;
};

// A node of a list of lists.
template <class SubNode, class T = TIN_POINT>
struct LINK {
    LIST_HDR<SubNode> sub_list{};
    T* data = nullptr;
    LINK* next = nullptr;
    std::uint8_t flag = 0;
};

template <class Node>
using ListHeader = std::unique_ptr<LIST_HDR<Node>>;

namespace lists {

// The message and the system's word for it on the error output, and no result record.
[[noreturn]] void out_of_memory(std::string_view message, int status);
[[noreturn]] void broken(int line);

// Puts the node after `before`, or at the head; false when there is no node to put.
template <class Node>
bool link_in(LIST_HDR<Node>& list, Node* before, Node* node) {
    if (node == nullptr) return false;
    node->next = std::exchange(before != nullptr ? before->next : list.head, node);
    if (node->next == nullptr) list.tail = node;
    if constexpr (requires { node->prev; }) {
        node->prev = before;
        if (node->next != nullptr) node->next->prev = node;
    }
    ++list.count;
    return true;
}

template <class Node>
void delete_after(LIST_HDR<Node>& list, Node* before) {
    Node*& link = before != nullptr ? before->next : list.head;
    delete std::exchange(link, link->next);
    if (link == nullptr) list.tail = before;
    if constexpr (requires { link->prev; }) {
        if (link != nullptr) link->prev = before;
    }
    --list.count;
}

template <class Node>
void clear(LIST_HDR<Node>& list, int line_if_short) {
    while (list.count > 0) {
        if (list.head == nullptr) broken(line_if_short);
        delete_after<Node>(list, nullptr);
    }
}

}  // namespace lists

// Unless said otherwise, a routine reports an exhausted heap by returning nothing or false.

template <class Node>
ListHeader<Node> new_list() {
    return ListHeader<Node>(new (std::nothrow) LIST_HDR<Node>);
}

template <class Node>
void copy_list_hdr(LIST_HDR<Node>& destination, const LIST_HDR<Node>& source) {
    destination = source;
}

template <class Node>
Node* nth_node(Node* node, int n) {
    for (; n > 0; --n) node = node->next;
    return node;
}

// Singly linked lists. Where a node is asked for, none stands for the place before the head.

template <class T>
SNODE<T>* new_snode(T* data, SNODE<T>* next = nullptr) {
    return new (std::nothrow) SNODE<T>{data, next};
}

template <class T>
bool ins_node(LIST_HDR<SNODE<T>>& list, std::type_identity_t<SNODE<T>*> after, T* data) {
    return lists::link_in(list, after, new_snode(data));
}

template <class T>
bool app_dbly(T* data, LIST_HDR<SNODE<T>>& list) {
    return ins_node(list, list.tail, data);
}

template <class T>
void del_snode_after(LIST_HDR<SNODE<T>>& list, std::type_identity_t<SNODE<T>*> node) {
    lists::delete_after(list, node);
}

template <class T>
void clear_slist(LIST_HDR<SNODE<T>>& list) {
    lists::clear(list, 479);
}

// Doubly linked lists.

// An exhausted heap aborts the run.
template <class T>
ListHeader<DNODE<T>> new_dlist() {
    auto list = new_list<DNODE<T>>();
    if (!list) lists::out_of_memory("\n FATAL ERROR: Out of RAM", 3);
    return list;
}

template <class T>
DNODE<T>* new_dnode(T* data, DNODE<T>* prev = nullptr, DNODE<T>* next = nullptr) {
    return new (std::nothrow) DNODE<T>{data, next, prev};
}

template <class T>
bool app_dnode(T* data, LIST_HDR<DNODE<T>>& list) {
    return lists::link_in(list, list.tail, new_dnode(data));
}

template <class T>
bool ins_dnode_before(LIST_HDR<DNODE<T>>& list, DNODE<T>* node, T* data) {
    return lists::link_in(list, node->prev, new_dnode(data));
}

template <class T>
void del_dnode(LIST_HDR<DNODE<T>>& list, DNODE<T>* node) {
    lists::delete_after(list, node->prev);
}

template <class T>
void clear_dlist(LIST_HDR<DNODE<T>>& list) {
    lists::clear(list, 459);
}

// A list that is already gone leaves nothing to free.
template <class T>
void free_dlist(ListHeader<DNODE<T>>& list) {
    if (!list) return;
    clear_dlist(*list);
    list.reset();
}

// A list of n zeroed points, which go to `owner`. An exhausted heap is fatal.
ListHeader<DNODE<TIN_POINT>> cr_double(int n, PointStack& owner);

// Lists of lists.

template <class Link>
ListHeader<Link> new_link_list() {
    return new_list<Link>();
}

// With a copy of the sub-list's header, if one is given.
template <class SubNode, class T>
LINK<SubNode, T>* new_link(std::type_identity_t<const LIST_HDR<SubNode>*> sub_list,
                           LINK<SubNode, T>* next, std::type_identity_t<T*> data) {
    auto* const link = new (std::nothrow) LINK<SubNode, T>{.data = data, .next = next};
    if (link != nullptr && sub_list != nullptr) copy_list_hdr(link->sub_list, *sub_list);
    return link;
}

template <class SubNode, class T>
bool app_link(std::type_identity_t<const LIST_HDR<SubNode>*> sub_list,
              LIST_HDR<LINK<SubNode, T>>& links, std::type_identity_t<T*> data) {
    return lists::link_in(links, links.tail, new_link<SubNode, T>(sub_list, nullptr, data));
}

// An exhausted heap is fatal.
template <class SubNode, class T>
LINK<SubNode, T>* add_link(LIST_HDR<LINK<SubNode, T>>& links, std::type_identity_t<T*> data) {
    if (!app_link(nullptr, links, data)) err_exit("Unable to create new link");
    return links.tail;
}

template <class SubNode, class T>
LINK<SubNode, T>* nth_link(LINK<SubNode, T>* link, int n) {
    return nth_node(link, n);
}

// The sub-lists stay.
template <class Link>
void free_link_list(ListHeader<Link>& links) {
    if (!links) lists::broken(440);
    lists::clear(*links, 435);
    links.reset();
}

template <class Link>
void free_mesh(ListHeader<Link>& links) {
    Link* link = links ? links->head : nullptr;
    for (int i = 0; links && i < links->count; ++i, link = link->next) {
        if (link == nullptr) lists::broken(592);
        clear_dlist(link->sub_list);
    }
    free_link_list(links);
}

// A list of n empty links. An exhausted heap ends the run with status 1.
template <class Link>
ListHeader<Link> new_link_pool(int n) {
    auto links = new_link_list<Link>();
    while (links && links->count < n) {
        if (!app_link(nullptr, *links, nullptr)) free_link_list(links);
    }
    if (!links) lists::out_of_memory("\n FATAL ERROR: insufficient free memory for mesh", 1);
    return links;
}

// Keeps the link's points in the order of their direction from its own point; a new one goes after
// those of the same direction. An exhausted heap ends the run.
SNODE<TIN_POINT>* ins_by_ang(LINK<SNODE<TIN_POINT>>& link, TIN_POINT* point);

}  // namespace kro
