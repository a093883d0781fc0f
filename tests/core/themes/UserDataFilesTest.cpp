// An installed copy: the shipped data stay as they are, what the user changes goes to their
// own folder and is read from there first.
#include "core/app/ProgramLocation.h"
#include "core/engine/StringUtils.h"
#include "core/engine/UserData.h"
#include "core/themes/IconFiles.h"
#include "core/themes/ThemeExport.h"
#include "core/themes/ThemeFiles.h"
#include "core/themes/ThemeToolbars.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace plimo {
namespace {

namespace fs = std::filesystem;

// The list as it is written, with CRLF line ends and a tab before each theme; later tests compare
// written lists byte for byte against this form.
constexpr const char* kSelectorList =
    "<selectors>\r\n\t<theme>Html</theme>\r\n\t<theme>Forms</theme>\r\n</selectors>\r\n";

// Makes the text of a theme file holding one top-level theme with a single child item, through
// ThemeFileText, so the files placed in folders are in the format the readers parse.
std::string ThemeText(ThemeKind kind, const std::string& name, const std::string& item) {
    ThemeTree tree(kind);
    ThemeNode* theme = tree.AddChild(nullptr, SpaceData{-2, name, {}}, CheckType::TriState);
    tree.AddChild(theme, SpaceData{-2, item, {}}, CheckType::CheckBox);
    return ThemeFileText(kind, name, theme, true);
}

// Every file below a folder with its bytes, to show that nothing there changed.
std::map<std::string, std::string> Snapshot(const fs::path& top) {
    // Keys are paths relative to top, so two snapshots of one folder compare equal exactly when no
    // regular file was added, removed or changed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(top))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), top).string()] = ReadFileText(entry.path().string());
    return files;
}

// Joins top-level captions with commas in tree order, for example "Html,Forms", so the order of
// reading is checked as well.
std::string Names(const ThemeTree& tree) {
    std::string out;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        out += (out.empty() ? "" : ",") + tree.TopLevel(i)->Caption();
    return out;
}

class UserDataFilesTest : public testing::Test {
protected:
    // Both global folders are saved first so TearDown can put them back.
    void SetUp() override {
        m_previousProgram = ProgramFolder();
        m_previousUser = UserDataFolder();
        shipped.Write("Themes/Selectors/selectors.init", kSelectorList);
        shipped.Write("Themes/Selectors/Html.xml", ThemeText(ThemeKind::Selectors, "Html", "p"));
        shipped.Write("Themes/Selectors/Forms.xml",
                      ThemeText(ThemeKind::Selectors, "Forms", "input"));
        shipped.Write("Themes/Properties/Box.xml",
                      ThemeText(ThemeKind::Properties, "Box", "margin"));
        shipped.Write("Themes/Values/values.init",
                      "<values>\r\n\t<theme>Colors</theme>\r\n</values>\r\n");
        shipped.Write("Themes/Values/Colors.xml", ThemeText(ThemeKind::Values, "Colors", "red"));
        shipped.Write("Toolbars/Selectors.txt", "h1\r\n");
        shipped.Write("Icons/nothing.ico", "blank");
        shipped.Write("Icons/Selectors/h1.ico", "shipped h1");
        SetProgramFolder(shipped.Path().string());
        // The user folder is plimo-css-editor under an empty temp dir, so nothing the user owns
        // exists until a test writes it; UserFile builds paths inside it.
        SetUserDataFolder((user.Path() / "plimo-css-editor").string());
        // Taken after all shipped files are written, so TearDown compares against the finished
        // layout.
        before = Snapshot(shipped.Path());
    }
    void TearDown() override {
        // The shipped folder is never written, whatever the test did.
        EXPECT_EQ(Snapshot(shipped.Path()), before);
        SetProgramFolder(m_previousProgram);
        SetUserDataFolder(m_previousUser);
    }
    std::string UserFile(const std::string& rel) const {
        return (user.Path() / "plimo-css-editor" / rel).string();
    }
    // As the start-up reads them: value sets are read with their list.
    void ReadAll(ThemeTree& tree) {
        ReadThemeList(tree);
        // For a Values tree the condition fails at once and no theme file is read one by one;
        // other kinds read every theme the list names.
        for (std::size_t i = 0; tree.Kind() != ThemeKind::Values && i < tree.TopLevelCount(); ++i)
            ReadThemeFile(tree, tree.TopLevel(i));
    }

    TempDir shipped;
    TempDir user;
    // The shipped folder's contents right after SetUp.
    std::map<std::string, std::string> before;

private:
    std::string m_previousProgram;
    std::string m_previousUser;
};

TEST_F(UserDataFilesTest, SavedThemeLandsInTheUserFolderAndIsReadFromThere) {
    ThemeTree tree(ThemeKind::Selectors);
    ReadAll(tree);
    ThemeNode* html = tree.TopLevel(0);
    // Adding h1 gives Html two items, which tells the user's copy from the shipped one (p only)
    // when it is read back.
    tree.AddChild(html, SpaceData{-2, "h1", {}}, CheckType::CheckBox);
    ASSERT_TRUE(WriteThemeFile(tree, html).ok);
    EXPECT_TRUE(fs::is_regular_file(UserFile("Themes/Selectors/Html.xml")));
    // Once the user has a copy, ThemeFilePath resolves Html there, while Forms still resolves to
    // the shipped file.
    EXPECT_EQ(ThemeFilePath(ThemeKind::Selectors, "Html"), UserFile("Themes/Selectors/Html.xml"));
    // The theme the user never changed still comes from the shipped folder.
    EXPECT_EQ(ThemeFilePath(ThemeKind::Selectors, "Forms"),
              (shipped.Path() / "Themes/Selectors/Forms.xml").string());

    // A fresh tree reads through the same lookup: Html from the user folder with p and h1, Forms
    // from the shipped folder with input alone.
    ThemeTree again(ThemeKind::Selectors);
    ReadAll(again);
    ASSERT_EQ(Names(again), "Html,Forms");
    EXPECT_EQ(again.TopLevel(0)->ChildCount(), 2u) << "the user's copy with h1 is read";
    EXPECT_EQ(again.TopLevel(1)->ChildCount(), 1u);
}

TEST_F(UserDataFilesTest, SavedValueSetAndThemePageLandInTheUserFolder) {
    ThemeTree values(ThemeKind::Values);
    ReadAll(values);
    ThemeNode* node = values.TopLevel(0);
    // The node is named Colors through Data.Values before writing, and the written file is then
    // found as the Colors value set in the user folder.
    node->Data.Values = "Colors";
    values.AddChild(node, SpaceData{-2, "blue", {}}, CheckType::RadioButton);
    ASSERT_TRUE(WriteValueSet(node).ok);
    EXPECT_EQ(ThemeFilePath(ThemeKind::Values, "Colors"), UserFile("Themes/Values/Colors.xml"));

    ThemeTree properties(ThemeKind::Properties);
    // A color property whose value set is Colors; LoadValueSet fills it from the user's copy,
    // giving red and blue.
    ThemeNode* holder =
        properties.AddChild(nullptr, SpaceData{-2, "color", "Colors"}, CheckType::CheckBox);
    LoadValueSet(properties, holder);
    EXPECT_EQ(holder->ChildCount(), 2u) << "red and the user's blue";

    // The page path lies in the user folder even for Box, which the user never saved, and
    // Themes/Properties exists there after the call.
    EXPECT_EQ(ThemePagePath("Box"), UserFile("Themes/Properties/Box.html"));
    EXPECT_TRUE(fs::is_directory(UserFile("Themes/Properties")));
}

TEST_F(UserDataFilesTest, ThemeListIsWrittenToTheUserFolderOnlyWhenItChanged) {
    ThemeTree selectors(ThemeKind::Selectors), properties(ThemeKind::Properties),
        values(ThemeKind::Values);
    ReadAll(selectors);
    ReadAll(properties);
    ReadAll(values);
    // Nothing changed: nothing is written, not even a copy in the user's folder.
    WriteThemeLists(selectors, properties, values, true);
    // Not even the Themes folder is made.
    EXPECT_FALSE(fs::exists(UserFile("Themes")));

    // The user drops a theme: the list goes to their folder and is read from there.
    selectors.Delete(selectors.TopLevel(1));
    WriteThemeLists(selectors, properties, values, true);
    // The written list keeps the shipped format, CRLF and tab, with only Html left.
    EXPECT_EQ(ReadFileText(UserFile("Themes/Selectors/selectors.init")),
              "<selectors>\r\n\t<theme>Html</theme>\r\n</selectors>\r\n");
    EXPECT_EQ(ThemeListPath(ThemeKind::Selectors), UserFile("Themes/Selectors/selectors.init"));
    ThemeTree again(ThemeKind::Selectors);
    ReadThemeList(again);
    EXPECT_EQ(Names(again), "Html");
    // Properties have no list anywhere: none is made.
    EXPECT_FALSE(fs::exists(UserFile("Themes/Properties/properties.init")));
}

TEST_F(UserDataFilesTest, WithoutListTheUsersAndTheShippedThemesAreShownOnce) {
    fs::create_directories(UserFile("Themes/Properties"));
    ReadFileText(shipped / "Themes/Properties/Box.xml");
    std::error_code ec;
    // copy_file with an error_code reports failure through ec instead of throwing; the ASSERT
    // stops the test before the list is read from a half-made folder.
    fs::copy_file(shipped / "Themes/Properties/Box.xml", UserFile("Themes/Properties/Box.xml"), ec);
    ASSERT_FALSE(ec);
    // Alpha exists only in the user folder, while Box exists in both.
    std::FILE* f = std::fopen(UserFile("Themes/Properties/Alpha.xml").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(ThemeText(ThemeKind::Properties, "Alpha", "color").c_str(), f);
    std::fclose(f);
    ThemeTree properties(ThemeKind::Properties);
    ReadThemeList(properties);
    EXPECT_EQ(Names(properties), "Alpha,Box");
}

TEST_F(UserDataFilesTest, ThemeDialogsAcceptBothFoldersAndOpenWhereTheThemesAre) {
    // Both the shipped and the user folder of a kind count, but a user path under another kind's
    // folder does not.
    EXPECT_TRUE(IsInThemeFolder(ThemeKind::Selectors, shipped / "Themes/Selectors/Html.xml"));
    EXPECT_TRUE(IsInThemeFolder(ThemeKind::Selectors, UserFile("Themes/Selectors/Mine.xml")));
    EXPECT_FALSE(IsInThemeFolder(ThemeKind::Selectors, UserFile("Themes/Values/Mine.xml")));
    // Opening starts in the shipped folder until the user has one of their own.
    EXPECT_EQ(ThemeFolderToBrowse(ThemeKind::Values, false), shipped / "Themes/Values/");
    // With true, the user's folder is returned and made, as the next check shows; after that, even
    // false opens there.
    EXPECT_EQ(ThemeFolderToBrowse(ThemeKind::Values, true), UserFile("Themes/Values/"));
    EXPECT_TRUE(fs::is_directory(UserFile("Themes/Values")));
    EXPECT_EQ(ThemeFolderToBrowse(ThemeKind::Values, false), UserFile("Themes/Values/"));
}

TEST_F(UserDataFilesTest, ToolbarListAndIconsOfTheUserWin) {
    // Without a user toolbar file, the shipped one is used.
    EXPECT_EQ(ToolbarFilePath(ToolbarKind::Selectors), shipped / "Toolbars/Selectors.txt");
    // Changing a shipped icon makes the user's copy once and keeps their changes after.
    const std::string icon = UserCopyToChange(shipped / "Icons/Selectors/h1.ico");
    EXPECT_EQ(icon, UserFile("Icons/Selectors/h1.ico"));
    // The first call copies the shipped bytes.
    EXPECT_EQ(ReadFileText(icon), "shipped h1");
    std::FILE* f = std::fopen(icon.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("mine", f);
    std::fclose(f);
    // A second call keeps the user's edited copy instead of copying again.
    EXPECT_EQ(UserCopyToChange(shipped / "Icons/Selectors/h1.ico"), icon);
    EXPECT_EQ(ReadFileText(icon), "mine");
    EXPECT_EQ(UserCopyToChange(icon), icon) << "the user's own file is changed in place";
    // A path in neither data folder comes back unchanged.
    EXPECT_EQ(UserCopyToChange(user / "elsewhere.ico"), user / "elsewhere.ico");
    // Icons are read from two folders, the user's first, so a file there comes before the shipped
    // one of the same name.
    const std::vector<std::string> folders = DataFoldersToRead("Icons");
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders.front(), UserFile("Icons"));

    // The new icon for h2 is made in the User subfolder of the writable icons folder, with the
    // bytes of nothing.ico.
    const IconFileResult made =
        NewIconFileFor(DataPathToWrite("Icons"), "h2", ProgramPath("Icons/nothing.ico"));
    EXPECT_EQ(made.path, UserFile("Icons/User/h2.ico"));
    EXPECT_EQ(ReadFileText(made.path), "blank");

    // Even an empty user toolbar file takes the place of the shipped one; ToolbarFilePath picks it
    // in spite of its empty content.
    fs::create_directories(UserFile("Toolbars"));
    f = std::fopen(UserFile("Toolbars/Selectors.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(ToolbarFilePath(ToolbarKind::Selectors), UserFile("Toolbars/Selectors.txt"));
}

// The build tree has no user folder: lists stay where they are, and an unchanged one is not
// rewritten (no backup appears beside it).
TEST(ThemeListWritesTest, UnchangedListIsNotRewrittenInTheProgramFolder) {
    TempDir dir;
    const std::string previousProgram = ProgramFolder();
    const std::string previousUser = UserDataFolder();
    SetProgramFolder(dir.Path().string());
    // An empty user data folder is the build-tree case, with no user copies anywhere.
    SetUserDataFolder("");
    dir.Write("Themes/Selectors/selectors.init", kSelectorList);
    dir.Write("Themes/Selectors/Html.xml", ThemeText(ThemeKind::Selectors, "Html", "p"));
    dir.Write("Themes/Selectors/Forms.xml", ThemeText(ThemeKind::Selectors, "Forms", "input"));
    ThemeTree selectors(ThemeKind::Selectors), properties(ThemeKind::Properties),
        values(ThemeKind::Values);
    ReadThemeList(selectors);
    for (std::size_t i = 0; i < selectors.TopLevelCount(); ++i)
        ReadThemeFile(selectors, selectors.TopLevel(i));
    // Unchanged lists are left alone: no backup appears and the bytes stay the same.
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_FALSE(fs::exists(dir / "Themes/Selectors/selectors.init.bak"));
    EXPECT_EQ(dir.Read("Themes/Selectors/selectors.init"), kSelectorList);

    // Deleting Html makes the list be written in place in the program folder, and no
    // plimo-css-editor folder appears there.
    selectors.Delete(selectors.TopLevel(0));
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_EQ(dir.Read("Themes/Selectors/selectors.init"),
              "<selectors>\r\n\t<theme>Forms</theme>\r\n</selectors>\r\n");
    EXPECT_FALSE(fs::exists(dir / "Themes/Selectors/plimo-css-editor"));
    // The test has only EXPECTs, which do not return, so the globals are always restored.
    SetProgramFolder(previousProgram);
    SetUserDataFolder(previousUser);
}

TEST(UserDataFolderForTest, BuildTreeHasNoneAndAnInstalledCopyFollowsXdg) {
    TempDir dir;
    // An executable whose folder holds Themes data counts as the build tree and gets no user
    // folder, while bin holds only the executable.
    dir.Write("build/Themes/Selectors/x.xml", "");
    dir.Write("bin/plimo", "");
    struct Case {
        const char* exe;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The XDG folder is used only when set, non-empty and absolute; otherwise home/.local/share is
    // used, and with neither the result is empty; each folder ends in a slash.
    const Case cases[] = {
        {"build/plimo", "/x/data", "/home/u", ""},
        {"bin/plimo", "/x/data", "/home/u", "/x/data/plimo-css-editor/"},
        {"bin/plimo", nullptr, "/home/u", "/home/u/.local/share/plimo-css-editor/"},
        {"bin/plimo", "relative/data", "/home/u", "/home/u/.local/share/plimo-css-editor/"},
        {"bin/plimo", "", "/home/u", "/home/u/.local/share/plimo-css-editor/"},
        {"bin/plimo", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exe) + " " + (c.xdg ? c.xdg : "(unset)"));
        EXPECT_EQ(UserDataFolderFor(dir / c.exe, c.xdg, c.home), c.expected);
    }
}

} // namespace
} // namespace plimo
