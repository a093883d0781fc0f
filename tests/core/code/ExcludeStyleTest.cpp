#include "core/code/ExcludeStyle.h"

#include "core/project/HtmlHead.h"
#include "support/ProjectCommandsFixture.h"

#include <filesystem>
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
    // The moved rules are nowhere on disk yet: unsaved work.
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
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
    dir.Write("program/Templates/template.css", "body { margin: 0 }\n");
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

TEST_F(ExcludeStyleTest, SavingThePageSavesTheNewSheetWithIt) {
    ProjectItem* sheet = ExcludeStyle(P(), page);
    P().Focus(page);
    ASSERT_TRUE(SaveActiveFile(P()));
    const std::string saved = dir.Read("site/style1.css");
    EXPECT_NE(saved.find("h1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("@media print"), std::string::npos) << saved;
    EXPECT_NE(dir.Read("site/page.html").find("href=\"style1.css\""), std::string::npos);
    EXPECT_EQ(sheet->Data.State, FileState::Saved);
    EXPECT_EQ(page->Data.State, FileState::Saved);
}

TEST_F(ExcludeStyleTest, ThePageIsNotSavedWhenItsNewSheetCannotBe) {
    ProjectItem* sheet = ExcludeStyle(P(), page);
    // The sheet's name is a link into a folder that is not there: the sheet's save, which
    // writes through the link, fails.
    std::filesystem::create_symlink("gone/style1.css", dir / "site/style1.css");
    P().Focus(page);
    EXPECT_FALSE(SaveActiveFile(P()));
    EXPECT_EQ(dir.Read("site/page.html"), kPage);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(page->Data.State, FileState::Modified);
    EXPECT_FALSE(ui.messages.empty());
}

// The close question over the page and its new sheet, answered in turn.
TEST_F(ExcludeStyleTest, TheCloseQuestionNamesTheNewSheet) {
    struct Case {
        std::vector<CloseAnswer> answers;
        std::vector<std::string> asked; // file names, in order
        bool sheetWritten;
        bool pageWritten;
    };
    const Case cases[] = {
        // Yes to the page saves the sheet with it, which is then not asked about.
        {{CloseAnswer::Yes}, {"page.html"}, true, true},
        {{CloseAnswer::No, CloseAnswer::Yes}, {"page.html", "style1.css"}, true, false},
        {{CloseAnswer::No, CloseAnswer::No}, {"page.html", "style1.css"}, false, false},
        {{CloseAnswer::No, CloseAnswer::Cancel}, {"page.html", "style1.css"}, false, false},
    };
    for (const Case& c : cases) {
        dir.Write("site/page.html", kPage);
        std::filesystem::remove(dir / "site/style1.css");
        P().Tree().Delete(page);
        page = File("page.html");
        ExcludeStyle(P(), page);
        std::vector<std::string> asked;
        std::size_t answer = 0;
        const bool closes = CloseQuery(P(), [&](const std::string& question) {
            asked.push_back(question);
            return answer < c.answers.size() ? c.answers[answer++] : CloseAnswer::Cancel;
        });
        ASSERT_EQ(asked.size(), c.asked.size()) << (asked.empty() ? "" : asked.back());
        for (std::size_t i = 0; i < asked.size(); ++i)
            EXPECT_NE(asked[i].find("/site/" + c.asked[i] + "\""), std::string::npos) << asked[i];
        EXPECT_EQ(closes, c.answers.back() != CloseAnswer::Cancel);
        EXPECT_EQ(std::filesystem::exists(dir / "site/style1.css"), c.sheetWritten);
        EXPECT_EQ(dir.Read("site/page.html") != kPage, c.pageWritten);
    }
}

// A text without its blanks: the tests compare rules, not their layout.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            out += c;
    return out;
}

// A page's head as the browser takes it in: its links and style elements in order, each
// style element by its start tag and its rules.
std::string HeadOf(const std::string& page) {
    std::string out;
    for (const HtmlHeadPart& part : ScanHtmlHead(page).parts) {
        out += out.empty() ? "" : " | ";
        if (part.kind == HtmlHeadPart::Kind::Link)
            out += "link " + part.href;
        else
            out +=
                page.substr(part.begin, part.startTagEnd - part.begin) + " " + Squeezed(part.css);
    }
    return out;
}

// Only a plain style element's rules leave the page: a titled element is an alternate
// sheet, one with an id or class a script looks for. The link comes where the first moved
// element stood, so that the moved rules keep their place in the cascade.
TEST_F(ExcludeStyleTest, ElementsWithMoreThanTypeAndMediaStayInThePage) {
    struct Case {
        const char* name;
        const char* head;
        const char* pageHead; // after the command and a save (elements that stay, as read)
        const char* sheet;    // the new sheet's text, saved
    };
    const Case cases[] = {
        {"plain only",
         "<style>a { color: red }</style>\n<style type=\"text/css\">b { color: blue }</style>\n",
         "link style1.css", "a{color:red;}b{color:blue;}"},
        {"titled",
         "<style>a { color: red }</style>\n<style title=\"Dark\">b { color: blue }</style>\n",
         "link style1.css | <style title=\"Dark\"> b{color:blue}", "a{color:red;}"},
        {"id",
         "<style id=\"theme\">a { color: red }</style>\n<style>b { color: blue }</style>\n"
         "<style>c { color: green }</style>\n",
         "<style id=\"theme\"> a{color:red} | link style1.css", "b{color:blue;}c{color:green;}"},
        {"media only", "<style media=\"print\">a { color: red }</style>\n", "link style1.css",
         "@mediaprint{a{color:red;}}"},
        {"mixed",
         "<style class=\"js-theme\">a { color: red }</style>\n"
         "<style media=\"screen\">b { color: blue }</style>\n"
         "<style title=\"Print\" media=\"print\">c { color: green }</style>\n"
         "<style>d { color: gray }</style>\n",
         "<style class=\"js-theme\"> a{color:red} | link style1.css | "
         "<style title=\"Print\" media=\"print\"> c{color:green}",
         "@mediascreen{b{color:blue;}}d{color:gray;}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("site/page.html",
                  std::string("<html><head>\n") + c.head + "</head><body><p>x</p></body></html>\n");
        std::filesystem::remove(dir / "site/style1.css");
        P().Tree().Delete(page);
        page = File("page.html");
        ProjectItem* sheet = ExcludeStyle(P(), page);
        ASSERT_NE(sheet, nullptr);
        P().Focus(page);
        ASSERT_TRUE(SaveActiveFile(P()));
        const std::string saved = dir.Read("site/page.html");
        EXPECT_EQ(HeadOf(saved), c.pageHead) << saved;
        EXPECT_EQ(Squeezed(dir.Read("site/style1.css")), c.sheet);
        // The body stays as it was.
        EXPECT_NE(saved.find("<body><p>x</p></body></html>"), std::string::npos) << saved;
    }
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
