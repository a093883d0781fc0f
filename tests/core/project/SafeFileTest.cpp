#include "support/SaveFixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace plimo {
namespace {

using namespace save_fixture;

// --- WriteFileSafely

TEST(SafeFile, NewFile) {
    TempDir dir;
    const std::string text = "a{x:1}\r\n\0\xFF\xFE"s;
    WriteResult r = WriteFileSafely(dir / "a.css", text);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(dir.Read("a.css"), text);
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css"}));

    EXPECT_TRUE(WriteFileSafely(dir / "empty.css", "").ok);
    EXPECT_TRUE(fs::exists(dir / "empty.css"));
    EXPECT_EQ(fs::file_size(dir / "empty.css"), 0u);
}

TEST(SafeFile, ExistingFileGetsBak) {
    TempDir dir;
    dir.Write("a.css", "old");
    // A stale ".temp" of an earlier run is replaced, not added to.
    dir.Write("a.css.temp", "stale text, longer than the new one");
    ASSERT_TRUE(WriteFileSafely(dir / "a.css", "new").ok);
    EXPECT_EQ(dir.Read("a.css"), "new");
    EXPECT_EQ(dir.Read("a.css.bak"), "old");
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
}

TEST(SafeFile, SavingTwiceKeepsTheLastTwoVersions) {
    TempDir dir;
    dir.Write("a.css", "v1");
    ASSERT_TRUE(WriteFileSafely(dir / "a.css", "v2").ok);
    ASSERT_TRUE(WriteFileSafely(dir / "a.css", "v3").ok);
    EXPECT_EQ(dir.Read("a.css"), "v3");
    EXPECT_EQ(dir.Read("a.css.bak"), "v2");
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
}

TEST(SafeFile, PermissionsAreKept) {
    for (fs::perms perms : {fs::perms(0640), fs::perms(0755), fs::perms(0600)}) {
        SCOPED_TRACE(int(perms));
        TempDir dir;
        std::string path = dir.Write("a.css", "old");
        fs::permissions(path, perms);
        ASSERT_TRUE(WriteFileSafely(path, "new").ok);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, perms);
        EXPECT_EQ(dir.Read("a.css"), "new");
    }
}

TEST(SafeFile, SymbolicLinkIsSavedToItsTarget) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // link -> what it names
        std::string saveAs;
    };
    const std::vector<Case> cases = {
        {"relative", {{"link.css", "real/a.css"}}, "link.css"},
        {"absolute", {{"link.css", ""}}, "link.css"},
        {"chain",
         {{"link.css", "real/a.css"}, {"sub/second.css", "../link.css"}},
         "sub/second.css"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string target = dir.Write("real/a.css", "old");
        fs::create_directories(dir / "sub");
        for (const auto& [link, to] : c.links)
            fs::create_symlink(to.empty() ? target : to, dir / link);

        WriteResult r = WriteFileSafely(dir / c.saveAs, "new");
        ASSERT_TRUE(r.ok) << r.error;
        // The links stay links; the file they name holds the new text, its copy the old.
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir / link).string(), to.empty() ? target : to);
        }
        EXPECT_EQ(dir.Read("real/a.css"), "new");
        EXPECT_EQ(dir.Read("real/a.css.bak"), "old");
        EXPECT_EQ(dir.Read(c.saveAs), "new");
        EXPECT_FALSE(fs::exists(dir / (c.saveAs + ".bak")));
        EXPECT_FALSE(AnyTempFile(dir.Path()));
    }
}

TEST(SafeFile, FailuresLeaveTheOldFileAndNoTemp) {
    TempDir dir;
    // The folder does not exist: the ".temp" file cannot be made.
    const std::string missing = dir / "missing/a.css";
    WriteResult r = WriteFileSafely(missing, "text");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("Cannot save \"" + missing + "\": ", 0), 0u) << r.error;
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // The path names a folder.
    fs::create_directories(dir / "folder.css");
    r = WriteFileSafely(dir / "folder.css", "text");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(dir / "folder.css"), std::string::npos) << r.error;
    EXPECT_TRUE(fs::is_directory(dir / "folder.css"));

    // The old ".bak" copy cannot be replaced (a folder with something in it).
    dir.Write("a.css", "old");
    dir.Write("a.css.bak/keep", "x");
    r = WriteFileSafely(dir / "a.css", "new");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("a.css.bak"), std::string::npos) << r.error;
    EXPECT_EQ(dir.Read("a.css"), "old");
    EXPECT_EQ(dir.Read("a.css.bak/keep"), "x");

    EXPECT_FALSE(AnyTempFile(dir.Path()));
}

// Sets or clears a file's immutable flag; false where the file system or the process does
// not allow it. An immutable file cannot be renamed over, whoever asks, root included.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Clears the flag again however the test ends, so that the folder can be removed.
struct ImmutableFile {
    std::string path;
    ~ImmutableFile() { SetImmutable(path, false); }
};

TEST(SafeFile, FailedRenameLeavesTheFileAndItsBackup) {
    struct Case {
        const char* what;
        const char* immutable; // the file that cannot be replaced
        const char* reason;    // what the error names
    };
    const Case cases[] = {
        {"the new text cannot take the file's place", "a.css", "a.css"},
        {"the new backup cannot take the old one's place", "a.css.bak", "a.css.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("a.css", "old");
        dir.Write("a.css.bak", "older");
        ImmutableFile guard{dir / c.immutable};
        if (!SetImmutable(guard.path, true))
            GTEST_SKIP() << "this file system or process cannot make a file immutable";

        WriteResult r = WriteFileSafely(dir / "a.css", "new");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(dir / c.reason), std::string::npos) << r.error;
        SetImmutable(guard.path, false);
        EXPECT_EQ(dir.Read("a.css"), "old");
        EXPECT_EQ(dir.Read("a.css.bak"), "older");
        EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
    }
}

} // namespace
} // namespace plimo
