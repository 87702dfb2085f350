/*
 * Lays out report text for a page: it wraps lines, builds the header and centres the title.
 * Results come as a PageText, whose line count is what the caller adds to its own counter and is
 * deliberately not the number of line ends in the text. prt_header clamps the layout itself;
 * prt_wrap and prt_centre_col use the margins as they are given.
 */
#include "programs/zibble/page_layout.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/text.h"

namespace kro::zibble {
namespace {

void add(PageText& to, const std::string& text) {
    to.text += text;
    to.lines += static_cast<int>(std::ranges::count(text, '\n'));
}

// The date ends at the right margin.
std::string project_line(const PageLayout& layout, bool dated) {
    const std::string line = blanks(layout.left) + "Project: " + project().name;
    if (!dated) return line;
    const std::string date = local_time_text();
    // With width 80, right margin 5, a line of 20 and a date of 19 characters, 36 blanks go
    // between and the date ends at column 75.
    return line + blanks(layout.width - layout.right - length(line) - length(date)) + date;
}

}  // namespace

PageText prt_wrap(std::string_view line, const PageLayout& layout) {
    const std::string margin = blanks(layout.left);
    // Width 80 with margins of 5 leaves a room of 69. A line of 150 characters is then cut into
    // 69, 69 and 12, and counts two added lines.
    const int room = layout.width - layout.right - 1 - layout.left;
    PageText wrapped{margin};
    // Margins that leave no room, as in settings never filled in, wrap nothing. The line end takes
    // a column like any character, so a line that just fills the room is followed by an empty one.
    while (room > 0 && length(line) >= room) {
        wrapped.text.append(line.substr(0, room)).append("\n").append(margin);
        ++wrapped.lines;
        line.remove_prefix(room);
    }
    wrapped.text.append(line).append("\n");
    return wrapped;
}

PageText prt_header(const PrintSettings& settings, int page, std::string_view site_description) {
    const PageLayout layout = within_limits(settings.page.layout);
    PageText header;
    if (settings.has(Setting::print_page_numbers)) {
        // With width 80 and right margin 5, 68 blanks come first, so "page 3" ends at column 74
        // and "page 12" at 75.
        add(header, blanks(layout.width - layout.right - 7) + format("page %d\n", page));
    }
    // The page number line is part of the top margin. For a top of 5, the text so far ends up with
    // five line ends with or without that line, and four of them are counted. A top of 0 or 1 adds
    // nothing.
    if (layout.top >= 2) {
        header.text += '\n';  // this one is not counted
        while (1 + header.lines < layout.top) add(header, "\n");
    }
    if (settings.has(Setting::print_title)) {
        const std::string title = settings.general.title.str();
        add(header, blanks(prt_centre_col(title, layout)) + title + "\n\n");
    }
    add(header, project_line(layout, settings.has(Setting::print_date)) + "\n");
    if (settings.has(Setting::print_description)) {
        add(header,
            blanks(layout.left) + "Site description: " + std::string(site_description) + "\n\n");
    }
    return header;
}

int prt_centre_col(std::string_view text, const PageLayout& layout) {
    // The result is the number of blanks to put in front: width 80, left 10, right 5 and a text of
    // 20 give 32 - 10 + 10 = 32.
    return (layout.width - layout.right - layout.left) / 2 - length(text) / 2 + layout.left;
}

PageLayout within_limits(PageLayout layout) {
    // A stored -5 becomes 0 and 2000 becomes 999, which also bounds the loop that fills the top
    // margin.
    const auto limited = [](std::int16_t value) { return std::clamp<std::int16_t>(value, 0, 999); };
    return {limited(layout.length), limited(layout.width), limited(layout.left),
            limited(layout.right),  limited(layout.top),   limited(layout.bottom)};
}

// Leading turns "  ab" into "ab" and three blanks into one; an empty text stays empty.
std::string trim_blanks(std::string_view text, TextEnd end) {
    if (end == TextEnd::trailing) return std::string(without_trailing_blanks(text));
    while (text.size() > 1 && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

}  // namespace kro::zibble
