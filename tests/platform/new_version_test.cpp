#include "platform/new_version.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/fixture.h"

namespace kro::test {
namespace {

using NewVersions = ProjectTest;

// As morvane and malvo write their files.
bool write_new_version(const fs::path& path, std::string_view text) {
    NewVersion version(path.string());
    File file = version.open();
    return file && file.write_text(text) && file.close() && version.put_in_place();
}

struct stat status_of(const fs::path& path) {
    struct stat status{};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// The status that `work` returns in a child process, or minus the signal that ended it.
int in_child(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// A group other than ours that we may give a file, if there is one.
std::optional<gid_t> other_group() {
    if (::geteuid() == 0) return ::getegid() == 1 ? 2 : 1;
    std::vector<gid_t> groups(::getgroups(0, nullptr));
    groups.resize(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0));
    const auto other = std::ranges::find_if(groups, [](gid_t g) { return g != ::getegid(); });
    return other == groups.end() ? std::nullopt : std::optional(*other);
}

TEST_F(NewVersions, TakeTheOldFilesPlaceAsItWas) {
    const fs::path file = dir / "PADgcf.bin", elsewhere = root / "elsewhere";
    fs::create_directory(elsewhere);
    const std::string draft = file.string() + "." + std::to_string(::getpid());
    const std::optional<gid_t> group = other_group();

    struct Case {
        const char* what;
        std::function<void()> make_old;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"no old file", [] {}, [&] { EXPECT_EQ(read_file(file), "new"); }},
        {"mode and group",
         [&] {
             write_file(file, "old");
             ::chmod(file.c_str(), 0640);
             if (group) {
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
             fs::create_symlink("../../elsewhere/grid", file);
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(file));
             EXPECT_EQ(read_file(elsewhere / "grid"), "new");
         }},
        {"a link at the draft's name",
         [&] {
             write_file(file, "old");
             write_file(elsewhere / "secret", "secret");
             fs::create_symlink(elsewhere / "secret", draft);
         },
         [&] {
             EXPECT_EQ(read_file(elsewhere / "secret"), "secret");
             EXPECT_TRUE(fs::is_symlink(draft));
             fs::remove(draft);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make_old();
        ASSERT_TRUE(write_new_version(file, "new"));
        EXPECT_EQ(read_file(file), "new");
        c.check();
        EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft"));
        fs::remove(file);
        for (const std::string& name : names_in(elsewhere)) fs::remove(elsewhere / name);
    }
}

// A user of the project other than the one who made the files.
TEST_F(NewVersions, WhereNoDraftCanTakeThePlaceTheFileIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as another user";
    constexpr uid_t nobody = 65534;
    constexpr gid_t daemon_group = 1;
    const fs::path file = dir / "PADgcf.bin";
    fs::permissions(root, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);

    const std::pair<const char*, mode_t> folders[] = {
        {"a folder that takes no new file", 0555},
        {"a sticky folder", 01777},
        {"a group that we cannot give", 0777},
    };
    for (const auto& [what, folder_mode] : folders) {
        SCOPED_TRACE(what);
        write_file(file, "old");
        ASSERT_EQ(::chown(file.c_str(), 0, daemon_group), 0);
        ::chmod(file.c_str(), 0666);
        ::chmod(dir.c_str(), folder_mode);
        const int written = in_child([&] {
            const bool as_nobody =
                ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
            return as_nobody && write_new_version(file, "new") ? 0 : 1;
        });
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(read_file(file), "new");
        EXPECT_EQ(status_of(file).st_gid, daemon_group);
        EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft"));
    }
}

TEST_F(NewVersions, ASignalThatEndsTheProgramTakesTheDraftAlong) {
    const fs::path file = dir / "PADgcf.bin";
    write_file(file, "old");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1}) {
        const int ending = in_child([&] {
            NewVersion version(file.string());
            File draft = version.open();
            if (!draft || !draft.write_text("new") || !draft.flush()) return 1;
            ::raise(signal);
            return 2;
        });
        EXPECT_EQ(ending, -signal);
        EXPECT_EQ(read_file(file), "old");
        EXPECT_THAT(names_in(dir), ElementsAre("PADgcf.bin", "SITE.dft")) << signal;
    }
}

}  // namespace
}  // namespace kro::test
