/*
 * Checks that a new version of a file is written as a draft beside the old one and then takes its
 * place with owner, mode, attributes and links kept, and that the file is written in place where a
 * draft could not do that. The path is the same throughout: open(), write, close(), then
 * put_in_place(). Steps that change the user, the mounts or the process itself run in a child,
 * whose result comes back as a number, so the test process keeps its own state. Listing the folder
 * afterwards shows whether a draft was left behind.
 */
#include "platform/new_version.h"

#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <span>

#include "support/fixture.h"

namespace kro::test {
namespace {

using NewVersions = ProjectTest;

// As morvane and malvo write their files.
bool write_new_version(const fs::path& path, std::string_view text) {
    NewVersion version(path.string());
    File file = version.open();
    // The order matters: close() reports text that could not be written, and only after it may the
    // draft become the file. A failure at one step skips the rest.
    return file && file.write_text(text) && file.close() && version.put_in_place();
}

struct stat status_of(const fs::path& path) {
    struct stat status{};
    // Follows links, so a link gives the status of its target. A failure is recorded and the
    // zeroed status returned, so the caller goes on.
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// Serves as the group's number too.
constexpr uid_t nobody = 65534;

// Only root may become another user, with the groups given.
bool become_nobody(std::span<const gid_t> groups = {}) {
    // The user has to change last, because without root's rights the groups could no longer be
    // set. There is no way back, so this belongs in a child.
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(nobody) == 0 &&
           ::setuid(nobody) == 0;
}

// An access list that lets one more user write, as its extended attribute holds it.
std::string access_list(uid_t user) {
    // Two 16-bit fields and one of 32 bits make 8 bytes without padding, so the array can be
    // copied as it stands.
    struct Entry {
        std::uint16_t tag, rights;
        std::uint32_t id;
    };
    // The id field of an entry that names no user or group holds ~0U.
    constexpr std::uint32_t version = 2, anyone = ~0U;
    constexpr std::uint16_t owner = 0x01, named_user = 0x02, owning_group = 0x04, mask = 0x10,
                            others = 0x20;
    constexpr std::uint16_t read = 4, write = 2;
    // The kernel wants the entries in this order. With a mask present, the group bits of the
    // file's mode show the mask and not the owning group's rights, so this list reads as 0660
    // although the group may only read.
    const Entry entries[] = {{owner, read | write, anyone},
                             {named_user, read | write, user},
                             {owning_group, read, anyone},
                             {mask, read | write, anyone},
                             {others, 0, anyone}};
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    return bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
}

std::optional<std::string> attribute(const fs::path& path, const char* name) {
    // A value longer than this makes getxattr fail and counts as no attribute; the access list
    // above takes 4 + 5 * 8 = 44 bytes.
    std::string value(256, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) return std::nullopt;
    value.resize(size);
    return value;
}

// A group other than ours that we may give a file, if there is one.
std::optional<gid_t> other_group() {
    // Root may give a file to any group, so a number other than its own will do.
    if (::geteuid() == 0) return ::getegid() == 1 ? 2 : 1;
    // Asked with a size of 0, getgroups only returns how many groups there are.
    std::vector<gid_t> groups(::getgroups(0, nullptr));
    // A failed call returns -1, which is turned into an empty list.
    groups.resize(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0));
    const auto other = std::ranges::find_if(groups, [](gid_t g) { return g != ::getegid(); });
    return other == groups.end() ? std::nullopt : std::optional(*other);
}

TEST_F(NewVersions, TakeTheOldFilesPlaceAsItWas) {
    const fs::path file = dir / "PADgcf.bin", elsewhere = root / "elsewhere";
    fs::create_directory(elsewhere);
    // The two cases that occupy this name write in the test process and not in a child, so the
    // process number in it is the writer's own.
    const std::string draft = file.string() + "." + std::to_string(::getpid());
    const std::optional<gid_t> group = other_group();

    // make_old runs before the write, and check after it but before the common cleanup. Both work
    // on the locals by reference, so old_file and keeps_attributes carry what the setup found over
    // to the check.
    struct Case {
        const char* what;
        std::function<void()> make_old;
        std::function<void()> check;
        bool by_its_owner = false;  // who is not root: run as root, the test becomes another user
    };
    const bool root_runs = ::geteuid() == 0;
    ino_t old_file = 0;
    bool keeps_attributes = false;
    const Case cases[] = {
        {"no old file", [] {},
         [&] {
             // The mask can only be read by setting it, so it is put back at once. With a mask of
             // 022 the new file should have mode 0644.
             const mode_t mask = ::umask(0);
             ::umask(mask);
             EXPECT_EQ(status_of(file).st_mode & 07777, 0666 & ~mask);
         }},
        {"an owner that root gives it back",
         [&] {
             write_file(file, "old");
             // Only root can give a file away; for other users this case checks just the new text.
             if (root_runs) {
                 ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
             }
         },
         [&] {
             if (root_runs) {
                 EXPECT_EQ(status_of(file).st_uid, nobody);
                 EXPECT_EQ(status_of(file).st_gid, nobody);
             }
         }},
        {"an access list and an attribute",
         [&] {
             write_file(file, "old");
             const std::string list = access_list(nobody);
             // Not every file system takes these attributes. Where one is refused, the check
             // leaves them out and the test still goes on.
             keeps_attributes = ::setxattr(file.c_str(), "system.posix_acl_access", list.data(),
                                           list.size(), 0) == 0 &&
                                ::setxattr(file.c_str(), "user.kro", "pad", 3, 0) == 0;
         },
         [&] {
             if (keeps_attributes) {
                 EXPECT_EQ(attribute(file, "system.posix_acl_access"), access_list(nobody));
                 EXPECT_EQ(attribute(file, "user.kro"), "pad");
                 // The middle 6 is the access list's mask. Had the list been lost, the rights of
                 // the named user would be gone with it.
                 EXPECT_EQ(status_of(file).st_mode & 07777, 0660u);
             }
         }},
        {"the owner's file with an attribute of its own",
         [&] {
             write_file(file, "old");
             // The inode number tells later whether a draft took the place or the old file was
             // written over.
             old_file = status_of(file).st_ino;
             keeps_attributes = ::setxattr(file.c_str(), "user.xdg.comment", "pad", 3, 0) == 0;
             if (root_runs) {
                 // The other user must be able to pass through the folder named root, and has to
                 // own dir to create a draft in it and rename it.
                 fs::permissions(root, fs::perms::others_exec, fs::perm_options::add);
                 ASSERT_EQ(::chown(dir.c_str(), nobody, nobody), 0);
                 ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
             }
         },
         [&] {
             EXPECT_NE(status_of(file).st_ino, old_file);
             if (keeps_attributes) {
                 EXPECT_EQ(attribute(file, "user.xdg.comment"), "pad");
             }
             // Afterwards dir goes back to the user who runs the test, as the following cases
             // expect.
             EXPECT_EQ(status_of(file).st_uid, root_runs ? nobody : ::geteuid());
             ::chown(dir.c_str(), ::geteuid(), ::getegid());
         },
         true},
        {"mode and group",
         [&] {
             write_file(file, "old");
             ::chmod(file.c_str(), 0640);
             if (group) {
                 // An owner of -1 leaves the owner as it is.
                 ASSERT_EQ(::chown(file.c_str(), -1, *group), 0);
             }
         },
         [&] {
             EXPECT_EQ(status_of(file).st_mode & 07777, 0640u);
             if (group) {
                 EXPECT_EQ(status_of(file).st_gid, *group);
             }
         }},
        {"a second name",
         [&] {
             write_file(file, "old");
             fs::create_hard_link(file, elsewhere / "other");
         },
         [&] { EXPECT_EQ(read_file(elsewhere / "other"), "new"); }},
        {"a link",
         [&] {
             write_file(elsewhere / "grid", "old");
             // A relative target is looked up from the folder that holds the link, so it climbs
             // out of dir first.
             fs::create_symlink("../../elsewhere/grid", file);
         },
         [&] {
             // Renaming over the link would replace the link itself and leave the old text in its
             // target.
             EXPECT_TRUE(fs::is_symlink(file));
             EXPECT_EQ(read_file(elsewhere / "grid"), "new");
         }},
        {"a link into a folder whose name holds a backslash",
         [&] {
             // On the host a backslash is an ordinary character in a name. Treating the link's
             // target as a DOS path would split this folder in two and miss the file.
             fs::create_directory(elsewhere / "a\\b");
             write_file(elsewhere / "a\\b" / "grid", "old");
             fs::create_symlink(elsewhere / "a\\b" / "grid", file);
         },
         [&] { EXPECT_EQ(read_file(elsewhere / "a\\b" / "grid"), "new"); }},
        {"a link at the draft's name",
         [&] {
             write_file(file, "old");
             write_file(elsewhere / "secret", "secret");
             fs::create_symlink(elsewhere / "secret", draft);
         },
         [&] {
             // Opening the draft through the link would have overwritten this file.
             EXPECT_EQ(read_file(elsewhere / "secret"), "secret");
             EXPECT_TRUE(fs::is_symlink(draft));
             // The check removes what its setup put at the draft's name, or the listing after it
             // would find one name too many.
             fs::remove(draft);
         }},
        {"a draft that a killed run left",
         [&] {
             write_file(file, "old");
             old_file = status_of(file).st_ino;
             write_file(draft, "left");
         },
         [&] {
             // With its usual name taken, the draft needs another one: the file must still be
             // replaced, and the leftover must stay untouched.
             EXPECT_NE(status_of(file).st_ino, old_file);  // not written in place
             EXPECT_EQ(read_file(draft), "left");
             fs::remove(draft);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make_old();
        if (c.by_its_owner && root_runs) {
            // Giving up root can't be undone, so it happens in a child and the later cases still
            // run as root.
            const auto write = [&] { return become_nobody() && write_new_version(file, "new"); };
            EXPECT_EQ(in_child([&] { return write() ? 0 : 1; }), 0);
        } else {
            EXPECT_TRUE(write_new_version(file, "new"));
        }
        EXPECT_EQ(read_file(file), "new");
        c.check();
        EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft"));
        // Removes the name itself, so in the cases with a link the target goes only with the loop
        // below. Both folders must be cleared, because the next setup creates its files and links
        // anew.
        fs::remove(file);
        for (const std::string& name : names_in(elsewhere)) fs::remove_all(elsewhere / name);
    }
}

// A user of the project other than the one who made the files.
TEST_F(NewVersions, WhereNoDraftCanTakeThePlaceTheFileIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as another user";
    constexpr gid_t daemon_group = 1;
    const fs::path file = dir / "PADgcf.bin";
    // This makes 0755: the other user can pass through the folder but change nothing in it.
    fs::permissions(root, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);

    struct Folder {
        const char* what;
        mode_t mode;
        bool shared;  // with the group of the file, which we are in
    };
    // In 0555 no draft can be created. In a sticky folder it can, but only the owner of the file
    // or of the folder may rename over the file. In the third, the draft would end up with the
    // wrong group, as the child isn't in daemon_group. In the last, the group could be given, but
    // the file would change its owner from root to nobody.
    const Folder folders[] = {
        {"a folder that takes no new file", 0555, false},
        {"a sticky folder", 01777, false},
        {"a group that we cannot give", 0777, false},
        {"another member's file in a folder of the group", 02775, true},
    };
    for (const auto& [what, folder_mode, shared] : folders) {
        SCOPED_TRACE(what);
        write_file(file, "old");
        ASSERT_EQ(::chown(file.c_str(), 0, daemon_group), 0);
        ASSERT_EQ(::chown(dir.c_str(), 0, daemon_group), 0);
        ::chmod(file.c_str(), shared ? 0664 : 0666);
        ::chmod(dir.c_str(), folder_mode);
        const int written = in_child([&] {
            // With an empty span the child has no further groups and writes by the rights of
            // others in 0666; when shared, it writes by those of the group in 0664.
            const std::span<const gid_t> groups(&daemon_group, shared ? 1 : 0);
            return become_nobody(groups) && write_new_version(file, "new") ? 0 : 1;
        });
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(read_file(file), "new");
        // Owner, group and mode are those of the old file, which the child had no right to give to
        // a file of its own.
        EXPECT_EQ(status_of(file).st_uid, 0u);
        EXPECT_EQ(status_of(file).st_gid, daemon_group);
        EXPECT_EQ(status_of(file).st_mode & 07777, shared ? 0664u : 0666u);
        EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft"));
    }
}

// Sets or clears an inode flag; false where the file system or our rights don't allow it.
bool flag(const fs::path& path, int which, bool on) {
    // Reading is enough to change the flags, and it is all that works here: a folder can't be
    // opened for writing, nor an append-only file without O_APPEND.
    const Descriptor opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    int flags = 0;
    if (!opened || ::ioctl(opened.number(), FS_IOC_GETFLAGS, &flags) != 0) return false;
    // Starts from the flags just read, so that the others stay as they are.
    flags = on ? flags | which : flags & ~which;
    return ::ioctl(opened.number(), FS_IOC_SETFLAGS, &flags) == 0;
}

// Where a rename would fail after the work, the file is written in place, or refused at once.
TEST_F(NewVersions, WhereNoRenameCanTakeThePlaceNoneIsTried) {
    const fs::path file = dir / "PADgcf.bin", linked = root / "linked";
    fs::create_directory_symlink(dir, linked);
    // path gets the flag, while written is the name handed to NewVersion. They differ for a
    // folder, and one case reaches the file through a link to that folder.
    struct Pinned {
        const char* what;
        fs::path path, written;
        bool writable;
    };
    // An append-only folder takes new names but lets none be removed or renamed, so a draft made
    // there could neither take the place nor be cleaned up. The file inside can still be written.
    // An append-only file can't be rewritten at all.
    const Pinned pinned[] = {
        {"an append-only folder", dir, file, true},
        {"an append-only folder behind a link", dir, linked / "PADgcf.bin", true},
        {"an append-only file", file, file, false},
    };
    for (const auto& [what, path, written_as, writable] : pinned) {
        SCOPED_TRACE(what);
        write_file(file, "old");
        if (!flag(path, FS_APPEND_FL, true)) GTEST_SKIP() << "can't make a file append-only";
        NewVersion version(written_as.string());
        File opened = version.open();
        // The refusal has to come from open(), before the caller has put work into the text.
        const bool at_once = !opened;
        const bool written =
            opened && opened.write_text("new") && opened.close() && version.put_in_place();
        const std::vector<std::string> names = names_in(dir);
        // Cleared before the results are checked, since while it is set the folder can't be
        // emptied, nor the file be rewritten for another round.
        ASSERT_TRUE(flag(path, FS_APPEND_FL, false));
        EXPECT_EQ(written, writable);
        EXPECT_EQ(at_once, !writable);
        EXPECT_EQ(read_file(file), writable ? "new" : "old");
        EXPECT_THAT(names, ElementsAre("PADgcf.bin", "SITE.dft"));
    }
}

// As a container's volume of one file often is, from the start or from a moment in the run.
TEST_F(NewVersions, AFileMountedOnItsOwnIsWrittenInPlace) {
    const fs::path file = dir / "PADgcf.bin", mounted = root / "volume";
    for (const bool from_the_start : {true, false}) {
        SCOPED_TRACE(from_the_start ? "from the start" : "during the run");
        // A file can only be mounted over one that exists, so this empty one is the mount point.
        write_file(file, "");
        write_file(mounted, "old");
        const int written = with_mounts_of_its_own([&] {
            const auto mount = [&] {
                return ::mount(mounted.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
            };
            // Returned apart from the other results, so that a system which forbids mounts skips
            // the test and doesn't fail it.
            if (from_the_start && !mount()) return cannot_mount;
            NewVersion version(file.string());
            File opened = version.open();
            if (!opened || !opened.write_text("new") || !opened.close()) return 1;
            // By now the draft is complete, and the mount makes the rename fail, as a mount point
            // can't be replaced. put_in_place() then has to bring the text into the mounted file.
            if (!from_the_start && !mount()) return cannot_mount;
            return version.put_in_place() ? 0 : 1;
        });
        if (written == cannot_mount) GTEST_SKIP() << "can't mount a file";
        EXPECT_EQ(written, 0);
        // The text must arrive in the volume's own file; a rename that went through would have
        // left "old" here.
        EXPECT_EQ(read_file(mounted), "new");
        EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft"));
    }
}

// As a live system's or a container's, with its lower layer on a disk and its upper one in memory:
// its files report other devices than their folder, and a rename works all the same.
TEST_F(NewVersions, AnOverlayOverTwoFileSystemsTakesADraft) {
    const fs::path lower = root / "lower", memory = root / "memory", merged = root / "merged";
    for (const fs::path& folder : {lower, memory, merged}) fs::create_directory(folder);
    write_file(lower / "PADgcf.bin", "old");
    // These travel back as the child's result, so a failure names the step that went wrong.
    enum Outcome { draft_used, not_written, written_in_place, name_left_beside };
    const int outcome = with_mounts_of_its_own([&]() -> int {
        if (::mount("kro", memory.c_str(), "tmpfs", 0, nullptr) != 0) return cannot_mount;
        fs::create_directory(memory / "upper");
        fs::create_directory(memory / "work");
        // An overlay needs its upper and work folders on one file system, so both lie in the
        // memory one, while the lower layer stays outside it.
        const std::string layers = "lowerdir=" + lower.string() +
                                   ",upperdir=" + (memory / "upper").string() +
                                   ",workdir=" + (memory / "work").string();
        if (::mount("kro", merged.c_str(), "overlay", 0, layers.c_str()) != 0) {
            return cannot_mount;
        }
        const fs::path file = merged / "PADgcf.bin";
        const ino_t old = status_of(file).st_ino;
        if (!write_new_version(file, "new") || read_file(file) != "new") return not_written;
        // The same inode number means that the old file was written over, which this layout
        // doesn't call for.
        if (status_of(file).st_ino == old) return written_in_place;
        return names_in(merged) == std::vector<std::string>{"PADgcf.bin"} ? draft_used
                                                                          : name_left_beside;
    });
    if (outcome == cannot_mount) GTEST_SKIP() << "can't mount an overlay";
    EXPECT_EQ(outcome, draft_used);
}

TEST_F(NewVersions, ASignalThatEndsTheProgramTakesTheDraftAlong) {
    const fs::path file = dir / "PADgcf.bin";
    write_file(file, "old");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1}) {
        const int ending = in_child([&] {
            NewVersion version(file.string());
            File draft = version.open();
            // The flush brings the text into the draft on disk, so there is something to clean up
            // when the signal comes.
            if (!draft || !draft.write_text("new") || !draft.flush()) return 1;
            ::raise(signal);
            return 2;
        });
        // A negative result stands for death by that signal: the draft is removed, and the process
        // must still end as the signal would have ended it, not by an ordinary exit.
        EXPECT_EQ(ending, -signal);
        EXPECT_EQ(read_file(file), "old");
        EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft")) << signal;
    }
}

// Process 1 is not ended by a signal that it leaves to the default action.
TEST_F(NewVersions, ASignalEndsTheFirstProcessOfAContainerToo) {
    const fs::path file = dir / "PADgcf.bin";
    write_file(file, "old");
    const int ending = in_child([&] {
        // The new numbering applies to children made after this call and not to the caller, hence
        // the second in_child, whose process gets number 1.
        if (::unshare(CLONE_NEWPID) != 0) return 77;
        return in_child([&] {
            NewVersion version(file.string());
            File draft = version.open();
            if (::getpid() != 1 || !draft || !draft.write_text("new") || !draft.flush()) return 1;
            ::raise(SIGTERM);
            // Reached only if the signal did not end the process; either result then differs from
            // the one expected.
            return draft.close() && version.put_in_place() ? 0 : 2;
        });
    });
    if (ending == 77) GTEST_SKIP() << "can't start a process of its own numbers";
    // Raising the signal again with its default action would do nothing in process 1, so it has to
    // exit by itself, with the number a shell gives for such an end: 128 + 15 = 143.
    EXPECT_EQ(ending, 128 + SIGTERM);
    EXPECT_EQ(read_file(file), "old");
    EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft"));
}

TEST_F(NewVersions, ARunSuspendedAndResumedEndsAsItWouldHave) {
    const fs::path file = dir / "PADgcf.bin";
    write_file(file, "old");
    const int ending = in_child([&] {
        NewVersion version(file.string());
        File draft = version.open();
        if (!draft || !draft.write_text("new")) return 1;
        ::setpgid(0, 0);  // a group of its own, which its parent's keeps from being orphaned
        ::raise(SIGTSTP);
        // Runs once the stopped child is resumed. A stop is not an end, so the draft must still be
        // there to take the place.
        return draft.close() && version.put_in_place() ? 0 : 2;
    });
    EXPECT_EQ(ending, 0);
    EXPECT_EQ(read_file(file), "new");
    EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft"));
}

}  // namespace
}  // namespace kro::test
