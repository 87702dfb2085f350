// The sections of the defaults file that several programs share. A program that owns a section
// declares it the same way: its number, and a layout that carries the bytes it does not use.
#pragma once

#include <cstdint>

#include "platform/codec.h"

namespace kro {

constexpr int flag_at(int byte, int mask) {
    return byte << 8 | mask;
}

// The on-or-off settings, each with its place in section 0.
enum class Setting {
    point_data = flag_at(268, 0x01),
    contour_data = flag_at(268, 0x02),
    fault_data = flag_at(268, 0x04),
    skirts = flag_at(269, 0x01),
    grid_n_is_number = flag_at(269, 0x02),
    grid_m_is_number = flag_at(269, 0x04),
    site_n_is_number = flag_at(269, 0x10),
    site_m_is_number = flag_at(269, 0x20),
    normal_contours = flag_at(269, 0x40),
    highlight_contours = flag_at(269, 0x80),
    show_forms = flag_at(270, 0x20),
    print_to_file = flag_at(270, 0x40),
    print_to_screen = flag_at(270, 0x80),
    print_to_printer = flag_at(271, 0x01),
    print_date = flag_at(271, 0x02),
    print_title = flag_at(271, 0x04),
    print_description = flag_at(271, 0x08),
    print_page_numbers = flag_at(271, 0x10),
    print_page_breaks = flag_at(271, 0x20),
    print_overwrites = flag_at(271, 0x40),
    section_view_m = flag_at(272, 0x08),
    section_view_n = flag_at(272, 0x10),
    pause_after_volumes = flag_at(272, 0x40),
    create_ticks = flag_at(272, 0x80),
    create_labels = flag_at(273, 0x01),
    draw_sections = flag_at(273, 0x02),
    sections_along_m = flag_at(273, 0x04),
    grid_holds_upper_point = flag_at(273, 0x08),
    site_holds_upper_point = flag_at(273, 0x10),
    vertical_scaling = flag_at(273, 0x20),
    curve_fit = flag_at(273, 0x40),
};

struct GeneralSettings {
    static constexpr int section = 0;
    static constexpr int first_flag_byte = 268;

    Text<first_flag_byte> title;
    std::array<std::uint8_t, 6> flags{};
    Bytes<238> rest{};

    bool has(Setting setting) const { return (flags[index(setting)] & mask(setting)) != 0; }

    void set(Setting setting, bool on) {
        if (has(setting) != on) flags[index(setting)] ^= mask(setting);
    }

private:
    static int index(Setting setting) { return (static_cast<int>(setting) >> 8) - first_flag_byte; }
    static std::uint8_t mask(Setting setting) { return static_cast<std::uint8_t>(setting); }
};

template <class Codec>
constexpr void fields(Codec& io, GeneralSettings& s) {
    io(s.title, s.flags, s.rest);
}

struct VerticalSettings {
    static constexpr int section = 2;

    Bytes<354> before{};
    double factor = 0.0;
    Bytes<768> between{};
    double base = 0.0;
    Bytes<120> rest{};
};

template <class Codec>
constexpr void fields(Codec& io, VerticalSettings& s) {
    io(s.before, s.factor, s.between, s.base, s.rest);
}

// M runs along the rotation, N a quarter turn further.
struct GridDefinition {
    double base_x = 0.0;
    double base_y = 0.0;
    double corner_x = 0.0;
    double corner_y = 0.0;
    double rotation = 0.0;
    double cell_n = 0.0;
    double cell_m = 0.0;
};

template <class Codec>
constexpr void fields(Codec& io, GridDefinition& d) {
    io(d.base_x, d.base_y, d.corner_x, d.corner_y, d.rotation, d.cell_n, d.cell_m);
}

struct GridSettings {
    static constexpr int section = 4;

    GridDefinition definition;
    Text<64> grid_layer;
    Text<32> section_layer_m;
    Text<32> section_layer_n;
    Bytes<72> rest{};
};

template <class Codec>
constexpr void fields(Codec& io, GridSettings& s) {
    io(s.definition, s.grid_layer, s.section_layer_m, s.section_layer_n, s.rest);
}

enum class TickPosition : std::int16_t { centre, right, left, top, bottom };

// The total site, its labelling, and the difference below which two surfaces count as one.
struct SiteSettings {
    static constexpr int section = 6;

    GridDefinition definition;
    std::int16_t tick_spacing = 0;
    std::int16_t label_spacing = 0;
    double tick_size = 0.0;
    double label_size = 0.0;
    Text<32> cut_label_layer;
    Text<32> fill_label_layer;
    Text<32> cut_tick_layer;
    Text<32> fill_tick_layer;
    std::int16_t label_precision = 0;
    double vertical_factor = 0.0;
    TickPosition tick_position = TickPosition::centre;
    double tolerance = 0.0;
    Bytes<88> rest{};
};

template <class Codec>
constexpr void fields(Codec& io, SiteSettings& s) {
    io(s.definition, s.tick_spacing, s.label_spacing, s.tick_size, s.label_size, s.cut_label_layer,
       s.fill_label_layer, s.cut_tick_layer, s.fill_tick_layer, s.label_precision,
       s.vertical_factor, s.tick_position, s.tolerance, s.rest);
}

// A program's copy of the shared sections; those that it does not read stay zero.
struct Settings {
    GeneralSettings general;
    VerticalSettings vertical;
    GridSettings grid;
    SiteSettings site;
};

}  // namespace kro
