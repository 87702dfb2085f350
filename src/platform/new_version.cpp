#include "platform/new_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>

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

// A draft can take the file's place as it was only where it is its one name, we may write it, and
// we may replace it: in a sticky directory only its owner, the directory's owner and root may.
bool replaceable(const std::string& file, const struct stat& old) {
    if (!S_ISREG(old.st_mode) || old.st_nlink != 1 || ::access(file.c_str(), W_OK) != 0) {
        return false;
    }
    struct stat directory{};
    const fs::path folder = fs::path(file).parent_path();
    if (::stat(folder.empty() ? "." : folder.c_str(), &directory) != 0) return false;
    const uid_t user = ::geteuid();
    return (directory.st_mode & S_ISVTX) == 0 || user == 0 || user == old.st_uid ||
           user == directory.st_uid;
}

// The group first: giving a file away clears its set-group bit.
bool takes_on(const Descriptor& draft, const struct stat& old) {
    struct stat status{};
    if (::fstat(draft.number(), &status) != 0) return false;
    if (status.st_gid != old.st_gid && ::fchown(draft.number(), -1, old.st_gid) != 0) return false;
    return ::fchmod(draft.number(), old.st_mode & 07777) == 0;
}

// Opening an existing file without creating it: some hosts refuse to create over another user's
// file in a sticky directory, even where they let us write it.
File in_place(const std::string& file) {
    File existing(file, OpenMode::update);
    if (existing && existing.truncate()) return existing;
    return {file, OpenMode::create};
}

}  // namespace

NewVersion::NewVersion(std::string_view path) : file_(behind_links(host_path(path))) {}

NewVersion::~NewVersion() {
    if (draft_.empty()) return;
    ::unlink(draft_.c_str());
    discharge(draft_);
}

File NewVersion::open() {
    struct stat old{};
    const bool exists = ::lstat(file_.c_str(), &old) == 0;
    if (exists && !replaceable(file_, old)) return in_place(file_);

    guard_against_signals();
    // The process number keeps runs at once apart; a name that is taken, even by a dangling link,
    // is left alone.
    draft_ = format("%s.%d", file_.c_str(), static_cast<int>(::getpid()));
    Descriptor draft = open_descriptor(draft_, O_RDWR | O_CREAT | O_EXCL);
    if (draft && (!exists || takes_on(draft, old)) && enlist(draft_)) {
        return {std::move(draft), OpenMode::create};
    }
    if (draft) ::unlink(draft_.c_str());
    draft_.clear();
    return in_place(file_);
}

bool NewVersion::put_in_place() {
    if (draft_.empty()) return true;
    if (std::rename(draft_.c_str(), file_.c_str()) != 0) return false;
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
