// Where reports go and how their pages look, as the defaults file keeps it.
#pragma once

#include <cstdint>

#include "services/defaults.h"

namespace kro::zibble {

// In lines and characters.
struct PageLayout {
    std::int16_t length = 0;
    std::int16_t width = 0;
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::int16_t top = 0;
    std::int16_t bottom = 0;
};

struct PageSettings {
    static constexpr int section = 1;

    Text<51> file_name;
    // Not interpreted here, but carried along so that save_print_settings puts back what
    // read_print_settings found. The same goes for rest.
    Bytes<481> between{};
    PageLayout layout;
    Bytes<180> rest{};
};

// The order of the arguments is the stored order. Moving one would read existing defaults into the
// wrong fields.
template <class Codec>
constexpr void fields(Codec& io, PageSettings& s) {
    PageLayout& p = s.layout;
    io(s.file_name, s.between, p.length, p.width, p.left, p.right, p.top, p.bottom, s.rest);
}

struct PrintSettings {
    GeneralSettings general;
    PageSettings page;

    bool has(Setting setting) const { return general.has(setting); }
};

inline PrintSettings read_print_settings() {
    PrintSettings settings;
    get_defaults(settings.page);
    get_defaults(settings.general);
    return settings;
}

// Stores both parts, so a caller that changed one general setting also overwrites the stored page
// settings with its own copy.
inline void save_print_settings(const PrintSettings& settings) {
    set_defaults(settings.general);
    set_defaults(settings.page);
}

}  // namespace kro::zibble
