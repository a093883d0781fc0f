#include "core/app/ThemeLoading.h"

#include "core/app/Session.h"
#include "core/engine/StringUtils.h"
#include "core/project/StyleTextParser.h"
#include "core/themes/ThemeFiles.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimo {
namespace {

namespace fs = std::filesystem;

// The program folder points at a copy of the shipped data for the test's run.
class ThemeLoading : public testing::Test {
protected:
    void SetUp() override {
        saved = ProgramFolder();
        fs::copy(std::string(PLIMO_DATA) + "/Themes", dir / "Themes", fs::copy_options::recursive);
        SetProgramFolder(dir.Path().string());
    }
    void TearDown() override { SetProgramFolder(saved); }

    ThemeNode* Find(ThemeTree& tree, const std::string& caption) {
        ThemeNode* found = nullptr;
        tree.Walk([&](ThemeNode* node) {
            if (!found && node->Caption() == caption)
                found = node;
            return !found;
        });
        return found;
    }

    std::string saved;
    TempDir dir;
    ScriptedUi ui;
    Session session{ui};
};

TEST_F(ThemeLoading, StartReadsEveryShippedThemeAndTheMarksFollowTheProject) {
    LoadThemesAtStart(session);
    ASSERT_GE(session.SelectorTree().TopLevelCount(), 3u);
    ASSERT_GE(session.SpaceTree().TopLevelCount(), 5u);
    for (ThemeTree* tree : {&session.SelectorTree(), &session.SpaceTree()})
        for (std::size_t i = 0; i < tree->TopLevelCount(); ++i) {
            SCOPED_TRACE(tree->TopLevel(i)->Caption());
            EXPECT_TRUE(tree->TopLevel(i)->ContentLoaded);
            EXPECT_TRUE(tree->TopLevel(i)->HasChildren());
        }
    // Properties attached to value sets carry the set's values.
    ThemeNode* margin = Find(session.SpaceTree(), "margin-top");
    ASSERT_NE(margin, nullptr);
    EXPECT_TRUE(margin->HasChildren());
    EXPECT_TRUE(session.ValueTree().Empty()); // value sets wait for the Sets page

    // A rule in the project checks its selector and its properties in the shipped themes.
    CSSData dir;
    dir.Kind = ItemKind::Directory;
    dir.Name = (this->dir.Path() / "site").string() + "/";
    ProjectItem* folder = session.Tree().AddChild(nullptr, dir);
    CSSData file;
    file.Kind = ItemKind::StyleSheet;
    file.Name = "a.css";
    ProjectItem* sheet = session.Tree().AddChild(folder, file);
    ParseStyleText(session.GetProject(), sheet, "body { display: block; color: red }");
    session.GetProject().Focus(sheet->Child(0)->Child(0));
    ThemeNode* body = Find(session.SelectorTree(), "body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->Checked());
    ThemeNode* display = Find(session.SpaceTree(), "display");
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->Checked());
}

TEST_F(ThemeLoading, ValueSetsAreReadOnTheFirstShowingOfTheSetsPage) {
    ShowSetsPage(session);
    EXPECT_TRUE(session.ValueSetsRead());
    std::size_t sets = session.ValueTree().TopLevelCount();
    EXPECT_GE(sets, 10u);
    ShowSetsPage(session); // read once only
    EXPECT_EQ(session.ValueTree().TopLevelCount(), sets);
}

TEST_F(ThemeLoading, TheListsAreWrittenBackAtTheEnd) {
    const std::string list = dir.Read("Themes/Selectors/selectors.init");
    LoadThemesAtStart(session);
    // A theme whose file is gone drops out of the list at the end of the run.
    ThemeNode* first = session.SelectorTree().TopLevel(0);
    first->ContentLoaded = false;
    SaveThemeListsAtExit(session);
    const std::string written = dir.Read("Themes/Selectors/selectors.init");
    EXPECT_NE(written, list);
    EXPECT_EQ(written.find("<theme>" + first->Caption() + "</theme>"), std::string::npos);
    // The value-set list is left alone when the sets were never read.
    EXPECT_EQ(dir.Read("Themes/Values/values.init"),
              ReadFileText(std::string(PLIMO_DATA) + "/Themes/Values/values.init"));
}

} // namespace
} // namespace plimo
