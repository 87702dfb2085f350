/*
 * Walks the tag's merged section file once, works out each section's signed area from its points,
 * writes it into that section's header and adds the volume since the section before to the result.
 * Each pass seeks to the header, reads it and then its points, and seeks back to put it. The merge
 * must have finished first, since the points and the links from section to section come from it.
 */
#include "programs/fenrow/end_areas.h"

#include <optional>

#include "platform/text.h"
#include "programs/fenrow/section_files.h"
#include "services/program_screen.h"

namespace kro::fenrow {
namespace {

// Subtracted, not negated: no depth is to be reported as -0.
double signed_depth(const AEA_PT& point) {
    return (point.flags & aea_flag::surface2) != 0 ? 0.0 - point.depth : point.depth;
}

double end_area_seg(const AEA_PT& a, const AEA_PT& b) {
    // A trapezoid: signed depths 2 and 4 at stations 10 and 15 give 0.5 * 6 * 5 = 15.
    return 0.5 * (signed_depth(a) + signed_depth(b)) * (b.station - a.station);
}

double volume_between(const SECT_HDR& a, const SECT_HDR& b) {
    return (a.end_area + b.end_area) / 2.0 * dist_2d(a.start, b.start);
}

// Reads the section's points.
double end_area(File& file, const SECT_HDR& section, const SectionLines& lines,
                Extremes& extremes) {
    double area = 0.0;
    AEA_PT previous;
    for (int i = 0; i < section.point_count; ++i) {
        const AEA_PT point = read_aea_pt(file);
        // Points outside the other profile count here too, with their depth of 0.
        extremes.take(lines.point_at(section.start, point.station), signed_depth(point));
        if (i > 0) area += end_area_seg(previous, point);
        previous = point;
    }
    return area;
}

[[noreturn]] void area_not_written() {
    err_code(ErrorCode::reading, "Writing End Area.");
}

}  // namespace

void calc_aea_vol(const std::string& tag, const SectionLines& lines, VOL_RESULT& result) {
    const std::string status = "Calculating average end area volume...";
    File file(aea_file_name(tag), OpenMode::update);
    clear_status();
    show_status(status + "0%");
    SECT_FILE_HDR header;
    if (hdr16_read(header, file) != DbStatus::ok) {
        err_code(ErrorCode::reading, "Reading Grid Header.");
    }

    std::optional<SECT_HDR> previous;
    std::int64_t position = file.position();
    SECT_HDR section;
    for (int number = 1; number <= lines.count(); ++number) {
        // The position comes from the previous header's link, because putting that header back
        // left the file at its section's first point.
        if (!file.seek(position) || !file.get(section)) err_code(ErrorCode::reading);
        if (frame_due()) show_status(status + format("%4.0f%%", 100.0 * number / lines.count()));
        section.end_area = end_area(file, section, lines, result.extremes);
        if (previous) result.totals.add(volume_between(*previous, section));
        if (!file.seek(position) || !file.put(section)) area_not_written();
        previous = section;
        position = section.next_section;
    }
    clear_status();
    if (!file.close()) area_not_written();
}

}  // namespace kro::fenrow
