/*
 * Parses the two comma-separated texts line by line. next_line supplies the lines and take_number
 * eats a line from the left, one field per call. The polygon reader is a small state machine that
 * decides by the line before whether a line is a name, a vertex or the end; the grid reader
 * expects a fixed number of values on each line. A text that cannot be opened or read is fatal in
 * both.
 */
#include "programs/zibble/input_texts.h"

#include <algorithm>

#include "platform/text.h"

namespace kro::zibble {
namespace {

[[noreturn]] void unreadable_text() {
    err_code(ErrorCode::bad_file, "Unable to read old file.");
}

File open_text(const std::string& path) {
    File text(path, OpenMode::read);
    if (!text) unreadable_text();
    return text;
}

// False only at the end of the text.
bool next_line(File& text, std::string& line) {
    if (text.at_end()) return false;
    if (!text.read_line(line)) unreadable_text();
    return true;
}

// The number before the next comma; the line loses both.
std::optional<double> take_number(std::string_view& line) {
    // From "12.5,7" the first call takes "12.5" and leaves "7"; the second finds no comma, takes
    // "7" and leaves nothing. The min keeps the removal within the line when there is no comma to
    // drop.
    const std::string_view field = line.substr(0, line.find(','));
    line.remove_prefix(std::min(field.size() + 1, line.size()));
    return scan_real(field);
}

// A coordinate that cannot be read stays as the vertex before had it.
void read_vertex(std::string_view line, SUBSITE_VTX& vertex) {
    vertex.x = take_number(line).value_or(vertex.x);
    vertex.y = take_number(line).value_or(vertex.y);
}

}  // namespace

std::vector<NewSubsite> read_polygon_text(const std::string& path) {
    // Vertex lines without a name, a blank line between two subsites for one, belong to nothing.
    enum class After { end, name, vertex, nameless_vertex };

    File text = open_text(path);
    std::vector<NewSubsite> subsites;
    // This one vertex serves the whole text, so that a missing coordinate can fall back on the
    // line before, even across subsites.
    SUBSITE_VTX vertex = init_subsite_vtx();
    After after = After::end;
    for (std::string line; next_line(text, line);) {
        if (line.starts_with("END")) {
            // Lines A, "1,2", "3,4", END, END pass through name, vertex, vertex and end, and the
            // second END stops the loop. The end of the text stops it just as well.
            if (after == After::end) break;
            after = After::end;
        } else if (after != After::vertex && is_letter(line[0])) {
            check_name_fits(line);
            subsites.push_back({line.substr(0, line.find('\0'))});
            after = After::name;
        } else {
            // An empty line arrives here too, since its line[0] is the terminating null and no
            // letter. So does a line that starts with a letter right after a vertex: a new name
            // needs an END first.
            read_vertex(line, vertex);
            const bool named = after == After::name || after == After::vertex;
            if (named) subsites.back().vertices.push_back(vertex);
            after = named ? After::vertex : After::nameless_vertex;
        }
    }
    return subsites;
}

GridDefinition read_grid_text(const std::string& path) {
    File text = open_text(path);
    const auto read_numbers = [&](std::initializer_list<double*> numbers) {
        std::string line;
        const bool has_line = next_line(text, line);
        std::string_view rest = line;
        for (double* const number : numbers) {
            // A missing line and a line with too few numbers end in the same fatal error. Numbers
            // beyond those asked for are ignored.
            const auto value = has_line ? take_number(rest) : std::nullopt;
            if (!value) {
                err_code(ErrorCode::bad_file, "Incomplete grid definition in <" + path + ">");
            }
            *number = *value;
        }
    };
    GridDefinition grid;
    read_numbers({&grid.base_x, &grid.base_y});
    read_numbers({&grid.corner_x, &grid.corner_y});
    read_numbers({&grid.rotation, &grid.cell_m, &grid.cell_n});
    return grid;
}

}  // namespace kro::zibble
