/*
 * Packs and unpacks a record in a fixed buffer, one field after another. Every put and get claims
 * its bytes through next_bytes, which checks the room and moves the one shared cursor. Putting
 * therefore starts from a cleared buffer and ends with rb_write, while getting starts after
 * rb_read, which rewinds.
 */
#include "tin/record_buffer.h"

#include <algorithm>
#include <stdexcept>

#include "services/exits.h"

namespace kro {
namespace {

std::span<std::byte> next_bytes(RecordBuffer& buffer, std::size_t count) {
    // The subtraction cannot wrap, because the cursor is never moved past the end here, whereas
    // cursor + count could for a huge count.
    if (count > buffer.bytes.size() - buffer.cursor) throw std::length_error("Record too long");
    buffer.cursor += count;
    return std::span(buffer.bytes).subspan(buffer.cursor - count, count);
}

template <class T>
T next_value(RecordBuffer& buffer) {
    return decode<T>(next_bytes(buffer, sizeof(T)).template first<sizeof(T)>());
}

}  // namespace

void rb_clear(RecordBuffer& buffer) {
    buffer = {};
}

std::size_t rb_put_bytes(RecordBuffer& buffer, std::span<const std::byte> bytes) {
    std::ranges::copy(bytes, next_bytes(buffer, bytes.size()).begin());
    return bytes.size();
}

void rb_put_double(RecordBuffer& buffer, double value) {
    rb_put_bytes(buffer, encode(value));
}
void rb_put_long(RecordBuffer& buffer, std::int32_t value) {
    rb_put_bytes(buffer, encode(value));
}
void rb_put_word(RecordBuffer& buffer, std::int16_t value) {
    rb_put_bytes(buffer, encode(value));
}
void rb_put_byte(RecordBuffer& buffer, std::uint8_t value) {
    rb_put_bytes(buffer, encode(value));
}

std::size_t rb_get_bytes(RecordBuffer& buffer, std::span<std::byte> bytes) {
    std::ranges::copy(next_bytes(buffer, bytes.size()), bytes.begin());
    return bytes.size();
}

double rb_get_double(RecordBuffer& buffer) {
    return next_value<double>(buffer);
}
std::int32_t rb_get_long(RecordBuffer& buffer) {
    return next_value<std::int32_t>(buffer);
}
std::int16_t rb_get_word(RecordBuffer& buffer) {
    return next_value<std::int16_t>(buffer);
}
std::uint8_t rb_get_byte(RecordBuffer& buffer) {
    return next_value<std::uint8_t>(buffer);
}

void rb_write(RecordBuffer& buffer, File& file) {
    if (buffer.cursor == 0 || !file.write(std::span(buffer.bytes).first(buffer.cursor))) {
        err_code(ErrorCode::writing, "Writing to binary file.");
    }
    rb_clear(buffer);
}

std::size_t rb_read(RecordBuffer& buffer, std::size_t item_size, std::size_t count, File& file) {
    buffer.cursor = 0;
    const std::size_t read = file.read_some(next_bytes(buffer, item_size * count));
    // next_bytes moved the cursor behind the area it claimed; the first get must start at the
    // front.
    buffer.cursor = 0;
    // A part of an item at the end is not counted: 100 bytes of 32-byte items give 3.
    return read == 0 ? 0 : read / item_size;
}

}  // namespace kro
