/*
 * Converts surface coordinates to window pixels with one factor for both axes; plot_scale must
 * run, with window_size set, before plot_xy.
 */
#include "tin/plot.h"

#include <algorithm>
#include <cstdlib>

#include "platform/run_state.h"
#include "tin/surface_files.h"

namespace kro {
namespace {

RunState<PlotScale> state;

}  // namespace

PlotScale& plot_settings() {
    return *state;
}

void plot_scale() {
    const Box& box = dtm_hdr().extents;
    // The longer side decides: extents of 400 by 200 in a window of 800 give a factor of 2.
    state->factor = state->window_size / std::max(box.x_max - box.x_min, box.y_max - box.y_min);
}

Pixel plot_xy(const TIN_POINT& point) {
    constexpr double share_of_window = 0.9, left_margin = 8.0, top_margin = 14.0;
    const Box& box = dtm_hdr().extents;
    const auto pixels = [](double distance, double margin) {
        return round_lf(std::round(distance * state->factor * share_of_window + margin));
    };
    // Pixel rows count downwards, so y is measured from y_max.
    return {pixels(point.x - box.x_min, left_margin), pixels(box.y_max - point.y, top_margin)};
}

std::int32_t plot_image_size(Pixel from, Pixel to) {
    return (std::abs(to.y - from.y) + 1) * ((std::abs(to.x - from.x) + 1) / 8 + 2) + 8;
}

}  // namespace kro
