/*
 * Holds the plot's window. set_view changes it and redraws, while writing through view_window's
 * reference changes it without redrawing.
 */
#include "programs/malvo/view.h"

#include "platform/run_state.h"
#include "tin/plot.h"
#include "tin/store.h"
#include "tin/tri_plot.h"

namespace kro::malvo {
namespace {

RunState<Box> view;

}  // namespace

Box& view_window() {
    return *view;
}

void set_view(const Box& window) {
    *view = window;
    plot_flush();
    draw_tri_list(tri_list());
}

// The size is the full side: (100, 50) with size 20 shows x from 90 to 110 and y from 40 to 60.
void zoom_at(double x, double y, double size) {
    const double half = size / 2.0;
    set_view({x - half, y - half, x + half, y + half});
}

}  // namespace kro::malvo
