// The ring and clipping routines make points but never release one: each goes to the point hook.
#pragma once

#include "geometry/point_stack.h"

namespace kro {

// While it lives, the hook puts its points on this stack, whose owner decides when they go.
// A program that uses rings must have one; an inner one takes over from an outer.
class PointHook {
public:
    explicit PointHook(PointStack& stack);
    PointHook(const PointHook&) = delete;
    PointHook& operator=(const PointHook&) = delete;
    ~PointHook();

private:
    PointStack* outer_;
};

// Takes over a point; ignores an absent one.
TIN_POINT* push_pt(PT_STK_NODE point);

// A new copy, already handed to the hook.
TIN_POINT* hooked_copy(const TIN_POINT& point, const char* out_of_ram = "Out of RAM");

}  // namespace kro
