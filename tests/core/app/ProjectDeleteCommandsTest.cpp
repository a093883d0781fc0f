/*
 * Tests the project delete commands against a fixture holding a site folder with main.css and a
 * scripted ui stub. Each test focuses an item in the project tree and runs a command on the
 * session. It then checks the tree, the focus, file states, the sheet's text and what the stub
 * recorded. Answers the stub gives are queued before each call that asks (choices, confirms,
 * saveAnswers), and several tests end by requiring ui.unexpected to be zero. Tests that rebuild a
 * file or the root reassign the fixture's main or site pointers, because later lookups go through
 * them.
 */
#include "support/ProjectCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_commands_fixture;

// --- the choice dialogs

TEST_F(ProjectCommands, DeleteDialogEnablesItsChoicesByTheFocusedItem) {
    // An empty sheet is added so one case covers a file that has been read and holds no items.
    File("empty.css");
    // focus is a name path from the site folder; first and second are the expected enabled states
    // of the dialog's two choices.
    struct Case {
        std::vector<std::string> focus;
        bool first, second;
    };
    const std::vector<Case> cases{
        {{"main.css", "h1", "color"}, true, true}, // a declaration's content is its value
        {{"main.css", "h1"}, true, true},
        {{"main.css", "/* top */"}, true, false},
        {{"main.css", "@charset \"utf-8\""}, true, false},
        {{"main.css"}, true, true},
        {{"empty.css"}, true, false}, // read, and nothing in it
        {{}, true, true},             // the site folder holds files
    };
    // Each case queues nullopt, which the dialog takes as Cancel, so the tree dump must match the
    // one taken before; every case also expects First to be preselected.
    for (const auto& c : cases) {
        // Failures are labelled with the focused item's name, or "site" for the empty path.
        SCOPED_TRACE(c.focus.empty() ? "site" : c.focus.back());
        ProjectItem* item = At(c.focus);
        P().Focus(item);
        ui.choices.push_back(std::nullopt);
        std::string before = Dump(nullptr);
        Delete(session);
        EXPECT_EQ(ui.lastFirstEnabled, c.first);
        EXPECT_EQ(ui.lastSecondEnabled, c.second);
        EXPECT_EQ(ui.lastPreselected, Choice::First);
        EXPECT_EQ(Dump(nullptr), before); // Cancel
    }
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ProjectCommands, ChoicesWithoutAFocusedItem) {
    // With no item both choices are off, which is what lets Delete skip its dialog below.
    ItemChoices none = ItemChoicesFor(nullptr);
    EXPECT_FALSE(none.firstEnabled);
    EXPECT_FALSE(none.secondEnabled);

    // A file not read yet shows an expand button: its content can be deleted.
    ProjectItem* unread =
        AddFileItem(P(), dir / "site/other.css", site, InsertMode::LastChild, ItemKind::StyleSheet);
    ItemChoices choices = ItemChoicesFor(unread);
    EXPECT_TRUE(choices.firstEnabled);
    EXPECT_TRUE(choices.secondEnabled);

    // With nothing focused neither choice could be taken: no dialog at all.
    P().Focus(nullptr);
    // No choice was queued, so a dialog here would show up in ui.asked.
    Delete(session);
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(ProjectCommands, DeleteDialogRunsTheChosenCommand) {
    // Second deletes the content: the declaration keeps its place with an empty value. First then
    // deletes the item itself and only hides it.
    FocusOn({"main.css", "h1", "color"});
    ui.choices.push_back(Choice::Second);
    Delete(session);
    EXPECT_EQ(At({"main.css", "h1", "color"})->Data.Value, "");
    EXPECT_TRUE(At({"main.css", "h1", "color"})->Visible);

    ui.choices.push_back(Choice::First);
    Delete(session);
    EXPECT_FALSE(At({"main.css", "h1", "color"})->Visible);
    EXPECT_EQ(ui.unexpected, 0);
}

// --- deleting

TEST_F(ProjectCommands, DeleteItemHidesADeclarationUntilDeleteContentRemovesIt) {
    FocusOn({"main.css", "h1", "color"});
    // The declaration is hidden, not removed, and the saved text drops it while keeping its
    // sibling margin.
    DeleteItem(session);

    ProjectItem* h1 = At({"main.css", "h1"});
    EXPECT_FALSE(At({"main.css", "h1", "color"})->Visible);
    // Focus moves to the next visible sibling, but the active selector stays h1.
    EXPECT_EQ(P().Focused(), At({"main.css", "h1", "/* c */"})); // the next visible item
    EXPECT_EQ(P().Active().Selector, h1);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    std::string text = Text(main);
    EXPECT_EQ(text.find("color"), std::string::npos) << text;
    EXPECT_NE(text.find("margin: 0;"), std::string::npos) << text;

    P().Focus(h1);
    DeleteContent(session);
    // DeleteContent removes every child, hidden ones included.
    EXPECT_EQ(h1->ChildCount(), 0u); // the hidden declaration went too
    EXPECT_EQ(P().Focused(), h1);
}

TEST_F(ProjectCommands, DeleteItemByKind) {
    struct Case {
        std::vector<std::string> path;
        // A hidden item keeps the parent's child count; a removed one lowers it by one, checked at
        // the assertion on ChildCount below.
        bool hidden;             // hidden (declarations, rules) or gone
        std::string nextFocused; // name of the item focused afterwards
        std::string textLacks;   // what the saved sheet no longer holds
    };
    const std::vector<Case> cases{
        {{"main.css", "h1"}, true, "@media screen", "h1"},
        {{"main.css", "/* top */"}, false, "h1", "top"},
        {{"main.css", "@charset \"utf-8\""}, false, "@import \"css/extra.css\"", "@charset"},
        {{"main.css", "@media screen", "p"}, true, "", "padding"}, // the last item of all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.back());
        // Each case starts from a fresh main.css: the old item leaves the tree, the disk file is
        // rewritten and main is reassigned to the new item.
        P().Tree().Delete(main);
        dir.Write("site/main.css", kMainCss);
        main = File("main.css");
        ProjectItem* item = At(c.path);
        ASSERT_EQ(item->Name(), c.path.back());
        ProjectItem* parent = item->Parent();
        // Counted before the delete, so the hidden and removed cases can be told apart.
        std::size_t count = parent->ChildCount();
        P().Focus(item);
        DeleteItem(session);
        EXPECT_EQ(parent->ChildCount(), c.hidden ? count : count - 1);
        if (c.hidden) { // a deleted item is gone: only a hidden one can be looked at
            EXPECT_FALSE(item->Visible);
        }
        // A null focus is compared as "", matching the last case.
        EXPECT_EQ(P().Focused() ? P().Focused()->Name() : "", c.nextFocused);
        EXPECT_EQ(main->Data.State, FileState::Modified);
        EXPECT_EQ(Text(main).find(c.textLacks), std::string::npos) << Text(main);
    }
}

TEST_F(ProjectCommands, DeleteItemMarksTheFileThatHeldTheItemNotTheNextOne) {
    dir.Write("site/b.css", "b { color: blue }");
    ProjectItem* b = File("b.css");
    // The last rule of main.css: the focus moves on to b.css.
    FocusOn({"main.css", "@media screen"});
    DeleteItem(session);
    EXPECT_EQ(P().Focused(), b);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    EXPECT_EQ(b->Data.State, FileState::Loaded);
}

TEST_F(ProjectCommands, DeleteItemSkipsHiddenItemsAndNeverLandsInsideTheHiddenItem) {
    dir.Write("site/r.css", "a { x: 1 } b { y: 2 } c { z: 3 }");
    ProjectItem* r = File("r.css");
    // Hidden rules stay children, so indices 0 to 2 keep naming a, b and c throughout.
    P().Focus(r->Child(1));
    DeleteItem(session); // hides b
    EXPECT_EQ(P().Focused(), r->Child(2));
    P().Focus(r->Child(0));
    // Hiding a looks for the next visible item: b at index 1 is hidden, so focus lands on c.
    DeleteItem(session); // hides a; b is hidden, so c takes the focus
    EXPECT_EQ(P().Focused(), r->Child(2));
    // Only c is left in the saved text, written in the sheet's own layout.
    EXPECT_EQ(Text(r), "c \n{\n    z: 3;\n}");
}

TEST_F(ProjectCommands, DeleteItemOnAFileRemovesItFromTheProjectOnly) {
    dir.Write("site/b.css", "b{}");
    ProjectItem* b = File("b.css");
    P().Focus(main);
    // A file item leaves the project and the focus moves to b.css, but the file stays on disk.
    DeleteItem(session);
    EXPECT_EQ(Names(site), "b.css");
    EXPECT_EQ(P().Focused(), b);
    EXPECT_TRUE(fs::exists(dir / "site/main.css"));
}

TEST_F(ProjectCommands, DeleteContentByKind) {
    FocusOn({"main.css", "h1", "color"});
    // A pending edit in the bar is cleared with the value, and focus returns to the project area.
    session.Bar().ValueEdit = "red";
    DeleteContent(session);
    EXPECT_EQ(At({"main.css", "h1", "color"})->Data.Value, "");
    EXPECT_EQ(session.Bar().ValueEdit, "");
    EXPECT_EQ(main->Data.State, FileState::Modified);
    EXPECT_EQ(session.Focus(), FocusArea::Project);

    P().Focus(main);
    // On a file the content is every rule, so the saved text becomes empty while the file stays
    // focused.
    DeleteContent(session);
    EXPECT_EQ(main->ChildCount(), 0u);
    EXPECT_EQ(Text(main), "");
    EXPECT_EQ(P().Focused(), main);
}

TEST_F(ProjectCommands, DeleteContentReadsAFileFirstSoItsContentDoesNotComeBack) {
    dir.Write("site/page.xml", "<?xml-stylesheet type=\"text/css\" href=\"main.css\"?><r/>");
    ProjectItem* page =
        AddFileItem(P(), dir / "site/page.xml", site, InsertMode::LastChild, ItemKind::XMLDocument);
    P().Focus(page); // an XML document is no style container: not read on focus
    ASSERT_FALSE(page->ContentLoaded);
    // Deleting content loads the document first, so its stylesheet instruction is gone from the
    // text afterwards.
    DeleteContent(session);
    EXPECT_TRUE(page->ContentLoaded);
    EXPECT_EQ(page->ChildCount(), 0u);
    EXPECT_EQ(Text(page).find("xml-stylesheet"), std::string::npos) << Text(page);
}

TEST_F(ProjectCommands, QuickDeleteTwiceOnARule) {
    FocusOn({"main.css", "h1"});
    ProjectItem* h1 = At({"main.css", "h1"});
    // The first quick delete empties the rule but keeps it and its header in the text; the second
    // hides the rule and moves on to @media screen.
    QuickDeleteProjectItem(session);
    EXPECT_EQ(h1->ChildCount(), 0u);
    EXPECT_TRUE(h1->Visible);
    EXPECT_EQ(P().Focused(), h1);
    EXPECT_NE(Text(main).find("h1 \n{"), std::string::npos);

    QuickDeleteProjectItem(session);
    EXPECT_FALSE(h1->Visible);
    EXPECT_EQ(P().Focused(), At({"main.css", "@media screen"}));
    EXPECT_EQ(Text(main).find("h1"), std::string::npos);
}

TEST_F(ProjectCommands, QuickDeleteOnAnEmptyFileTakesTheItem) {
    File("empty.css");
    FocusOn({"empty.css"});
    // An empty file has no content to delete, so quick delete removes the file item itself.
    QuickDeleteProjectItem(session);
    EXPECT_EQ(Names(site), "main.css");
}

TEST_F(ProjectCommands, ClearProject) {
    // Refused: the dump is unchanged. Confirmed: tree, focus, active file and selector are reset
    // and the caption returns to the application title.
    ui.confirms.push_back(false);
    std::string before = Dump(nullptr);
    ClearProject(session);
    EXPECT_EQ(Dump(nullptr), before);

    FocusOn({"main.css", "h1"});
    ui.confirms.push_back(true);
    ClearProject(session);
    EXPECT_TRUE(P().Tree().Empty());
    EXPECT_EQ(P().Focused(), nullptr);
    EXPECT_EQ(P().Active().File, nullptr);
    EXPECT_EQ(P().Active().Selector, nullptr);
    EXPECT_EQ(P().WindowCaption(), Project::ApplicationTitle);
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"confirm Clear: Clear Project?",
                                                  "confirm Clear: Clear Project?"}));
}

// Clearing throws the edits away, so they are asked about as when the window closes: Yes
// saves, No gives them up, Cancel or a save that fails keeps the project.
TEST_F(ProjectCommands, ClearProjectAsksAboutModifiedFiles) {
    struct Case {
        const char* what;
        bool confirm;
        std::vector<CloseAnswer> answers;
        bool mainSaveFails;
        bool cleared;
        // The count of save questions expected, taken in order from the two below.
        std::size_t questions; // "Save changes" questions asked
    };
    const Case cases[] = {
        {"not confirmed", false, {}, false, false, 0},
        {"cancelled", true, {CloseAnswer::Cancel}, false, false, 1},
        {"one given up, one saved", true, {CloseAnswer::No, CloseAnswer::Yes}, false, true, 2},
        {"the save fails", true, {CloseAnswer::Yes, CloseAnswer::Yes}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the project from disk, so site and main are reassigned.
        P().Tree().Clear();
        ui.asked.clear();
        ui.messages.clear();
        dir.Write("site/main.css", kMainCss);
        dir.Write("site/b.css", "b{y:2}");
        fs::remove_all(dir / "site/main.css.bak");
        // When mainSaveFails, a folder with a file in it sits at main.css.bak. The case expects
        // saving main.css to fail, with one message and the project kept.
        if (c.mainSaveFails)
            dir.Write("site/main.css.bak/keep", "x");
        site = AddRootDirectory(P(), dir / "site");
        main = File("main.css");
        ProjectItem* b = File("b.css");
        FocusOn({"main.css", "h1"});
        DeleteItem(session);
        FocusOn({"b.css", "b"});
        DeleteItem(session);
        // Both files are modified, main first, which fixes the order of the save questions.
        ASSERT_EQ(ModifiedFiles(P()), (std::vector<ProjectItem*>{main, b}));

        ui.confirms.push_back(c.confirm);
        ui.saveAnswers.assign(c.answers.begin(), c.answers.end());
        ClearProject(session);
        std::vector<std::string> expected{"confirm Clear: Clear Project?"};
        const std::string questions[] = {"save? Save changes to \"" + (dir / "site/main.css") +
                                             "\"?",
                                         "save? Save changes to \"" + (dir / "site/b.css") + "\"?"};
        // Only the first c.questions questions are expected: Cancel and a failed save stop the
        // asking early.
        expected.insert(expected.end(), questions, questions + c.questions);
        EXPECT_EQ(ui.asked, expected);
        EXPECT_EQ(P().Tree().Empty(), c.cleared);
        EXPECT_EQ(ui.messages.size(), c.mainSaveFails ? 1u : 0u);
        // main.css on disk never changes: it is not confirmed, cancelled, given up or fails to
        // save.
        EXPECT_EQ(dir.Read("site/main.css"), kMainCss);
        // b.css is rewritten only in the case that clears the project after answering Yes for it.
        EXPECT_EQ(dir.Read("site/b.css") == "b{y:2}", !c.cleared);
        if (!c.cleared) {
            EXPECT_EQ(ModifiedFiles(P()), (std::vector<ProjectItem*>{main, b}));
        }
    }
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ProjectCommands, RemoveFileToTrashKeepsTheItemAndTheNextSaveWritesTheFile) {
    FileIcons icons;
    P().SetIconLookup(&icons);
    FocusOn({"main.css", "h1"});
    P().RefreshImage(main);
    // The icon index is 7 while the file exists, and it is worked out again after the move.
    ASSERT_EQ(main->Data.ImageIndex, 7);
    RemoveFileToTrash(session);
    EXPECT_EQ(ui.trashed, std::vector<std::string>{dir / "site/main.css"});
    EXPECT_FALSE(fs::exists(dir / "site/main.css"));
    EXPECT_EQ(main->Data.ImageIndex, -1); // worked out again: the file is gone
    EXPECT_EQ(Names(site), "main.css");
    EXPECT_TRUE(ui.messages.empty());
    // The user is told where the file went, without a question.
    ASSERT_EQ(ui.notices.size(), 1u);
    // The notice names the file's place in the trash.
    EXPECT_NE(ui.notices[0].find("/trash/files/main.css"), std::string::npos) << ui.notices[0];

    // The item survives the trash, so saving writes main.css back with its rules.
    SaveActiveFile(P());
    EXPECT_NE(dir.Read("site/main.css").find("h1"), std::string::npos);
    // icons is a local, so the lookup is reset before it goes out of scope.
    P().SetIconLookup(nullptr);
}

TEST_F(ProjectCommands, RemoveFileToTrashWithoutAFileOnDisk) {
    // A new file that was never saved, and no active file at all: nothing to move.
    P().Focus(site);
    // The new item has no file on disk; the second call runs with the site folder focused and no
    // active file. Neither trashes anything.
    ProjectItem* fresh = QuicklyAddItem(session);
    ASSERT_NE(fresh, nullptr);
    RemoveFileToTrash(session);
    P().Focus(site);
    RemoveFileToTrash(session);
    EXPECT_TRUE(ui.trashed.empty());
}

TEST_F(ProjectCommands, RemoveFileToTrashTellsWhenTheDesktopRefuses) {
    // With the stub's trash failing, the message names the file, the reason and that it stays, and
    // no notice is given.
    ui.trashWorks = false;
    P().Focus(main);
    RemoveFileToTrash(session);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(dir / "site/main.css"), std::string::npos);
    // Why, and that the file is still there.
    EXPECT_NE(ui.messages[0].find("the trash refused it"), std::string::npos) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("left where it is"), std::string::npos) << ui.messages[0];
    EXPECT_TRUE(ui.notices.empty());
    EXPECT_TRUE(fs::exists(dir / "site/main.css"));
}

} // namespace
} // namespace plimo
