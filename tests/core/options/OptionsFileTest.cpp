/*
 * Checks the options file on disk, the three folders it may live in, and OptionsStore, which ties
 * them together. LoadOptionsFile reports whether the file was found, refused or deleted. When the
 * file is missing or refused, it fills the target with the fallback it is given. ChooseStoreIndex
 * picks the folder the store reads from, and Save and KeepStates write the binary options file and
 * the XML states file into that same folder.
 */
#include "core/options/OptionsFile.h"

#include "core/options/OptionsStore.h"
#include "core/options/OptionsStream.h"
#include "core/options/StoreFolders.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace plimo;
namespace fs = std::filesystem;

namespace {

// Two fields differ from the defaults, so a load that left the target at its defaults would fail
// the comparisons.
Options Custom() {
    Options o = DefaultOptions();
    o.Trees.NodeHeight = 24;
    o.Colors.CommentColor = RGB(10, 20, 30);
    return o;
}

} // namespace

TEST(OptionsFile, SavedOptionsLoadBack) {
    TempDir dir;
    // None of these folders exist yet, so the save must create them for the load to find the file.
    const std::string folder = dir / "deep/store/Options";
    ASSERT_TRUE(SaveOptionsFile(folder, Custom()).ok);
    Options read = DefaultOptions();
    const OptionsLoad load = LoadOptionsFile(StoreFile(folder, kOptionsFileName), read, {});
    EXPECT_TRUE(load.found);
    EXPECT_FALSE(load.refused);
    EXPECT_EQ(read, Custom());
}

TEST(OptionsFile, ACorruptFileIsDeletedAndTheDefaultsTaken) {
    TempDir dir;
    const std::string whole = WriteOptionsStream(Custom());
    // Three inputs are tried: garbage, half the stream, and all but its last byte. Each is
    // refused, the file is removed, and the target gets the fallback in place of Custom().
    for (const std::string& data : {std::string("garbage"), whole.substr(0, whole.size() / 2),
                                    whole.substr(0, whole.size() - 1)}) {
        const std::string path = dir.Write("Options/Options.bin", data);
        Options read = Custom();
        const OptionsLoad load = LoadOptionsFile(path, read, DefaultOptions());
        EXPECT_TRUE(load.refused);
        EXPECT_TRUE(load.deleted);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(read, DefaultOptions());
    }
}

TEST(OptionsFile, AMissingFileGivesTheDefaults) {
    TempDir dir;
    Options read = Custom();
    const OptionsLoad load = LoadOptionsFile(dir / "none/Options.bin", read, DefaultOptions());
    EXPECT_FALSE(load.found);
    EXPECT_EQ(read, DefaultOptions());
}

// A folder at the file's path is refused but left in place with its contents, and the fallback is
// still taken.
TEST(OptionsFile, AFolderUnderTheFilesNameIsNotRemoved) {
    TempDir dir;
    dir.Write("Options/Options.bin/keep.txt", "mine");
    Options read = Custom();
    const OptionsLoad load = LoadOptionsFile(dir / "Options/Options.bin", read, DefaultOptions());
    EXPECT_TRUE(load.refused);
    EXPECT_FALSE(load.deleted);
    EXPECT_EQ(dir.Read("Options/Options.bin/keep.txt"), "mine");
    EXPECT_EQ(read, DefaultOptions());
}

// The program folder gets "Options" appended after its trailing slash is dropped. The user folder
// comes from the config home when that path is absolute, with any trailing slash trimmed;
// otherwise it is home plus "/.config". The system folder is the first absolute entry of the
// colon-separated list, so "relative:/b/" gives "/b", and ":" falls back to "/etc/xdg".
TEST(StoreFolders, ThePlacesFollowTheEnvironment) {
    const struct {
        const char* configHome;
        const char* configDirs;
        const char* user;
        const char* system;
    } cases[] = {
        {"", "", "/home/u/.config", "/etc/xdg"},
        {"/cfg/", "/a:/b", "/cfg", "/a"},
        {"relative", "relative:/b/", "/home/u/.config", "/b"},
        {"/cfg", ":", "/cfg", "/etc/xdg"},
    };
    for (const auto& c : cases) {
        const StoreFolderList folders =
            StoreFoldersFor("/opt/plimo/", "/home/u", c.configHome, c.configDirs);
        EXPECT_EQ(folders[0], "/opt/plimo/Options");
        EXPECT_EQ(folders[1], std::string(c.user) + "/Plimo CSS editor/Options") << c.configHome;
        EXPECT_EQ(folders[2], std::string(c.system) + "/Plimo CSS editor/Options") << c.configDirs;
    }
}

// The cases show the order of the check. The user folder is checked first, then the system folder,
// and the program folder counts only when neither of those holds a file. So program plus system
// gives 2, program alone gives 0, and no file anywhere also gives 0.
TEST(StoreFolders, TheStartChoosesTheFirstFolderHoldingAnOptionsFile) {
    const struct {
        bool inProgram, inUser, inSystem;
        int index;
    } cases[] = {
        {false, false, false, 0}, {true, false, false, 0}, {true, true, false, 1},
        {false, false, true, 2},  {false, true, true, 1},  {true, false, true, 2},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const StoreFolderList folders{dir / "program/Options", dir / "user/Options",
                                      dir / "system/Options"};
        const bool present[] = {c.inProgram, c.inUser, c.inSystem};
        for (int i = 0; i < 3; ++i) {
            fs::create_directories(folders[i]);
            if (present[i]) {
                ASSERT_TRUE(SaveOptionsFile(folders[i], DefaultOptions()).ok);
            }
        }
        EXPECT_EQ(ChooseStoreIndex(folders), c.index);
    }
}

// Only a file counts: a folder named like the file inside the user folder leaves the choice at 0.
TEST(StoreFolders, AFolderNamedLikeTheFileDoesNotCount) {
    TempDir dir;
    const StoreFolderList folders{dir / "p", dir / "u", dir / "s"};
    fs::create_directories(dir / "u/Options.bin");
    EXPECT_EQ(ChooseStoreIndex(folders), 0);
}

TEST(OptionsStoreTest, TheUsersFileIsReadAndBothFilesAreWrittenThere) {
    TempDir dir;
    const StoreFolderList folders{dir / "program/Options", dir / "user/Options",
                                  dir / "system/Options"};
    Options programs = DefaultOptions();
    programs.Trees.Indent = 5;
    Options users = DefaultOptions();
    users.Trees.Indent = 7;
    ASSERT_TRUE(SaveOptionsFile(folders[0], programs).ok);
    ASSERT_TRUE(SaveOptionsFile(folders[1], users).ok);

    OptionsStore store(folders, DefaultOptions());
    // Both the program folder and the user folder hold a file, and the user's wins.
    EXPECT_EQ(store.Index(), 1);
    store.Load();
    EXPECT_EQ(store.Current().Trees.Indent, 7u);

    CodeToolSettings tools;
    FormatSettings format;
    ShorthandMode shorthands = ShorthandMode::Keep;
    store.Current().Trees.Indent = 9;
    // Save writes only to the chosen folder: the states file appears there, and the program
    // folder's options keep Indent 5.
    ASSERT_TRUE(store.Save({&tools, &format, &shorthands}).ok);
    EXPECT_TRUE(fs::exists(dir / "user/Options/Options.xml"));
    EXPECT_FALSE(fs::exists(dir / "program/Options/Options.xml"));
    Options program = DefaultOptions();
    LoadOptionsFile(dir / "program/Options/Options.bin", program, DefaultOptions());
    EXPECT_EQ(program.Trees.Indent, 5u);
}

// With no file anywhere, the index is 0. KeepStates writes into that folder only when the folder
// exists, and it does not create it.
TEST(OptionsStoreTest, StatesKeptAtExitGoOnlyIntoAFolderThatIsThere) {
    TempDir dir;
    OptionsStore store({dir / "p", dir / "u", dir / "s"}, DefaultOptions());
    CodeToolSettings tools;
    FormatSettings format;
    ShorthandMode shorthands = ShorthandMode::Keep;
    store.KeepStates({&tools, &format, &shorthands});
    EXPECT_FALSE(fs::exists(dir / "p"));
    fs::create_directories(dir / "p");
    store.KeepStates({&tools, &format, &shorthands});
    EXPECT_TRUE(fs::exists(dir / "p/Options.xml"));
}
