// An open file descriptor, closed when its owner goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>

namespace kro {

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() { close(); }

    explicit operator bool() const { return number_ >= 0; }
    int number() const { return number_; }
    bool close();

private:
    int number_ = -1;
};

// Opens a backslash path with the host's flags. Never waits, not even for a pipe's other end.
Descriptor open_descriptor(std::string_view path, int flags);

// The same, of a path that is already the host's.
Descriptor open_on_host(const std::string& path, int flags, mode_t mode = 0666);

// Writes all the bytes, across signals. While the other end takes none, it calls `wait`; without
// one it just waits, and is safe in a signal handler.
bool write_all(int descriptor, std::string_view bytes, void (*wait)() = nullptr);

}  // namespace kro
