// The open surface's points in memory, read on demand and found by number.
#pragma once

#include <cstdint>

#include "geometry/point.h"

namespace kro {

constexpr int points_per_bucket = 50;

// The point stays in memory, at the same address, until free_points finds no triangle using it.
TIN_POINT* get_pt(std::int32_t number);

// The point's record, checked; it does not enter the store.
TIN_POINT read_pt_page(std::int32_t number);

// Takes in a new point under its own number, adding buckets as needed. For building surfaces.
TIN_POINT* store_pt(const TIN_POINT& point);

// Keeps a point in memory for a scope.
class PointLock {
public:
    explicit PointLock(TIN_POINT& point) : held_(point) { ++held_.users; }
    PointLock(const PointLock&) = delete;
    PointLock& operator=(const PointLock&) = delete;
    ~PointLock() { --held_.users; }

private:
    TIN_POINT& held_;
};

// Releases the points that no triangle uses; in paging mode they are written first.
void free_points();

// Forgets every point, used or not.
void clear_pt_buckets();

int points_in_memory();

// Within the extents and the frame around them.
bool pt_near_extents(const TIN_POINT& point);

// Strictly within the extents.
bool pt_inside_dtm(const TIN_POINT& point);

}  // namespace kro
