// A buffer in which a file record is put together or taken apart field by field. The programs
// state their layouts as codecs instead.
#pragma once

#include <cstdint>
#include <span>

#include "platform/file.h"

namespace kro {

struct RecordBuffer {
    Bytes<1024> bytes{};
    std::size_t cursor = 0;
};

void rb_clear(RecordBuffer& buffer);

// All of these advance the cursor, which must stay within the buffer.
std::size_t rb_put_bytes(RecordBuffer& buffer, std::span<const std::byte> bytes);
void rb_put_double(RecordBuffer& buffer, double value);
void rb_put_long(RecordBuffer& buffer, std::int32_t value);
void rb_put_word(RecordBuffer& buffer, std::int16_t value);
void rb_put_byte(RecordBuffer& buffer, std::uint8_t value);

std::size_t rb_get_bytes(RecordBuffer& buffer, std::span<std::byte> bytes);
double rb_get_double(RecordBuffer& buffer);
std::int32_t rb_get_long(RecordBuffer& buffer);
std::int16_t rb_get_word(RecordBuffer& buffer);
std::uint8_t rb_get_byte(RecordBuffer& buffer);

// Writes the bytes before the cursor and clears the buffer. Failing, or having none, is fatal.
void rb_write(RecordBuffer& buffer, File& file);

// Returns the number of whole items read; the cursor stands at the first.
std::size_t rb_read(RecordBuffer& buffer, std::size_t item_size, std::size_t count, File& file);

}  // namespace kro
