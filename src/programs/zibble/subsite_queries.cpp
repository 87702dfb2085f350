/*
 * Answers look-ups in the subsite file: where a subsite's volumes begin, by entry or by name, and
 * how the headers are linked. A failed read goes to err_code, while an unknown name only gives an
 * empty answer. The chain walk starts wherever the database stands, so find_all_subsites seeks to
 * the first header before it calls find_all_sub2.
 */
#include "programs/zibble/subsite_queries.h"

namespace kro::zibble {
namespace {

constexpr const char* read_failure = "Unable to read file";

}  // namespace

std::int32_t first_volume_of(SubsiteFile& file, int entry) {
    return file.header(entry, read_failure).first_volume;
}

std::optional<std::int32_t> first_volume_named(SubsiteFile& file, std::string_view name) {
    const auto position = find_subsite(file.db(), file.general(), name);
    if (!position) return std::nullopt;
    return read_at<SUBSITE_HDR>(file.db(), *position, read_failure).first_volume;
}

std::vector<SubsiteLink> find_all_sub2(Database& db) {
    std::vector<SubsiteLink> links;
    // A starting position of 0 means the end of a chain, so it gives an empty list.
    const auto first = static_cast<std::int32_t>(db.file.position());
    for (Chain<SUBSITE_HDR> chain(db, first, read_failure); auto header = chain.next();) {
        or_out_of_ram("Out of RAM: find_all_sub2", [&] {
            links.push_back({header->name.str(), header->own_position, header->next});
        });
    }
    return links;
}

std::vector<SubsiteLink> find_all_subsites(SubsiteFile& file) {
    if (file.count() == 0) return {};
    if (!db_seek(file.db(), file.general().first_subsite)) {
        err_code(ErrorCode::reading, read_failure);
    }
    return find_all_sub2(file.db());
}

}  // namespace kro::zibble
