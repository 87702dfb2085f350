// The form in which the user says what to draw.
#pragma once

#include <string>

#include "services/settings.h"

namespace kro::drumwell {

struct Layers {
    std::string cut;
    std::string fill;
};

struct LABEL_OPTS {
    bool ticks = false;
    bool labels = false;
    bool faces = false;  // the form does not offer them
    double tick_size = 1.0;
    int node_spacing = 1;
    double label_size = 1.0;
    int label_spacing = 1;
    TickPosition position = TickPosition::centre;
    int precision = 1;
    double vertical_factor = 1.0;
    Layers tick_layers;
    Layers label_layers;
};

// Repeats the form until its values will do, and saves them. The factor enlarges ticks and labels
// for this run only.
LABEL_OPTS label_dialog(GeneralSettings& general, SiteSettings& site, double size_factor);

}  // namespace kro::drumwell
