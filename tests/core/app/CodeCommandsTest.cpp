/*
 * Tests the code commands that work on the code view's text: a clean-up through the Tidy library,
 * stripping scripts, images, markup or comments, and moving a document's embedded style into a
 * sheet of its own. Each test focuses a project item, most often the page that SetUp writes from
 * kPage. It then calls the command with the session and a text, and checks the returned outcome,
 * the project items and the messages gathered in ui. A clean outcome carries optional text, Tidy's
 * messages and a failure reason; a strip outcome carries optional text and a report. An unset text
 * means the code view keeps what it shows.
 */
#include "core/app/CodeCommands.h"

#include "core/code/TidyLibrary.h"
#include "core/project/CodeView.h"
#include "support/ProjectCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_commands_fixture;

// The page holds one of each thing the strip tests count: a style element with one comment and one
// rule, an HTML comment tag, an onclick handler and a script element.
const char* const kPage = "<html><head><title>t</title>\n"
                          "<style>\n"
                          "/* inner */\n"
                          "h1 { color: red }\n"
                          "</style>\n"
                          "</head><body><!-- c --><p onclick=\"f()\">x</p>"
                          "<script>if (a < b) go();</script></body></html>\n";

class CodeCommands : public ProjectCommands {
protected:
    void SetUp() override {
        // The base set-up runs first, so the folder and project exist before the page is written
        // into site/ and looked up as an item.
        ProjectCommands::SetUp();
        dir.Write("site/page.html", kPage);
        page = File("page.html");
    }
    // What the code view shows for the focused item.
    std::string CodeText() { return CodeViewContentFor(P(), P().Focused()).text; }

    // Item of site/page.html, set again in every SetUp.
    ProjectItem* page = nullptr;
};

TEST_F(CodeCommands, CleanRunsTidyOnAFocusedDocument) {
    P().Focus(page);
    // The clean works on the text passed in, not on the file's contents; here two unclosed
    // paragraphs are closed by Tidy, and it warns about them.
    const CleanOutcome outcome = CleanSourceCode(session, "<p>one<p>two");
    ASSERT_TRUE(outcome.text);
    EXPECT_NE(outcome.text->find("<p>one</p>"), std::string::npos) << *outcome.text;
    EXPECT_NE(outcome.messages.find("Warning"), std::string::npos) << outcome.messages;
    // Running a clean also switches the session to the code page.
    EXPECT_EQ(session.Page(), MainPage::Code);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CodeCommands, CleanReadsTheDialogAndTheToolBar) {
    // The options come from three places: the clean dialog asks for XHTML output ("<br />"), the
    // tool bar turns on indenting, and the project's format sets the width, seen as three spaces
    // before the <head> that Tidy adds.
    session.Code().Clean.TypeXHTML = true;
    session.Code().Tools.Indent = true;
    P().Format().IndentWidth = 3;
    P().Focus(page);
    const CleanOutcome outcome = CleanSourceCode(session, "<html><body><p>x<br></p></body></html>");
    ASSERT_TRUE(outcome.text);
    EXPECT_NE(outcome.text->find("<br />"), std::string::npos) << *outcome.text;
    EXPECT_NE(outcome.text->find("\n   <head>"), std::string::npos) << *outcome.text;
}

TEST_F(CodeCommands, CleanOnAnSVGDocumentReadsItAsXml) {
    dir.Write("site/pic.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
    ProjectItem* svg = File("pic.svg");
    P().Focus(svg);
    // The SVG's own text is cleaned as XML, so the result must begin with an XML declaration;
    // rfind with a start of 0 tests for a prefix.
    const CleanOutcome outcome = CleanSourceCode(session, CodeText());
    ASSERT_TRUE(outcome.text);
    EXPECT_EQ(outcome.text->rfind("<?xml", 0), 0u) << *outcome.text;
}

TEST_F(CodeCommands, CleanLeavesEverythingButADocumentAlone) {
    struct Case {
        std::string name;
        ProjectItem* focus;
    };
    // Nothing focused, a rule inside a document, a style sheet and a folder each give no text, and
    // the user is not told anything.
    const std::vector<Case> cases{{"nothing", nullptr},
                                  {"a rule in the document", At({"page.html", "h1"})},
                                  {"a style sheet", main},
                                  {"a folder", site}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P().Focus(c.focus);
        EXPECT_FALSE(CleanSourceCode(session, "<p>x").text);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CodeCommands, CleanWithoutTheLibraryTellsTheUserAndChangesNothing) {
    // The library path is saved and pointed at a file that the scratch folder does not have, so
    // loading fails.
    const std::string file = TidyLibraryFile();
    SetTidyLibraryFile(dir / "Libs/libtidy.so");
    P().Focus(page);
    const CleanOutcome outcome = CleanSourceCode(session, "<p>x");
    // It is restored at once, so the second call below loads the real library.
    SetTidyLibraryFile(file);
    EXPECT_FALSE(outcome.text);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"HTMLTidy not initialized."});
    // Once the library can be had, the next run uses it.
    EXPECT_TRUE(CleanSourceCode(session, "<p>x").text);
}

TEST_F(CodeCommands, ADocumentTidyCannotCleanStaysAsItWasAndTheUserIsTold) {
    // With "input-xml" and "add-xml-decl" on, libtidy 5.6 ended the whole program on these.
    struct Case {
        std::string file, text;
    };
    // Plain text, an empty file, a lone entity, a stray end tag and text with a CR LF are each
    // refused with a failure reason and no text.
    const std::vector<Case> cases{
        {"a.svg", "x"}, {"b.svg", ""}, {"c.xml", "&amp;"}, {"d.xml", "</a>"}, {"e.svg", "x\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.text);
        dir.Write("site/" + c.file, c.text);
        P().Focus(File(c.file));
        // Cleared for each case, so the size check counts only this run's message.
        ui.messages.clear();
        const CleanOutcome outcome = CleanSourceCode(session, c.text);
        EXPECT_FALSE(outcome.text);
        EXPECT_FALSE(outcome.failure.empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].rfind("The clean-up failed (", 0), 0u) << ui.messages[0];
        EXPECT_NE(ui.messages[0].find("the text is left as it was"), std::string::npos);
    }
}

TEST_F(CodeCommands, AFailedCleanUpShowsWhatTidySaid) {
    const std::string messages = "line 1 column 1 - Warning: one\nline 2 column 1 - Error: two\n";
    // The reason goes in parentheses, then a blank line and Tidy's report without its last line
    // break; an empty report leaves only the first sentence.
    EXPECT_EQ(CleanFailedMessage("why", messages),
              "The clean-up failed (why); the text is left as it was.\n\n"
              "line 1 column 1 - Warning: one\nline 2 column 1 - Error: two");
    EXPECT_EQ(CleanFailedMessage("why", ""),
              "The clean-up failed (why); the text is left as it was.");
    // A long report is cut to its first lines; the rest is shown beside the code view.
    std::string many;
    for (int i = 1; i <= 20; ++i)
        many += "line " + std::to_string(i) + "\n";
    const std::string shown = CleanFailedMessage("why", many);
    EXPECT_NE(shown.find("line 8"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("line 9"), std::string::npos) << shown;
}

TEST_F(CodeCommands, CleanWithTheInitialOptionsKeepsTheDoctypeAndTheLineEnds) {
    P().Focus(page);
    struct Case {
        std::string name, text;
        DocTypeChoice doctype;
        std::string start;
        bool crlf;
    };
    const std::string html5 = "<!DOCTYPE html>\n<html><head><title>t</title></head>"
                              "<body><p>x</p></body></html>\n";
    std::string crlfPage = html5;
    // Puts a CR before each LF; after an insert the LF sits at at + 1, so the next search starts
    // at at + 2. For "a\nb\n": the LF at 1 becomes "a\r\nb\n", and the search from 3 finds the LF
    // at 4.
    for (std::size_t at = crlfPage.find('\n'); at != std::string::npos;
         at = crlfPage.find('\n', at + 2))
        crlfPage.insert(at, "\r");
    const std::vector<Case> cases{
        {"an HTML5 page", html5, DocTypeChoice::Auto, "<!DOCTYPE html>\n", false},
        {"a CR LF page", crlfPage, DocTypeChoice::Auto, "<!DOCTYPE html>\r\n", true},
        {"omit chosen", html5, DocTypeChoice::Omit, "<html>\n", false},
    };
    // Auto is the default, so the first two cases show what a fresh set of options does.
    ASSERT_EQ(CleanOptions{}.DocType, DocTypeChoice::Auto);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.Code().Clean.DocType = c.doctype;
        const CleanOutcome outcome = CleanSourceCode(session, c.text);
        ASSERT_TRUE(outcome.text) << outcome.failure;
        const std::string& out = *outcome.text;
        // Auto keeps "<!DOCTYPE html>" and ends it as the input ends its lines; Omit starts
        // straight at <html>.
        EXPECT_EQ(out.rfind(c.start, 0), 0u) << out;
        // Counts every LF and those that follow a CR: CR LF input must end every line with CR LF,
        // and LF input must end none of them that way.
        std::size_t lf = 0, crlf = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] == '\n') {
                ++lf;
                crlf += i > 0 && out[i - 1] == '\r';
            }
        // More than three line ends shows that the output was really laid out over lines.
        EXPECT_GT(lf, 3u) << out;
        EXPECT_EQ(crlf, c.crlf ? lf : 0u) << out;
    }
}

TEST_F(CodeCommands, StripRewritesTheCodeTextAndReports) {
    P().Focus(page);
    // The report counts the script element and the handler together.
    const StripOutcome outcome = StripCode(session, StripKind::Scripts, CodeText());
    ASSERT_TRUE(outcome.text);
    // The script element and the onclick handler.
    EXPECT_EQ(outcome.report, "Deleted 2 script(s)");
    EXPECT_EQ(outcome.text->find("<script"), std::string::npos) << *outcome.text;
    // The paragraph keeps its text but loses its handler, and </body> follows it directly.
    EXPECT_NE(outcome.text->find("<p>x</p></body></html>"), std::string::npos) << *outcome.text;
}

TEST_F(CodeCommands, StripWithNothingFoundLeavesTheCodeView) {
    P().Focus(page);
    // Finding nothing gives no text, so the code view is untouched, yet the report still gives a
    // count of 0.
    const StripOutcome outcome = StripCode(session, StripKind::Images, CodeText());
    EXPECT_FALSE(outcome.text);
    EXPECT_EQ(outcome.report, "Deleted 0 image(s)");
}

TEST_F(CodeCommands, DeleteAllCommentsTakesTheItemsAndTheTags) {
    P().Focus(page);
    const StripOutcome outcome = StripCode(session, StripKind::Comments, CodeText());
    // The "/* inner */" item and the "<!-- c -->" tag.
    EXPECT_EQ(outcome.report, "Deleted 2 comment(s)");
    ASSERT_TRUE(outcome.text);
    EXPECT_EQ(outcome.text->find("inner"), std::string::npos) << *outcome.text;
    EXPECT_EQ(outcome.text->find("<!--"), std::string::npos) << *outcome.text;
    // Only the h1 rule is left among the page's items; the comment item is gone from the tree as
    // well as from the text.
    EXPECT_EQ(Names(page), "h1");
    // Deleting items marks the file as modified.
    EXPECT_EQ(page->Data.State, FileState::Modified);
}

TEST_F(CodeCommands, DeleteAllCommentsOnASheetSparesTheSheetsBelowIt) {
    dir.Write("site/css/extra.css", "/* extra */\np { margin: 0 }\n");
    ProjectItem* extra = At({"main.css", "@import \"css/extra.css\""});
    // Loading the imported sheet puts its items under main's @import item, below the sheet that
    // gets focused.
    LoadFileItem(P(), extra);
    ASSERT_EQ(Names(extra), "/* extra */ | p");
    P().Focus(main);
    const StripOutcome outcome = StripCode(session, StripKind::Comments, CodeText());
    // "/* top */" and the "/* c */" inside h1; the code text of a sheet has no "<!" tags.
    EXPECT_EQ(outcome.report, "Deleted 2 comment(s)");
    // No text comes back; the deletions are made on main's items only.
    EXPECT_FALSE(outcome.text);
    EXPECT_EQ(Names(main), "@charset \"utf-8\" | @import \"css/extra.css\" | h1 | @media screen");
    EXPECT_EQ(Names(At({"main.css", "h1"})), "color | margin");
    EXPECT_EQ(Names(extra), "/* extra */ | p");
    EXPECT_EQ(main->Data.State, FileState::Modified);
    // The imported sheet keeps its comment and is not marked as modified.
    EXPECT_NE(extra->Data.State, FileState::Modified);
}

TEST_F(CodeCommands, DeleteAllCommentsOnAFocusedComment) {
    ProjectItem* comment = At({"main.css", "/* top */"});
    P().Focus(comment);
    const StripOutcome outcome = StripCode(session, StripKind::Comments, CodeText());
    EXPECT_EQ(outcome.report, "Deleted 1 comment(s)");
    EXPECT_EQ(Names(main), "@charset \"utf-8\" | @import \"css/extra.css\" | h1 | @media screen");
    EXPECT_EQ(main->Data.State, FileState::Modified);
}

TEST_F(CodeCommands, StripEnablingFollowsTheFocus) {
    P().Focus(page);
    // Markup can be stripped from a document only; comments can also be stripped from a rule in a
    // sheet, and nothing can be stripped with nothing focused.
    EXPECT_TRUE(StripEnabled(session, StripKind::Markup));
    P().Focus(At({"main.css", "h1"}));
    EXPECT_FALSE(StripEnabled(session, StripKind::Markup));
    EXPECT_TRUE(StripEnabled(session, StripKind::Comments));
    P().Focus(nullptr);
    EXPECT_FALSE(StripEnabled(session, StripKind::Comments));
}

TEST_F(CodeCommands, ExcludeStyleWorksOnTheActiveFile) {
    P().Focus(At({"page.html", "h1"}));
    // Focusing a rule inside the document still acts on the page. The new sheet item becomes a
    // child of the page and holds the style element's comment and rule, and the focus moves to it.
    ProjectItem* sheet = ExcludeStyle(session);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Parent(), page);
    EXPECT_EQ(Names(sheet), "/* inner */ | h1");
    EXPECT_EQ(P().Focused(), sheet);

    P().Focus(nullptr);
    // With nothing focused there is no sheet to make.
    EXPECT_EQ(ExcludeStyle(session), nullptr);
}

} // namespace
} // namespace plimo
