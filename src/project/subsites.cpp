/*
 * Locates the project's subsite file and finds subsites in it by name. The general header must be
 * read first, since it supplies the start and length of the chain that find_subsite follows.
 */
#include "project/subsites.h"

#include "platform/text.h"
#include "services/file_names.h"

namespace kro {

std::string subsite_file_name() {
    return get_fname(project().name, ".gcf");
}

SUBSITE_GHDR read_general_header(Database& db, const std::string& failure) {
    return read_at<SUBSITE_GHDR>(db, encoded_size<DB_HEADER>, failure);
}

bool same_subsite_name(std::string_view a, std::string_view b) {
    return without_trailing_blanks(a) == without_trailing_blanks(b);
}

bool is_total_site(std::string_view subsite_name) {
    // Only the project's name is raised to upper case here, so a subsite name in lower case does
    // not match.
    return same_subsite_name(subsite_name, to_upper(project().name));
}

std::optional<std::int32_t> find_subsite(Database& db, const SUBSITE_GHDR& general,
                                         std::string_view name) {
    const std::string failure = "Unable to read subsite header";
    Chain<SUBSITE_HDR> chain(db, general.first_subsite, failure);
    // The stored count bounds the walk, so a chain linked into a loop still ends. A chain shorter
    // than the count is an error, not a missing name.
    for (int i = 0; i < general.count; ++i) {
        const auto header = chain.next();
        if (!header) err_code(ErrorCode::reading, failure);
        if (same_subsite_name(header->name.str(), name)) return header->own_position;
    }
    return std::nullopt;
}

}  // namespace kro
