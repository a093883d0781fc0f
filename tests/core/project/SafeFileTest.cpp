#include "support/ImmutableFile.h"
#include "support/SaveFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // A file at "a.css.temp" is someone else's: the save neither uses nor removes it.
    dir.Write("a.css.temp", "someone's text");
    ASSERT_TRUE(WriteFileSafely(dir / "a.css", "new").ok);
    EXPECT_EQ(dir.Read("a.css"), "new");
    EXPECT_EQ(dir.Read("a.css.bak"), "old");
    EXPECT_EQ(dir.Read("a.css.temp"), "someone's text");
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak", "a.css.temp"}));
}

// A link planted where an earlier save put its temporary files must not send the new text,
// or the backup, anywhere else, nor take the file's place.
TEST(SafeFile, PlantedLinksAreNeitherFollowedNorReplaced) {
    struct Case {
        const char* what;
        const char* link;
        const char* to; // relative to the folder
    };
    const Case cases[] = {
        {"the temporary name names another file", "a.css.temp", "victim.txt"},
        {"the temporary name names the file itself", "a.css.temp", "a.css"},
        {"the backup's temporary name names another file", "a.css.bak.temp", "victim.txt"},
        {"the temporary name names a file not there yet", "a.css.temp", "made.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("a.css", "old text of a.css");
        dir.Write("victim.txt", "the victim's text");
        fs::create_symlink(c.to, dir / c.link);

        WriteResult r = WriteFileSafely(dir / "a.css", "new");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(fs::is_symlink(dir / "a.css"));
        EXPECT_EQ(dir.Read("a.css"), "new");
        EXPECT_EQ(dir.Read("a.css.bak"), "old text of a.css");
        EXPECT_EQ(dir.Read("victim.txt"), "the victim's text");
        EXPECT_TRUE(fs::is_symlink(dir / c.link));
        EXPECT_EQ(fs::read_symlink(dir / c.link).string(), c.to);
        std::set<std::string> expected{"a.css", "a.css.bak", "victim.txt", c.link};
        EXPECT_EQ(Listing(dir.Path()), expected);
    }
}

TEST(SafeFile, NewFileGetsTheUsualPermissions) {
    TempDir dir;
    const mode_t before = ::umask(027);
    WriteResult r = WriteFileSafely(dir / "new.css", "x");
    ::umask(before);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(fs::status(dir / "new.css").permissions() & fs::perms::all, fs::perms(0640));
}

// A file the user may not write is refused, not replaced by a new file renamed over it.
// Permission bits do not stop the superuser, so the refusal looks at them itself.
TEST(SafeFile, ReadOnlyFileIsRefused) {
    for (fs::perms perms : {fs::perms(0444), fs::perms(0400), fs::perms(0555)}) {
        SCOPED_TRACE(int(perms));
        TempDir dir;
        const std::string path = dir.Write("a.css", "old");
        fs::create_symlink("a.css", dir / "link.css");
        fs::permissions(path, perms);
        for (const char* saved : {"a.css", "link.css"}) {
            WriteResult r = WriteFileSafely(dir / saved, "new");
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.problem, WriteResult::Problem::ReadOnly);
            EXPECT_EQ(r.error.rfind("\"" + path + "\" is read-only", 0), 0u) << r.error;
        }
        EXPECT_EQ(dir.Read("a.css"), "old");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, perms);
        EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "link.css"}));
        fs::permissions(path, fs::perms(0644));
    }
}

// With the file as it was read, a save finds another program's change and leaves it.
TEST(SafeFile, FileChangedSinceItWasReadIsNotReplaced) {
    struct Case {
        const char* what;
        std::string onDisk; // what the other program leaves
        bool changed;
    };
    const std::vector<Case> cases = {
        {"another size", "old, and more", true},
        {"the same size, other bytes", "OLD", true},
        {"touched, the same bytes", "old", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.Write("a.css", "old");
        const std::optional<FileStamp> read = StampOf(path, HashOfText("old"));
        ASSERT_TRUE(read);
        dir.Write("a.css", c.onDisk);
        // A later time than the read's, however coarse the file system's clock.
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));

        WriteResult r = WriteFileSafely(
            path, [](const TextSink& sink) { sink("new"); }, read);
        if (c.changed) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.problem, WriteResult::Problem::ChangedOnDisk);
            EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
            EXPECT_EQ(dir.Read("a.css"), c.onDisk);
            EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css"}));
        } else {
            EXPECT_TRUE(r.ok) << r.error;
            EXPECT_EQ(dir.Read("a.css"), "new");
        }
    }
}

// What a save reports as written is what a later read finds: size, time and content.
TEST(SafeFile, WrittenStampDescribesTheFile) {
    TempDir dir;
    const std::string path = dir.Write("a.css", "old");
    WriteResult r = WriteFileSafely(path, [](const TextSink& sink) {
        sink("two ");
        sink("pieces");
    });
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.written);
    const std::optional<FileStamp> now = StampOf(path, HashOfText("two pieces"));
    ASSERT_TRUE(now);
    EXPECT_EQ(r.written->size, now->size);
    EXPECT_EQ(r.written->modifiedNs, now->modifiedNs);
    EXPECT_EQ(r.written->hash, now->hash);
    EXPECT_FALSE(ChangedSince(path, *r.written));
}

// A program that must end in the middle of a save (a signal) removes what the save made.
TEST(SafeFile, UnfinishedSaveFilesCanBeRemoved) {
    TempDir dir;
    dir.Write("a.css", "old");
    std::set<std::string> during;
    WriteResult r = WriteFileSafely(dir / "a.css", [&](const TextSink& sink) {
        sink("new");
        during = Listing(dir.Path());
        RemoveUnfinishedSaveFiles();
    });
    EXPECT_EQ(during.size(), 2u);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(dir.Read("a.css"), "old");
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css"}));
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
