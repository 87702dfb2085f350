// A triangle in memory.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "tin/surface_files.h"

namespace kro {

struct TRIANGLE;

// The indexes after and before i, round the triangle.
constexpr int next_index(int i) {
    return i == 2 ? 0 : i + 1;
}
constexpr int previous_index(int i) {
    return i == 0 ? 2 : i - 1;
}

// What lies across an edge: a triangle in memory, a record in the file, or nothing on the hull.
struct Edge {
    TRIANGLE* neighbour = nullptr;
    std::int32_t offset = 0;
    std::uint8_t back = 0;  // the same edge's index in the neighbour
    bool constrained = false;

    bool on_disk() const { return offset != 0; }
    bool on_hull() const { return neighbour == nullptr && offset == 0; }

    void link_to(TRIANGLE* triangle) {
        neighbour = triangle;
        offset = 0;
    }
    void link_to_record(std::int32_t record_offset) {
        neighbour = nullptr;
        offset = record_offset;
    }
};

struct TRI_NODE {
    TRIANGLE* triangle = nullptr;
    TRI_NODE* prev = nullptr;  // older
    TRI_NODE* next = nullptr;
    std::int32_t handle = 0;
};

struct STK_HDR {
    TRI_NODE* first = nullptr;
    TRI_NODE* last = nullptr;
    int count = 0;
};

// Vertices run counter-clockwise, and edge i from vertex i to the next.
struct TRIANGLE {
    Corners v{};
    std::array<Edge, 3> edges{};
    std::int32_t offset = 0;  // of its record; 0 until it has one
    std::uint8_t flags = 0;
    std::int32_t handle = 0;
    TRI_NODE* node = nullptr;  // its place in the store's list

    bool locked() const { return (flags & tri_flag::locked) != 0; }
};

inline bool touches_frame(const TRIANGLE& triangle) {
    return std::ranges::any_of(triangle.v, is_frame_point);
}

// Keeps a triangle, if there is one, in memory for a scope.
class TriangleLock {
public:
    explicit TriangleLock(TRIANGLE* triangle)
        : held_(triangle != nullptr && !triangle->locked() ? triangle : nullptr) {
        if (held_ != nullptr) held_->flags |= tri_flag::locked;
    }
    TriangleLock(const TriangleLock&) = delete;
    TriangleLock& operator=(const TriangleLock&) = delete;
    ~TriangleLock() {
        if (held_ != nullptr) held_->flags &= static_cast<std::uint8_t>(~tri_flag::locked);
    }

private:
    TRIANGLE* held_;
};

}  // namespace kro
