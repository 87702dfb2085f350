/*
 * Turns the contour text into a drawing. Each line is read, cleared of duplicate points, given a
 * pen by its level, smoothed if asked, and written before the next is read, so only one line is
 * held in memory. The smoothing screen comes first because its answer sets the strength for the
 * whole run.
 */
#include "programs/vendrick/polylines.h"

#include <string>

#include "geometry/rings.h"
#include "programs/vendrick/contour_text.h"
#include "programs/vendrick/dxf.h"
#include "programs/vendrick/levels.h"
#include "programs/vendrick/screens.h"
#include "services/dxb.h"

namespace kro::vendrick {
namespace {

// One pen serves a whole line: its vertices share the layer and the elevation.
struct Pen {
    std::string layer;
    double elevation = 0.0;
    double width = 0.0;
};

double elevation_of(const ContourSettings& settings, double level) {
    if (!settings.general.has(Setting::vertical_scaling)) return level;
    // Stretches heights about the base, which itself stays put: with base 100 and factor 2, level
    // 110 is drawn at 120.
    return (level - settings.vertical.base) * settings.vertical.factor + settings.vertical.base;
}

Pen pen_for(const ContourSettings& settings, double level, double width_factor) {
    const CONTOUR_DFT& contours = settings.contours;
    const ContourStyle& style =
        is_highlight(settings, level) ? contours.highlight : contours.normal;
    return {style.layer.str(), elevation_of(settings, level), style.width * width_factor};
}

void draw_polyline(File& drawing, const Pen& pen, const std::vector<Vertex>& vertices) {
    dxf_polyline(drawing, pen.layer, pen.elevation, pen.width);
    for (const Vertex& vertex : vertices) {
        dxf_vertex(drawing, pen.layer, pen.elevation, vertex.x, vertex.y);
        // Vertices of a plain polyline have no bulge, and the stretch after them is straight.
        if (vertex.bulge) dxf_bulge(drawing, *vertex.bulge);
    }
    dxf_seqend(drawing, pen.layer);
}

}  // namespace

void write_contour_dxf(File& text, File& drawing, ContourSettings& settings,
                       const DrawingOptions& options) {
    smoothing_screen(settings);
    // Only now is the last drawing given up: a run refused at the screen leaves it as it was.
    check_binary_write(drawing.truncate());
    dxf_begin(drawing);
    // A factor of 10 gives 0.25 and a factor of 4 gives 0.1.
    const double strength = 0.25 * settings.contours.smoothing / most_smoothing;
    const Smoothing smoothing{options.fit, strength, options.distance_cap};

    // The count also rises for lines skipped below, so it tells how many were read.
    for (int count = 1; auto line = read_contour_line(text); ++count) {
        std::vector<TIN_POINT>& points = line->points;
        drop_dup_vertices(points);
        // A line can shrink to a single point once its duplicates are gone.
        if (points.size() < 2) continue;
        show_drawing_progress(count, drawing.size());
        // smooth_polyline needs a corner, and two points have none.
        const bool smooth = strength != 0.0 && points.size() > 2;
        draw_polyline(drawing, pen_for(settings, line->level, options.width_factor),
                      smooth ? smooth_polyline(points, smoothing) : plain_polyline(points));
    }
    dxf_end(drawing);
}

}  // namespace kro::vendrick
