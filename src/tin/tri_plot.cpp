#include "tin/tri_plot.h"

#include "tin/plot.h"

namespace kro {

void draw_tri(const TRIANGLE& triangle) {
    for (int i = 0; i < 3; ++i) {
        plot_line(plot_xy(*triangle.v[i]), plot_xy(*triangle.v[next_index(i)]));
    }
}

void draw_tri_list(const STK_HDR& list) {
    for (const TRI_NODE* node = list.first; node != nullptr; node = node->next) {
        draw_tri(*node->triangle);
    }
}

// The plot has one pen, so erasing goes over the same lines.
void erase_tri(const TRIANGLE& triangle) {
    draw_tri(triangle);
}

void erase_tri_list(const STK_HDR& list) {
    draw_tri_list(list);
}

}  // namespace kro
