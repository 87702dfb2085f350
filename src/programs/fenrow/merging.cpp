/*
 * Turns the two surfaces' profiles into one list of points per section, in which each point keeps
 * its own elevation and gets its depth against the other profile. Each profile is read through a
 * window of two points, enough to interpolate in, so no section is held in memory whole. What lies
 * before or after the stretch that both cover is put as outside, with depth 0. Within that stretch
 * the point with the smaller station goes next, and the roles of lead and trail change to suit.
 * Sections are paired by their order in the two files alone.
 */
#include "programs/fenrow/merging.h"

#include <utility>

#include "platform/path.h"
#include "platform/text.h"
#include "programs/fenrow/section_files.h"
#include "services/program_screen.h"

namespace kro::fenrow {
namespace {

struct Surface {
    std::uint8_t flag;
    const char* header_failure;
    const char* point_failure;
};
constexpr Surface existing{aea_flag::surface1, "Reading Existing Sections.",
                           "Reading Existing Section Point."};
constexpr Surface proposed{aea_flag::surface2, "Reading Proposed Sections.",
                           "Reading Proposed Section Point."};

// One surface's section, seen through a window of two consecutive points.
struct Profile {
    File& file;
    std::uint8_t flag;
    SECT_HDR header{};
    SECT_PT current{};
    SECT_PT next{};
    bool used_up = true;  // else `next` has still to be merged

    bool all_read() const { return header.points_read >= header.point_count; }
};

// The count is kept in the header's copy in memory, starting from the 0 that the file holds, and
// all_read() goes by it.
SECT_PT read_sect_pt(Profile& profile, const char* failure) {
    SECT_PT point;
    if (!profile.file.get(point)) err_code(ErrorCode::reading, failure);
    ++profile.header.points_read;
    return point;
}

// At the end the window stays on the last two points.
void next_sect_pt(Profile& profile) {
    // Reading the last point does not use the profile up; the call after it does. With three
    // points, begin_profile reads two, the first call reads the third, and the second call sets
    // used_up. By then the third point has been merged as `next`.
    profile.used_up = profile.all_read();
    if (profile.used_up) return;
    profile.current = std::exchange(profile.next, read_sect_pt(profile, "Reading Section Points."));
}

// Fewer than two points are no profile: it is used up from the start.
Profile begin_profile(File& file, const Surface& surface) {
    Profile profile{file, surface.flag};
    if (!file.get(profile.header)) err_code(ErrorCode::reading, surface.header_failure);
    if (profile.header.point_count < 2) return profile;
    profile.current = read_sect_pt(profile, surface.point_failure);
    profile.next = read_sect_pt(profile, surface.point_failure);
    profile.used_up = false;
    return profile;
}

// Holds the end elevations outside the window and interpolates inside it: between 100 at station
// 10 and 104 at station 20, station 15 gives 102. The two tests also keep the division from a zero
// width, since with equal stations one of them always applies.
double elevation_at(const Profile& profile, double station) {
    const SECT_PT &a = profile.current, &b = profile.next;
    if (station >= b.station) return b.elevation;
    if (station <= a.station) return a.elevation;
    const double share = (station - a.station) / (b.station - a.station);
    return a.elevation + share * (b.elevation - a.elevation);
}

bool same_station(const SECT_PT& a, const SECT_PT& b) {
    return std::abs(a.station - b.station) < same_place;
}

// Of a surface's section header, the merged one takes only the start.
SECT_HDR init_aea_sect(const SECT_HDR& cut) {
    return {.start = cut.start};
}

void put_aea_rec(SectionWriter& merged, const SECT_PT& point, double depth, int flags) {
    merged.put(AEA_PT{point.station, point.elevation, depth, static_cast<std::uint8_t>(flags)});
}

void put_outside(SectionWriter& merged, const Profile& own, const SECT_PT& point) {
    put_aea_rec(merged, point, 0.0, own.flag | aea_flag::outside);
}

void put_inside(SectionWriter& merged, const Profile& own, const SECT_PT& point,
                const Profile& other, bool coincident) {
    put_aea_rec(merged, point, point.elevation - elevation_at(other, point.station),
                own.flag | (coincident ? aea_flag::coincident : 0));
}

// The other window must reach at least to own.next, give or take same_place, or the depth would be
// taken from a held end elevation. merge_overlap sees to that by its choice of lead.
void put_next(SectionWriter& merged, Profile& own, const Profile& other) {
    put_inside(merged, own, own.next, other, same_station(own.next, other.next));
    next_sect_pt(own);
}

void put_rest_outside(SectionWriter& merged, Profile& profile) {
    for (; !profile.used_up; next_sect_pt(profile)) put_outside(merged, profile, profile.next);
}

void put_all_outside(SectionWriter& merged, Profile& profile) {
    // The window's first point needs its own put, because the loop for the rest puts only `next`.
    if (!profile.used_up) put_outside(merged, profile, profile.current);
    put_rest_outside(merged, profile);
}

// Brings the trail's window to the lead's first point; false when the trail ends there or before.
bool catch_up(SectionWriter& merged, Profile& trail, const Profile& lead) {
    // Each point is put just before the window leaves it. With the trail at 0, 10, 20, 30 and the
    // lead starting at 15, point 0 is put and the window stops at 10 and 20.
    for (; !trail.all_read() && trail.next.station <= lead.current.station; next_sect_pt(trail)) {
        put_outside(merged, trail, trail.current);
    }
    // On false, the trail's last two points are still in the window and not yet put; merge_section
    // then puts them as outside.
    return !trail.all_read() || trail.next.station >= lead.current.station + same_place;
}

// From the lead's first point to the end of whichever profile ends first. Where both have a point
// at one station, the profile that gave the last point goes first.
void merge_overlap(SectionWriter& merged, Profile* lead, Profile* trail) {
    const bool start_together = same_station(lead->current, trail->current);
    if (!start_together) put_outside(merged, *trail, trail->current);
    put_inside(merged, *lead, lead->current, *trail, start_together);

    // With the trail's window at 10 and 20, 30 still to come, and a lead of 15 and 25, the points
    // 10 and 15 are already put. The roles swap for 20 and again for 25, which uses up the lead,
    // and 30 is left to go outside.
    while (!lead->used_up) {
        if (lead->next.station > trail->next.station) std::swap(lead, trail);
        put_next(merged, *lead, *trail);
    }
    // Points at the station where the other profile ended still have a depth against it, so they
    // go inside.
    while (!trail->used_up && same_station(trail->next, lead->next)) {
        put_next(merged, *trail, *lead);
    }
    put_rest_outside(merged, *trail);
}

// The lead is the profile that begins later.
void merge_section(File& file1, File& file2, File& aea_file) {
    Profile first = begin_profile(file1, existing), second = begin_profile(file2, proposed);
    const bool second_leads = second.current.station >= first.current.station;
    Profile& lead = second_leads ? second : first;
    Profile& trail = second_leads ? first : second;

    SectionWriter merged(aea_file, init_aea_sect(first.header));
    if (!lead.used_up && !trail.used_up && catch_up(merged, trail, lead)) {
        merge_overlap(merged, &lead, &trail);
    } else {
        // Without a shared stretch the profiles follow one another, the earlier one first, which
        // keeps the stations in order. One that is used up from the start adds nothing.
        put_all_outside(merged, trail);
        put_all_outside(merged, lead);
    }
    if (!merged.close()) err_code(ErrorCode::writing);
    // A section of one point leaves that point unread, so the files must go on from the headers'
    // links and not from where they stand.
    file1.seek(first.header.next_section);
    file2.seek(second.header.next_section);
}

File open_acf_file(const std::string& surface) {
    File file(acf_file_name(surface), OpenMode::update);
    if (!file) {
        err_code(ErrorCode::not_found, "Unable to open section file " + acf_file_name(surface));
    }
    return file;
}

void merge_headers(File& file1, File& file2, File& aea_file) {
    SECT_FILE_HDR first, second;
    if (hdr16_read(first, file1) != DbStatus::ok || hdr16_read(second, file2) != DbStatus::ok) {
        err_code(ErrorCode::reading, "Reading Intermediate Section Headers.");
    }
    if (!same_sect_grid(first.grid, second.grid)) err_exit("Section grids are not the same.");
    if (hdr16_write(first, aea_file) != DbStatus::ok || !aea_file.flush()) {
        err_code(ErrorCode::writing, "Writing Average End Area Header.");
    }
}

}  // namespace

bool same_sect_grid(const GRID_HDR& a, const GRID_HDR& b) {
    constexpr double tolerance = 0.01;
    return same_xy(a.base, b.base, tolerance) && same_xy(a.corner, b.corner, tolerance) &&
           a.cell_m == b.cell_m && a.cell_n == b.cell_n &&
           std::abs(a.rotation - b.rotation) <= tolerance && a.last_word == b.last_word;
}

void merge_sections(const Comparison& comparison, int section_count) {
    const std::string status =
        "Merging " + comparison.surface1 + " and " + comparison.surface2 + " sections...";
    clear_status();
    show_status(status + "0%");

    const std::string name = aea_file_name(comparison.tag);
    File aea_file(name, OpenMode::create);
    if (!aea_file) err_code(ErrorCode::not_found, "Unable to open file " + name);
    File file1 = open_acf_file(comparison.surface1), file2 = open_acf_file(comparison.surface2);
    merge_headers(file1, file2, aea_file);

    for (int done = 1; done <= section_count; ++done) {
        merge_section(file1, file2, aea_file);
        if (frame_due()) show_status(status + format("%4.0f%%", 100.0 * done / section_count));
    }
    clear_status();
    if (!aea_file.close()) err_code(ErrorCode::writing);
    remove_file(drawing_file_name(comparison.surface2));
}

}  // namespace kro::fenrow
