// Surfaces as their files hold them, and the one check that every surface must pass.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tin/surface_files.h"

namespace kro::test {

struct StoredSurface {
    TIN_HEADER header;
    TIN_INFO info;
    std::vector<TIN_POINT> points;
    std::map<std::int32_t, TIN_TRI_REC> triangles;  // by offset
    int free_slots = 0;

    std::vector<Segment> breakline_edges() const;
};

// Fails the test unless the triangles cover the frame exactly once, use every point that was not
// merged, have symmetric links and the right flags, and are Delaunay except across constraints.
StoredSurface checked_surface(const std::string& name);

// The edges that are constrained make up exactly these segments.
void expect_breaklines(const StoredSurface& surface, const std::vector<Segment>& segments);

}  // namespace kro::test
