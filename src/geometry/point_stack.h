// A stack that owns points and never moves them.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point.h"
#include "services/exits.h"

namespace kro {

using PT_STK_NODE = std::unique_ptr<TIN_POINT>;
using PointStack = std::vector<PT_STK_NODE>;

inline TIN_POINT* push_pt_stk(PointStack& stack, PT_STK_NODE point) {
    or_out_of_ram("Out of RAM: push_pt_stk", [&] { stack.push_back(std::move(point)); });
    return stack.back().get();
}

// The stack must not be empty.
inline PT_STK_NODE pop_pt_stk(PointStack& stack) {
    PT_STK_NODE newest = std::move(stack.back());
    stack.pop_back();
    return newest;
}

}  // namespace kro
