/*
 * Turns each section of the comparison file into two chains of 3D lines, one for each surface. The
 * points of both surfaces are stored mixed, so a section is read twice, each pass picking out one
 * profile. After a pass the file stands at the next section's header, which the loop over the
 * sections relies on.
 */
#include "programs/fenrow/drawing.h"

#include <optional>

#include "platform/display.h"
#include "programs/fenrow/section_files.h"
#include "services/dxb.h"

namespace kro::fenrow {
namespace {

// Reads the section's points. When both profiles have a point where their overlap begins, the file
// holds only one of the two, and its depth tells the other.
void draw_profile(File& drawing, File& sections, const SECT_HDR& section, const SectionLines& lines,
                  std::uint8_t surface) {
    std::optional<TIN_POINT> previous;
    bool in_overlap = false;
    for (int i = 0; i < section.point_count; ++i) {
        // Read even when it is then skipped, to keep in step with the file.
        const AEA_PT point = read_aea_pt(sections);
        const bool own = (point.flags & surface) != 0;
        // Must be worked out before in_overlap takes on this point's state, as only the point that
        // opens an overlap is shared.
        const bool shared = !in_overlap && (point.flags & aea_flag::coincident) != 0;
        in_overlap = (point.flags & aea_flag::outside) == 0;
        if (!own && !shared) continue;
        TIN_POINT place = lines.point_at(section.start, point.station);
        // At a shared point of elevation 12 and depth 1.5, the surface that does not own it lies
        // at 10.5.
        place.z = own ? point.elevation : point.elevation - point.depth;
        // Skipped points leave the previous one in place, so the line runs straight on to the next
        // point of this profile.
        if (previous) dxb_line3d(drawing, *previous, place);
        previous = place;
    }
}

}  // namespace

void write_sect_dxb(const Comparison& comparison, const SectionLines& lines,
                    const std::string& layer) {
    const std::string name = drawing_file_name(comparison.surface2);
    File drawing(name, OpenMode::create);
    if (!drawing) err_exit("Unable to open file <" + name + ">, for writing.");
    dxb_header(drawing);
    dxb_layer(drawing, layer);

    File sections(aea_file_name(comparison.tag), OpenMode::read);
    SECT_FILE_HDR header;
    // Also moves the file past its header, to the first section.
    if (hdr16_read(header, sections) != DbStatus::ok) {
        err_code(ErrorCode::reading, "Reading Average End Area Header.");
    }
    for (SECT_HDR section; !sections.at_end(); refresh_display()) {
        if (!sections.get(section)) err_code(ErrorCode::reading);
        const std::int64_t first_point = sections.position();
        for (const std::uint8_t surface : {aea_flag::surface2, aea_flag::surface1}) {
            sections.seek(first_point);
            draw_profile(drawing, sections, section, lines, surface);
        }
    }
    dxb_end(drawing);
    check_binary_write(drawing.close());
}

}  // namespace kro::fenrow
