/*
 * Reads and writes length-prefixed records at the file's current position, so each call depends on
 * where the last seek or transfer left it. The header at position 0 is held in memory, where
 * write_record notes the start and end of what it wrote. Those notes, and the mark, reach the file
 * only through db_flush or db_close.
 */
#include "project/database.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/text.h"
#include "tin/surface_files.h"

namespace kro {
namespace {

constexpr std::size_t longest_record = 2048;

std::int32_t position_of(const Database& db) {
    return static_cast<std::int32_t>(db.file.position());
}

}  // namespace

void stamp_init(VERSION_STAMP& stamp) {
    const std::int32_t now = current_time();
    stamp = {major_version, minor_version, now, now};
}

void stamp_touch(VERSION_STAMP& stamp) {
    stamp.modified = current_time();
    if (stamp.created == 0) stamp.created = stamp.modified;
}

bool db_open(Database& db) {
    db.file.seek(0);
    // A header of another length is accepted; only a failed read refuses the file.
    if (db.file.size() > 0) return read_record(db, db.header) != DbStatus::read_failed;
    db_init_header(db);
    return write_record(db, db.header) == DbStatus::ok;
}

void db_init_header(Database& db) {
    db.header = {};
    stamp_init(db.header.stamp);
    db.header.last_end = encoded_size<DB_HEADER>;
}

void db_close(Database& db) {
    db_flush(db);
    if (!db.file.close()) err_code(ErrorCode::writing, "Unable to terminate database.");
}

void db_flush(Database& db) {
    db.file.seek(0);
    // It is set by hand because write_record changes it only after the header has been encoded,
    // too late for the bytes being written.
    db.header.last_start = 0;  // the header itself is the last record written
    if (write_record(db, db.header) != DbStatus::ok || !db.file.flush()) {
        err_code(ErrorCode::writing, "Unable to terminate database.");
    }
}

bool db_seek(Database& db, std::int32_t position) {
    return db.file.seek(position);
}

std::int32_t db_mark(Database& db) {
    return db.header.mark = position_of(db);
}

bool db_return(Database& db) {
    return db_seek(db, db.header.mark);
}

std::int32_t db_seek_end(Database& db) {
    db.file.seek_end();
    return db.header.last_end = position_of(db);
}

std::int32_t db_end_pos(Database& db) {
    return db_seek_end(db);
}

DbStatus read_record(Database& db, std::span<std::byte> record) {
    const std::int64_t start = db.file.position();
    REC_HDR head;
    // The upper limit keeps the read within the buffer. The length counts the REC_HDR too, hence
    // the lower limit and the seek back to the start.
    if (!db.file.get(head) || head.length < encoded_size<REC_HDR> || head.length > longest_record) {
        return DbStatus::read_failed;
    }
    Bytes<longest_record> buffer;
    db.file.seek(start);
    if (!db.file.read(std::span(buffer).first(head.length))) return DbStatus::read_failed;
    // Of a 60-byte record read into 48 bytes, the first 48 are copied; a shorter one leaves the
    // remaining bytes unchanged. The file then stands behind the whole stored record, and the
    // result is length_differs.
    std::copy_n(buffer.begin(), std::min<std::size_t>(head.length, record.size()), record.begin());
    return head.length == record.size() ? DbStatus::ok : DbStatus::length_differs;
}

DbStatus write_record(Database& db, std::span<const std::byte> record) {
    // The start is noted even if the write fails, the end only after it succeeds.
    db.header.last_start = position_of(db);
    if (!db.file.write_whole(record)) return DbStatus::write_failed;
    db.header.last_end = position_of(db);
    return DbStatus::ok;
}

void db_print_header(const REC_HDR& head, const VERSION_STAMP& stamp) {
    console_print(format("\nLength: %d Type: %d", head.length, head.type));
    console_print(format("\nMajor Version: %d Minor Version: %d", stamp.major, stamp.minor));
    console_print(format("\nCreate Time: %d Modified Time: %d", stamp.created, stamp.modified));
}

}  // namespace kro
