#include "core/code/ExcludeStyle.h"

#include "support/ProjectCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_commands_fixture;

const char* const kPage = "<html><head>\n"
                          "<link rel=\"stylesheet\" href=\"main.css\">\n"
                          "<style>\n"
                          "h1 { color: red }\n"
                          "/* note */\n"
                          "@media print { p { margin: 0 } }\n"
                          "</style>\n"
                          "</head><body><p>x</p></body></html>\n";

class ExcludeStyleTest : public ProjectCommands {
protected:
    void SetUp() override {
        ProjectCommands::SetUp();
        dir.Write("site/page.html", kPage);
        page = File("page.html");
    }
    ProjectItem* page = nullptr;
};

TEST_F(ExcludeStyleTest, InnerStyleItemsMoveInOrderIntoANewSheet) {
    ProjectItem* sheet = ExcludeStyle(P(), page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Names(page), "main.css | style1.css");
    EXPECT_EQ(Names(sheet), "h1 | /* note */ | @media print");
    EXPECT_EQ(P().Focused(), sheet);
    EXPECT_EQ(P().Active().File, sheet);
    EXPECT_TRUE(sheet->Expanded);
    EXPECT_EQ(page->Data.State, FileState::Modified);
    EXPECT_EQ(sheet->Data.State, FileState::Added);
}

TEST_F(ExcludeStyleTest, TheDocumentLinksTheNewSheetAndHasNoInnerStyle) {
    ExcludeStyle(P(), page);
    const std::string text = Text(page);
    EXPECT_NE(text.find("href=\"style1.css\""), std::string::npos) << text;
    EXPECT_NE(text.find("href=\"main.css\""), std::string::npos) << text;
    EXPECT_EQ(text.find("<style"), std::string::npos) << text;
    EXPECT_EQ(text.find("h1"), std::string::npos) << text;
}

TEST_F(ExcludeStyleTest, SavingTheNewSheetWritesTheMovedRulesOnly) {
    ProjectItem* sheet = ExcludeStyle(P(), page);
    ASSERT_TRUE(SaveFileItem(P(), sheet, false));
    const std::string saved = dir.Read("site/style1.css");
    EXPECT_NE(saved.find("h1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("/* note */"), std::string::npos) << saved;
    EXPECT_NE(saved.find("@media print"), std::string::npos) << saved;
    // Nothing of the new-sheet template: it would change how the page looks.
    EXPECT_EQ(saved.find("body"), std::string::npos) << saved;
    EXPECT_LT(saved.find("h1"), saved.find("@media print"));
}

TEST_F(ExcludeStyleTest, ASecondRunMakesTheNextSheetAndMovesNothing) {
    ExcludeStyle(P(), page);
    ProjectItem* second = ExcludeStyle(P(), page);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Names(page), "main.css | style1.css | style2.css");
    EXPECT_EQ(second->ChildCount(), 0u);
}

TEST_F(ExcludeStyleTest, AnExistingFileOfTheNameIsNotTaken) {
    dir.Write("site/style1.css", "em { color: blue }\n");
    ProjectItem* sheet = ExcludeStyle(P(), page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Name(), "style2.css");
    ASSERT_TRUE(SaveFileItem(P(), sheet, false));
    EXPECT_EQ(dir.Read("site/style1.css"), "em { color: blue }\n");
}

TEST_F(ExcludeStyleTest, AStyleSheetGivesItsRulesToASheetBelowIt) {
    ProjectItem* sheet = ExcludeStyle(P(), main);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Parent(), main);
    EXPECT_EQ(Names(main), "@import \"css/extra.css\" | style1.css");
    EXPECT_EQ(Names(sheet), "@charset \"utf-8\" | /* top */ | h1 | @media screen");
}

TEST_F(ExcludeStyleTest, NoFileNoSheet) {
    EXPECT_EQ(ExcludeStyle(P(), nullptr), nullptr);
}

} // namespace
} // namespace plimo
