/*
 * Tests for the commands that reorder and fold project items: moving one item up or down, sorting
 * an item's children, and expanding or collapsing a whole subtree. Each test writes a small sheet,
 * loads it through the fixture's File helper, focuses an item and runs the command on the session.
 * It then checks the child order through Names, the file states and the focus. Moves and sorts are
 * also checked against the text the sheet would save. ProjectEvents counts preview refreshes where
 * a command should show its result without changing anything.
 */
#include "core/app/ArrangeCommands.h"
#include "support/ProjectCommandsFixture.h"
#include "support/ProjectEvents.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_commands_fixture;

// --- arranging

TEST_F(ProjectCommands, MoveUpAndDown) {
    // Three empty rules a, b, c. Each case gives a starting row, a direction and the order
    // expected after, so moving the first row up or the last row down must leave "a | b | c".
    dir.Write("site/m.css", "a{} b{} c{}");
    ProjectItem* m = File("m.css");
    struct Case {
        std::size_t row;
        bool up;
        std::string order;
    };
    const std::vector<Case> cases{
        {1, true, "b | a | c"},  {1, false, "a | c | b"}, {0, true, "a | b | c"},
        {2, false, "a | b | c"}, {0, false, "b | a | c"}, {2, true, "a | c | b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.up ? " up" : " down"));
        // The sheet is read again each pass, because the previous case may have reordered it.
        P().Tree().Delete(m);
        m = File("m.css");
        ProjectItem* item = m->Child(c.row);
        P().Focus(item);
        if (c.up)
            MoveProjectItemUp(session);
        else
            MoveProjectItemDown(session);
        EXPECT_EQ(Names(m), c.order);
        EXPECT_EQ(P().Focused(), item);
        // Only a real move marks the sheet Modified; a move at either end leaves it Loaded.
        bool moved = c.order != "a | b | c";
        EXPECT_EQ(m->Data.State, moved ? FileState::Modified : FileState::Loaded);
        // The saved text follows the new order.
        std::string text = Text(m);
        // The letters a to c are taken from the written text in order, e.g. "b{} a{} c{}" gives "b
        // | a | c", so the layout between rules does not matter.
        std::string written;
        for (char c2 : text)
            if (c2 >= 'a' && c2 <= 'c')
                written += written.empty() ? std::string(1, c2) : std::string(" | ") + c2;
        EXPECT_EQ(written, c.order);
    }
    P().Focus(nullptr);
    MoveProjectItemUp(session); // nothing focused: nothing happens
}

// Moving a file item changes the order in what holds it: a style sheet's imports are its
// text, a directory's files are nobody's. The moved file's own text does not change.
TEST_F(ProjectCommands, MovingAFileItemMarksWhatHoldsIt) {
    // m.css imports a.css and b.css. Its second import is read so that it holds content of its own
    // and can carry a state.
    dir.Write("site/m.css", "@import \"a.css\";\n@import \"b.css\";\nm{}");
    ProjectItem* m = File("m.css");
    ProjectItem* second = m->Child(1);
    LoadFileItem(P(), second);
    ASSERT_EQ(Names(site), "main.css | m.css");
    // All three start Saved, so any Modified found later comes from the moves.
    P().SetState(main, FileState::Saved);
    P().SetState(m, FileState::Saved);
    P().SetState(second, FileState::Saved);

    // Reordering files inside the folder changes no file's text, so no file becomes modified.
    P().Focus(m);
    MoveProjectItemUp(session);
    EXPECT_EQ(Names(site), "m.css | main.css");
    EXPECT_TRUE(ModifiedFiles(P()).empty());

    // Moving the loaded import up rewrites the import order in m.css. Only m.css is modified, and
    // the moved sheet stays Saved.
    P().Focus(second);
    MoveProjectItemUp(session);
    EXPECT_EQ(Names(m), "@import \"b.css\" | @import \"a.css\" | m");
    EXPECT_EQ(ModifiedFiles(P()), std::vector<ProjectItem*>{m});
    EXPECT_EQ(second->Data.State, FileState::Saved);
}

TEST_F(ProjectCommands, SortKeepsCommentsInPlaceAndSortsByKindThenLetters) {
    struct Case {
        std::string sheet; // the rule's or the sheet's text
        bool rule;         // sort the first rule's children, else the sheet's
        std::string order;
    };
    const std::vector<Case> cases{
        {"a { margin: 0; color: red; /*c*/ padding: 0; border: 0 }", true,
         "color | margin | /*c*/ | border | padding"},
        {"a { Z-index: 1; b: 2; a: 3 }", true, "a | b | Z-index"},
        // Statements stay first and in their order; browsers ignore them after a rule.
        {"#zeta{} .alpha{} beta{} @media print{} @charset \"x\"; /* end */ b{} a{}", false,
         "@charset \"x\" | .alpha | beta | #zeta | @media print | /* end */ | a | b"},
        {"b{} @import \"z.css\"; a{} @charset \"x\"; @import \"y.css\";", false,
         "@import \"z.css\" | @charset \"x\" | @import \"y.css\" | a | b"},
        // Equal names keep their order (the first "h1" holds x).
        {"h1{x:1} a{} h1{y:1}", false, "a | h1 | h1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        dir.Write("site/s.css", c.sheet);
        ProjectItem* s = File("s.css");
        // The case's rule flag decides whether the first rule's declarations or the sheet's own
        // children are sorted.
        ProjectItem* parent = c.rule ? s->Child(0) : s;
        P().Focus(parent);
        SortItem(session);
        EXPECT_EQ(Names(parent), c.order);
        EXPECT_EQ(s->Data.State, FileState::Modified);
        EXPECT_EQ(P().Focused(), parent);
        // Checks that the sort keeps equal names in their order: the first of the two h1 rules
        // must still be the one holding x.
        if (!c.rule && c.order.ends_with("h1 | h1")) {
            EXPECT_EQ(s->Child(1)->Child(0)->Name(), "x");
        }
        P().Tree().Delete(s);
    }
}

TEST_F(ProjectCommands, SortOfSortedItemsChangesNothing) {
    // An already sorted rule leaves the sheet Loaded. The previews are still refreshed once, and
    // the written text is the formatted form of the rule.
    dir.Write("site/s.css", "a { color: red; margin: 0 }");
    ProjectItem* s = File("s.css");
    int refreshed = 0;
    ProjectEvents events(P());
    events.OnPreviewsRefreshed = [&] { ++refreshed; };
    P().Focus(s->Child(0));
    SortItem(session);
    EXPECT_EQ(Names(s->Child(0)), "color | margin");
    EXPECT_EQ(s->Data.State, FileState::Loaded);
    EXPECT_EQ(refreshed, 1); // the code view shows the result
    EXPECT_EQ(Text(s), "a \n{\n    color: red;\n    margin: 0;\n}");
}

TEST_F(ProjectCommands, FullExpandReadsFilesOnTheWayAndFullCollapseUndoesIt) {
    dir.Write("site/b.css", "b { color: blue } @media print { p { x: 1 } }");
    // b.css is added without being read, so full expand from the folder has to read it on the way
    // down.
    ProjectItem* b =
        AddFileItem(P(), dir / "site/b.css", site, InsertMode::LastChild, ItemKind::StyleSheet);
    ASSERT_FALSE(b->ContentLoaded);
    P().Focus(site);
    FullExpandProjectItem(session);
    EXPECT_TRUE(b->ContentLoaded);
    std::vector<std::string> expanded;
    std::vector<std::string> collapsedParents;
    // The walk gathers every expanded item and every item that has children but was left
    // collapsed; the second list must be empty.
    P().Tree().Walk([&](ProjectItem* item) {
        if (item->Expanded)
            expanded.push_back(item->Name());
        else if (item->ChildCount() > 0)
            collapsedParents.push_back(item->Name());
        return true;
    });
    EXPECT_TRUE(collapsedParents.empty()) << collapsedParents.front();
    EXPECT_EQ(std::count(expanded.begin(), expanded.end(), "@media print"), 1);
    EXPECT_EQ(std::count(expanded.begin(), expanded.end(), "b.css"), 1);
    // An item without children has no expanded mark.
    EXPECT_FALSE(At({"main.css", "@charset \"utf-8\""})->Expanded);

    // Collapsing from b.css folds it and its nested media block, but leaves the folder and
    // main.css above it expanded and keeps the focus.
    P().Focus(b);
    FullCollapseProjectItem(session);
    EXPECT_FALSE(b->Expanded);
    EXPECT_FALSE(b->Child(1)->Expanded);
    EXPECT_TRUE(site->Expanded);
    EXPECT_TRUE(main->Expanded);
    EXPECT_EQ(P().Focused(), b);
}

TEST_F(ProjectCommands, FullExpandStopsAtAnImportThatLeadsBackToAnOpenSheet) {
    // a.css imports b.css, which imports a.css and itself. Expansion reads b.css once under a.css,
    // then stops at both of its imports, because each names a sheet already open above.
    dir.Write("site/a.css", "@import \"b.css\"; a{}");
    dir.Write("site/b.css", "@import \"a.css\"; @import \"b.css\"; b{}");
    ProjectItem* a = File("a.css");
    P().Focus(a);
    FullExpandProjectItem(session);
    ProjectItem* b = a->Child(0);
    ASSERT_TRUE(b->ContentLoaded);
    EXPECT_TRUE(b->Expanded);
    ASSERT_EQ(Names(b), "@import \"a.css\" | @import \"b.css\" | b");
    // a.css and b.css are open above: neither is read a second time.
    EXPECT_FALSE(b->Child(0)->ContentLoaded);
    EXPECT_FALSE(b->Child(1)->ContentLoaded);
    EXPECT_EQ(b->Child(0)->ChildCount(), 0u);
}

} // namespace
} // namespace plimo
