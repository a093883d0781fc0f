/*
 * Tests dropping onto the project tree, both items dragged within the project and files dragged in
 * from disk. The fixture's World builds sheets, rules and declarations, and DropOnProject takes a
 * drag, a target item and a DropMode. Each test then checks the content, the focused item, the
 * file states, the preview count and the messages shown. ProjectDropActionFor is also checked
 * alone for the action it picks. In the cases shown, a drop beside a sibling in the same parent
 * moves, and a drop into another rule, sheet or block copies.
 */
#include "support/DropCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace drop_commands_fixture;

// ---------------------------------------------------------------- within the project

TEST(DropCommands, DeclarationBelowOneOfTheSameRuleMoves) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "p");
    ProjectItem* color = w.Decl(rule, "color", "red");
    w.Decl(rule, "margin", "0");
    w.Settle();
    w.project().Focus(color);
    // Child(1) is margin, so dropping color below it reorders "color, margin" to "margin, color"
    // inside the one rule.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(color), rule->Child(1), DropMode::Below));
    EXPECT_EQ(Content(rule), "margin: 0; color: red");
    // Comparing pointers shows that a move within a rule keeps the same item object rather than
    // making a new one.
    EXPECT_EQ(rule->Child(1), color); // the same item, moved
    EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
    EXPECT_EQ(w.previews, 1);
    // No question was put to the user.
    EXPECT_TRUE(w.ui.asked.empty());
}

TEST(DropCommands, DeclarationBelowOneOfAnotherRuleIsCopied) {
    World w;
    ProjectItem* p = w.Rule(w.sheet, "p");
    ProjectItem* color = w.Decl(p, "color", "red");
    color->Data.Important = true;
    ProjectItem* other = w.Sheet("b.css");
    ProjectItem* h1 = w.Rule(other, "h1");
    w.Decl(h1, "margin", "0");
    w.Decl(h1, "padding", "0");
    w.Settle();
    w.project().Focus(color);
    // Child(0) is margin, so Below puts the copy at index 1, between margin and padding.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(color), h1->Child(0), DropMode::Below));
    EXPECT_EQ(Content(p), "color: red");
    EXPECT_EQ(Content(h1), "margin: 0; color: red; padding: 0");
    ProjectItem* copy = h1->Child(1);
    // The copy is a new item in the other sheet, yet it carries the Important flag of its source.
    EXPECT_NE(copy, color);
    EXPECT_TRUE(copy->Data.Important);
    EXPECT_EQ(w.project().Focused(), copy);
    EXPECT_EQ(other->Data.State, FileState::Modified);
    // Only the sheet that received the copy becomes Modified; the source sheet stays as it was
    // read.
    EXPECT_EQ(w.sheet->Data.State, FileState::Loaded);
}

TEST(DropCommands, RuleOnRuleCopiesItsVisibleDeclarations) {
    World w;
    ProjectItem* a = w.Rule(w.sheet, "a");
    w.Decl(a, "color", "blue");
    ProjectItem* p = w.Rule(w.sheet, "p");
    w.Decl(p, "margin", "0");
    // A declaration with Visible set to false counts as deleted.
    w.Decl(p, "border", "none")->Visible = false; // deleted
    w.Decl(p, "padding", "1px");
    w.Settle();
    w.project().Focus(p);
    // On, with a rule as target, appends the source rule's declarations to it rather than nesting
    // the rule, and the hidden border is skipped.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(p), a, DropMode::On));
    EXPECT_EQ(Content(a), "color: blue; margin: 0; padding: 1px");
    EXPECT_EQ(Content(p), "margin: 0; border: none; padding: 1px");
    // Focus lands on the first copied declaration, which sits at index 1 after a's own color.
    EXPECT_EQ(w.project().Focused(), a->Child(1));
    EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
}

TEST(DropCommands, CopiedRuleLeavesOutItsDeletedDeclarations) {
    World w;
    ProjectItem* p = w.Rule(w.sheet, "p");
    w.Decl(p, "margin", "0");
    w.Decl(p, "border", "none")->Visible = false;
    ProjectItem* other = w.Sheet("b.css");
    ProjectItem* h1 = w.Rule(other, "h1");
    w.Settle();
    // Above a rule of another sheet copies the whole rule as a new Selector item at index 0,
    // before h1.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(p), h1, DropMode::Above));
    EXPECT_EQ(Content(other), "p; h1");
    ProjectItem* copy = other->Child(0);
    EXPECT_EQ(Content(copy), "margin: 0");
    EXPECT_EQ(copy->Kind(), ItemKind::Selector);
    EXPECT_EQ(w.project().Focused(), copy);
    EXPECT_EQ(Content(p), "margin: 0; border: none");
}

TEST(DropCommands, CopiedStyleSheetKeepsItsContentRead) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "p");
    w.Decl(rule, "margin", "0");
    ProjectItem* sub = w.Add(w.dir, ItemKind::Directory, "sub/");
    w.Settle();
    // On a directory, the sheet item is copied into it under the same name, together with its
    // parsed rules.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(w.sheet), sub, DropMode::On));
    ASSERT_EQ(sub->ChildCount(), 1u);
    ProjectItem* copy = sub->Child(0);
    EXPECT_EQ(copy->Name(), "a.css");
    // Focusing the copy (done by the drop) must not read its file on top of the copied rules.
    EXPECT_TRUE(copy->ContentLoaded);
    EXPECT_EQ(w.project().Focused(), copy);
    ASSERT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(Content(copy->Child(0)), "margin: 0");
}

TEST(DropCommands, ActionWithinTheProjectFollowsThePlaces) {
    World w;
    ProjectItem* media = w.Add(w.sheet, ItemKind::Media, "@media print");
    ProjectItem* a = w.Rule(w.sheet, "a");
    ProjectItem* decl = w.Decl(a, "color", "red");
    ProjectItem* p = w.Rule(media, "p");
    ProjectItem* sheet2 = w.Sheet("b.css");
    ProjectItem* comment = w.Add(w.sheet, ItemKind::Comment, "/* c */");
    // Names map to items so that each case can be written and traced as text.
    std::map<std::string, ProjectItem*> items = {
        {"media", media},   {"a", a},           {"decl", decl},       {"p", p},
        {"sheet", w.sheet}, {"sheet2", sheet2}, {"comment", comment}, {"dir", w.dir}};
    struct Case {
        std::string source;
        DropMode mode;
        std::string target;
        ProjectDropAction action;
    };
    const std::vector<Case> cases = {
        {"a", DropMode::Above, "media", ProjectDropAction::Move},
        {"a", DropMode::Below, "p", ProjectDropAction::Copy},
        {"a", DropMode::On, "p", ProjectDropAction::CopyContent},
        {"a", DropMode::On, "media", ProjectDropAction::Copy},
        {"sheet2", DropMode::On, "media", ProjectDropAction::CopyContent},
        {"media", DropMode::On, "sheet2", ProjectDropAction::CopyContent},
        {"sheet2", DropMode::On, "sheet", ProjectDropAction::CopyContent},
        {"sheet2", DropMode::On, "a", ProjectDropAction::Copy},
        {"sheet2", DropMode::On, "dir", ProjectDropAction::Copy},
        {"sheet2", DropMode::Above, "sheet", ProjectDropAction::Move},
        {"comment", DropMode::On, "a", ProjectDropAction::Copy},
        {"comment", DropMode::Below, "decl", ProjectDropAction::Copy},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE labels a failing case with its source, mode and target.
        SCOPED_TRACE(c.source + " " + ModeName(c.mode) + " " + c.target);
        EXPECT_EQ(ProjectDropActionFor(items.at(c.source), items.at(c.target), c.mode), c.action);
    }
}

// ---------------------------------------------------------------- the Files page

TEST(DropCommands, FileDroppedOnAFolderIsAdded) {
    TempDir temp;
    std::string path = temp.Write("x.css", "h1 { color: red }");
    World w;
    // The folder item is named by its path with a trailing slash, as the directories here are.
    ProjectItem* folder = w.Add(nullptr, ItemKind::Directory, temp.Path().string() + "/");
    // Focus starts elsewhere so the test can show that the drop moves it to the project.
    w.session.SetFocusArea(FocusArea::Other);
    ASSERT_TRUE(DropOnProject(w.session, FileDrag(path), folder, DropMode::On));
    ASSERT_EQ(folder->ChildCount(), 1u);
    ProjectItem* added = folder->Child(0);
    EXPECT_EQ(added->Name(), "x.css");
    EXPECT_EQ(added->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(w.project().Focused(), added);
    EXPECT_EQ(w.session.Focus(), FocusArea::Project);
    EXPECT_EQ(w.previews, 1);
}

TEST(DropCommands, FileDroppedOnEmptySpaceGetsAFolderOfItsOwn) {
    TempDir temp;
    std::string path = temp.Write("x.css", "");
    World w;
    std::size_t before = w.tree().TopLevelCount();
    // A null target with DropMode::Nowhere appends a new top-level directory at index before,
    // holding the file.
    ASSERT_TRUE(DropOnProject(w.session, FileDrag(path), nullptr, DropMode::Nowhere));
    ASSERT_EQ(w.tree().TopLevelCount(), before + 1);
    ProjectItem* folder = w.tree().TopLevel(before);
    EXPECT_EQ(folder->Kind(), ItemKind::Directory);
    ASSERT_EQ(folder->ChildCount(), 1u);
    EXPECT_EQ(folder->Child(0)->Name(), "x.css");
    EXPECT_EQ(w.project().Focused(), folder->Child(0));
}

TEST(DropCommands, FileWithABrokenEscapeIsReportedAndNotAdded) {
    World w;
    std::size_t before = w.dir->ChildCount();
    // "%zz" is not a valid percent escape, so the drop returns false, adds nothing and shows one
    // message naming the file.
    EXPECT_FALSE(DropOnProject(w.session, FileDrag("/srv/site/bad%zz.css"), w.dir, DropMode::On));
    EXPECT_EQ(w.dir->ChildCount(), before);
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_NE(w.ui.messages[0].find("bad%zz.css"), std::string::npos);
}

} // namespace
} // namespace plimo
