// A file read and written through a cache of pages, so that seeking and moving a few bytes costs
// no system call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec.h"
#include "platform/descriptor.h"

namespace kro {

enum class OpenMode {
    read,
    update,            // read and write an existing file
    update_or_create,  // as update, creating the file when there is none
    create,            // read and write a file that starts empty
    create_new,        // as create, but fail when the file exists
    append,            // write at the end, creating the file when there is none
};

enum class Access {
    local,      // reads and writes stay near each other: a small cache
    scattered,  // they jump about: a cache that holds a whole surface
    exclusive,  // local, and no other program may have the file open this way: wait for it
};

// A write can fail long after it was accepted. The failure sticks, and the next write, flush or
// close reports it, so whoever writes a file must check close().
class File {
public:
    File() = default;
    File(std::string_view path, OpenMode mode, Access access = Access::local);
    // Of a descriptor already opened in that mode.
    File(Descriptor descriptor, OpenMode mode, Access access = Access::local);
    File(File&&) noexcept = default;
    File& operator=(File&& other) noexcept;
    ~File() { close(); }

    explicit operator bool() const { return static_cast<bool>(descriptor_); }

    std::int64_t size() const { return size_; }
    std::int64_t position() const { return position_; }
    bool at_end() const { return position_ >= size_; }

    // Fails only for a negative position.
    bool seek(std::int64_t position) {
        if (position >= 0) position_ = position;
        return position >= 0;
    }
    void seek_end() { position_ = size_; }

    // How many bytes were read: fewer than asked for at the end of the file.
    std::size_t read_some(std::span<std::byte> bytes);

    [[nodiscard]] bool read(std::span<std::byte> bytes) {
        const Page* const page = cached_page(bytes.size());
        if (page == nullptr || position_ + std::ssize(bytes) > size_) {
            return read_some(bytes) == bytes.size();
        }
        std::memcpy(bytes.data(), page->bytes->data() + offset_in_page(), bytes.size());
        position_ += std::ssize(bytes);
        return true;
    }

    [[nodiscard]] bool write(std::span<const std::byte> bytes) {
        Page* const page = writable_ ? cached_page(bytes.size()) : nullptr;
        if (page == nullptr) return write_across_pages(bytes);
        write_into(*page, bytes);
        return true;
    }

    // Goes to the host at once and in one piece; when it fails, the file is as it was.
    [[nodiscard]] bool write_whole(std::span<const std::byte> bytes);

    // Numbers and records, in their little-endian layout. A failed get leaves the record alone.
    template <class Record>
    [[nodiscard]] bool get(Record& record) {
        Encoded<Record> bytes;
        if (!read(bytes)) return false;
        record = decode<Record>(bytes);
        return true;
    }

    template <class... Records>
    [[nodiscard]] bool put(const Records&... records) {
        return (write(encode(records)) && ...);
    }

    // The next line, of any length, without its LF or CR LF. False at the end of the file, and
    // when reading fails: at_end() tells which.
    [[nodiscard]] bool read_line(std::string& line);
    [[nodiscard]] bool write_text(std::string_view text) {
        return write(std::as_bytes(std::span(text)));
    }

    // Cuts the file to nothing. The position stays, and a later write leaves zeros before it.
    [[nodiscard]] bool truncate();

    // Waits as an exclusive opening does, and keeps the others waiting until the file is closed.
    void take_turn();

    // Hands everything written so far to the host, ahead of anything written later.
    [[nodiscard]] bool flush();
    bool close();

private:
    static constexpr std::size_t page_size = 16 * 1024;

    struct Page {
        std::int64_t number = -1;
        std::size_t dirty_from = page_size;
        std::size_t dirty_to = 0;
        std::unique_ptr<Bytes<page_size>> bytes;
    };

    std::size_t offset_in_page() const { return static_cast<std::size_t>(position_) % page_size; }
    std::int64_t page_number() const { return position_ / std::int64_t{page_size}; }
    Page& slot() { return pages_[page_number() & (pages_.size() - 1)]; }

    // The page at the position, when it is in the cache and holds the next `count` bytes.
    Page* cached_page(std::size_t count) {
        if (pages_.empty() || count == 0 || offset_in_page() + count > page_size) return nullptr;
        return slot().number == page_number() ? &slot() : nullptr;
    }

    void write_into(Page& page, std::span<const std::byte> bytes) {
        const std::size_t at = offset_in_page();
        std::memcpy(page.bytes->data() + at, bytes.data(), bytes.size());
        page.dirty_from = std::min(page.dirty_from, at);
        page.dirty_to = std::max(page.dirty_to, at + bytes.size());
        position_ += std::ssize(bytes);
        size_ = std::max(size_, position_);
    }

    Page* load_page();
    std::span<const std::byte> readable_bytes();
    bool write_across_pages(std::span<const std::byte> bytes);
    bool write_back(Page& page);

    Descriptor descriptor_;
    std::vector<Page> pages_;  // a power of two of them; page n can only be in slot n mod that
    std::int64_t position_ = 0;
    std::int64_t size_ = 0;
    bool writable_ = false;
    bool failed_ = false;
};

// A fingerprint of the file's bytes, to tell whether anybody has written it since; none when it
// cannot be read.
std::optional<std::uint64_t> file_digest(std::string_view path);

}  // namespace kro
