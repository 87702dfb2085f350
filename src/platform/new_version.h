// A file that readers never see half written.
#pragma once

#include <string>
#include <string_view>

#include "platform/file.h"

namespace kro {

// A new version of a file, written under a name of its own and put in the file's place only when
// it is whole: whoever reads the file meanwhile reads all of the old version. Unless it was put in
// place, it is removed again, also when a signal ends the program.
//
// It takes the old file's place as that file was: with its owner, mode, group and other
// attributes, and behind its symbolic links. Where a draft could not do that, or where its rename
// could fail, it is written in place instead: where the directory takes no new file, or lets none
// go; where the file is not ours to give away, has more than one name, is mounted on its own, may
// not be written or only appended to, or keeps attributes that we cannot give a draft.
class NewVersion {
public:
    explicit NewVersion(std::string_view path);
    NewVersion(const NewVersion&) = delete;
    NewVersion& operator=(const NewVersion&) = delete;
    ~NewVersion();

    // The file to write, empty; not open when it cannot be made. Opened for exclusive access, a
    // file written in place is left as it was, for its writer to empty in its readers' turn.
    File open(Access access = Access::local);

    // Nothing to do for a file written in place. Where the rename is refused all the same, the new
    // version is copied over the old one.
    [[nodiscard]] bool put_in_place();

private:
    std::string file_;   // on the host, behind its links
    std::string draft_;  // none while nothing is written, or the file is written in place
};

// Removes the drafts under way. Safe in a signal handler.
void remove_drafts();

}  // namespace kro
