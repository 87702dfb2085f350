// Everything here is laid out along the site's own axes, and moved onto the map last.
#include "pad_site.h"

#include <algorithm>
#include <random>

namespace kro::sample {
namespace {

constexpr TIN_POINT site_base{500000.0, 4500000.0};
constexpr double site_rotation = 0.35;
constexpr double site_length = 600.0, site_width = 400.0;
constexpr Box surveyed{-20.0, -20.0, site_length + 20.0, site_width + 20.0};

constexpr Box pad{130.0, 110.0, 470.0, 290.0};
constexpr double pad_elevation = 250.0;
constexpr double run_per_rise = 5.0;
constexpr double narrowest_slope = 2.0;  // keeps the slope's two edges apart where cut meets fill

TIN_POINT on_map(const TIN_POINT& p) {
    const double cos = std::cos(site_rotation), sin = std::sin(site_rotation);
    return {site_base.x + p.x * cos - p.y * sin, site_base.y + p.x * sin + p.y * cos, p.z};
}

std::vector<TIN_POINT> all_on_map(std::vector<TIN_POINT> points) {
    for (TIN_POINT& point : points) point = on_map(point);
    return points;
}

// A hillside with a knoll and a hollow. It is nowhere as steep as the side slopes, so they meet it.
double ground_at(const TIN_POINT& p) {
    const auto mound = [&](double x, double y, double radius) {
        return std::exp(-std::pow(dist_2d(p, {x, y}) / radius, 2));
    };
    return 254.0 - 0.012 * p.x + 1.5 * std::sin(p.x / 47.0) * std::cos(p.y / 39.0) +
           9.0 * mound(205.0, 235.0, 95.0) - 8.0 * mound(405.0, 160.0, 85.0);
}

// Negative on the pad.
double distance_from_pad(const TIN_POINT& p) {
    const double dx = std::max(pad.x_min - p.x, p.x - pad.x_max);
    const double dy = std::max(pad.y_min - p.y, p.y - pad.y_max);
    return dx > 0.0 && dy > 0.0 ? std::hypot(dx, dy) : std::max(dx, dy);
}

double design_at(const TIN_POINT& p) {
    const double rise = std::max(distance_from_pad(p), 0.0) / run_per_rise;
    return std::clamp(ground_at(p), pad_elevation - rise, pad_elevation + rise);
}

// How far from the pad a side slope reaches the elevation that the ground has here.
double slope_width(const TIN_POINT& p) {
    return std::max(std::abs(ground_at(p) - pad_elevation) * run_per_rise, narrowest_slope);
}

// Negative where there is earthwork.
double beyond_slopes(const TIN_POINT& p) {
    return distance_from_pad(p) - slope_width(p);
}

// Where the side slope from a point of the pad's edge meets the ground.
TIN_POINT daylight_point(const TIN_POINT& edge, double outward) {
    constexpr int refinements = 40;
    TIN_POINT reached = edge;
    for (int i = 0; i < refinements; ++i) {
        reached = polar_point(edge, outward, slope_width(reached));
    }
    return reached;
}

int steps_in(double length, double spacing) {
    return std::max(static_cast<int>(std::lround(length / spacing)), 1);
}

// The spacing at which the surveyed area and its boundary take that many points.
double spacing_for(int points) {
    const double length = surveyed.x_max - surveyed.x_min, width = surveyed.y_max - surveyed.y_min;
    const double half_boundary = length + width;
    return (half_boundary + std::sqrt(half_boundary * half_boundary + points * length * width)) /
           points;
}

struct Station {
    TIN_POINT place;
    double outward = 0.0;
    bool at_corner = false;  // the first of its side
};

// Counter-clockwise round the box.
std::vector<Station> stations_round(const Box& box, double spacing) {
    const TIN_POINT corners[] = {{box.x_min, box.y_min},
                                 {box.x_max, box.y_min},
                                 {box.x_max, box.y_max},
                                 {box.x_min, box.y_max}};
    std::vector<Station> stations;
    for (int side = 0; side < 4; ++side) {
        const double length = dist_2d(corners[side], corners[(side + 1) % 4]);
        const double along = side * quarter_turn;
        const int steps = steps_in(length, spacing);
        for (int i = 0; i < steps; ++i) {
            stations.push_back({polar_point(corners[side], along, length * i / steps),
                                along - quarter_turn, i == 0});
        }
    }
    return stations;
}

using Elevation = double (*)(const TIN_POINT&);

Breakline closed_line(Breakline line, Elevation elevation) {
    for (TIN_POINT& point : line) point.z = elevation(point);
    line.push_back(line.front());
    return all_on_map(line);
}

Breakline outline(const Box& box, double spacing, Elevation elevation) {
    Breakline line;
    for (const Station& station : stations_round(box, spacing)) line.push_back(station.place);
    return closed_line(line, elevation);
}

// The outer edge of the side slopes, which fan out round the pad's corners.
Breakline daylight_line(double spacing) {
    constexpr double usual_arc = 40.0;
    const int fan_steps = steps_in(usual_arc, spacing) + 1;
    Breakline line;
    for (const auto& [place, outward, at_corner] : stations_round(pad, spacing)) {
        for (int step = at_corner ? fan_steps : 0; step >= 0; --step) {
            line.push_back(daylight_point(place, outward - quarter_turn * step / fan_steps));
        }
    }
    return closed_line(line, ground_at);
}

// A point somewhere in each cell of a lattice. The rows go to and fro, as a surveyor walks them.
std::vector<TIN_POINT> scatter(double spacing, unsigned seed) {
    std::minstd_rand chance(seed);
    const auto within = [&](int cell, int cells, double from, double to) {
        const double share = 0.2 + 0.6 * static_cast<double>(chance()) / std::minstd_rand::max();
        return from + (to - from) * (cell + share) / cells;
    };
    const int columns = steps_in(surveyed.x_max - surveyed.x_min, spacing);
    const int rows = steps_in(surveyed.y_max - surveyed.y_min, spacing);
    std::vector<TIN_POINT> points;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < columns; ++i) {
            const int column = row % 2 == 0 ? i : columns - 1 - i;
            points.push_back({within(column, columns, surveyed.x_min, surveyed.x_max),
                              within(row, rows, surveyed.y_min, surveyed.y_max)});
        }
    }
    return points;
}

// Points keep half a spacing clear of the breaklines, which would otherwise be lined with slivers.
template <class Clearance>
void add_scatter(Survey& survey, double spacing, unsigned seed, Elevation elevation,
                 Clearance clearance) {
    for (const TIN_POINT& p : scatter(spacing, seed)) {
        if (clearance(p) > spacing / 2.0) survey.points.push_back(on_map({p.x, p.y, elevation(p)}));
    }
}

// What both surfaces share. With the daylight line in both, they agree exactly outside it.
Survey undisturbed_ground(const std::string& description, double spacing) {
    Survey survey{description, {}, {outline(surveyed, spacing, ground_at), daylight_line(spacing)}};
    add_scatter(survey, spacing, 1, ground_at, beyond_slopes);
    return survey;
}

}  // namespace

Survey existing_ground(int points) {
    const double spacing = spacing_for(points);
    Survey survey = undisturbed_ground("Existing ground", spacing);
    add_scatter(survey, spacing, 2, ground_at,
                [](const TIN_POINT& p) { return -beyond_slopes(p); });
    return survey;
}

Survey pad_design(int points) {
    const double spacing = spacing_for(points);
    Survey survey = undisturbed_ground("Building pad at 250.00", spacing);
    survey.breaklines.push_back(outline(pad, spacing, design_at));
    add_scatter(survey, spacing, 3, design_at, [](const TIN_POINT& p) {
        return std::min(-beyond_slopes(p), std::abs(distance_from_pad(p)));
    });
    return survey;
}

GridDefinition site_grid(int points) {
    constexpr double nodes_per_point = 30.0;
    constexpr double cells_that_fit[] = {10.0, 8.0, 5.0, 4.0, 2.5, 2.0, 1.25, 1.0, 0.8, 0.625, 0.5};
    const double wanted = std::sqrt(site_length * site_width / (nodes_per_point * points));
    const double cell =
        std::ranges::min(cells_that_fit, {}, [&](double size) { return std::abs(size - wanted); });
    const TIN_POINT corner = on_map({site_length, site_width});
    return {site_base.x, site_base.y, corner.x, corner.y, site_rotation, cell, cell};
}

//   +--------+-------------+
//   |         \    LOT2    |
//   |  LOT1    \   +-------+
//   |           \  | LOT3  |
//   +------------+-+-------+
std::vector<Lot> site_lots() {
    return {{"LOT1", all_on_map({{20, 20}, {280, 20}, {220, 380}, {20, 380}})},
            {"LOT2",
             all_on_map({{280, 20}, {370, 20}, {370, 210}, {580, 210}, {580, 380}, {220, 380}})},
            {"LOT3", all_on_map({{370, 20}, {580, 20}, {580, 210}, {370, 210}})}};
}

}  // namespace kro::sample
