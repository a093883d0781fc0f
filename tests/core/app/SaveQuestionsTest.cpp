// The questions a save asks reach the user through the session's user interface.
#include "core/app/Session.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/StyleTextParser.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace plimo {
namespace {

namespace fs = std::filesystem;

// The sheet as read ("a{x:1}"), kept as it stood, with the rule the edit adds ("b{y:2}") in
// the editor's layout.
const std::string kEdited = "a{x:1}\n\nb \n{\n    y: 2;\n}";

struct SavingSession {
    TempDir dir;
    ScriptedUi ui;
    Session session{ui};
    ProjectItem* sheet = nullptr;

    SavingSession() {
        Project& p = session.GetProject();
        ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
        dir.Write("a.css", "a{x:1}");
        sheet = AddFileItem(p, dir / "a.css", folder, InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(p, sheet);
        p.Focus(sheet);
        ParseStyleText(p, sheet, "b{y:2}");
    }
};

TEST(SaveQuestions, ChangedFileIsAskedAboutThroughTheUi) {
    SavingSession s;
    const std::string path = s.dir.Write("a.css", "c{z:3}");
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    s.ui.changedAnswers = {ChangedFileAnswer::Overwrite};
    EXPECT_TRUE(SaveActiveFile(s.session.GetProject()));
    ASSERT_EQ(s.ui.asked.size(), 1u);
    EXPECT_EQ(s.ui.asked[0].rfind("changed? \"" + path + "\" was changed by another program", 0),
              0u)
        << s.ui.asked[0];
    EXPECT_EQ(s.dir.Read("a.css"), kEdited);
    EXPECT_EQ(s.ui.unexpected, 0);
    EXPECT_TRUE(s.ui.messages.empty());
}

TEST(SaveQuestions, ReadOnlyFileOffersToSaveElsewhere) {
    SavingSession s;
    fs::permissions(s.dir / "a.css", fs::perms(0444));
    s.ui.elsewhere = {s.dir / "copy.css"};
    EXPECT_FALSE(SaveActiveFile(s.session.GetProject()));
    ASSERT_EQ(s.ui.asked.size(), 1u);
    EXPECT_EQ(s.ui.asked[0].rfind("elsewhere? \"" + (s.dir / "a.css") + "\" is read-only", 0), 0u)
        << s.ui.asked[0];
    EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");
    EXPECT_EQ(s.dir.Read("copy.css"), kEdited);
    EXPECT_EQ(s.ui.unexpected, 0);
    EXPECT_TRUE(s.ui.messages.empty());
    fs::permissions(s.dir / "a.css", fs::perms(0644));
}

} // namespace
} // namespace plimo
