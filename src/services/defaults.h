// The project's defaults file, read and rewritten a section at a time. A failure here is shown
// in a message window and reported by the result; it never ends the run.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "services/file_names.h"
#include "services/settings.h"

namespace kro {

// The file's layout: a signature, then nine sections at fixed places.
struct KRO_DFT {
    struct Section {
        std::int32_t offset;
        std::size_t size;
    };
    static constexpr std::string_view signature{"KRO Configuration file version 1.0\r\n\x1a\0", 38};
    static constexpr std::array<Section, 9> sections{{{166, 512},
                                                      {682, 724},
                                                      {1410, 1258},
                                                      {2672, 256},
                                                      {2932, 256},
                                                      {3192, 128},
                                                      {3324, 312},
                                                      {3640, 256},
                                                      {3900, 256}}};
};

std::string dft_path(std::string_view project_name);

// The buffer holds at least the section. A number that names no section selects section 0.
bool get_defaults(std::span<std::byte> buffer, int section, std::string_view project_name);
bool set_defaults(std::span<const std::byte> buffer, int section, std::string_view project_name);

template <class Section>
concept DefaultsSection = encoded_size<Section> == KRO_DFT::sections[Section::section].size;

template <DefaultsSection Section>
bool get_defaults(Section& settings, std::string_view project_name = project().name) {
    auto bytes = encode(settings);
    const bool read = get_defaults(bytes, Section::section, project_name);
    settings = decode<Section>(bytes);
    return read;
}

template <DefaultsSection Section>
bool set_defaults(const Section& settings, std::string_view project_name = project().name) {
    return set_defaults(encode(settings), Section::section, project_name);
}

// The general, vertical and grid sections, with which the two-surface programs begin.
Settings read_shared_settings();

// Fills an empty file with a defaults file in which everything is zero.
bool new_defaults(File& file);

bool chk_fread(std::span<std::byte> buffer, File& file);
bool chk_fwrite(std::span<const std::byte> buffer, File& file);
bool chk_fseek(File& file, std::int64_t offset);
void file_msg(std::string_view text);

}  // namespace kro
