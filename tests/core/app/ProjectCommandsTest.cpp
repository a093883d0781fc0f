/*
 * Tests the session-level project commands for deleting, adding, changing and arranging items, run
 * against a temporary site folder that holds one style sheet read from kMainCss. The fixture
 * points the program and documents folders into the temporary folder, adds "site/" as a root
 * directory and reads main.css into it. Each test then focuses an item found by walking names down
 * from the site item, runs a command, and checks the tree, the focus, the file states and the text
 * the file would be written as. Dialogs are answered by a scripted UI: a test fills its answer
 * queues before a command and afterwards compares the questions it recorded.
 */
#include "core/app/ProjectCommands.h"

#include "core/app/Session.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeBuilders.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace plimo {
namespace {

namespace fs = std::filesystem;

// A user whose trash really takes the file away, so that what follows sees it gone.
class TrashingUi : public ScriptedUi {
public:
    // Defers to the base class for recording and for the answer, and removes the file from disk
    // only when that answer is success. With trashWorks turned off the file therefore stays, which
    // RemoveFileToTrashTellsWhenTheDesktopRefuses checks.
    bool MoveToTrash(const std::string& path) override {
        bool moved = ScriptedUi::MoveToTrash(path);
        if (moved)
            fs::remove(path);
        return moved;
    }
};

// Every file and folder shows icon 7 while it exists; nothing else has an icon.
class FileIcons : public IconLookup {
public:
    // No item kind gets an icon by its kind word, so every item that is neither a file nor a
    // folder keeps -1.
    int IconIndexOf(std::string_view) override { return -1; }
    // Returns 7 for whatever path is given and never looks at the disk, so any change away from 7
    // after a file disappears is decided by the caller.
    int SystemIconOf(const std::string&) override { return 7; }
    // No colour ever has a swatch icon.
    int ColorSwatchOf(Color, const std::string&) override { return -1; }
};

const char* const kMainCss = "@charset \"utf-8\";\n"
                             "@import \"css/extra.css\";\n"
                             "/* top */\n"
                             "h1 { color: red; /* c */ margin: 0 }\n"
                             "@media screen { p { padding: 1px } }\n";

void DumpBelow(const ProjectTree& tree, const ProjectItem* parent, int depth, std::string& out) {
    // Counts through the tree rather than through the item, so a null parent lists the top-level
    // items. Dump(nullptr) relies on this to cover the whole project.
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i) {
        const ProjectItem* c = tree.ChildOf(parent, i);
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " " +
               c->Name();
        if (c->Kind() == ItemKind::Property)
            out += ": " + c->Data.Value;
        if (c->Data.Important)
            out += " !";
        if (!c->Visible)
            out += " (hidden)";
        if (c->IsKind(FileKinds))
            out += " <" + std::string(StateWord(c->Data.State)) + ">";
        out += "\n";
        DumpBelow(tree, c, depth + 1, out);
    }
}

// The site "site/" of the test's folder with main.css read into it; the project keeps
// shorthands whole so that the trees stay small.
class ProjectCommands : public ::testing::Test {
protected:
    // The old program folder is saved before it is replaced so that TearDown can restore it. The
    // shorthand mode is set before any file is read, so main.css is parsed with shorthands kept
    // whole.
    void SetUp() override {
        m_oldProgramFolder = ProgramFolder();
        SetProgramFolder(dir / "program");
        P().SetDocumentsFolder(dir / "docs");
        P().SetShorthands(ShorthandMode::Keep);
        dir.Write("site/main.css", kMainCss);
        site = AddRootDirectory(P(), dir / "site");
        main = File("main.css");
    }
    void TearDown() override { SetProgramFolder(m_oldProgramFolder); }

    // Every command runs through the session, and the fixture inspects that same project, so what
    // a command changes is exactly what the assertions see.
    Project& P() { return session.GetProject(); }

    // A file item of the site, read at once.
    ProjectItem* File(const std::string& name, ProjectItem* parent = nullptr) {
        // The name is relative to site/ on disk. The item is appended as the last child of the
        // given parent, or of site when none is given, and is read at once, so its rules are
        // already children when it is returned.
        ProjectItem* file = AddFileItem(P(), dir / ("site/" + name), parent ? parent : site,
                                        InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(P(), file);
        return file;
    }
    // The item reached by names, child by child, from the site folder (the folder itself
    // for no names).
    ProjectItem* At(const std::vector<std::string>& names) {
        // Matches each name exactly against the children in order and takes the first match, so
        // hidden items are still found. A missing name records a non-fatal failure and returns
        // null, so the rest of the test keeps running.
        ProjectItem* item = site;
        for (const auto& name : names) {
            ProjectItem* found = nullptr;
            for (std::size_t i = 0; i < item->ChildCount() && !found; ++i)
                if (item->Child(i)->Name() == name)
                    found = item->Child(i);
            if (!found) {
                ADD_FAILURE() << "no item \"" << name << "\" below \"" << item->Name() << "\"";
                return nullptr;
            }
            item = found;
        }
        return item;
    }
    void FocusOn(const std::vector<std::string>& names) { P().Focus(At(names)); }

    // Takes a snapshot of the whole subtree, which tests compare before and after a command to
    // show that nothing changed, including visibility and file states.
    std::string Dump(const ProjectItem* parent) {
        std::string out;
        DumpBelow(P().Tree(), parent, 0, out);
        return out;
    }
    // Lists only the direct children, joined by " | ", for example "main.css | style1.css".
    std::string Names(const ProjectItem* parent) {
        std::string out;
        parent->ForEachChild(
            [&](const ProjectItem* c) { out += (out.empty() ? "" : " | ") + c->Name(); });
        return out;
    }
    // Builds the text the file would be saved as in the project's format, without writing anything
    // to disk.
    std::string Text(ProjectItem* file) { return DocumentText(file, P().Format()); }

    TempDir dir;
    // Declared before session because session keeps a reference to it, and members are built in
    // the order they are declared.
    TrashingUi ui;
    Session session{ui};
    // Set in SetUp. Tests that rebuild main.css or clear the tree assign these again, because the
    // old items are gone.
    ProjectItem* site = nullptr;
    ProjectItem* main = nullptr;

private:
    std::string m_oldProgramFolder;
};

// --- the choice dialogs

TEST_F(ProjectCommands, DeleteDialogEnablesItsChoicesByTheFocusedItem) {
    // No file is written for empty.css, and the case below expects it to be read with nothing in
    // it.
    File("empty.css");
    struct Case {
        std::vector<std::string> focus;
        bool first, second;
    };
    // first is the Delete Item choice and second the Delete Content choice, as
    // DeleteDialogRunsTheChosenCommand shows. Deleting content is offered only where there is
    // something to clear, so a comment, an at-statement and a read file with no children all leave
    // it off.
    const std::vector<Case> cases{
        {{"main.css", "h1", "color"}, true, true}, // a declaration's content is its value
        {{"main.css", "h1"}, true, true},
        {{"main.css", "/* top */"}, true, false},
        {{"main.css", "@charset \"utf-8\""}, true, false},
        {{"main.css"}, true, true},
        {{"empty.css"}, true, false}, // read, and nothing in it
        {{}, true, true},             // the site folder holds files
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus.empty() ? "site" : c.focus.back());
        ProjectItem* item = At(c.focus);
        P().Focus(item);
        // A queued empty answer cancels the dialog, so the tree must come out unchanged.
        ui.choices.push_back(std::nullopt);
        std::string before = Dump(nullptr);
        Delete(session);
        EXPECT_EQ(ui.lastFirstEnabled, c.first);
        EXPECT_EQ(ui.lastSecondEnabled, c.second);
        // Whatever is focused, the dialog opens with the first choice preselected.
        EXPECT_EQ(ui.lastPreselected, Choice::First);
        EXPECT_EQ(Dump(nullptr), before); // Cancel
    }
    // Every question in the loop had a queued answer waiting for it, so the count of unanswered
    // questions stays at zero.
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ProjectCommands, ChoicesWithoutAFocusedItem) {
    ItemChoices none = ItemChoicesFor(nullptr);
    EXPECT_FALSE(none.firstEnabled);
    EXPECT_FALSE(none.secondEnabled);

    // A file not read yet shows an expand button: its content can be deleted.
    ProjectItem* unread =
        AddFileItem(P(), dir / "site/other.css", site, InsertMode::LastChild, ItemKind::StyleSheet);
    // Unlike the read empty.css, a file that has not been read yet gets both choices, because its
    // content is unknown.
    ItemChoices choices = ItemChoicesFor(unread);
    EXPECT_TRUE(choices.firstEnabled);
    EXPECT_TRUE(choices.secondEnabled);

    // With nothing focused neither choice could be taken: no dialog at all.
    P().Focus(nullptr);
    Delete(session);
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(ProjectCommands, DeleteDialogRunsTheChosenCommand) {
    FocusOn({"main.css", "h1", "color"});
    // Second clears the value and leaves the declaration visible. The next First then hides it,
    // and At still finds it by name.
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
    // The declaration is hidden rather than removed, so it keeps its place in the rule until
    // DeleteContent runs.
    DeleteItem(session);

    ProjectItem* h1 = At({"main.css", "h1"});
    EXPECT_FALSE(At({"main.css", "h1", "color"})->Visible);
    EXPECT_EQ(P().Focused(), At({"main.css", "h1", "/* c */"})); // the next visible item
    // The active selector stays on the rule that held the hidden declaration.
    EXPECT_EQ(P().Active().Selector, h1);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    std::string text = Text(main);
    // The hidden declaration is left out of the written text, while its sibling is still written
    // with a closing semicolon.
    EXPECT_EQ(text.find("color"), std::string::npos) << text;
    EXPECT_NE(text.find("margin: 0;"), std::string::npos) << text;

    P().Focus(h1);
    DeleteContent(session);
    EXPECT_EQ(h1->ChildCount(), 0u); // the hidden declaration went too
    EXPECT_EQ(P().Focused(), h1);
}

TEST_F(ProjectCommands, DeleteItemByKind) {
    struct Case {
        std::vector<std::string> path;
        bool hidden;             // hidden (declarations, rules) or gone
        std::string nextFocused; // name of the item focused afterwards
        std::string textLacks;   // what the saved sheet no longer holds
    };
    // Rules and declarations are hidden in place, while comments and at-statements are taken out
    // of the tree. The focus always moves forward: p is the last item of the whole tree, so the
    // focus ends on nothing and the expected name is empty.
    const std::vector<Case> cases{
        {{"main.css", "h1"}, true, "@media screen", "h1"},
        {{"main.css", "/* top */"}, false, "h1", "top"},
        {{"main.css", "@charset \"utf-8\""}, false, "@import \"css/extra.css\"", "@charset"},
        {{"main.css", "@media screen", "p"}, true, "", "padding"}, // the last item of all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.back());
        // Each case starts again from a freshly written and freshly read main.css, so the deletes
        // made by earlier cases do not carry over.
        P().Tree().Delete(main);
        dir.Write("site/main.css", kMainCss);
        main = File("main.css");
        ProjectItem* item = At(c.path);
        ASSERT_EQ(item->Name(), c.path.back());
        ProjectItem* parent = item->Parent();
        std::size_t count = parent->ChildCount();
        P().Focus(item);
        DeleteItem(session);
        // A hidden child still counts among its parent's children. A removed one lowers the count
        // by exactly one.
        EXPECT_EQ(parent->ChildCount(), c.hidden ? count : count - 1);
        if (c.hidden) { // a deleted item is gone: only a hidden one can be looked at
            EXPECT_FALSE(item->Visible);
        }
        EXPECT_EQ(P().Focused() ? P().Focused()->Name() : "", c.nextFocused);
        EXPECT_EQ(main->Data.State, FileState::Modified);
        EXPECT_EQ(Text(main).find(c.textLacks), std::string::npos) << Text(main);
    }
}

TEST_F(ProjectCommands, DeleteItemMarksTheFileThatHeldTheItemNotTheNextOne) {
    dir.Write("site/b.css", "b { color: blue }");
    // b.css comes after main.css in site, so it is the next item after the last rule of main.css.
    ProjectItem* b = File("b.css");
    // The last rule of main.css: the focus moves on to b.css.
    FocusOn({"main.css", "@media screen"});
    DeleteItem(session);
    EXPECT_EQ(P().Focused(), b);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    // Only the file that held the deleted item is marked. The file that takes the focus stays
    // Loaded.
    EXPECT_EQ(b->Data.State, FileState::Loaded);
}

TEST_F(ProjectCommands, DeleteItemSkipsHiddenItemsAndNeverLandsInsideTheHiddenItem) {
    dir.Write("site/r.css", "a { x: 1 } b { y: 2 } c { z: 3 }");
    ProjectItem* r = File("r.css");
    // The indices stay valid after the first delete, because the hidden b keeps its place at index
    // 1.
    P().Focus(r->Child(1));
    DeleteItem(session); // hides b
    EXPECT_EQ(P().Focused(), r->Child(2));
    P().Focus(r->Child(0));
    DeleteItem(session); // hides a; b is hidden, so c takes the focus
    EXPECT_EQ(P().Focused(), r->Child(2));
    // Only the visible rule is written. The selector is followed by a space and a newline, and
    // each declaration is indented by four spaces.
    EXPECT_EQ(Text(r), "c \n{\n    z: 3;\n}");
}

TEST_F(ProjectCommands, DeleteItemOnAFileRemovesItFromTheProjectOnly) {
    dir.Write("site/b.css", "b{}");
    ProjectItem* b = File("b.css");
    P().Focus(main);
    // A file item is taken out of the tree, not hidden, and the focus moves to the next sibling.
    DeleteItem(session);
    EXPECT_EQ(Names(site), "b.css");
    EXPECT_EQ(P().Focused(), b);
    // The file on disk is left alone.
    EXPECT_TRUE(fs::exists(dir / "site/main.css"));
}

TEST_F(ProjectCommands, DeleteContentByKind) {
    FocusOn({"main.css", "h1", "color"});
    // The value bar already holds the value, so the test can check that DeleteContent clears the
    // bar along with the item.
    session.Bar().ValueEdit = "red";
    DeleteContent(session);
    EXPECT_EQ(At({"main.css", "h1", "color"})->Data.Value, "");
    EXPECT_EQ(session.Bar().ValueEdit, "");
    EXPECT_EQ(main->Data.State, FileState::Modified);
    // Keyboard focus goes back to the project tree after the content is cleared.
    EXPECT_EQ(session.Focus(), FocusArea::Project);

    P().Focus(main);
    // On a file, every child goes and the written text is empty, while the file itself keeps the
    // focus.
    DeleteContent(session);
    EXPECT_EQ(main->ChildCount(), 0u);
    EXPECT_EQ(Text(main), "");
    EXPECT_EQ(P().Focused(), main);
}

TEST_F(ProjectCommands, DeleteContentReadsAFileFirstSoItsContentDoesNotComeBack) {
    // The processing instruction links main.css, so reading page.xml would give it a linked sheet
    // as a child.
    dir.Write("site/page.xml", "<?xml-stylesheet type=\"text/css\" href=\"main.css\"?><r/>");
    ProjectItem* page =
        AddFileItem(P(), dir / "site/page.xml", site, InsertMode::LastChild, ItemKind::XMLDocument);
    P().Focus(page); // an XML document is no style container: not read on focus
    ASSERT_FALSE(page->ContentLoaded);
    // The file is read before it is cleared. Otherwise the linked sheet would appear as soon as
    // the file was read later.
    DeleteContent(session);
    EXPECT_TRUE(page->ContentLoaded);
    EXPECT_EQ(page->ChildCount(), 0u);
    EXPECT_EQ(Text(page).find("xml-stylesheet"), std::string::npos) << Text(page);
}

TEST_F(ProjectCommands, QuickDeleteTwiceOnARule) {
    FocusOn({"main.css", "h1"});
    ProjectItem* h1 = At({"main.css", "h1"});
    // The first quick delete clears the rule's declarations but keeps the rule visible and
    // focused, so its empty block is still written.
    QuickDeleteProjectItem(session);
    EXPECT_EQ(h1->ChildCount(), 0u);
    EXPECT_TRUE(h1->Visible);
    EXPECT_EQ(P().Focused(), h1);
    EXPECT_NE(Text(main).find("h1 \n{"), std::string::npos);

    // The second quick delete hides the now empty rule and moves the focus on to the next visible
    // item.
    QuickDeleteProjectItem(session);
    EXPECT_FALSE(h1->Visible);
    EXPECT_EQ(P().Focused(), At({"main.css", "@media screen"}));
    EXPECT_EQ(Text(main).find("h1"), std::string::npos);
}

TEST_F(ProjectCommands, QuickDeleteOnAnEmptyFileTakesTheItem) {
    File("empty.css");
    FocusOn({"empty.css"});
    // The read empty file has nothing to clear, so the first quick delete removes the item itself.
    QuickDeleteProjectItem(session);
    EXPECT_EQ(Names(site), "main.css");
}

TEST_F(ProjectCommands, ClearProject) {
    // Declining the confirmation leaves the tree exactly as it was.
    ui.confirms.push_back(false);
    std::string before = Dump(nullptr);
    ClearProject(session);
    EXPECT_EQ(Dump(nullptr), before);

    FocusOn({"main.css", "h1"});
    ui.confirms.push_back(true);
    // Once confirmed, the tree is emptied, the focus and the active file and selector are reset,
    // and the caption goes back to the bare application title.
    ClearProject(session);
    EXPECT_TRUE(P().Tree().Empty());
    EXPECT_EQ(P().Focused(), nullptr);
    EXPECT_EQ(P().Active().File, nullptr);
    EXPECT_EQ(P().Active().Selector, nullptr);
    EXPECT_EQ(P().WindowCaption(), Project::ApplicationTitle);
    // The same confirmation text is recorded for both the declined and the accepted attempt.
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"confirm Clear: Clear Project?",
                                                  "confirm Clear: Clear Project?"}));
}

// Clearing throws the edits away, so they are asked about as when the window closes: Yes
// saves, No gives them up, Cancel or a save that fails keeps the project.
TEST_F(ProjectCommands, ClearProjectAsksAboutModifiedFiles) {
    // answers are the replies to "Save changes", given in the order of ModifiedFiles. questions is
    // how many of those questions are expected before the command stops.
    struct Case {
        const char* what;
        bool confirm;
        std::vector<CloseAnswer> answers;
        bool mainSaveFails;
        bool cleared;
        std::size_t questions; // "Save changes" questions asked
    };
    // In the case where the save fails, Yes to main.css fails, so b.css is never asked about and
    // the project is kept. In the case with one given up and one saved, No leaves main.css as it
    // is on disk and Yes rewrites b.css.
    const Case cases[] = {
        {"not confirmed", false, {}, false, false, 0},
        {"cancelled", true, {CloseAnswer::Cancel}, false, false, 1},
        {"one given up, one saved", true, {CloseAnswer::No, CloseAnswer::Yes}, false, true, 2},
        {"the save fails", true, {CloseAnswer::Yes, CloseAnswer::Yes}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the tree, the UI logs and both files on disk, and removes any main.css.bak left
        // by an earlier case. site and main are assigned again because Clear dropped the old
        // items.
        P().Tree().Clear();
        ui.asked.clear();
        ui.messages.clear();
        dir.Write("site/main.css", kMainCss);
        dir.Write("site/b.css", "b{y:2}");
        fs::remove_all(dir / "site/main.css.bak");
        if (c.mainSaveFails)
            dir.Write("site/main.css.bak/keep", "x");
        site = AddRootDirectory(P(), dir / "site");
        main = File("main.css");
        ProjectItem* b = File("b.css");
        FocusOn({"main.css", "h1"});
        // Hiding one rule in each file marks both files Modified, so Clear has two files to ask
        // about.
        DeleteItem(session);
        FocusOn({"b.css", "b"});
        DeleteItem(session);
        ASSERT_EQ(ModifiedFiles(P()), (std::vector<ProjectItem*>{main, b}));

        ui.confirms.push_back(c.confirm);
        ui.saveAnswers.assign(c.answers.begin(), c.answers.end());
        ClearProject(session);
        std::vector<std::string> expected{"confirm Clear: Clear Project?"};
        // The save questions follow the order of ModifiedFiles, main.css first. Each case expects
        // only the first c.questions of them.
        const std::string questions[] = {"save? Save changes to \"" + (dir / "site/main.css") +
                                             "\"?",
                                         "save? Save changes to \"" + (dir / "site/b.css") + "\"?"};
        expected.insert(expected.end(), questions, questions + c.questions);
        EXPECT_EQ(ui.asked, expected);
        EXPECT_EQ(P().Tree().Empty(), c.cleared);
        EXPECT_EQ(ui.messages.size(), c.mainSaveFails ? 1u : 0u);
        // main.css is never rewritten on disk: its edits are given up, its save fails, or it is
        // never reached.
        EXPECT_EQ(dir.Read("site/main.css"), kMainCss);
        // b.css changes on disk exactly in the one case that clears the project, because that case
        // saves it.
        EXPECT_EQ(dir.Read("site/b.css") == "b{y:2}", !c.cleared);
        if (!c.cleared) {
            // A kept project keeps both files marked Modified, so none of the edits are lost.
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
    // Refreshing the image with the test lookup gives the file icon 7 while the file is still on
    // disk.
    ASSERT_EQ(main->Data.ImageIndex, 7);
    RemoveFileToTrash(session);
    EXPECT_EQ(ui.trashed, std::vector<std::string>{dir / "site/main.css"});
    EXPECT_FALSE(fs::exists(dir / "site/main.css"));
    // After the move the file no longer exists, so the index worked out again is -1 even though
    // the lookup still answers 7.
    EXPECT_EQ(main->Data.ImageIndex, -1); // worked out again: the file is gone
    EXPECT_EQ(Names(site), "main.css");
    EXPECT_TRUE(ui.messages.empty());

    // The item and its content stayed in the project, so saving recreates the file on disk with
    // the h1 rule.
    SaveActiveFile(P());
    EXPECT_NE(dir.Read("site/main.css").find("h1"), std::string::npos);
    // icons is a local of this test, so the project must stop pointing at it before the test ends.
    P().SetIconLookup(nullptr);
}

TEST_F(ProjectCommands, RemoveFileToTrashWithoutAFileOnDisk) {
    // A new file that was never saved, and no active file at all: nothing to move.
    P().Focus(site);
    // On a folder the quick add makes a new style sheet, which has never been saved and so has no
    // file to move.
    ProjectItem* fresh = QuicklyAddItem(session);
    ASSERT_NE(fresh, nullptr);
    RemoveFileToTrash(session);
    // A folder has no active file, so this second call has nothing to move either.
    P().Focus(site);
    RemoveFileToTrash(session);
    EXPECT_TRUE(ui.trashed.empty());
}

TEST_F(ProjectCommands, RemoveFileToTrashTellsWhenTheDesktopRefuses) {
    // The UI now reports failure, so the base class refuses and TrashingUi removes nothing.
    ui.trashWorks = false;
    P().Focus(main);
    RemoveFileToTrash(session);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names the full path of the file that could not be moved.
    EXPECT_NE(ui.messages[0].find(dir / "site/main.css"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "site/main.css"));
}

// --- adding

TEST_F(ProjectCommands, AddMediaWithoutAStyleContainerMakesANewStyleSheet) {
    P().Tree().Clear();
    // The surrounding spaces are trimmed from the media text before it becomes the item's name.
    ui.texts.push_back("  @media print ");
    ProjectItem* media = AddMedia(session);
    ASSERT_NE(media, nullptr);
    // The dialog opens with an empty initial text and an Add button.
    EXPECT_EQ(ui.asked, std::vector<std::string>{"media [] Add"});
    ASSERT_EQ(P().Tree().TopLevelCount(), 1u);
    ProjectItem* docs = P().Tree().TopLevel(0);
    EXPECT_EQ(docs->Name(), P().DocumentsFolder());
    // With no style container in the project, the documents folder is added at the top with a new,
    // modified style1.css that holds the media block.
    EXPECT_EQ(Dump(nullptr), "directory " + P().DocumentsFolder() +
                                 "\n  stylesheet style1.css <Modified>\n    media @media print\n");
    EXPECT_EQ(P().Focused(), media);
    EXPECT_EQ(P().Active().Style, media);
}

TEST_F(ProjectCommands, AddMediaGoesIntoTheFocusedContainerOrTheActiveStyle) {
    struct Case {
        std::vector<std::string> focus;
        std::vector<std::string> container;
    };
    // Declarations, rules and at-statements fall back to their file, while a media block takes the
    // new media itself, and so does a block inside one.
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
        // Each added media block is removed again, so main.css is as it was read when the next
        // case begins.
        P().Tree().Delete(media);
    }
}

TEST_F(ProjectCommands, AddMediaOnAFolderMakesAStyleSheetThere) {
    P().Focus(site);
    ui.texts.push_back("@media print");
    ProjectItem* media = AddMedia(session);
    ASSERT_NE(media, nullptr);
    // The new sheet is appended after main.css in the focused folder.
    EXPECT_EQ(Names(site), "main.css | style1.css");
    EXPECT_EQ(media->Parent(), At({"style1.css"}));
    // An empty media block is written with its braces on lines of their own.
    EXPECT_EQ(Text(At({"style1.css"})), "@media print \n{\n\n}");
}

TEST_F(ProjectCommands, AddMediaCancelledOrEmptyChangesNothing) {
    P().Tree().Clear();
    // A cancelled dialog and a blank answer both count as no answer.
    for (std::optional<std::string> answer :
         {std::optional<std::string>(), std::optional<std::string>("  ")}) {
        ui.texts.push_back(answer);
        EXPECT_EQ(AddMedia(session), nullptr);
        // No style sheet is made for a media block that was never given a name.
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
        P().Tree().Delete(comment);
    }
    FocusOn({"main.css", "h1"});
    ui.texts.push_back("note");
    AddComment(session);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    // The comment becomes the last child of the focused rule and is written right after the rule's
    // last declaration.
    EXPECT_NE(Text(main).find("margin: 0;/*note*/"), std::string::npos) << Text(main);
}

TEST_F(ProjectCommands, AddCommentContainer) {
    dir.Write("site/page.xml", "<r/>");
    ProjectItem* xml = File("page.xml");
    struct Case {
        std::function<ProjectItem*()> focus;
        std::function<ProjectItem*()> container;
    };
    // The containers are lambdas so that they are looked up after each command: the XML case's
    // container is the sheet that AddComment itself creates. A declaration, a rule, a media block,
    // a file and a comment each take the new comment, while an at-statement hands it to its file.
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
    // The cases are not undone, so each comment stays and later cases still find their containers
    // by name.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        P().Focus(cases[i].focus());
        ui.texts.push_back("n");
        ProjectItem* comment = AddComment(session);
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->Parent(), cases[i].container());
        EXPECT_EQ(comment->Parent()->LastChild(), comment);
    }
    // The sheet made for the XML document is named style1.css.
    EXPECT_EQ(xml->LastChild()->Name(), "style1.css");
}

TEST_F(ProjectCommands, AddCommentCancelled) {
    P().Focus(site);
    std::string before = Dump(nullptr);
    ui.texts.push_back(std::nullopt);
    // A cancel on a folder does not make the style sheet that the comment would have needed.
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
    // AddSelector moves the focus up to the nearest file or media block, and AddProperty moves it
    // up to the nearest rule or file. The value box each command returns tells which edit box to
    // use next.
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
        // Each case starts on the Selectors page with the focus in the space tree, so the test
        // shows that the command switches the page but leaves the focus area alone.
        session.SetPage(MainPage::Selectors);
        session.SetFocusArea(FocusArea::SpaceTree);
        ProjectItem* item = At(c.focus);
        ProjectItem* expected = c.selected.empty() ? item : At(c.selected);
        P().Focus(item);
        EXPECT_EQ(c.command(session), c.box);
        EXPECT_EQ(P().Focused(), expected);
        EXPECT_EQ(session.Page(), MainPage::Values);
        EXPECT_EQ(session.Focus(), FocusArea::SpaceTree); // the widgets move it
    }
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(ProjectCommands, AddValueStartsANewDeclarationOnlyWhenAValueIsTyped) {
    ProjectItem* color = At({"main.css", "h1", "color"});
    P().Focus(color);
    // With an empty value box, the value is edited in place on the focused declaration.
    session.Bar().ValueEdit = "";
    EXPECT_EQ(AddValue(session), ValueBox::Value);
    EXPECT_EQ(P().Focused(), color);
    EXPECT_EQ(session.Page(), MainPage::Values);

    // Once a value has been typed, the focus moves up to the rule, so the value becomes a new
    // declaration there.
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
    // A declaration or a rule gets a new unnamed declaration, while a media block or a file gets a
    // new unnamed rule. An XML document or a folder gets a new sheet, style1.css, and comments and
    // at-statements get nothing.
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
        // Added rules and declarations are removed again. The added sheets stay, so the last call
        // finds style1.css already in site.
        if (!added->IsKind(FileKinds))
            P().Tree().Delete(added);
    }
    // A second style sheet in the same folder takes the next number.
    P().Focus(site);
    // style1.css is taken, so the next number is used.
    EXPECT_EQ(QuicklyAddItem(session)->Name(), "style2.css");
}

TEST_F(ProjectCommands, QuicklyAddItemWithNothingFocusedAddsTheDocumentsFolder) {
    P().Focus(nullptr);
    ProjectItem* added = QuicklyAddItem(session);
    ASSERT_NE(added, nullptr);
    // With nothing focused, the documents folder is added as a second top-level item.
    EXPECT_EQ(added->Parent(), nullptr);
    EXPECT_EQ(added->Kind(), ItemKind::Directory);
    EXPECT_EQ(added->Name(), P().DocumentsFolder());
    EXPECT_EQ(P().Tree().TopLevelCount(), 2u);
    EXPECT_EQ(P().Focused(), added);
}

// --- changing

TEST_F(ProjectCommands, ChangeOnADeclarationChoosesThePickerPage) {
    // The names cover every picker. The case of Font-Family shows that names are matched
    // regardless of case, and colors, which merely starts with color, falls to Sets.
    dir.Write("site/v.css", "a { background-image: none; background: URL(x.png);"
                            " background-color: url(y.png); font: 12px serif;"
                            " Font-Family: Arial; color: red; border-top-color: blue;"
                            " margin: 0; colors: x }");
    ProjectItem* rule = File("v.css")->Child(0);
    const std::vector<std::pair<std::string, ValuesPage>> expected{
        {"background-image", ValuesPage::Files},
        {"background", ValuesPage::Files},
        {"background-color", ValuesPage::Files},
        {"font", ValuesPage::Fonts},
        {"Font-Family", ValuesPage::Fonts},
        {"color", ValuesPage::Colors},
        {"border-top-color", ValuesPage::Colors},
        {"margin", ValuesPage::Sets},
        {"colors", ValuesPage::Sets},
    };
    ASSERT_EQ(rule->ChildCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        ASSERT_EQ(rule->Child(i)->Name(), expected[i].first);
        // Each case starts on the Code page and the Sets subpage, so the switch made by Change can
        // be seen.
        session.SetPage(MainPage::Code);
        session.SetSubPage(ValuesPage::Sets);
        P().Focus(rule->Child(i));
        ChangeResult result = Change(session);
        EXPECT_EQ(result.box, ValueBox::Value);
        EXPECT_EQ(result.picker, expected[i].second);
        EXPECT_EQ(session.Page(), MainPage::Values);
        EXPECT_EQ(session.SubPage(), expected[i].second);
    }
    EXPECT_TRUE(ui.asked.empty());
}

// A window that has only the Sets page keeps showing it: a picker page it lacks would
// leave the Values page on nothing, and the value marks would stop following the value.
TEST_F(ProjectCommands, ChangeStaysOnTheSetsPageWhileThePickerPageIsMissing) {
    // Only the Sets page is left available.
    for (ValuesPage page : {ValuesPage::Colors, ValuesPage::Files, ValuesPage::Fonts})
        session.SetSubPageAvailable(page, false);
    // Builds a value set named Colors that holds blue in the session's value tree, so a typed
    // value can be checked against it.
    ThemeNode* set = test::Theme(session.ValueTree(), "Colors");
    ThemeNode* blue = test::Value(session.ValueTree(), set, "blue");
    dir.Write("site/v.css", "a { color: red; font-family: Arial; background: url(x.png) }");
    ProjectItem* rule = File("v.css")->Child(0);
    ASSERT_EQ(rule->ChildCount(), 3u);
    for (std::size_t i = 0; i < rule->ChildCount(); ++i) {
        SCOPED_TRACE(rule->Child(i)->Name());
        session.SetPage(MainPage::Values);
        session.SetSubPage(ValuesPage::Sets);
        P().Focus(rule->Child(i));

        ChangeResult result = Change(session);

        EXPECT_EQ(result.box, ValueBox::Value);
        EXPECT_EQ(result.picker, ValuesPage::Sets);
        EXPECT_EQ(session.SubPage(), ValuesPage::Sets);
        // Typing the value in the value box marks it in the value sets.
        session.Bar().ValueEdit = "blue";
        // ValueEditChange marks the value set entry that matches what is in the value box, and
        // clears the mark once the text no longer matches.
        ValueEditChange(session);
        EXPECT_TRUE(blue->Checked());
        session.Bar().ValueEdit = "x";
        ValueEditChange(session);
        EXPECT_FALSE(blue->Checked());
    }
    // A page that comes back is chosen again.
    session.SetSubPageAvailable(ValuesPage::Colors, true);
    P().Focus(rule->Child(0));
    // Once the Colors page is available again, a colour declaration goes straight back to it.
    EXPECT_EQ(Change(session).picker, ValuesPage::Colors);
    EXPECT_EQ(session.SubPage(), ValuesPage::Colors);
}

TEST_F(ProjectCommands, ChangeOnARuleGoesToTheSelectorBox) {
    FocusOn({"main.css", "h1"});
    ChangeResult result = Change(session);
    EXPECT_EQ(result.box, ValueBox::Selector);
    // A rule has no picker page, so the optional picker stays empty.
    EXPECT_FALSE(result.picker);
    EXPECT_EQ(session.Page(), MainPage::Values);
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(ProjectCommands, ChangeOpensTheDialogOfTheItemKind) {
    // css/b.css is written so that the file chosen in the import case exists.
    dir.Write("site/css/b.css", "");
    struct Case {
        std::vector<std::string> focus;
        std::optional<std::string> answer;
        std::string asked;
        std::vector<std::string> changedPath; // the item after the change
        std::string name;
    };
    const std::vector<Case> cases{
        {{"main.css", "@media screen"},
         " @media print ",
         "media [@media screen] Change",
         {"main.css", "@media print"},
         "@media print"},
        {{"main.css", "/* top */"},
         "new",
         "comment [/* top */] OK",
         {"main.css", "/*new*/"},
         "/*new*/"},
        {{"main.css", "@charset \"utf-8\""},
         "  @charset \"latin1\"  ",
         "text Edit / New value [@charset \"utf-8\"]",
         {"main.css", "@charset \"latin1\""},
         "@charset \"latin1\""},
        {{"main.css", "@import \"css/extra.css\""},
         dir / "site/css/b.css",
         "project file Change File in " + dir / "site/css/" + " [extra.css]",
         {"main.css", "@import \"css/b.css\""},
         "@import \"css/b.css\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Each case starts from a freshly written and freshly read main.css.
        P().Tree().Delete(main);
        dir.Write("site/main.css", kMainCss);
        main = File("main.css");
        ProjectItem* item = At(c.focus);
        P().Focus(item);
        ui.asked.clear();
        ui.texts.clear();
        ui.files.clear();
        // The import case is answered through the file queue, and every other case through the
        // text queue.
        if (c.asked.starts_with("project file"))
            ui.files.push_back(c.answer);
        else
            ui.texts.push_back(c.answer);
        ChangeResult result = Change(session);
        EXPECT_EQ(result.box, ValueBox::None);
        EXPECT_EQ(ui.asked, std::vector<std::string>{c.asked});
        EXPECT_EQ(item->Name(), c.name);
        // The changed item keeps its place: it is found under its new name in the same parent.
        EXPECT_EQ(At(c.changedPath), item);
        // Every change reaches the saved text, so the file must not pass for unchanged.
        EXPECT_EQ(main->Data.State, FileState::Modified);
        EXPECT_NE(Text(main).find(c.name), std::string::npos) << Text(main);
    }
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ProjectCommands, CancelInAnyDialogLeavesTheProjectUnchanged) {
    dir.Write("site/inner/x.css", "x{}");
    // A folder added through AddFileItem is checked to be a directory, so the replace directory
    // case has a real folder to work on.
    ProjectItem* inner =
        AddFileItem(P(), dir / "site/inner", site, InsertMode::LastChild, ItemKind::Directory);
    ASSERT_EQ(inner->Kind(), ItemKind::Directory);
    struct Case {
        std::string what;
        std::function<ProjectItem*()> focus;
        std::function<void()> command;
    };
    auto change = [&] { Change(session); };
    const std::vector<Case> cases{
        {"add media", [&] { return main; }, [&] { AddMedia(session); }},
        {"add comment", [&] { return main; }, [&] { AddComment(session); }},
        {"change media",
         [&] {
             return At({"main.css", "@media screen"});
         },
         change},
        {"media edit",
         [&] {
             return At({"main.css", "@media screen"});
         },
         [&] { MediaEdit(session); }},
        {"change comment",
         [&] {
             return At({"main.css", "/* top */"});
         },
         change},
        {"change at-statement",
         [&] {
             return At({"main.css", "@charset \"utf-8\""});
         },
         change},
        {"change directory", [&] { return site; }, change},
        {"change file", [&] { return main; }, change},
        {"replace directory", [&] { return inner; }, [&] { ReplaceDirectory(session); }},
        {"replace file",
         [&] {
             return At({"main.css", "h1"});
         },
         [&] { ReplaceFile(session); }},
        {"delete",
         [&] {
             return At({"main.css", "h1"});
         },
         [&] { Delete(session); }},
        {"clear", [&] { return main; }, [&] { ClearProject(session); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The focus is taken as each case starts, after any changes earlier cases may have made.
        P().Focus(c.focus());
        std::string before = Dump(nullptr);
        ui.asked.clear();
        // Here every question is meant to go unanswered, so the count from the previous case is
        // reset.
        ui.unexpected = 0;
        c.command(); // nothing scripted: every question is answered Cancel
        // Each command asks exactly one question and stops when it is cancelled.
        EXPECT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(Dump(nullptr), before);
    }
}

TEST_F(ProjectCommands, MediaEditOnlyOnAMediaBlock) {
    FocusOn({"main.css", "h1"});
    // MediaEdit does nothing on a rule, not even ask a question.
    MediaEdit(session);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(At({"main.css", "h1"})->Name(), "h1");
}

TEST_F(ProjectCommands, ReplaceDirectoryPointsTheSubtreeAtTheNewFolder) {
    dir.Write("moved/main.css", "moved{}");
    FileIcons icons;
    P().SetIconLookup(&icons);
    P().RefreshImage(site);
    P().RefreshImage(main);
    ProjectItem* h1 = At({"main.css", "h1"});
    // A made-up image index on a rule shows whether ReplaceDirectory touches images other than
    // those of files and folders.
    h1->Data.ImageIndex = 3;
    P().Focus(h1);
    session.SetFocusArea(FocusArea::CodeView);

    ui.files.push_back(dir / "moved"); // no trailing separator
    // The lookup is removed before the command, so the images worked out after it have no icons to
    // draw on.
    P().SetIconLookup(nullptr);
    ReplaceDirectory(session);
    // The folder dialog opens on the folder's current path, which ends in a separator.
    EXPECT_EQ(ui.asked, std::vector<std::string>{"folder " + dir / "site/" + " Change"});
    // The new folder name gets a trailing separator, and the file items below it keep their
    // relative names.
    EXPECT_EQ(site->Name(), dir / "moved/");
    EXPECT_EQ(main->Name(), "main.css");
    EXPECT_EQ(FileNameOf(main), dir / "moved/main.css");
    EXPECT_EQ(site->Data.ImageIndex, -2);
    EXPECT_EQ(main->Data.ImageIndex, -2);
    EXPECT_EQ(h1->Data.ImageIndex, 3); // only files and folders
    // The focus moves up to the replaced folder, and keyboard focus goes back to the project tree
    // from the code view.
    EXPECT_EQ(P().Focused(), site);
    EXPECT_EQ(session.Focus(), FocusArea::Project);

    // Saving now writes into the new folder, with the content the item holds.
    P().Focus(main);
    // The item's content from kMainCss is written over moved/main.css, and the old site/main.css
    // stays as it was.
    SaveActiveFile(P());
    EXPECT_NE(dir.Read("moved/main.css").find("h1"), std::string::npos);
    EXPECT_EQ(dir.Read("site/main.css"), kMainCss);
}

TEST_F(ProjectCommands, ReplaceDirectoryOfAnInnerFolderKeepsItRelative) {
    dir.Write("site/inner/x.css", "x{}");
    dir.Write("site/other/x.css", "y{}");
    ProjectItem* inner =
        AddFileItem(P(), dir / "site/inner", site, InsertMode::LastChild, ItemKind::Directory);
    // A folder inside another folder is named relative to its parent, with a trailing separator.
    ASSERT_EQ(inner->Name(), "inner/");
    ProjectItem* x = File("inner/x.css", inner);
    ASSERT_EQ(x->Name(), "x.css");
    // With a rule of x.css focused, ReplaceDirectory works on the nearest folder above it and then
    // focuses that folder.
    P().Focus(x->Child(0));
    ui.files.push_back(dir / "site/other/");
    ReplaceDirectory(session);
    EXPECT_EQ(inner->Name(), "other/");
    EXPECT_EQ(FileNameOf(x), dir / "site/other/x.css");
    EXPECT_EQ(P().Focused(), inner);
}

TEST_F(ProjectCommands, ReplaceFile) {
    dir.Write("site/css/b.css", "");
    dir.Write("site/page.html", "");
    struct Case {
        std::string chosen;
        std::string name;
        ItemKind kind;
    };
    // Only css/b.css exists on disk, so the first case names a file that does not exist yet.
    // Chosen names are stored relative to site/, and choosing an HTML file changes the item's
    // kind.
    const std::vector<Case> cases{
        {dir / "site/b.css", "b.css", ItemKind::StyleSheet},
        {dir / "site/css/b.css", "css/b.css", ItemKind::StyleSheet},
        {dir / "site/page.html", "page.html", ItemKind::HTMLDocument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // main.css is read again from disk each time, since ReplaceFile writes nothing there.
        P().Tree().Delete(main);
        main = File("main.css");
        std::size_t children = main->ChildCount();
        FocusOn({"main.css", "h1", "color"}); // the active file is the one replaced
        ui.asked.clear();
        ui.files.push_back(c.chosen);
        ReplaceFile(session);
        EXPECT_EQ(ui.asked, std::vector<std::string>{"project file Change File in " +
                                                     dir / "site/" + " [main.css]"});
        EXPECT_EQ(main->Name(), c.name);
        EXPECT_EQ(main->Kind(), c.kind);
        EXPECT_EQ(main->ChildCount(), children); // the content is kept, not read again
        EXPECT_EQ(P().Active().File, main);
        EXPECT_EQ(FileNameOf(main), c.chosen);
        // Its items are to be written to the new file, so it is saved (and asked about).
        EXPECT_EQ(main->Data.State, FileState::Modified);
        EXPECT_EQ(ModifiedFiles(P()), std::vector<ProjectItem*>{main});
    }
}

TEST_F(ProjectCommands, ReplaceFileKeepsAnImportAnImportAndMarksTheImportingSheet) {
    dir.Write("site/css/parts/base.css", "base{}");
    ProjectItem* import = At({"main.css", "@import \"css/extra.css\""});
    // main.css is marked Saved first, so any Modified state afterwards comes from the replace.
    P().SetState(main, FileState::Saved);
    P().Focus(import);
    ui.files.push_back(dir / "site/css/parts/base.css");
    ReplaceFile(session);
    // The import keeps its @import form, with the path written relative to main.css.
    EXPECT_EQ(import->Name(), "@import \"css/parts/base.css\"");
    EXPECT_EQ(import->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    EXPECT_NE(Text(main).find("@import \"css/parts/base.css\";"), std::string::npos);
    // Its old file was missing, so it held nothing to write over base.css: it shows base.css.
    EXPECT_EQ(Names(import), "base");
    // The import now shows base.css as read from disk, and it is not marked for saving.
    EXPECT_EQ(import->Data.State, FileState::Loaded);
    EXPECT_EQ(ModifiedFiles(P()), std::vector<ProjectItem*>{main});
    // Nothing is written over base.css on disk.
    EXPECT_EQ(dir.Read("site/css/parts/base.css"), "base{}");
}

TEST_F(ProjectCommands, ImportSwitch) {
    struct Case {
        std::string before, after;
    };
    const std::vector<Case> cases{
        {"css/a.css", "@import \"css/a.css\""},
        {"@import \"css/a.css\"", "css/a.css"},
        {"css\\a.css", "@import \"css/a.css\""}, // typed with backslashes
        // No plain path to become: the import stays as it was read.
        {"@import url(x.css)", "@import url(x.css)"},
    };
    ProjectItem* import = At({"main.css", "@import \"css/extra.css\""});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        import->Data.Name = c.before;
        P().SetState(main, FileState::Saved);
        P().Focus(import);
        SwitchImport(session);
        EXPECT_EQ(import->Name(), c.after);
        // The file is marked Modified only when the switch changed the name. The url() form has no
        // plain path to become, so it stays Saved.
        EXPECT_EQ(main->Data.State, c.before == c.after ? FileState::Saved : FileState::Modified);
    }
    // Only a style sheet item switches.
    FocusOn({"main.css", "h1"});
    SwitchImport(session);
    // A rule is left as it is.
    EXPECT_EQ(At({"main.css", "h1"})->Name(), "h1");
}

TEST_F(ProjectCommands, ImportSwitchTurnsALinkedSheetIntoAnImportOfTheStyleBlock) {
    dir.Write("site/css/a.css", "a{}");
    dir.Write("site/index.html", "<html><head>"
                                 "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/a.css\">"
                                 "<style>h1{color:red}</style></head><body></body></html>");
    ProjectItem* page = File("index.html");
    ProjectItem* linked = page->Child(0);
    ASSERT_EQ(linked->Name(), "css/a.css");
    std::string text = Text(page);
    EXPECT_NE(text.find("href=\"css/a.css\""), std::string::npos) << text;

    P().Focus(linked);
    // The link element goes away, and the sheet is imported from the page's style block instead.
    SwitchImport(session);
    text = Text(page);
    EXPECT_EQ(text.find("<link"), std::string::npos) << text;
    EXPECT_NE(text.find("@import \"css/a.css\";"), std::string::npos) << text;

    // Switching again turns the import back into a link element and takes it out of the style
    // block.
    SwitchImport(session);
    text = Text(page);
    EXPECT_NE(text.find("href=\"css/a.css\""), std::string::npos) << text;
    EXPECT_EQ(text.find("@import"), std::string::npos) << text;
}

TEST_F(ProjectCommands, ImportantSwitch) {
    ProjectItem* color = At({"main.css", "h1", "color"});
    P().Focus(color);
    SwitchImportant(session);
    EXPECT_TRUE(color->Data.Important);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    // The important flag is written after the value, separated by spaces.
    EXPECT_NE(Text(main).find("color: red ! important;"), std::string::npos) << Text(main);
    SwitchImportant(session);
    EXPECT_FALSE(color->Data.Important);
    EXPECT_NE(Text(main).find("color: red;"), std::string::npos);

    // Only a declaration has the flag.
    FocusOn({"main.css", "h1"});
    // On a rule the switch does nothing.
    SwitchImportant(session);
    EXPECT_FALSE(At({"main.css", "h1"})->Data.Important);
}

// --- arranging

TEST_F(ProjectCommands, MoveUpAndDown) {
    dir.Write("site/m.css", "a{} b{} c{}");
    ProjectItem* m = File("m.css");
    struct Case {
        std::size_t row;
        bool up;
        std::string order;
    };
    // Moving the first item up or the last item down does nothing and leaves the file Loaded.
    const std::vector<Case> cases{
        {1, true, "b | a | c"},  {1, false, "a | c | b"}, {0, true, "a | b | c"},
        {2, false, "a | b | c"}, {0, false, "b | a | c"}, {2, true, "a | c | b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.up ? " up" : " down"));
        // Each case starts again from the file on disk, in the order a, b, c.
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
        // The file counts as moved exactly when the order differs from the order it was read in.
        bool moved = c.order != "a | b | c";
        EXPECT_EQ(m->Data.State, moved ? FileState::Modified : FileState::Loaded);
        // The saved text follows the new order.
        std::string text = Text(m);
        std::string written;
        // Picks out the selector letters from the written text, which holds no other letters from
        // a to c, so the order in which they were written can be compared.
        for (char c2 : text)
            if (c2 >= 'a' && c2 <= 'c')
                written += written.empty() ? std::string(1, c2) : std::string(" | ") + c2;
        EXPECT_EQ(written, c.order);
    }
    P().Focus(nullptr);
    // With nothing focused the move does nothing.
    MoveProjectItemUp(session); // nothing focused: nothing happens
}

// Moving a file item changes the order in what holds it: a style sheet's imports are its
// text, a directory's files are nobody's. The moved file's own text does not change.
TEST_F(ProjectCommands, MovingAFileItemMarksWhatHoldsIt) {
    // Neither a.css nor b.css exists on disk, so the import items are read with nothing in them.
    dir.Write("site/m.css", "@import \"a.css\";\n@import \"b.css\";\nm{}");
    ProjectItem* m = File("m.css");
    ProjectItem* second = m->Child(1);
    LoadFileItem(P(), second);
    ASSERT_EQ(Names(site), "main.css | m.css");
    // Every file starts as Saved, so a Modified state afterwards can only come from a move.
    P().SetState(main, FileState::Saved);
    P().SetState(m, FileState::Saved);
    P().SetState(second, FileState::Saved);

    P().Focus(m);
    MoveProjectItemUp(session);
    // Reordering files in a folder changes no file's text, so no file is marked.
    EXPECT_EQ(Names(site), "m.css | main.css");
    EXPECT_TRUE(ModifiedFiles(P()).empty());

    P().Focus(second);
    MoveProjectItemUp(session);
    EXPECT_EQ(Names(m), "@import \"b.css\" | @import \"a.css\" | m");
    EXPECT_EQ(ModifiedFiles(P()), std::vector<ProjectItem*>{m});
    // The moved import itself stays Saved, because only the order in m.css changed.
    EXPECT_EQ(second->Data.State, FileState::Saved);
}

TEST_F(ProjectCommands, SortKeepsCommentsInPlaceAndSortsByKindThenLetters) {
    struct Case {
        std::string sheet; // the rule's or the sheet's text
        bool rule;         // sort the first rule's children, else the sheet's
        std::string order;
    };
    // Comments split the children into runs that are sorted one by one. Within a run the order is
    // statements first in their original order, then rules by their letters ignoring a leading "."
    // or "#" and regardless of case, then media blocks.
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
        // Sorts either the children of the first rule or those of the whole sheet.
        ProjectItem* parent = c.rule ? s->Child(0) : s;
        P().Focus(parent);
        SortItem(session);
        EXPECT_EQ(Names(parent), c.order);
        EXPECT_EQ(s->Data.State, FileState::Modified);
        EXPECT_EQ(P().Focused(), parent);
        // Checks that the sort is stable: the h1 that came first, the one holding x, stays first.
        if (!c.rule && c.order.ends_with("h1 | h1")) {
            EXPECT_EQ(s->Child(1)->Child(0)->Name(), "x");
        }
        // s.css is removed from the tree, so the next case reads its own s.css afresh.
        P().Tree().Delete(s);
    }
}

TEST_F(ProjectCommands, SortOfSortedItemsChangesNothing) {
    dir.Write("site/s.css", "a { color: red; margin: 0 }");
    ProjectItem* s = File("s.css");
    int refreshed = 0;
    session.OnPreviewRefresh = [&] { ++refreshed; };
    P().Focus(s->Child(0));
    SortItem(session);
    EXPECT_EQ(Names(s->Child(0)), "color | margin");
    // The order is already sorted, so the file stays Loaded.
    EXPECT_EQ(s->Data.State, FileState::Loaded);
    // The preview is refreshed once all the same.
    EXPECT_EQ(refreshed, 1); // the code view shows the result
    EXPECT_EQ(Text(s), "a \n{\n    color: red;\n    margin: 0;\n}");
}

TEST_F(ProjectCommands, FullExpandReadsFilesOnTheWayAndFullCollapseUndoesIt) {
    dir.Write("site/b.css", "b { color: blue } @media print { p { x: 1 } }");
    // Added without being read, so the full expand has to read it.
    ProjectItem* b =
        AddFileItem(P(), dir / "site/b.css", site, InsertMode::LastChild, ItemKind::StyleSheet);
    ASSERT_FALSE(b->ContentLoaded);
    P().Focus(site);
    FullExpandProjectItem(session);
    EXPECT_TRUE(b->ContentLoaded);
    std::vector<std::string> expanded;
    std::vector<std::string> collapsedParents;
    P().Tree().Walk([&](ProjectItem* item) {
        if (item->Expanded)
            expanded.push_back(item->Name());
        else if (item->ChildCount() > 0)
            collapsedParents.push_back(item->Name());
        return true;
    });
    // Every item with children was expanded, including those inside the newly read b.css.
    EXPECT_TRUE(collapsedParents.empty()) << collapsedParents.front();
    EXPECT_EQ(std::count(expanded.begin(), expanded.end(), "@media print"), 1);
    EXPECT_EQ(std::count(expanded.begin(), expanded.end(), "b.css"), 1);
    // An item without children has no expanded mark.
    EXPECT_FALSE(At({"main.css", "@charset \"utf-8\""})->Expanded);

    P().Focus(b);
    // A full collapse closes the focused file and everything below it, while the items above it
    // stay open.
    FullCollapseProjectItem(session);
    EXPECT_FALSE(b->Expanded);
    EXPECT_FALSE(b->Child(1)->Expanded);
    EXPECT_TRUE(site->Expanded);
    EXPECT_TRUE(main->Expanded);
    EXPECT_EQ(P().Focused(), b);
}

TEST_F(ProjectCommands, FullExpandStopsAtAnImportThatLeadsBackToAnOpenSheet) {
    // a.css imports b.css, and b.css imports both a.css and itself.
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
