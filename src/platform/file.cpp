/*
 * Serves reads and writes from a cache of 16 KiB pages, filled with pread and emptied with pwrite.
 * position_ alone decides which page and which offset within it are meant; load_page brings that
 * page in and first writes back the changed range of the page it displaces. Written bytes
 * therefore reach the host on displacement, flush or close. write_whole and truncate change the
 * file directly, so they also have to discard what the pages hold.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <tuple>

#include "platform/host.h"

namespace kro {
namespace {

// Both counts must be powers of two, because slot() masks the page number with the count less one.
constexpr std::size_t local_pages = 16;
constexpr std::size_t scattered_pages = 512;

int open_flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::read: return O_RDONLY;
        case OpenMode::update: return O_RDWR;
        case OpenMode::update_or_create: return O_RDWR | O_CREAT;
        case OpenMode::create: return O_RDWR | O_CREAT | O_TRUNC;
        case OpenMode::create_new: return O_RDWR | O_CREAT | O_EXCL;
        // No O_APPEND, under which pwrite on Linux ignores its offset; the constructor seeks to
        // the end instead.
        case OpenMode::append: return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

bool was_deleted(const Descriptor& descriptor) {
    struct stat status{};
    return ::fstat(descriptor.number(), &status) == 0 && status.st_nlink == 0;
}

void wait_for_turn(const Descriptor& descriptor) {
    while (::flock(descriptor.number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        idle(std::chrono::milliseconds(10));
    }
}

// The program that we waited for may have deleted the file; then the name is looked up again.
Descriptor open_locked(std::string_view path, int flags) {
    for (;;) {
        Descriptor descriptor = open_descriptor(path, flags);
        if (!descriptor) return descriptor;
        wait_for_turn(descriptor);
        // A lock on a deleted file keeps nobody away from a new file of the same name. Going round
        // again closes this descriptor, which gives up its lock.
        if (!was_deleted(descriptor)) return descriptor;
    }
}

}  // namespace

File::File(std::string_view path, OpenMode mode, Access access)
    : File(access == Access::exclusive ? open_locked(path, open_flags(mode))
                                       : open_descriptor(path, open_flags(mode)),
           mode, access) {}

File::File(Descriptor descriptor, OpenMode mode, Access access)
    : descriptor_(std::move(descriptor)) {
    struct stat status{};
    // The host lets a directory be opened for reading, so it is turned away here; the closed
    // descriptor makes the File test false.
    if (!descriptor_ || ::fstat(descriptor_.number(), &status) != 0 || S_ISDIR(status.st_mode)) {
        descriptor_.close();
        return;
    }
    pages_.resize(access == Access::scattered ? scattered_pages : local_pages);
    size_ = status.st_size;
    writable_ = mode != OpenMode::read;
    if (mode == OpenMode::append) seek_end();
}

File& File::operator=(File&& other) noexcept {
    close();
    descriptor_ = std::move(other.descriptor_);
    // Leaves the other file without pages, so its own close has nothing to write.
    pages_ = std::exchange(other.pages_, {});
    position_ = other.position_;
    size_ = other.size_;
    writable_ = other.writable_;
    failed_ = other.failed_;
    return *this;
}

File::Page* File::load_page() {
    if (pages_.empty()) return nullptr;
    Page& page = slot();
    if (page.number == page_number()) return &page;
    if (!write_back(page)) return nullptr;

    if (!page.bytes) page.bytes = std::make_unique<Bytes<page_size>>();
    // Until the read succeeds the slot belongs to no page; otherwise a failure would leave
    // half-replaced bytes under the old number.
    page.number = -1;
    const std::int64_t start = page_number() * std::int64_t{page_size};
    // In a file of 20000 bytes, page 1 starts at 16384 and wants 3616 bytes; the other 12768
    // become zeros. A page wholly past the end wants none.
    const ssize_t wanted = std::clamp<std::int64_t>(size_ - start, 0, page_size);
    ssize_t count = 0;
    while (count < wanted) {
        const ssize_t more = ::pread(descriptor_.number(), page.bytes->data() + count,
                                     wanted - count, start + count);
        // Only a file that we write can be shorter on the disk than we know it to be.
        if (more < 0 || (more == 0 && !writable_)) return nullptr;
        if (more == 0) break;
        count += more;
    }
    std::fill(page.bytes->begin() + count, page.bytes->end(), std::byte{0});
    page.number = page_number();
    return &page;
}

bool File::write_back(Page& page) {
    while (!failed_ && page.dirty_from < page.dirty_to) {
        const ssize_t count =
            ::pwrite(descriptor_.number(), page.bytes->data() + page.dirty_from,
                     page.dirty_to - page.dirty_from, page.number * page_size + page.dirty_from);
        if (count > 0) {
            page.dirty_from += count;
        } else if (count == 0 || errno != EINTR) {
            failed_ = true;
            writable_ = false;
        }
    }
    // Emptied after a failure too, or the loop in flush would find this page dirty for ever.
    page.dirty_from = page_size;
    page.dirty_to = 0;
    return !failed_;
}

// From the position to the end of its page or of the file.
std::span<const std::byte> File::readable_bytes() {
    const Page* const page = at_end() ? nullptr : load_page();
    if (page == nullptr) return {};
    const auto rest = std::span(*page->bytes).subspan(offset_in_page());
    // Keeps the zeros that fill a page after the file's end from being read as data.
    return rest.first(std::min<std::size_t>(rest.size(), size_ - position_));
}

std::size_t File::read_some(std::span<std::byte> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto readable = readable_bytes();
        if (readable.empty()) break;
        const std::size_t count = std::min(readable.size(), bytes.size() - done);
        std::memcpy(&bytes[done], readable.data(), count);
        position_ += count;
        done += count;
    }
    return done;
}

bool File::read_line(std::string& line) {
    line.clear();
    bool ended = false;
    while (!ended) {
        const auto readable = readable_bytes();
        if (readable.empty()) break;
        const std::string_view text(reinterpret_cast<const char*>(readable.data()),
                                    readable.size());
        const std::string_view piece = text.substr(0, text.find('\n'));
        ended = piece.size() < text.size();
        line += piece;
        position_ += std::ssize(piece) + (ended ? 1 : 0);
    }
    // A last line without a line end counts if it has any characters. A failed read stops short of
    // the end, so a partial line is not reported as found.
    const bool found = ended || (at_end() && !line.empty());
    // Done once the pieces are joined, because CR and LF may lie in different pages.
    if (line.ends_with('\r')) line.pop_back();
    return found;
}

bool File::write_across_pages(std::span<const std::byte> bytes) {
    while (writable_ && !bytes.empty()) {
        Page* const page = load_page();
        if (page == nullptr) return false;
        const std::size_t count = std::min(bytes.size(), page_size - offset_in_page());
        write_into(*page, bytes.first(count));
        bytes = bytes.subspan(count);
    }
    return writable_;
}

bool File::write_whole(std::span<const std::byte> bytes) {
    // The flush brings the host's file up to date, so the pages can be dropped below without
    // losing writes.
    if (!writable_ || !flush()) return false;
    const std::int64_t start = position_;
    std::vector<std::byte> replaced(bytes.size());
    // Keeps the bytes about to be overwritten, fewer than asked for where the write runs past the
    // end. This moves position_, which is why `start` was saved.
    replaced.resize(read_some(replaced));
    for (Page& page : pages_) page.number = -1;

    const int number = descriptor_.number();
    if (::pwrite(number, bytes.data(), bytes.size(), start) != std::ssize(bytes)) {
        // Undoes a partial write: 100 bytes at 950 in a file of 1000 may have grown it to 1050, so
        // it is cut back to 1000 and the 50 saved bytes are put back.
        std::ignore = ::ftruncate(number, size_);
        if (start < size_) std::ignore = ::pwrite(number, replaced.data(), replaced.size(), start);
        position_ = start;
        return false;
    }
    position_ = start + std::ssize(bytes);
    size_ = std::max(size_, position_);
    return true;
}

void File::take_turn() {
    wait_for_turn(descriptor_);
}

bool File::truncate() {
    if (!writable_ || ::ftruncate(descriptor_.number(), 0) != 0) return false;
    for (Page& page : pages_) page = {.bytes = std::move(page.bytes)};  // nothing left to write
    size_ = 0;
    return !failed_;
}

// Pages go out in file order, so that a full disk cuts the file short and leaves no gap in it.
bool File::flush() {
    const auto file_order = [](const Page& page) {
        // Clean pages sort last, so when the smallest is clean, no dirty page remains.
        return page.dirty_to > 0 ? page.number : INT64_MAX;
    };
    for (;;) {
        const auto first = std::ranges::min_element(pages_, {}, file_order);
        if (first == pages_.end() || first->dirty_to == 0) return !failed_;
        write_back(*first);
    }
}

bool File::close() {
    const bool flushed = flush();
    pages_.clear();
    writable_ = false;
    // The descriptor comes first in the condition so that it is closed even when the flush failed.
    return descriptor_.close() && flushed;
}

std::optional<std::uint64_t> file_digest(std::string_view path) {
    File file(path, OpenMode::read);
    if (!file) return std::nullopt;
    // Starting from the size tells apart files that differ only in zeros at the end, which the
    // filling of the last word would hide.
    std::uint64_t digest = static_cast<std::uint64_t>(file.size());
    std::vector<std::byte> bytes(256 * 1024);
    while (!file.at_end()) {
        const std::size_t count = file.read_some(bytes);
        // The end has not been reached, so no bytes means that reading failed.
        if (count == 0) return std::nullopt;
        // Eight bytes at a time; the piece of a word at the end is filled with zeros.
        for (std::size_t at = 0; at < count; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, &bytes[at], std::min<std::size_t>(8, count - at));
            digest = (std::rotl(digest, 23) ^ word) * 0x9e3779b97f4a7c15;
        }
    }
    return digest;
}

}  // namespace kro
