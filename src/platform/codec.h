// Records as little-endian bytes. A record states its layout once, as
//
//     template <class Codec> constexpr void fields(Codec& io, RECORD& r) { io(r.a, r.b); }
//
// and that one list serves reading, writing and measuring.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kro {

// Bytes of a record that we carry without looking at them.
template <std::size_t N>
using Bytes = std::array<std::byte, N>;

// A text field of N bytes. The text ends at its terminator, or else with the field.
template <std::size_t N>
struct Text {
    static constexpr std::size_t capacity = N - 1;

    std::array<char, N> chars{};

    std::string str() const { return {chars.begin(), std::ranges::find(chars, '\0')}; }

    // Stores as much of the text as leaves room for the terminator.
    void assign(std::string_view text) { assign_unterminated(text.substr(0, capacity)); }

    // Stores up to N characters: a text that fills the field has no terminator.
    void assign_unterminated(std::string_view text) {
        chars.fill('\0');
        text.copy(chars.data(), N);
    }
};

template <class Codec, std::size_t N>
constexpr void fields(Codec& io, Text<N>& text) {
    io(text.chars);
}

template <class Codec, class T, std::size_t N>
constexpr void fields(Codec& io, std::array<T, N>& items) {
    for (T& item : items) io(item);
}

namespace codec {

// Hands every number of a record to Move, in layout order.
template <class Move>
struct Walker {
    Move move;

    template <class... Values>
    constexpr void operator()(Values&... values) {
        (visit(values), ...);
    }

    template <class T>
    constexpr void visit(T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            move(value);
        } else {
            fields(*this, value);
        }
    }
};

template <std::size_t N>
void to_or_from_little_endian(Bytes<N>& bytes) {
    if constexpr (std::endian::native == std::endian::big) std::ranges::reverse(bytes);
}

struct Measure {
    std::size_t size = 0;

    template <class T>
    constexpr void operator()(T&) {
        size += sizeof(T);
    }
};

struct Read {
    const std::byte* at;

    template <class T>
    void operator()(T& value) {
        Bytes<sizeof(T)> bytes;
        std::memcpy(bytes.data(), at, sizeof(T));
        to_or_from_little_endian(bytes);
        value = std::bit_cast<T>(bytes);
        at += sizeof(T);
    }
};

struct Write {
    std::byte* at;

    template <class T>
    void operator()(T& value) {
        auto bytes = std::bit_cast<Bytes<sizeof(T)>>(value);
        to_or_from_little_endian(bytes);
        std::memcpy(at, bytes.data(), sizeof(T));
        at += sizeof(T);
    }
};

}  // namespace codec

template <class Record>
constexpr std::size_t encoded_size = [] {
    Record record{};
    codec::Walker<codec::Measure> io{};
    io(record);
    return io.move.size;
}();

template <class Record>
using Encoded = Bytes<encoded_size<Record>>;

template <class Record>
Encoded<Record> encode(Record record) {
    Encoded<Record> bytes;
    codec::Walker<codec::Write>{{bytes.data()}}(record);
    return bytes;
}

template <class Record>
Record decode(std::span<const std::byte, encoded_size<Record>> bytes) {
    Record record{};
    codec::Walker<codec::Read>{{bytes.data()}}(record);
    return record;
}

}  // namespace kro
