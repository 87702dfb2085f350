/*
 * Names the section files, prepares their file header, and writes and reads their records. A
 * section is added by constructing a SectionWriter at the file's end, putting its points and then
 * calling close(), without which the section has no header.
 */
#include "programs/fenrow/section_files.h"

#include "services/file_names.h"

namespace kro::fenrow {

std::string acf_file_name(const std::string& surface) {
    return get_fname(surface, "acf.bin");
}

std::string aea_file_name(const std::string& tag) {
    return get_fname(tag, "aea.bin");
}

std::string drawing_file_name(const std::string& surface) {
    return get_fname(surface, "sct.dxb");
}

SECT_FILE_HDR init_sect_file_hdr() {
    SECT_FILE_HDR header;
    hdr16_init(header);
    header.head.length = encoded_size<SECT_FILE_HDR>;
    header.grid.cell_m = header.grid.cell_n = 1.0;
    header.grid.rows = header.grid.columns = 1;
    zero_point(header.result.extremes.smallest);
    zero_point(header.result.extremes.largest);
    return header;
}

SectionWriter::SectionWriter(File& file, const SECT_HDR& header)
    : file_(file), header_(header), position_(file.position()) {
    // Leaves room for the header. A first section at 409 has its points from 521, and two points
    // of 25 bytes make next_section 571. The last section's link is the file's end.
    file_.seek(position_ + std::int64_t{encoded_size<SECT_HDR>});
}

// The format's positions are 32-bit, so a file that outgrows them cannot be written.
bool SectionWriter::close() {
    if (file_.position() > INT32_MAX) return false;
    header_.next_section = static_cast<std::int32_t>(file_.position());
    return file_.seek(position_) && file_.put(header_) && file_.seek(header_.next_section);
}

AEA_PT read_aea_pt(File& file) {
    AEA_PT point;
    if (!file.get(point)) err_code(ErrorCode::reading);
    return point;
}

}  // namespace kro::fenrow
