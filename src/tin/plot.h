// The graphic plot of a program's work. It keeps its scale, but this suite draws nothing on it.
#pragma once

#include <cstdint>

#include "geometry/point.h"

namespace kro {

struct Pixel {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct PlotScale {
    double window_size = 0.0;
    double factor = 0.0;  // in x and y alike
};
PlotScale& plot_settings();

// Fits the open surface into the plot window.
void plot_scale();
Pixel plot_xy(const TIN_POINT& point);

// The bytes that saving the rectangle takes.
std::int32_t plot_image_size(Pixel from, Pixel to);

inline void plot_line(Pixel /*from*/, Pixel /*to*/) {}
inline void plot_box(Pixel /*from*/, Pixel /*to*/) {}
inline void plot_point(const TIN_POINT& /*point*/) {}
inline void plot_flush() {}
inline void plot_set_mode(int /*mode*/) {}

}  // namespace kro
