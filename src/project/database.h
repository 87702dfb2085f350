// The entity record database under the subsite file: records that begin with their length and
// link to each other by file position.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "services/exits.h"

namespace kro {

struct REC_HDR {
    std::uint16_t length = 0;  // of the whole record
    std::uint16_t type = 0;
};

template <class Codec>
constexpr void fields(Codec& io, REC_HDR& h) {
    io(h.length, h.type);
}

struct VERSION_STAMP {
    std::int16_t major = 0;
    std::int16_t minor = 0;
    std::int32_t created = 0;
    std::int32_t modified = 0;
};

template <class Codec>
constexpr void fields(Codec& io, VERSION_STAMP& s) {
    io(s.major, s.minor, s.created, s.modified);
}

void stamp_init(VERSION_STAMP& stamp);
void stamp_touch(VERSION_STAMP& stamp);

struct DB_HEADER {
    REC_HDR head;
    VERSION_STAMP stamp;
    std::int32_t last_start = 0;  // of the last record written
    std::int32_t last_end = 0;
    std::int32_t mark = 0;
};

template <class Codec>
constexpr void fields(Codec& io, DB_HEADER& h) {
    io(h.head, h.stamp, h.last_start, h.last_end, h.mark);
}
static_assert(encoded_size<DB_HEADER> == 28);

// While the file is open, any other program that wants it waits.
struct Database {
    Database(std::string_view path, OpenMode mode) : file(path, mode, Access::exclusive) {}

    File file;
    DB_HEADER header;
};

enum class DbStatus { ok = 0, read_failed = 2, write_failed = 3, length_differs = 9 };

// Reads the header, or writes a fresh one into an empty file, and stands behind it.
bool db_open(Database& db);
void db_init_header(Database& db);

// Rewrites the header; failing to is fatal. A caller that wrote nothing need not call this.
void db_close(Database& db);

// The same, for a caller that keeps the file open.
void db_flush(Database& db);

bool db_seek(Database& db, std::int32_t position);
std::int32_t db_mark(Database& db);
bool db_return(Database& db);
std::int32_t db_seek_end(Database& db);

// Where a record appended now will start; the file then stands there.
std::int32_t db_end_pos(Database& db);

// The record at the current position, as much of it as fits.
DbStatus read_record(Database& db, std::span<std::byte> record);

// Reaches the disk at once, whole or not at all, and before any later write.
DbStatus write_record(Database& db, std::span<const std::byte> record);

template <class Record>
concept DbRecord = requires(Record record) { record.head.length; };

template <DbRecord Record>
DbStatus read_record(Database& db, Record& record) {
    auto bytes = encode(record);
    const DbStatus status = read_record(db, bytes);
    record = decode<Record>(bytes);
    return status;
}

template <DbRecord Record>
DbStatus write_record(Database& db, Record& record) {
    record.head.length = encoded_size<Record>;
    return write_record(db, encode(record));
}

// Writes at the mark, and comes back to the current position, which becomes the mark.
template <DbRecord Record>
bool db_rewrite(Database& db, Record& record) {
    const std::int32_t target = db.header.mark;
    db_mark(db);
    return db_seek(db, target) && write_record(db, record) == DbStatus::ok && db_return(db);
}

// For records that know their own position. Each failure is fatal with the caller's message, and a
// record that does not say it belongs where it was found is a failure.
template <DbRecord Record>
Record read_at(Database& db, std::int32_t position, const std::string& failure) {
    Record record;
    if (!db_seek(db, position) || read_record(db, record) != DbStatus::ok ||
        record.own_position != position) {
        err_code(ErrorCode::reading, failure);
    }
    return record;
}

template <DbRecord Record>
void write_in_place(Database& db, Record& record, const std::string& failure) {
    if (!db_seek(db, record.own_position) || write_record(db, record) != DbStatus::ok) {
        err_code(ErrorCode::writing, failure);
    }
}

// Follows the `next` links from a first position to 0. A chain that runs in a circle is a read
// failure like any other.
//
//     for (Chain<SUBSITE_VTX> chain(db, header.first_vertex, message); auto v = chain.next();)
template <DbRecord Record>
class Chain {
public:
    Chain(Database& db, std::int32_t first, std::string failure)
        : db_(db), position_(first), failure_(std::move(failure)) {}

    std::optional<Record> next() {
        if (position_ == 0) return std::nullopt;
        if (!seen_.insert(position_).second) err_code(ErrorCode::reading, failure_);
        const auto record = read_at<Record>(db_, position_, failure_);
        position_ = record.next;
        return record;
    }

private:
    Database& db_;
    std::int32_t position_;
    std::string failure_;
    std::unordered_set<std::int32_t> seen_;
};

template <DbRecord Record>
std::vector<Record> read_chain(Database& db, std::int32_t first, const std::string& failure) {
    std::vector<Record> records;
    for (Chain<Record> chain(db, first, failure); auto record = chain.next();) {
        records.push_back(*record);
    }
    return records;
}

// A debugging aid: on the standard output.
void db_print_header(const REC_HDR& head, const VERSION_STAMP& stamp);

}  // namespace kro
