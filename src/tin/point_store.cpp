/*
 * Keeps points in buckets of 50, so that a number gives its place by division alone: 123 is place
 * 23 of bucket 2. get_pt returns a point already present, or reads, checks and stores it.
 * Triangles count themselves in a point's `users`, and free_points drops points with none by
 * clearing their bits. The buckets stay allocated until clear_pt_buckets, which is what keeps
 * addresses steady.
 */
#include "tin/point_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <vector>

#include "platform/run_state.h"
#include "platform/text.h"
#include "services/exits.h"
#include "tin/paging.h"
#include "tin/store.h"

namespace kro {
namespace {

// A place for each of 50 consecutive numbers, and a bit for each that is in memory.
struct Bucket {
    std::uint64_t present = 0;
    std::array<TIN_POINT, points_per_bucket> points;
};

struct PointState {
    std::array<std::unique_ptr<Bucket>, highest_point_number / points_per_bucket + 1> pt_buckets;
    // Non-owning, in order of first use; free_points goes through these instead of the whole
    // table.
    std::vector<Bucket*> used_buckets;
    int count = 0;
};
RunState<PointState> state;

[[noreturn]] void invalid_point(std::int32_t number) {
    err_exit(format("Invalid point: %d", number));
}

bool fits_16_bits(std::int32_t number) {
    return number >= 0 && number <= highest_point_number;
}

std::uint64_t bit_of(int place) {
    return std::uint64_t{1} << place;
}

Bucket& bucket_of(std::int32_t number) {
    if (!fits_16_bits(number)) invalid_point(number);
    std::unique_ptr<Bucket>& bucket = state->pt_buckets[number / points_per_bucket];
    if (!bucket) {
        or_out_of_ram("Out of RAM: read_pt_page", [&] {
            bucket = std::make_unique<Bucket>();
            state->used_buckets.push_back(bucket.get());
        });
    }
    return *bucket;
}

// A stored reference only matters while points are written back: a read-only point can always be
// read again. A merged point loses its extra reference one purge at a time.
bool stays_in_memory(TIN_POINT& point, bool paging) {
    if (point.users > 0) return true;
    if (!paging || point.references == 0) return false;
    // In paging mode a merged point with 2 references and no users outlasts two purges and goes in
    // the third.
    if ((point.flags & point_flag::merged) != 0) --point.references;
    return true;
}

}  // namespace

TIN_POINT* get_pt(std::int32_t number) {
    Bucket& bucket = bucket_of(number);
    const int place = number % points_per_bucket;
    if ((bucket.present & bit_of(place)) != 0) return &bucket.points[place];
    return store_pt(read_pt_page(number));
}

TIN_POINT read_pt_page(std::int32_t number) {
    if (!fits_16_bits(number) || number / points_per_bucket >= dtm_hdr().bucket_count) {
        invalid_point(number);
    }
    PNT_REC record;
    File& file = pnt_file();
    if (!file.seek(number * pnt_record_size) || !file.get(record)) pageio_error(370);
    const TIN_POINT point = point_of(record);
    // A record must carry the number it was sought by, so a misplaced one stops the program here
    // and not later in the geometry.
    if (point.number != number || !pt_near_extents(point) || !std::isfinite(point.z)) {
        invalid_point(number);
    }
    return point;
}

TIN_POINT* store_pt(const TIN_POINT& point) {
    Bucket& bucket = bucket_of(point.number);
    const int place = point.number % points_per_bucket;
    // A second point under the same number would overwrite one that triangles may still use.
    if ((bucket.present & bit_of(place)) != 0) invalid_point(point.number);
    bucket.present |= bit_of(place);
    ++state->count;

    std::uint16_t& buckets = dtm_hdr().bucket_count;
    // Point 149 needs 149 / 50 + 1 = 3 buckets. read_pt_page refuses numbers past this count, so a
    // new point could not be read back without the update.
    buckets = std::max(buckets, static_cast<std::uint16_t>(point.number / points_per_bucket + 1));
    std::int32_t& highest = dtm_counters().highest_point;
    highest = std::max<std::int32_t>(highest, point.number);
    return &(bucket.points[place] = point);
}

void free_points() {
    const bool paging = dtm_counters().paging_mode;
    for (Bucket* const bucket : state->used_buckets) {
        // Works on a copy, since bits of `present` are cleared on the way. Each round drops the
        // lowest set bit: binary 1011 visits places 0, 1 and 3.
        for (std::uint64_t rest = bucket->present; rest != 0; rest &= rest - 1) {
            const int place = std::countr_zero(rest);
            if (stays_in_memory(bucket->points[place], paging)) continue;
            if (paging) write_pt_page(bucket->points[place]);
            bucket->present &= ~bit_of(place);
            --state->count;
        }
    }
}

// Every pointer that get_pt or store_pt returned is invalid afterwards.
void clear_pt_buckets() {
    *state = {};
}

int points_in_memory() {
    return state->count;
}

bool pt_near_extents(const TIN_POINT& point) {
    constexpr double margin = 0.03;
    const Box& box = dtm_hdr().extents;
    return point.x >= box.x_min - margin && point.x <= box.x_max + margin &&
           point.y >= box.y_min - margin && point.y <= box.y_max + margin;
}

bool pt_inside_dtm(const TIN_POINT& point) {
    const Box& box = dtm_hdr().extents;
    return point.x > box.x_min && point.x < box.x_max && point.y > box.y_min && point.y < box.y_max;
}

}  // namespace kro
