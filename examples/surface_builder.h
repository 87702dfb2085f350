// Builds a surface of the current project from points and breaklines. The same input always gives
// the same two files.
#pragma once

#include <string>
#include <vector>

#include "tin/breakline.h"

namespace kro::sample {

// A closed breakline ends with its first point.
using Breakline = std::vector<TIN_POINT>;

struct Survey {
    std::string description;
    std::vector<TIN_POINT> points;
    std::vector<Breakline> breaklines;
};

// Breaklines may meet only at their vertices; one that cannot be inserted is fatal.
void build_surface(const std::string& name, const Survey& survey);

// The same step by step. The surface takes over the store, and pages within mem_budget().
Box extents_of(const Survey& survey);
void begin_surface(const std::string& name, const Box& extents);
void add_point(const TIN_POINT& point);
std::vector<BreaklineResult> add_breakline(const Breakline& line);  // a result for each segment
void finish_surface();

}  // namespace kro::sample
