#include "programs/fenrow/drawing.h"

#include <optional>

#include "platform/display.h"
#include "programs/fenrow/section_files.h"
#include "services/dxb.h"

namespace kro::fenrow {
namespace {

// Reads the section's points. Its last one ends both profiles, whichever surface it belongs to.
void draw_profile(File& drawing, File& sections, const SECT_HDR& section, const SectionLines& lines,
                  std::uint8_t surface) {
    std::optional<TIN_POINT> previous;
    for (int left = section.point_count; left > 0; --left) {
        const AEA_PT point = read_aea_pt(sections);
        const bool own = (point.flags & (surface | aea_flag::coincident)) == surface;
        if (!own && left > 1) continue;
        TIN_POINT place = lines.point_at(section.start, point.station);
        place.z = point.elevation;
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
    if (hdr16_read(header, sections) != DbStatus::ok) {
        err_code(ErrorCode::reading, "Reading Average End Area Header.");
    }
    for (SECT_HDR section; sections.get(section); refresh_display()) {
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
