/*
 * Tests for the commands that add items to the project tree: media blocks, comments, selectors,
 * properties, values, and the quick add that picks a kind from the focus. Each test uses the
 * shared ProjectCommands fixture. Dialog answers are pushed into ui.texts before the command runs,
 * and the prompts that were asked are read back from ui.asked. The checks cover the new item's
 * parent, its place as that parent's last child, and the focus afterwards. Looping tests delete
 * the added item at the end of each pass so the next case sees the same tree.
 */
#include "support/ProjectCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_commands_fixture;

// --- adding

TEST_F(ProjectCommands, AddMediaWithoutAStyleContainerMakesANewStyleSheet) {
    // With the tree cleared there is no style container for the media block, so the command has to
    // make the documents folder and a style sheet inside it.
    P().Tree().Clear();
    // The spaces around the answer are part of what is typed; the dump below shows the name
    // trimmed to "@media print".
    ui.texts.push_back("  @media print ");
    ProjectItem* media = AddMedia(session);
    ASSERT_NE(media, nullptr);
    // Exactly one dialog is asked, and its brackets show an empty current value.
    EXPECT_EQ(ui.asked, std::vector<std::string>{"media [] Add"});
    ASSERT_EQ(P().Tree().TopLevelCount(), 1u);
    ProjectItem* docs = P().Tree().TopLevel(0);
    // The new sheet takes the first number, style1.css, and is Modified from the start.
    EXPECT_EQ(docs->Name(), P().DocumentsFolder());
    EXPECT_EQ(Dump(nullptr), "directory " + P().DocumentsFolder() +
                                 "\n  stylesheet style1.css <Modified>\n    media @media print\n");
    EXPECT_EQ(P().Focused(), media);
    // The new block is both focused and made the active style.
    EXPECT_EQ(P().Active().Style, media);
}

TEST_F(ProjectCommands, AddMediaGoesIntoTheFocusedContainerOrTheActiveStyle) {
    struct Case {
        std::vector<std::string> focus;
        std::vector<std::string> container;
    };
    // A focus on a declaration, rule or sheet puts the block in the sheet. A focus inside a media
    // block keeps it in that block. An at-statement passes it up to its sheet.
    const std::vector<Case> cases{
        {{"main.css", "h1", "color"}, {"main.css"}},
        {{"main.css", "h1"}, {"main.css"}},
        {{"main.css"}, {"main.css"}},
        {{"main.css", "@media screen"}, {"main.css", "@media screen"}},
        {{"main.css", "@media screen", "p"}, {"main.css", "@media screen"}},
        // An at-statement has no written form for a block inside it.
        {{"main.css", "@charset \"utf-8\""}, {"main.css"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus.back());
        ProjectItem* item = At(c.focus);
        ProjectItem* container = At(c.container);
        P().Focus(item);
        ui.texts.push_back("@media tv");
        ProjectItem* media = AddMedia(session);
        ASSERT_NE(media, nullptr);
        EXPECT_EQ(media->Parent(), container);
        EXPECT_EQ(container->LastChild(), media);
        EXPECT_EQ(P().Focused(), media);
        // Deleting the new block restores the container's children, so the next case's LastChild
        // check sees only its own block.
        P().Tree().Delete(media);
    }
}

// A folder holds no style text, so a new style sheet, style1.css, is made beside main.css and the
// block goes into it.
TEST_F(ProjectCommands, AddMediaOnAFolderMakesAStyleSheetThere) {
    P().Focus(site);
    ui.texts.push_back("@media print");
    ProjectItem* media = AddMedia(session);
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(Names(site), "main.css | style1.css");
    EXPECT_EQ(media->Parent(), At({"style1.css"}));
    // The written text shows the block with an empty body.
    EXPECT_EQ(Text(At({"style1.css"})), "@media print \n{\n\n}");
}

TEST_F(ProjectCommands, AddMediaCancelledOrEmptyChangesNothing) {
    P().Tree().Clear();
    // Both a cancelled dialog (no value) and an answer of only spaces must leave the cleared tree
    // empty. This means the style sheet that would hold the block may not be made before a usable
    // answer.
    for (std::optional<std::string> answer :
         {std::optional<std::string>(), std::optional<std::string>("  ")}) {
        ui.texts.push_back(answer);
        EXPECT_EQ(AddMedia(session), nullptr);
        EXPECT_TRUE(P().Tree().Empty()); // not even the new style sheet
    }
}

TEST_F(ProjectCommands, AddCommentMakesACommentOfTheText) {
    struct Case {
        std::string typed, name;
    };
    const std::vector<Case> cases{
        {"note", "/*note*/"},
        {"<!-- x", "<!-- x-->"},
        {"/* done */", "/* done */"},
        {"  spaced  ", "/*spaced*/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FocusOn({"main.css", "h1"});
        ui.texts.push_back(c.typed);
        ProjectItem* comment = AddComment(session);
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->Name(), c.name);
        EXPECT_EQ(comment->Kind(), ItemKind::Comment);
        EXPECT_EQ(P().Focused(), comment);
        EXPECT_EQ(ui.asked.back(), "comment [] Add");
        // Deleting the comment lets each case start from the same rule.
        P().Tree().Delete(comment);
    }
    // Focused on h1, the comment goes into the rule, so the saved text has it directly after the
    // "margin: 0;" declaration.
    FocusOn({"main.css", "h1"});
    ui.texts.push_back("note");
    AddComment(session);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    EXPECT_NE(Text(main).find("margin: 0;/*note*/"), std::string::npos) << Text(main);
}

// Whatever is typed in the comment dialog is saved as one comment: the rules after it stay
// rules when the sheet is read again.
TEST_F(ProjectCommands, ACommentHoldingItsCloserReadsBackAsItself) {
    // Each typed text holds a comment closer or opener somewhere inside. Each one is added once
    // inside h1 and once at sheet level.
    for (const char* typed :
         {"a */ b", "/* a */ b */", "*/ h2 { color: blue } /*", "/*/", "/*/ z */", "x*/"}) {
        FocusOn({"main.css", "h1"});
        ui.texts.push_back(typed);
        ASSERT_NE(AddComment(session), nullptr);
        FocusOn({"main.css"});
        ui.texts.push_back(typed);
        ASSERT_NE(AddComment(session), nullptr);
    }
    const std::string before = Dump(main);
    ASSERT_TRUE(SaveActiveFile(P()));
    // The callback answers Cancel to whatever the reload asks. The dump after reading the file
    // back must match the one taken before saving.
    ReloadActiveFile(P(), [](const std::string&) { return CloseAnswer::Cancel; });
    EXPECT_EQ(Dump(main), before);
}

TEST_F(ProjectCommands, AddCommentContainer) {
    dir.Write("site/page.xml", "<r/>");
    ProjectItem* xml = File("page.xml");
    struct Case {
        // Lambdas delay the lookups, because the XML case's container, xml->LastChild(), exists
        // only after the command has run.
        std::function<ProjectItem*()> focus;
        std::function<ProjectItem*()> container;
    };
    // Rules, media blocks, sheets and even a comment item take the new comment as their own last
    // child. An at-statement passes it to its sheet.
    const std::vector<Case> cases{
        {[&] {
             return At({"main.css", "h1", "color"});
         },
         [&] {
             return At({"main.css", "h1", "color"});
         }},
        {[&] {
             return At({"main.css", "h1"});
         },
         [&] {
             return At({"main.css", "h1"});
         }},
        {[&] {
             return At({"main.css", "@media screen"});
         },
         [&] {
             return At({"main.css", "@media screen"});
         }},
        {[&] { return main; }, [&] { return main; }},
        {[&] {
             return At({"main.css", "/* top */"});
         },
         [&] {
             return At({"main.css", "/* top */"});
         }},
        {[&] {
             return At({"main.css", "@charset \"utf-8\""});
         },
         [&] { return main; }},
        // An XML document holds no comments: a new linked style sheet takes it.
        {[&] { return xml; }, [&] { return xml->LastChild(); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        P().Focus(cases[i].focus());
        ui.texts.push_back("n");
        ProjectItem* comment = AddComment(session);
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->Parent(), cases[i].container());
        EXPECT_EQ(comment->Parent()->LastChild(), comment);
    }
    // The sheet made to hold the XML document's comment takes the first number.
    EXPECT_EQ(xml->LastChild()->Name(), "style1.css");
}

TEST_F(ProjectCommands, AddCommentCancelled) {
    // Focus on a folder would need a new style sheet for the comment; cancelling must not leave
    // one behind.
    P().Focus(site);
    std::string before = Dump(nullptr);
    ui.texts.push_back(std::nullopt);
    EXPECT_EQ(AddComment(session), nullptr);
    EXPECT_EQ(Dump(nullptr), before); // no style sheet was made for it
}

TEST_F(ProjectCommands, AddSelectorAndAddPropertySelectTheNearestPlace) {
    struct Case {
        std::function<ValueBox(Session&)> command;
        std::vector<std::string> focus;
        std::vector<std::string> selected; // empty: the focus stays
        ValueBox box;
    };
    // Neither command asks a dialog. Each moves the focus to the nearest item that can hold the
    // new one: a declaration climbs to its rule for AddProperty and to the sheet or media block
    // for AddSelector, and a comment climbs to its sheet.
    const std::vector<Case> cases{
        {AddSelector, {"main.css", "h1", "color"}, {"main.css"}, ValueBox::Selector},
        {AddSelector,
         {"main.css", "@media screen", "p", "padding"},
         {"main.css", "@media screen"},
         ValueBox::Selector},
        {AddSelector, {"main.css", "/* top */"}, {"main.css"}, ValueBox::Selector},
        {AddProperty, {"main.css", "h1", "color"}, {"main.css", "h1"}, ValueBox::Property},
        {AddProperty, {"main.css", "/* top */"}, {"main.css"}, ValueBox::Property},
        {AddProperty, {"main.css", "h1"}, {"main.css", "h1"}, ValueBox::Property},
        {AddSelector, {}, {}, ValueBox::Selector}, // the folder: no place above it
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        session.SetPage(MainPage::Selectors);
        session.SetFocusArea(FocusArea::SpaceTree);
        ProjectItem* item = At(c.focus);
        // An empty selected path means the focus must stay where it was.
        ProjectItem* expected = c.selected.empty() ? item : At(c.selected);
        P().Focus(item);
        // The returned box tells the caller which edit box to use. The page switches to Values,
        // while the focus area stays unchanged for the widgets to move.
        EXPECT_EQ(c.command(session), c.box);
        EXPECT_EQ(P().Focused(), expected);
        EXPECT_EQ(session.Page(), MainPage::Values);
        EXPECT_EQ(session.Focus(), FocusArea::SpaceTree); // the widgets move it
    }
    EXPECT_TRUE(ui.asked.empty());
}

// With an empty value box the focus stays on the declaration. Once a value is typed, the focus
// moves up to the rule, where the new declaration starts.
TEST_F(ProjectCommands, AddValueStartsANewDeclarationOnlyWhenAValueIsTyped) {
    ProjectItem* color = At({"main.css", "h1", "color"});
    P().Focus(color);
    session.Bar().ValueEdit = "";
    EXPECT_EQ(AddValue(session), ValueBox::Value);
    EXPECT_EQ(P().Focused(), color);
    EXPECT_EQ(session.Page(), MainPage::Values);

    session.Bar().ValueEdit = "red";
    EXPECT_EQ(AddValue(session), ValueBox::Value);
    EXPECT_EQ(P().Focused(), At({"main.css", "h1"}));
}

TEST_F(ProjectCommands, QuicklyAddItemByKind) {
    dir.Write("site/page.xml", "<r/>");
    File("page.xml");
    struct Case {
        std::vector<std::string> focus;
        std::vector<std::string> parent; // where the new item goes; empty: nothing is added
        ItemKind kind;
        std::string name;
    };
    // A declaration or rule gets a new unnamed declaration in the rule. A media block or sheet
    // gets an unnamed rule. An XML document or the folder gets a new style sheet named style1.css.
    // A comment or at-statement gets nothing.
    const std::vector<Case> cases{
        {{"main.css", "h1", "color"}, {"main.css", "h1"}, ItemKind::Property, ""},
        {{"main.css", "h1"}, {"main.css", "h1"}, ItemKind::Property, ""},
        {{"main.css", "@media screen"}, {"main.css", "@media screen"}, ItemKind::Selector, ""},
        {{"main.css"}, {"main.css"}, ItemKind::Selector, ""},
        {{"page.xml"}, {"page.xml"}, ItemKind::StyleSheet, "style1.css"},
        {{}, {}, ItemKind::StyleSheet, "style1.css"}, // the folder itself
        {{"main.css", "/* top */"}, {}, ItemKind::Comment, ""},
        {{"main.css", "@charset \"utf-8\""}, {}, ItemKind::AtRule, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        ProjectItem* item = At(c.focus);
        P().Focus(item);
        std::string before = Dump(nullptr);
        ProjectItem* added = QuicklyAddItem(session);
        // The comment and at-statement cases expect no item and an unchanged dump of the whole
        // project.
        bool nothing = c.kind == ItemKind::Comment || c.kind == ItemKind::AtRule;
        if (nothing) {
            EXPECT_EQ(added, nullptr);
            EXPECT_EQ(Dump(nullptr), before);
            continue;
        }
        ASSERT_NE(added, nullptr);
        ProjectItem* parent = At(c.parent);
        EXPECT_EQ(added->Parent(), parent);
        EXPECT_EQ(parent->LastChild(), added);
        EXPECT_EQ(added->Kind(), c.kind);
        EXPECT_EQ(added->Name(), c.name);
        EXPECT_EQ(P().Focused(), added);
        // New file items are kept so the last check sees the folder's style1.css; every other
        // added item is deleted.
        if (!added->IsKind(FileKinds))
            P().Tree().Delete(added);
    }
    // A second style sheet in the same folder takes the next number.
    P().Focus(site);
    EXPECT_EQ(QuicklyAddItem(session)->Name(), "style2.css");
}

// With nothing focused, the documents folder is added as a second top-level item beside the
// fixture's folder.
TEST_F(ProjectCommands, QuicklyAddItemWithNothingFocusedAddsTheDocumentsFolder) {
    P().Focus(nullptr);
    ProjectItem* added = QuicklyAddItem(session);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), nullptr);
    EXPECT_EQ(added->Kind(), ItemKind::Directory);
    EXPECT_EQ(added->Name(), P().DocumentsFolder());
    EXPECT_EQ(P().Tree().TopLevelCount(), 2u);
    EXPECT_EQ(P().Focused(), added);
}

} // namespace
} // namespace plimo
