/*
 * Keeps one current stack for new points; each PointHook installs its own and puts the displaced
 * one back on destruction, so nested hooks must end in reverse order.
 */
#include "geometry/point_hook.h"

#include <stdexcept>
#include <utility>

namespace kro {
namespace {

PointStack* hooked_stack = nullptr;

}  // namespace

PointHook::PointHook(PointStack& stack) : outer_(std::exchange(hooked_stack, &stack)) {}

PointHook::~PointHook() {
    hooked_stack = outer_;
}

TIN_POINT* push_pt(PT_STK_NODE point) {
    // Checked first, so even an absent point needs a hook.
    if (hooked_stack == nullptr) throw std::logic_error("No point hook");
    return point ? push_pt_stk(*hooked_stack, std::move(point)) : nullptr;
}

TIN_POINT* hooked_copy(const TIN_POINT& point, const char* out_of_ram) {
    return push_pt(or_out_of_ram(out_of_ram, [&] { return std::make_unique<TIN_POINT>(point); }));
}

}  // namespace kro
