/*
 * Opens files without blocking and writes to descriptors until every byte is out or an error stops
 * it.
 */
#include "platform/descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/path.h"

namespace kro {

bool Descriptor::close() {
    // The number is forgotten before the call, so closing again does nothing and returns true.
    return number_ < 0 || ::close(std::exchange(number_, -1)) == 0;
}

Descriptor open_descriptor(std::string_view path, int flags) {
    return open_on_host(host_path(path), flags);
}

Descriptor open_on_host(const std::string& path, int flags, mode_t mode) {
    Descriptor opened(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    // Started with a standard stream closed, we must not let a data file take its place.
    if (opened && opened.number() <= STDERR_FILENO) {
        // The copy gets a number of 3 or more; the low one is closed when `opened` goes out of
        // scope.
        return Descriptor(::fcntl(opened.number(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    }
    return opened;
}

bool write_all(int descriptor, std::string_view bytes, void (*wait)()) {
    constexpr int patience_in_milliseconds = 100;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(written);
        } else if (written < 0 && errno == EAGAIN) {
            if (wait != nullptr) wait();
            // The poll ends after 100 ms at the latest, so `wait` gets called repeatedly while the
            // other end stays full.
            pollfd output{descriptor, POLLOUT, 0};
            ::poll(&output, 1, patience_in_milliseconds);
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace kro
