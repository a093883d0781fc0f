/*
 * Tests desktop integration through freedesktop files. One group of tests edits the text/css line
 * of mimeapps.list's [Default Applications] section and builds a quoted Exec value. Another
 * installs the user's .desktop entry and launchers for the current user or for all users, then
 * removes all of it. WithDefaultEntry, FirstDefaultEntry and ExecValue are checked as pure text
 * functions; SetDefaultEditor, SetShortcut and RemoveIntegration write files and return ok with an
 * error text. The fixture points every place in DesktopPlaces into one scratch folder, so a test
 * can compare the whole tree before and after.
 */
#include "core/app/DesktopIntegration.h"

#include "core/engine/StringUtils.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace plimo {
namespace {

namespace fs = std::filesystem;

// File name of our desktop entry, used in the mimeapps lines.
constexpr const char* kOurs = "plimo-css-editor.desktop";

TEST(MimeAppsEditTest, DefaultEntryIsSetAndTakenOutLeavingOtherLinesAlone) {
    struct Case {
        const char* name;
        const char* text;
        bool on;
        const char* expected;
    };
    // The list is separated by ";". Ours goes first with the others after it, spaces around "="
    // go, a missing ";" is added, and a missing section is added at the end after a final line
    // break. CR LF is kept. Turning it off removes only ours and drops a line left empty. Other
    // sections, comments and longer types such as text/css2 are never touched.
    const Case cases[] = {
        {"no file yet", "", true, "[Default Applications]\ntext/css=plimo-css-editor.desktop;\n"},
        {"other types kept, ours added at the section's end",
         "[Default Applications]\ntext/html=firefox.desktop;\n\n[Added Associations]\n"
         "text/css=gedit.desktop;\n",
         true,
         "[Default Applications]\ntext/html=firefox.desktop;\ntext/css=plimo-css-editor.desktop;\n"
         "\n[Added Associations]\ntext/css=gedit.desktop;\n"},
        {"another default stays after ours", "[Default Applications]\ntext/css=gedit.desktop\n",
         true, "[Default Applications]\ntext/css=plimo-css-editor.desktop;gedit.desktop;\n"},
        {"ours moved to the front",
         "[Default Applications]\ntext/css = gedit.desktop;plimo-css-editor.desktop;\n", true,
         "[Default Applications]\ntext/css=plimo-css-editor.desktop;gedit.desktop;\n"},
        {"line ends kept", "# mine\r\n[Default Applications]\r\ntext/css=gedit.desktop;\r\n", true,
         "# mine\r\n[Default "
         "Applications]\r\ntext/css=plimo-css-editor.desktop;gedit.desktop;\r\n"},
        {"no final line break", "[Added Associations]\ntext/css=gedit.desktop;", true,
         "[Added Associations]\ntext/css=gedit.desktop;\n[Default Applications]\n"
         "text/css=plimo-css-editor.desktop;\n"},
        {"off keeps the others",
         "[Default Applications]\ntext/css=plimo-css-editor.desktop;gedit.desktop;\n"
         "text/html=firefox.desktop;\n",
         false, "[Default Applications]\ntext/css=gedit.desktop;\ntext/html=firefox.desktop;\n"},
        {"off drops a line left empty",
         "[Default Applications]\ntext/css=plimo-css-editor.desktop;\ntext/html=a.desktop;\n",
         false, "[Default Applications]\ntext/html=a.desktop;\n"},
        {"off without ours changes nothing",
         "[Default Applications]\ntext/css=gedit.desktop;  \n# ours? plimo-css-editor.desktop\n",
         false,
         "[Default Applications]\ntext/css=gedit.desktop;  \n# ours? plimo-css-editor.desktop\n"},
        {"off leaves other sections", "[Added Associations]\ntext/css=plimo-css-editor.desktop;\n",
         false, "[Added Associations]\ntext/css=plimo-css-editor.desktop;\n"},
        {"a longer type is another type", "[Default Applications]\ntext/css2=x.desktop;\n", true,
         "[Default Applications]\ntext/css2=x.desktop;\ntext/css=plimo-css-editor.desktop;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string result = WithDefaultEntry(c.text, "text/css", kOurs, c.on);
        EXPECT_EQ(result, c.expected);
        // The result is read back: ours is the first default exactly when it was turned on.
        EXPECT_EQ(FirstDefaultEntry(result, "text/css") == kOurs, c.on);
    }
}

TEST(DesktopEntryTest, ProgramPathIsQuotedSoNothingInItIsACodeOrAShellWord) {
    struct Case {
        std::string path;
        std::string exec;
    };
    const Case cases[] = {
        {"/usr/bin/plimo", "\"/usr/bin/plimo\" %f"},
        {"/home/a b/plimo", "\"/home/a b/plimo\" %f"},
        {"/x/100%/plimo", "\"/x/100%%/plimo\" %f"},
        {"/x/$HOME`id`/plimo", "\"/x/\\\\$HOME\\\\`id\\\\`/plimo\" %f"},
        {"/x/\"q\"/plimo", "\"/x/\\\\\"q\\\\\"/plimo\" %f"},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash\" %f"},
        {"/x/line\nbreak", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExecValue(c.path, "%f"), c.exec);
    }
}

// Every file of a scratch tree with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& top) {
    // Maps each path, relative to top, to its bytes, or to "(folder)" for anything that is not a
    // regular file.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(top))
        files[fs::relative(entry.path(), top).string()] =
            entry.is_regular_file() ? ReadFileText(entry.path().string()) : "(folder)";
    return files;
}

class DesktopIntegrationTest : public testing::Test {
protected:
    DesktopIntegrationTest() {
        // Every place lies under the scratch root, so nothing outside it is written.
        places.programFile = (root.Path() / "build/plimo").string();
        places.configHome = (root.Path() / "config").string();
        places.dataHome = (root.Path() / "data").string();
        places.userDesktop = (root.Path() / "Desktop").string();
        places.commonFolder = (root.Path() / "system/applications").string();
    }
    std::string MimeApps() const { return root.Read("config/mimeapps.list"); }

    TempDir root;
    DesktopPlaces places;
};

TEST_F(DesktopIntegrationTest, DefaultFromTheBuildTreeInstallsTheUsersEntry) {
    root.Write("config/mimeapps.list", "[Default Applications]\ntext/css=gedit.desktop;\n");
    EXPECT_FALSE(IsDefaultEditor(places));
    ASSERT_TRUE(SetDefaultEditor(places, true).ok);
    EXPECT_TRUE(IsDefaultEditor(places));
    // gedit stays as a default after ours.
    EXPECT_EQ(MimeApps(),
              "[Default Applications]\ntext/css=plimo-css-editor.desktop;gedit.desktop;\n");
    // Run from a build tree, the program writes its own entry, whose Exec quotes the program path.
    const std::string entry = root.Read("data/applications/plimo-css-editor.desktop");
    EXPECT_NE(entry.find("\nExec=\"" + places.programFile + "\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=text/css;\n"), std::string::npos);

    // Another copy elsewhere is not the default: its entry would start this one.
    DesktopPlaces other = places;
    other.programFile = (root.Path() / "elsewhere/plimo").string();
    EXPECT_FALSE(IsDefaultEditor(other));
    // Both copies use the same entry file name, so making the other copy the default rewrites that
    // entry, and the first copy stops being the default.
    ASSERT_TRUE(SetDefaultEditor(other, true).ok);
    EXPECT_TRUE(IsDefaultEditor(other));
    EXPECT_FALSE(IsDefaultEditor(places));

    // Unchecking takes only our entry out.
    ASSERT_TRUE(SetDefaultEditor(other, false).ok);
    EXPECT_FALSE(IsDefaultEditor(other));
    // gedit is again the only default.
    EXPECT_EQ(MimeApps(), "[Default Applications]\ntext/css=gedit.desktop;\n");
}

TEST_F(DesktopIntegrationTest, InstalledCopyUsesItsOwnEntry) {
    places.installedEntry = root.Write("usr/share/applications/plimo-css-editor.desktop",
                                       "[Desktop Entry]\nExec=plimo %f\n");
    ASSERT_TRUE(SetDefaultEditor(places, true).ok);
    EXPECT_TRUE(IsDefaultEditor(places));
    // When an installed entry is given, that entry is used and no data/applications folder is
    // made.
    EXPECT_FALSE(fs::exists(root / "data/applications")) << "no entry of the user's is needed";
}

TEST_F(DesktopIntegrationTest, ShortcutsFollowTheChosenScope) {
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::CurrentUser));
    ASSERT_TRUE(SetShortcut(places, ShortcutScope::CurrentUser, true).ok);
    const std::string mine = ShortcutPath(places, ShortcutScope::CurrentUser);
    // The launcher is named "Plimo CSS editor.desktop", its owner may run it, and its Exec has no
    // field code.
    EXPECT_EQ(mine, root / "Desktop/Plimo CSS editor.desktop");
    EXPECT_TRUE(HasShortcut(places, ShortcutScope::CurrentUser));
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::AllUsers));
    EXPECT_NE(fs::status(mine).permissions() & fs::perms::owner_exec, fs::perms::none);
    const std::string text = ReadFileText(mine);
    EXPECT_NE(text.find("\nExec=\"" + places.programFile + "\"\n"), std::string::npos) << text;

    // For all users: the user's launcher goes, the common one comes.
    ASSERT_TRUE(SetShortcut(places, ShortcutScope::AllUsers, true).ok);
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::CurrentUser));
    EXPECT_TRUE(HasShortcut(places, ShortcutScope::AllUsers));
    ASSERT_TRUE(SetShortcut(places, ShortcutScope::AllUsers, false).ok);
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::AllUsers));
    // Deleting what is not there is no error.
    EXPECT_TRUE(SetShortcut(places, ShortcutScope::CurrentUser, false).ok);
}

TEST_F(DesktopIntegrationTest, RefusedCommonFolderIsReported) {
    // A file where the folder should be: the system place cannot be written.
    root.Write("system", "not a folder");
    ASSERT_TRUE(SetShortcut(places, ShortcutScope::CurrentUser, true).ok);
    // The user's launcher is removed before the common folder fails, so afterwards neither
    // launcher exists.
    const IntegrationResult result = SetShortcut(places, ShortcutScope::AllUsers, true);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("refused"), std::string::npos) << result.error;
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::AllUsers));
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::CurrentUser));
}

TEST_F(DesktopIntegrationTest, RemovingTakesEverythingOfOursAndNothingElse) {
    // Nothing installed: nothing is made.
    root.Write("config/other.conf", "x");
    const auto before = Snapshot(root.Path());
    RemoveIntegration(places);
    // The snapshot also lists folders, so an empty folder made on the way would show up.
    EXPECT_EQ(Snapshot(root.Path()), before);

    root.Write("config/mimeapps.list",
               "[Default Applications]\ntext/css=gedit.desktop;\ntext/html=firefox.desktop;\n");
    ASSERT_TRUE(SetDefaultEditor(places, true).ok);
    ASSERT_TRUE(SetShortcut(places, ShortcutScope::CurrentUser, true).ok);
    // A common launcher with any content is taken out as well.
    root.Write("system/applications/Plimo CSS editor.desktop", "old common launcher");
    RemoveIntegration(places);
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::CurrentUser));
    EXPECT_FALSE(HasShortcut(places, ShortcutScope::AllUsers));
    EXPECT_FALSE(fs::exists(root / "data/applications/plimo-css-editor.desktop"));
    // mimeapps.list is back to exactly what it was.
    EXPECT_EQ(MimeApps(),
              "[Default Applications]\ntext/css=gedit.desktop;\ntext/html=firefox.desktop;\n");
}

TEST_F(DesktopIntegrationTest, UsersOwnEntryForAnotherProgramIsKeptOnRemoval) {
    // This entry has our file name, but its Exec names another program, so removal keeps it.
    const std::string own = root.Write("data/applications/plimo-css-editor.desktop",
                                       "[Desktop Entry]\nExec=/opt/mine %f\n");
    RemoveIntegration(places);
    EXPECT_TRUE(fs::exists(own));
}

} // namespace
} // namespace plimo
