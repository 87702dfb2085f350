#include "platform/new_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/path.h"
#include "platform/terminal.h"
#include "platform/text.h"

namespace kro {
namespace {

namespace fs = std::filesystem;

// The drafts that a signal must not leave behind, which a handler may read at any moment.
struct Drafts {
    std::array<std::atomic<const char*>, 4> names{};
};
Drafts drafts;

bool enlist(const std::string& draft) {
    for (auto& name : drafts.names) {
        const char* none = nullptr;
        if (name.compare_exchange_strong(none, draft.c_str())) return true;
    }
    return false;
}

void discharge(const std::string& draft) {
    for (auto& name : drafts.names) {
        const char* ours = draft.c_str();
        name.compare_exchange_strong(ours, nullptr);
    }
}

// The links stay links, and the file that they lead to takes the new version.
fs::path behind_links(fs::path path) {
    constexpr int most_links = 40;
    std::error_code error;
    for (int link = 0; link < most_links && fs::is_symlink(fs::symlink_status(path, error));
         ++link) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = path.parent_path() / target;  // an absolute target replaces the whole path
    }
    return path;
}

std::optional<struct statx> status_of(const std::string& path, int flags) {
    struct statx status{};
    constexpr unsigned int wanted = STATX_BASIC_STATS | STATX_MNT_ID;
    if (::statx(AT_FDCWD, path.c_str(), flags, wanted, &status) != 0) return {};
    return status;
}

// Such a file or directory keeps its names.
bool pinned(const struct statx& status) {
    return (status.stx_attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0;
}

// A rename works within a mount, even where its layers report devices of their own, as those of
// an overlay do. Only a host that tells no mount leaves the devices to go by.
bool same_mount(const struct statx& one, const struct statx& other) {
    if ((one.stx_mask & other.stx_mask & STATX_MNT_ID) != 0) {
        return one.stx_mnt_id == other.stx_mnt_id;
    }
    return one.stx_dev_major == other.stx_dev_major && one.stx_dev_minor == other.stx_dev_minor;
}

// A draft can take the file's place as it was only where the directory, behind its links, lets its
// names go, and where the old file is its one name, on no mount of its own, and ours to write and
// to give to its owner.
bool replaceable(const std::string& file, const std::optional<struct statx>& old) {
    const fs::path folder = fs::path(file).parent_path();
    const std::optional<struct statx> directory = status_of(folder.empty() ? "." : folder, 0);
    if (!directory || pinned(*directory)) return false;
    if (!old) return true;
    const uid_t user = ::geteuid();
    return S_ISREG(old->stx_mode) && old->stx_nlink == 1 && (user == 0 || user == old->stx_uid) &&
           !pinned(*old) && (old->stx_attributes & STATX_ATTR_MOUNT_ROOT) == 0 &&
           same_mount(*old, *directory) &&
           ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

// The names of the extended attributes that `list` lists: none where the file system keeps none,
// and nothing where it fails.
template <typename List>
std::optional<std::vector<std::string>> attribute_names(const List& list) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0 && errno == ENOTSUP) return std::vector<std::string>{};
    std::string names(std::max<ssize_t>(size, 0), '\0');
    if (size < 0 || list(names.data(), names.size()) != size) return {};
    std::vector<std::string> split;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        split.emplace_back(names.c_str() + at);
    }
    return split;
}

// The old file's extended attributes, its access list among them, and none that it lacks, such
// as a list that the directory hands down.
bool copies_attributes(const std::string& file, int draft) {
    const auto old = attribute_names(
        [&](char* names, std::size_t size) { return ::llistxattr(file.c_str(), names, size); });
    const auto own = attribute_names(
        [&](char* names, std::size_t size) { return ::flistxattr(draft, names, size); });
    if (!old || !own) return false;
    for (const std::string& name : *own) {
        if (std::ranges::find(*old, name) == old->end() &&
            ::fremovexattr(draft, name.c_str()) != 0) {
            return false;
        }
    }
    for (const std::string& name : *old) {
        const ssize_t size = ::lgetxattr(file.c_str(), name.c_str(), nullptr, 0);
        std::string value(std::max<ssize_t>(size, 0), '\0');
        if (size < 0 ||
            ::lgetxattr(file.c_str(), name.c_str(), value.data(), value.size()) != size ||
            ::fsetxattr(draft, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// A draft for an old file starts open to nobody but us, and to us for writing, which the owner
// needs to give it a user's attribute. It takes the owner and group first, since giving a file away
// clears its set-id bits, and the mode last, since it goes with the access list.
bool takes_on(const Descriptor& draft, const std::string& file, const struct statx& old) {
    return ::fchown(draft.number(), old.stx_uid, old.stx_gid) == 0 &&
           copies_attributes(file, draft.number()) &&
           ::fchmod(draft.number(), old.stx_mode & 07777) == 0;
}

// Opening an existing file without creating it: some hosts refuse to create over another user's
// file in a sticky directory, even where they let us write it.
File in_place(const std::string& file, Access access) {
    Descriptor existing = open_on_host(file, O_RDWR);
    if (!existing) existing = open_on_host(file, O_RDWR | O_CREAT);
    File opened(std::move(existing), OpenMode::update, access);
    if (access != Access::exclusive && !opened.truncate()) return {};
    return opened;
}

// Where the rename is refused all the same, the new version is written over the old one.
bool written_over(const std::string& file, const std::string& draft) {
    const Descriptor from = open_on_host(draft, O_RDONLY);
    Descriptor to = open_on_host(file, O_WRONLY | O_TRUNC);
    if (!from || !to) return false;
    constexpr std::size_t chunk = 64 * 1024;
    std::array<char, chunk> buffer{};
    ssize_t count = 0;
    while ((count = ::read(from.number(), buffer.data(), buffer.size())) > 0) {
        if (!write_all(to.number(), std::string_view(buffer.data(), count))) return false;
    }
    return count == 0 && to.close();
}

}  // namespace

NewVersion::NewVersion(std::string_view path) : file_(behind_links(host_path(path))) {}

NewVersion::~NewVersion() {
    if (draft_.empty()) return;
    ::unlink(draft_.c_str());
    discharge(draft_);
}

File NewVersion::open(Access access) {
    guard_against_signals();
    const std::optional<struct statx> old = status_of(file_, AT_SYMLINK_NOFOLLOW);
    if (!replaceable(file_, old)) return in_place(file_, access);

    // The process number keeps runs at once apart, and the count those of one number, as in
    // containers of their own. A name that is taken, even by a dangling link, is left alone.
    constexpr int most_tries = 1000;
    const int process = static_cast<int>(::getpid());
    Descriptor draft;
    for (int tries = 0; !draft && tries < most_tries; ++tries) {
        draft_ = tries == 0 ? format("%s.%d", file_.c_str(), process)
                            : format("%s.%d.%d", file_.c_str(), process, tries);
        draft = open_on_host(draft_, O_RDWR | O_CREAT | O_EXCL, old ? 0600 : 0666);
        if (!draft && errno != EEXIST) break;
    }
    // Listed as soon as it exists, so that a signal while it takes on the old file's owner and
    // attributes takes it along.
    const bool listed = draft && enlist(draft_);
    if (listed && (!old || takes_on(draft, file_, *old))) {
        return {std::move(draft), OpenMode::create};
    }
    if (draft) ::unlink(draft_.c_str());
    if (listed) discharge(draft_);
    draft_.clear();
    return in_place(file_, access);
}

bool NewVersion::put_in_place() {
    if (draft_.empty()) return true;
    if (std::rename(draft_.c_str(), file_.c_str()) != 0) {
        if (!written_over(file_, draft_)) return false;
        ::unlink(draft_.c_str());
    }
    discharge(draft_);
    draft_.clear();
    return true;
}

void remove_drafts() {
    for (const auto& name : drafts.names) {
        if (const char* draft = name.load(); draft != nullptr) ::unlink(draft);
    }
}

}  // namespace kro
