/*
 * Keeps the project's subsites as a chain of records in one file, with an index in memory that
 * follows the chain entry by entry. The general header leads to the first subsite, and each
 * subsite header leads to the next one and to its own vertices; a position of 0 ends either chain.
 * Additions and removals meet in link, which changes one pointer and the count, and the index is
 * adjusted after that. The index must be loaded before a file that already has subsites is
 * changed.
 */
#include "programs/zibble/subsite_file.h"

#include <algorithm>

#include "platform/path.h"
#include "platform/text.h"
#include "services/file_names.h"
#include "services/screen.h"

namespace kro::zibble {
namespace {

constexpr std::int32_t header_size = encoded_size<SUBSITE_HDR>;
constexpr std::int32_t vertex_size = encoded_size<SUBSITE_VTX>;

// Needs own_position to be set. It reports failure instead of ending the run, which lets the
// callers undo their work first.
template <DbRecord Record>
bool try_write(Database& db, Record& record) {
    return db_seek(db, record.own_position) && write_record(db, record) == DbStatus::ok;
}

VERSION_STAMP fresh_stamp() {
    VERSION_STAMP stamp;
    stamp_init(stamp);
    return stamp;
}

}  // namespace

std::string project_path(std::string_view file_name) {
    return join_path(project().data_root, project().name, "\\", file_name);
}

std::string subsite_path() {
    return project_path(project().name + ".gcf");
}

void discard_unfinished_subsite_file() {
    // The size up to and including a first subsite header. A creation that stopped before that
    // header was complete falls short of it.
    constexpr std::int64_t end_of_first_header =
        encoded_size<DB_HEADER> + encoded_size<SUBSITE_GHDR> + header_size;
    const Database db(subsite_path(), OpenMode::update);
    if (db.file && db.file.size() < end_of_first_header) remove_file(subsite_path());
}

std::string unreadable_file() {
    return "Unable to read <" + subsite_path() + "> file";
}

OpenFailures failures_naming_the_file() {
    const std::string file = " <" + subsite_path() + "> file";
    return {"Unable to open" + file, "Unable to initiale" + file, "Error in reading" + file};
}

std::optional<int> find_entry(const SubsiteIndex& index, std::string_view name, int from) {
    for (int entry = from; entry < std::ssize(index); ++entry) {
        if (same_subsite_name(index[entry].name, name)) return entry;
    }
    return std::nullopt;
}

bool name_exists(const SubsiteIndex& index, std::string_view name) {
    return find_entry(index, name).has_value();
}

std::string first_letter_complaint(const std::string& name) {
    return is_letter(name[0]) ? "" : "Subsite name must begin with a letter.";
}

void check_name_fits(std::string_view name) {
    constexpr std::size_t room = decltype(SUBSITE_HDR::name)::capacity;
    // Trailing blanks do not count, so a name padded beyond the room still passes.
    if (without_trailing_blanks(name).size() <= room) return;
    err_exit(format("Subsite name is longer than %zu characters: %.78s", room,
                    std::string(name).c_str()));
}

SubsiteFile::SubsiteFile(const OpenFailures& failures)
    : db_(subsite_path(), OpenMode::update), run_stamp_(fresh_stamp()) {
    if (!db_.file) err_code(ErrorCode::not_found, failures.open);
    if (!db_open(db_)) err_code(ErrorCode::writing, failures.start);
    general_ = read_general_header(db_, failures.general_header);
    // A count of -1 beside an empty chain would pass as a gap of one in reload_subsite_idx and
    // then become the new size of the index.
    if (general_.count < 0) err_code(ErrorCode::reading, failures.general_header);
}

SubsiteFile::SubsiteFile(Create)
    : db_(subsite_path(), OpenMode::create_new),
      general_(init_subsite_ghdr()),
      run_stamp_(fresh_stamp()),
      created_(true) {
    // This failure must not go through give_up, which would remove the file that was already
    // there.
    if (!db_.file) err_code(ErrorCode::not_found, OpenFailures{}.open);
    const auto give_up = [](const char* message) {
        remove_file(subsite_path());
        err_code(ErrorCode::writing, message);
    };
    if (!db_open(db_)) give_up("Unable to initialize file");
    general_.stamp = run_stamp_;
    general_.project.assign(project().name);
    general_.own_position = db_end_pos(db_);
    if (!try_write(db_, general_)) give_up("Unable to write file header.");
}

SubsiteFile::~SubsiteFile() {
    // The test of created_ protects files that were merely opened, whose index is empty until it
    // is loaded.
    if (created_ && index_.empty()) remove_file(subsite_path());
}

void SubsiteFile::load_subsite_idx() {
    put_value(8, 6, "Loading subsites...");
    reload_subsite_idx();
}

// A run that was killed between a link and the count leaves them one apart. The shorter of the two
// is right either way, and is stored at once. A wider gap is damage, and a change made on
// top of that would cut off the subsites beyond it.
void SubsiteFile::reload_subsite_idx(const std::string& failure) {
    db_mark(db_);
    or_out_of_ram("Memory not allocated", [&] {
        index_.clear();
        for (const auto& header : read_chain<SUBSITE_HDR>(db_, general_.first_subsite, failure)) {
            index_.push_back({header.name.str(), header.description.str(), header.own_position});
        }
    });
    if (std::abs(std::ssize(index_) - general_.count) > 1) err_code(ErrorCode::reading, failure);
    if (std::ssize(index_) != general_.count) {
        // With a count of 5, a chain of 4 comes from a removal that was cut short, and the count
        // becomes 4. A chain of 6 comes from an addition at the end; the index is cut to 5 and the
        // fifth header gets a next of 0.
        const int shorter = std::min(static_cast<int>(index_.size()), count());
        index_.resize(shorter);
        link(shorter, 0, shorter, unlink_failures);
    }
    db_return(db_);
}

// 0 behind the last entry, which is also what ends the chain.
std::int32_t SubsiteFile::position_of(int entry) const {
    // The 0 is relied on: add_last stores it as the new header's next, and unlinking the last
    // entry hands it to the one before.
    return entry < std::ssize(index_) ? index_[entry].position : 0;
}

SUBSITE_HDR SubsiteFile::header(int entry, const std::string& failure) {
    return read_at<SUBSITE_HDR>(db_, position_of(entry), failure);
}

void SubsiteFile::add_first(const NewSubsite& subsite, const AddFailures& failures) {
    add(0, subsite, failures);
}

void SubsiteFile::add_last(const NewSubsite& subsite, const AddFailures& failures) {
    add(count(), subsite, failures);
}

// The new subsite takes over the position of the entry it is put before. With an index that was
// not loaded this would be 0, and add_first would cut off the existing chain.
void SubsiteFile::add(int entry, const NewSubsite& subsite, const AddFailures& failures) {
    // The count is stored in 16 bits, and one more than 32767 would turn negative.
    if (count() == INT16_MAX) err_exit("Too many subsites in " + project().name);
    const std::int32_t position = write_subsite(subsite, position_of(entry), failures);
    link(entry, position, count() + 1, failures.link);
    index_.insert(index_.begin() + entry, {subsite.name, subsite.description, position});
    db_seek_end(db_);  // the file's header tells where the new records end, not the link
}

std::int32_t SubsiteFile::write_subsite(const NewSubsite& subsite, std::int32_t next,
                                        const AddFailures& failures) {
    SUBSITE_HDR header = init_subsite_hdr();
    header.stamp = run_stamp_;
    header.next = next;
    header.name.assign(subsite.name);
    header.description.assign(subsite.description);
    header.own_position = db_end_pos(db_);
    // The vertices follow the header without a gap, so positions are known before the records are
    // written. Were the header at 1000 and 200 bytes long, with vertices of 50, three vertices
    // would lie at 1200, 1250 and 1300, with next at 1250, 1300 and 0.
    if (!subsite.vertices.empty()) header.first_vertex = header.own_position + header_size;
    write_in_place(db_, header, failures.header);

    std::size_t left = subsite.vertices.size();
    for (SUBSITE_VTX vertex : subsite.vertices) {
        vertex.own_position = db_end_pos(db_);
        vertex.next = --left > 0 ? vertex.own_position + vertex_size : 0;
        write_in_place(db_, vertex, failures.vertex);
    }
    return header.own_position;
}

// Points the link that leads to an entry at the target instead, and stores the count.
void SubsiteFile::link(int entry, std::int32_t target, int new_count,
                       const LinkFailures& failures) {
    SUBSITE_GHDR general = general_;
    general.count = static_cast<std::int16_t>(new_count);
    // The first link sits in the general header beside the count, so one write stores both. For
    // other entries the link and the count are in different records.
    if (entry == 0) {
        general.first_subsite = target;
        write_in_place(db_, general, failures.general_header);
    } else {
        SUBSITE_HDR as_found = header(entry - 1, failures.read);
        SUBSITE_HDR linked = as_found;
        linked.next = target;
        write_in_place(db_, linked, failures.subsite_header);
        // When the count cannot be stored, the former link is put back so that the chain and the
        // count agree again.
        if (!try_write(db_, general)) {
            try_write(db_, as_found);
            err_code(ErrorCode::writing, failures.general_header);
        }
    }
    general_ = general;
}

// Takes B out of A, B, C by pointing A at C and lowering the count to 2. The header of B is read
// first, while the index still has its position, and rewritten last: clearing its next before A
// skips it would cut off C if the run stopped there.
void SubsiteFile::unlink(int entry, Removal removal, const LinkFailures& failures) {
    SUBSITE_HDR removed = header(entry, failures.read);
    link(entry, position_of(entry + 1), count() - 1, failures);
    index_.erase(index_.begin() + entry);

    removed.next = 0;
    if (removal != Removal::unmarked) removed.head.type = static_cast<std::uint16_t>(removal);
    write_in_place(db_, removed, failures.subsite_header);
}

// Goes backwards because each removal moves the entries behind it down. With A, B, A, A and kept
// at 2, entries 3 and 0 go, and the kept subsite ends up as entry 1, so kept is no longer a valid
// index for the caller. The name is copied because erasing shifts the entries.
void SubsiteFile::unlink_namesakes(int kept, Removal removal, const LinkFailures& failures) {
    const std::string name = index_[kept].name;
    for (int entry = count() - 1; entry >= 0; --entry) {
        if (entry != kept && same_subsite_name(index_[entry].name, name)) {
            unlink(entry, removal, failures);
        }
    }
}

void SubsiteFile::describe(int entry, const SUBSITE_IDX& texts, const Text<82>& site_description) {
    SUBSITE_HDR stored = header(entry, "Error reading fill");
    // A text that fills its field to the last byte must not lose that byte for being looked at.
    if (texts.name != index_[entry].name) stored.name.assign(texts.name);
    if (texts.description != index_[entry].description) {
        stored.description.assign(texts.description);
    }
    stamp_touch(stored.stamp);
    write_in_place(db_, stored, "Error writing file");
    // Replaces the position too, so texts must carry the entry's own position, or later reads and
    // links would go to the wrong record.
    index_[entry] = texts;

    general_.description = site_description;
    write_in_place(db_, general_, "Error writing file");
}

}  // namespace kro::zibble
