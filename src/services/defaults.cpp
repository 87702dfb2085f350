/*
 * Reads and writes single sections of a project's defaults file, and can lay out a new one. Each
 * transfer looks up the section's place, opens the file, seeks and moves the bytes; the first step
 * to fail shows its message and stops the chain. No file stays open between calls.
 */
#include "services/defaults.h"

#include "services/messages.h"

namespace kro {
namespace {

// Section 0 doubles as the fallback: 8 finds the last entry, while 9 or -1 gets the place of
// section 0.
KRO_DFT::Section place_of(int section) {
    return KRO_DFT::sections[section > 0 && section < std::ssize(KRO_DFT::sections) ? section : 0];
}

File open_defaults(std::string_view project_name, const std::string& operation) {
    const std::string path = dft_path(project_name);
    File file(path, OpenMode::update);
    if (!file) file_msg("Unable to open file <" + path + ">, for read/write in " + operation + ".");
    return file;
}

}  // namespace

std::string dft_path(std::string_view project_name) {
    if (project_name == "kro") return project().data_root + "kro.dft";
    return join_path(project().data_root, project_name, "\\", project_name, ".dft");
}

bool get_defaults(std::span<std::byte> buffer, int section, std::string_view project_name) {
    const auto [offset, size] = place_of(section);
    File file = open_defaults(project_name, "get_defaults");
    return file && chk_fseek(file, offset) && chk_fread(buffer.first(size), file);
}

bool set_defaults(std::span<const std::byte> buffer, int section, std::string_view project_name) {
    const auto [offset, size] = place_of(section);
    File file = open_defaults(project_name, "set_defaults");
    // Four zero bytes close the section and exactly fill the gap before the next: section 0 ends
    // at 166 + 512 = 678, and section 1 starts at 682.
    return file && chk_fseek(file, offset) && chk_fwrite(buffer.first(size), file) &&
           chk_fwrite(Bytes<4>{}, file);
}

Settings read_shared_settings() {
    Settings settings;
    // The results are dropped: when the file can't be opened, the section keeps its initial values
    // and the program goes on.
    get_defaults(settings.general);
    get_defaults(settings.vertical);
    get_defaults(settings.grid);
    return settings;
}

bool new_defaults(File& file) {
    constexpr std::size_t zeros = 80 * 128;
    // The zeros reach well past the last section's end at 3900 + 256 + 4 = 4160. The seek then
    // returns to just after the signature, so that the table of section offsets overwrites the
    // first of them.
    bool written = chk_fwrite(std::as_bytes(std::span(KRO_DFT::signature)), file) &&
                   chk_fwrite(Bytes<zeros>{}, file) && chk_fseek(file, KRO_DFT::signature.size());
    for (const auto& section : KRO_DFT::sections) {
        written = written && chk_fwrite(encode(section.offset), file);
    }
    return written;
}

bool chk_fread(std::span<std::byte> buffer, File& file) {
    if (file.read(buffer)) return true;
    // A read cut short by the end of the file shows two messages, this one and the general one.
    if (file.at_end()) file_msg("End of file reached.");
    file_msg("Error Reading from file.");
    return false;
}

bool chk_fwrite(std::span<const std::byte> buffer, File& file) {
    if (file.write_whole(buffer)) return true;
    file_msg("Error Writing to file.");
    return false;
}

bool chk_fseek(File& file, std::int64_t offset) {
    if (file.seek(offset)) return true;
    file_msg("Error setting file position.");
    return false;
}

void file_msg(std::string_view text) {
    msg_window(text);
}

}  // namespace kro
