/*
 * Checks SwapWithBackup, which exchanges a file with its ".bak" copy, and the
 * ReloadActiveFileFromBackup command built on it. Whatever already stands at the ".temp" name, a
 * file or a link to another file, is left as it was. A linked file is swapped where the link
 * points. When either file cannot move, the failure is reported with the file's path, and both
 * files and the directory listing stay unchanged. The command reports such a failure once, keeps
 * the item's parsed contents, and succeeds on a later try.
 */
#include "core/project/BackupSwap.h"

#include "support/ImmutableFile.h"
#include "support/SaveFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace save_fixture;

// Whatever stands at the names an earlier restore used for the current text stays as it is.
TEST(BackupSwap, ExchangesTheFileAndItsCopyAndTouchesNothingElse) {
    struct Case {
        const char* what;
        std::function<void(TempDir&)> plant;
        std::set<std::string> others; // besides a.css and a.css.bak
    };
    const std::vector<Case> cases = {
        {"nothing else", [](TempDir&) {}, {}},
        {"someone's file at a.css.temp",
         [](TempDir& dir) { dir.Write("a.css.temp", "someone's"); },
         {"a.css.temp"}},
        {"a link at a.css.temp",
         [](TempDir& dir) {
             dir.Write("victim.txt", "someone's");
             // The link points at another file whose contents must survive, and reading a.css.temp
             // afterwards goes through the link.
             fs::create_symlink("victim.txt", dir / "a.css.temp");
         },
         {"a.css.temp", "victim.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("a.css", "current");
        dir.Write("a.css.bak", "backup");
        c.plant(dir);

        const SwapResult r = SwapWithBackup(dir / "a.css");
        EXPECT_TRUE(r.swapped);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(dir.Read("a.css"), "backup");
        EXPECT_EQ(dir.Read("a.css.bak"), "current");
        std::set<std::string> expected = c.others;
        expected.insert({"a.css", "a.css.bak"});
        // The exact listing shows that the swap leaves no temporary name behind.
        EXPECT_EQ(Listing(dir.Path()), expected);
        if (c.others.count("a.css.temp"))
            EXPECT_EQ(dir.Read("a.css.temp"), "someone's");
    }
}

// Through a link, the file it names and that file's copy change places; the link stays.
TEST(BackupSwap, LinkedFileIsRestoredWhereItIs) {
    TempDir dir;
    dir.Write("real/a.css", "current");
    dir.Write("real/a.css.bak", "backup");
    fs::create_symlink("real/a.css", dir / "link.css");
    const SwapResult r = SwapWithBackup(dir / "link.css");
    EXPECT_TRUE(r.swapped) << r.error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.css"));
    EXPECT_EQ(dir.Read("link.css"), "backup");
    EXPECT_EQ(dir.Read("real/a.css.bak"), "current");
}

TEST(BackupSwap, FailureIsToldAndChangesNothing) {
    struct Case {
        const char* what;
        const char* immutable;
    };
    for (const Case& c :
         {Case{"the copy cannot move", "a.css.bak"}, Case{"the file cannot move", "a.css"}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("a.css", "current");
        dir.Write("a.css.bak", "backup");
        ImmutableFile guard{dir / c.immutable};
        // Making one of the two files immutable makes its move fail. Where that cannot be done,
        // the test is skipped rather than passed.
        if (!SetImmutable(guard.path, true))
            GTEST_SKIP() << "this file system or process cannot make a file immutable";
        const SwapResult r = SwapWithBackup(dir / "a.css");
        // Cleared right after the call, so the rest of the test runs on ordinary files.
        SetImmutable(guard.path, false);
        EXPECT_FALSE(r.swapped);
        EXPECT_NE(r.error.find(dir / "a.css"), std::string::npos) << r.error;
        EXPECT_EQ(dir.Read("a.css"), "current");
        EXPECT_EQ(dir.Read("a.css.bak"), "backup");
        EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
    }
}

// The command: a failed restore is reported and the items keep the current text.
TEST(BackupSwap, FailedRestoreFromTheCommandKeepsTheItems) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    s.dir.Write("a.css.bak", "b{y:2}");
    s.dir.Write("a.css.temp", "someone's");
    s.project.Focus(sheet);
    const std::string before = Dump(sheet);
    SaveAnswers user;
    {
        ImmutableFile guard{s.dir / "a.css.bak"};
        if (!SetImmutable(guard.path, true))
            GTEST_SKIP() << "this file system or process cannot make a file immutable";
        ReloadActiveFileFromBackup(s.project, user.Ask());
    }
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("Cannot restore"), std::string::npos) << s.errors[0];
    EXPECT_EQ(Dump(sheet), before);
    EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");
    EXPECT_EQ(s.dir.Read("a.css.temp"), "someone's");

    // Once it can, the restore goes through and leaves the planted file alone.
    ReloadActiveFileFromBackup(s.project, user.Ask());
    EXPECT_EQ(s.errors.size(), 1u);
    // The item now holds the parsed backup text, and the backup file holds the old text.
    EXPECT_EQ(Dump(sheet), "selector [b] []\n  property [y] [2]\n");
    EXPECT_EQ(s.dir.Read("a.css.bak"), "a{x:1}");
    EXPECT_EQ(s.dir.Read("a.css.temp"), "someone's");
}

} // namespace
} // namespace plimo
