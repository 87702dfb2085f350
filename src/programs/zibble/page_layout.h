// A report's text as it stands on the page: margins, wrapping and page headers.
#pragma once

#include <string>
#include <string_view>

#include "programs/zibble/print_settings.h"

namespace kro::zibble {

// Some text for an output, and by how much it advances the line counter.
struct PageText {
    std::string text;
    int lines = 0;
};

// One line within the margins. Only the lines that wrapping adds are counted.
PageText prt_wrap(std::string_view line, const PageLayout& layout);

PageText prt_header(const PrintSettings& settings, int page, std::string_view site_description);

// The column at which a text is centred between the margins.
int prt_centre_col(std::string_view text, const PageLayout& layout);

// With every measure one that the form could have stored.
PageLayout within_limits(PageLayout layout);

enum class TextEnd { leading, trailing };

// Of leading blanks, one stays when there is nothing else.
std::string trim_blanks(std::string_view text, TextEnd end);

}  // namespace kro::zibble
