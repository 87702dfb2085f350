// The programs name files with backslash paths in any case; this maps them onto the host.
#pragma once

#include <string>
#include <string_view>

namespace kro {

// Both slashes separate. Each component takes the spelling of an existing name, an exact match
// first, and otherwise keeps its own. A path that begins with a backslash, after an optional drive
// letter, lies under the directory that KRO_DRIVE names.
std::string host_path(std::string_view path);

bool file_exists(std::string_view path);
bool remove_file(std::string_view path);
bool rename_file(std::string_view from, std::string_view to);

// A new version of a file, written under a name of its own and put in the file's place only when
// it is whole: whoever reads the file meanwhile reads all of the old version. Unless it was put in
// place, it is removed again.
class NewVersion {
public:
    explicit NewVersion(std::string path);
    NewVersion(const NewVersion&) = delete;
    NewVersion& operator=(const NewVersion&) = delete;
    ~NewVersion();

    // Where to write it.
    const std::string& draft() const { return draft_; }
    [[nodiscard]] bool put_in_place();

private:
    std::string path_;
    std::string draft_;
};

}  // namespace kro
