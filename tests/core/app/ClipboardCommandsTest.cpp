/*
 * Drives the copy, cut and paste commands through a Session whose ScriptedUi plays the clipboard
 * and the dialogs. The ScriptedUi holds clipboard text and file lists, counts writes and
 * unexpected calls, and answers each dialog from a queue that Answer fills. Choice::First takes
 * the item or the text, Choice::Second the contents or the files, and an empty answer cancels. The
 * fixture reads two sheets of one folder. Each test focuses an item, runs a command and compares
 * the CSS, file states, focus and clipboard that follow.
 */
#include "core/app/ClipboardCommands.h"

#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/engine/StringUtils.h"
#include "core/project/ClipboardUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/CssText.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeBuilders.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// Every item of the tree with its marks, for "nothing changed".
void DumpBelow(const ProjectTree& tree, const ProjectItem* parent, std::string& out) {
    // Walks the tree depth first from the given parent, where null is the top. It writes the kind,
    // name, value, a hidden mark and the file state of each item, so a dump taken before and after
    // a command shows any change, even one that only hides an item or marks a file.
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i) {
        const ProjectItem* c = tree.ChildOf(parent, i);
        out += std::string(KindWord(c->Kind())) + " " + c->Name() + "=" + c->Data.Value +
               (c->Visible ? "" : " (hidden)") + " <" + std::string(StateWord(c->Data.State)) +
               ">\n";
        DumpBelow(tree, c, out);
    }
}

// The folder "site/" with main.css and other.css read into the project.
class ClipboardCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is pointed into the temporary folder and put back in TearDown, so
        // later tests see the folder that was set before.
        m_oldProgramFolder = ProgramFolder();
        SetProgramFolder(dir / "program");
        P().SetDocumentsFolder(dir / "docs");
        // Fixes the shorthand mode, so the expected CSS texts below don't rest on a mode set
        // elsewhere.
        P().SetShorthands(ShorthandMode::Keep);
        dir.Write("site/main.css",
                  "h1 { color: red; margin: 0 }\n"
                  "body { background-image: none; background: url('img/a.png') }\n");
        dir.Write("site/other.css", "p { padding: 1px }\n");
        dir.Write("site/img/a.png", "png");
        site = AddRootDirectory(P(), dir / "site");
        main = File("main.css");
        other = File("other.css");
    }
    void TearDown() override { SetProgramFolder(m_oldProgramFolder); }

    Project& P() { return session.GetProject(); }

    ProjectItem* File(const std::string& name) {
        // Adds the file under site as its last child and reads it, so its rules and declarations
        // exist as child items before a test looks them up.
        ProjectItem* file = AddFileItem(P(), dir / ("site/" + name), site, InsertMode::LastChild,
                                        ItemKind::StyleSheet);
        LoadFileItem(P(), file);
        return file;
    }
    static ProjectItem* Child(const ProjectItem* parent, const std::string& name) {
        // A null parent skips the loop. A missing name records a failure and gives null, and the
        // test goes on.
        for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i)
            if (parent->Child(i)->Name() == name)
                return parent->Child(i);
        ADD_FAILURE() << "no item \"" << name << "\"";
        return nullptr;
    }
    std::string Dump() {
        std::string out;
        DumpBelow(P().Tree(), nullptr, out);
        return out;
    }
    // Queues the answer for the next dialog; std::nullopt plays Cancel.
    void Answer(std::optional<Choice> choice) { ui.choices.push_back(choice); }

    TempDir dir;
    ScriptedUi ui;
    Session session{ui};
    ProjectItem* site = nullptr;
    ProjectItem* main = nullptr;
    ProjectItem* other = nullptr;

private:
    std::string m_oldProgramFolder;
};

TEST_F(ClipboardCommands, CopyItemOfARulePastedOnAnotherSheetGivesTheSameRule) {
    P().Focus(Child(main, "h1"));
    Answer(Choice::First);
    CopyProjectItem(session);
    ASSERT_TRUE(ui.clipboard.has_value());
    // Copying the rule item keeps its braces, and text alone leaves no file list.
    EXPECT_NE(ui.clipboard->find('{'), std::string::npos);
    EXPECT_TRUE(ui.clipboardFiles.empty());

    P().Focus(other);
    Answer(Choice::First);
    EXPECT_EQ(PasteProjectItem(session), Pasted::Text);
    // Only text on the clipboard: "Paste as Text" alone, and chosen.
    EXPECT_TRUE(ui.lastFirstEnabled);
    EXPECT_FALSE(ui.lastSecondEnabled);
    EXPECT_EQ(ui.lastPreselected, Choice::First);
    // The pasted rule lands after the existing one, and only the target sheet turns Modified.
    EXPECT_EQ(Css(other), "p { padding: 1px; } h1 { color: red; margin: 0; }");
    EXPECT_EQ(other->Data.State, FileState::Modified);
    EXPECT_EQ(main->Data.State, FileState::Loaded);
    EXPECT_EQ(P().Focused(), other); // where the text ended
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ClipboardCommands, CopyContentsOfARuleIsItsDeclarationsWithoutBraces) {
    P().Focus(Child(main, "h1"));
    Answer(Choice::Second);
    CopyProjectItem(session);
    ASSERT_TRUE(ui.clipboard.has_value());
    EXPECT_EQ(ui.clipboard->find('{'), std::string::npos);
    EXPECT_NE(ui.clipboard->find("color"), std::string::npos);

    // On a rule the declarations join it; on a sheet they go into a new anonymous rule.
    ProjectItem* p = Child(other, "p");
    P().Focus(p);
    PasteAsText(session, *ui.clipboard);
    EXPECT_EQ(Css(p), "padding: 1px; color: red; margin: 0;");

    P().Focus(other);
    ProjectItem* current = PasteAsText(session, *ui.clipboard);
    // The second paste, on the sheet, makes a rule with no selector: a bare brace block after p.
    EXPECT_EQ(Css(other), "p { padding: 1px; color: red; margin: 0; } { color: red; margin: 0; }");
    // Where the text ended is focused and opened.
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(P().Focused(), current);
    EXPECT_TRUE(current->Expanded);
}

TEST_F(ClipboardCommands, CopyItemOfASheetGivesItsFileWhichPastesIntoAFolder) {
    ProjectItem* dest = AddRootDirectory(P(), dir / "dest");
    P().Focus(main);
    Answer(Choice::First);
    CopyProjectItem(session);
    // A sheet is copied as its file, giving no text, only its path.
    EXPECT_FALSE(ui.clipboard.has_value());
    ASSERT_EQ(ui.clipboardFiles, std::vector<std::string>{dir / "site/main.css"});

    P().Focus(dest);
    Answer(Choice::Second);
    EXPECT_EQ(PasteProjectItem(session), Pasted::Files);
    EXPECT_FALSE(ui.lastFirstEnabled);
    EXPECT_TRUE(ui.lastSecondEnabled);
    EXPECT_EQ(ui.lastPreselected, Choice::Second);
    ASSERT_EQ(dest->ChildCount(), 1u);
    // The child under dest names the original path, not one inside dest.
    EXPECT_EQ(FileNameOf(dest->Child(0)), dir / "site/main.css");
}

TEST_F(ClipboardCommands, PastedFileNamesAreTakenAsTheyAre) {
    // A "%" or "+" in a real file name is no URL escape.
    ProjectItem* dest = AddRootDirectory(P(), dir / "dest");
    const std::string file = dir.Write("dest/50%+off.css", "a { }");
    P().Focus(dest);
    EXPECT_EQ(PasteAsFiles(session, {file}), Pasted::Files);
    ASSERT_EQ(dest->ChildCount(), 1u);
    EXPECT_EQ(FileNameOf(dest->Child(0)), file);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClipboardCommands, FilesPastedOnADeclarationBecomeItsUrlValue) {
    dir.Write("site/css/deep.css", "body { background-image: none }\n");
    ProjectItem* deep = File("css/deep.css");
    struct Case {
        ProjectItem* sheet;
        std::vector<std::string> files;
        std::string value;
    };
    // The url is relative to the sheet the declaration lives in, so from css/deep.css the image is
    // "../img/a.png". Of two files only the first is used, and a double quote in the name turns
    // into %22 inside the quoted url.
    const std::vector<Case> cases{
        {main, {dir / "site/img/a.png"}, "url(\"img/a.png\")"},
        {deep, {dir / "site/img/a.png", dir / "site/other.css"}, "url(\"../img/a.png\")"},
        {main, {dir / "site/main.css"}, "url(\"main.css\")"},
        {main, {dir / "site/say \"hi\".png"}, "url(\"say %22hi%22.png\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ProjectItem* declaration = Child(Child(c.sheet, "body"), "background-image");
        P().Focus(declaration);
        ui.clipboardFiles = c.files;
        Answer(Choice::Second);
        EXPECT_EQ(PasteProjectItem(session), Pasted::FileValue);
        EXPECT_EQ(declaration->Data.Value, c.value);
        EXPECT_EQ(c.sheet->Data.State, FileState::Modified);
        // The value edit of the session's bar shows the new value at once.
        EXPECT_EQ(session.Bar().ValueEdit, c.value);
        // The value leads back to the file it was made from.
        if (c.value.find('%') == std::string::npos) {
            EXPECT_EQ(FileOfDeclaration(declaration), c.files.front());
        }
    }
    EXPECT_EQ(ui.unexpected, 0);

    // An empty list empties the value.
    EXPECT_EQ(PasteAsFiles(session, {}), Pasted::FileValue);
    EXPECT_EQ(P().Focused()->Data.Value, "");
}

TEST_F(ClipboardCommands, CopyContentsOfAUrlDeclarationGivesItsFileAndItsValue) {
    ProjectItem* background = Child(Child(main, "body"), "background");
    P().Focus(background);
    Answer(Choice::Second);
    CopyProjectItem(session);
    // A url declaration gives both its text and the file it points to, resolved against the
    // sheet's folder.
    EXPECT_EQ(ui.clipboard, "url('img/a.png');");
    EXPECT_EQ(ui.clipboardFiles, std::vector<std::string>{dir / "site/img/a.png"});
    EXPECT_EQ(ui.clipboardWrites, 1); // both forms in one go

    // Another declaration: its value only; "! important" goes with it.
    ProjectItem* color = Child(Child(main, "h1"), "color");
    // Setting Important on the item's data is enough for the copied text to carry "! important".
    color->Data.Important = true;
    P().Focus(color);
    CopyContent(session);
    EXPECT_EQ(ui.clipboard, "red ! important;");
    EXPECT_TRUE(ui.clipboardFiles.empty());
}

TEST_F(ClipboardCommands, CopyContentsOfAFolderListsItsVisibleFilesAndFolders) {
    P().Focus(site);
    CopyContent(session);
    EXPECT_FALSE(ui.clipboard.has_value());
    // Only the two sheets are listed; img/a.png lies on disk under site but is not in the list.
    EXPECT_EQ(ui.clipboardFiles,
              (std::vector<std::string>{dir / "site/main.css", dir / "site/other.css"}));

    // A folder with nothing in it leaves the clipboard empty, not as it was.
    ProjectItem* empty = AddRootDirectory(P(), dir / "docs");
    P().Focus(empty);
    CopyContent(session);
    EXPECT_FALSE(ui.clipboard.has_value());
    EXPECT_TRUE(ui.clipboardFiles.empty());
}

TEST_F(ClipboardCommands, CopyContentsOfAnUnreadSheetIsItsFilesContent) {
    ProjectItem* unread =
        AddFileItem(P(), dir / "site/other.css", site, InsertMode::LastChild, ItemKind::StyleSheet);
    P().Tree().SetFocused(unread); // no derivation, which would read it
    CopyContent(session);
    ASSERT_TRUE(ui.clipboard.has_value());
    // The text comes from the file on disk, as the sheet has no items yet.
    EXPECT_NE(ui.clipboard->find("padding"), std::string::npos);
}

TEST_F(ClipboardCommands, CutItemHidesADeclarationThatCheckingBringsBack) {
    ThemeTree& space = session.SpaceTree();
    ThemeNode* theme = test::Theme(space, "Text");
    ThemeNode* colorItem = test::Item(space, theme, "color");
    ProjectItem* h1 = Child(main, "h1");
    ProjectItem* color = Child(h1, "color");
    // After focusing with the second argument true, the theme's color item reads as checked.
    P().Focus(color, true);
    EXPECT_TRUE(colorItem->Checked());

    Answer(Choice::First);
    CutProjectItem(session);
    EXPECT_NE(ui.clipboard.value_or("").find("color"), std::string::npos);
    // Cut hides the declaration rather than deleting it. The CSS drops it, the theme item is
    // unchecked and the sheet turns Modified.
    EXPECT_FALSE(color->Visible);
    EXPECT_EQ(Css(h1), "margin: 0;");
    EXPECT_FALSE(colorItem->Checked());
    EXPECT_EQ(main->Data.State, FileState::Modified);

    P().Focus(h1);
    // Checking the theme item with the rule focused shows the hidden declaration again, in its old
    // place before margin.
    EXPECT_TRUE(CheckThemeNode(session, ThemeKind::Properties, colorItem, CheckState::Checked));
    EXPECT_TRUE(color->Visible);
    EXPECT_EQ(Css(h1), "color: red; margin: 0;");
}

TEST_F(ClipboardCommands, CutContentsCopiesThenEmptiesTheRule) {
    ProjectItem* h1 = Child(main, "h1");
    P().Focus(h1);
    Answer(Choice::Second);
    CutProjectItem(session);
    // Cutting the contents leaves the rule with no children, and the cut declarations join p when
    // pasted there.
    EXPECT_EQ(h1->ChildCount(), 0u);
    EXPECT_NE(ui.clipboard.value_or("").find("margin"), std::string::npos);
    P().Focus(Child(other, "p"));
    PasteAsText(session, *ui.clipboard);
    EXPECT_EQ(Css(other), "p { padding: 1px; color: red; margin: 0; }");
}

TEST_F(ClipboardCommands, AnEmptyClipboardOffersNothingAndPastesNothing) {
    P().Focus(other);
    std::string before = Dump();
    Answer(Choice::First);
    // With nothing on the clipboard both choices are off, and the queued answer pastes nothing.
    // The tree and the write count stay as they were.
    EXPECT_EQ(PasteProjectItem(session), Pasted::Nothing);
    EXPECT_FALSE(ui.lastFirstEnabled);
    EXPECT_FALSE(ui.lastSecondEnabled);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(ui.clipboardWrites, 0);
}

TEST_F(ClipboardCommands, CopyWithNothingFocusedEmptiesTheClipboardText) {
    ui.clipboard = "old";
    ui.clipboardFiles = {"/tmp/old.css"};
    P().Focus(nullptr);
    // With no focused item, Copy still returns true and clears both forms without asking.
    EXPECT_TRUE(Copy(session));
    EXPECT_EQ(ui.clipboard, "");
    EXPECT_TRUE(ui.clipboardFiles.empty());
    EXPECT_TRUE(ui.asked.empty()); // no dialog whose choices are all off
}

TEST_F(ClipboardCommands, CancelLeavesProjectAndClipboardAlone) {
    ui.clipboard = "div { color: blue }";
    ui.clipboardFiles = {dir / "site/img/a.png"};
    ProjectItem* color = Child(Child(main, "h1"), "color");
    std::string before = Dump();
    // Copy and cut each get a cancelled dialog on the same declaration, and then paste does too.
    // That makes the three questions counted below, and no write.
    for (auto command : {&CopyProjectItem, &CutProjectItem}) {
        P().Focus(color);
        Answer(std::nullopt);
        command(session);
    }
    Answer(std::nullopt);
    EXPECT_EQ(PasteProjectItem(session), Pasted::Nothing);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(ui.clipboardWrites, 0);
    EXPECT_EQ(ui.asked.size(), 3u);
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ClipboardCommands, TheControlInFocusDecidesWhatIsCopied) {
    ThemeNode* theme = test::Theme(session.SelectorTree(), "HTML");
    session.SelectorTree().SetFocused(test::Item(session.SelectorTree(), theme, "blockquote"));
    session.SetFocusArea(FocusArea::SelectorTree);
    // In the selector tree, Copy puts the focused node's name on the clipboard as text.
    EXPECT_TRUE(Copy(session));
    EXPECT_EQ(ui.clipboard, "blockquote");
    // Cut and Paste are not offered in the theme trees; edit boxes and the code view do
    // their own.
    EXPECT_FALSE(Cut(session));
    EXPECT_FALSE(Paste(session));
    // In the code view, Copy gives false and leaves the clipboard alone; the one write counted is
    // the selector name.
    session.SetFocusArea(FocusArea::CodeView);
    EXPECT_FALSE(Copy(session));
    EXPECT_EQ(ui.clipboardWrites, 1);
    EXPECT_TRUE(ui.asked.empty());
}

TEST(ClipboardUtils, FileListTextIsOnePathALine) {
    struct Case {
        std::string text;
        std::vector<std::string> paths;
    };
    // Lines may end in CR LF, in LF or in a stray CR. Empty and blank-only lines are dropped, and
    // spaces inside a path stay.
    const std::vector<Case> cases{
        {"", {}},
        {"/a.css", {"/a.css"}},
        {"/a.css\r\n/b c.css\r\n", {"/a.css", "/b c.css"}},
        {"/a.css\n\n  \n/b.css", {"/a.css", "/b.css"}},
        {"\r\n/a.css\r\r\n/b.css\n", {"/a.css", "/b.css"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileListOfText(c.text), c.paths);
    }
    ScriptedUi ui;
    ui.clipboard = "text";
    // Writing a file list removes the clipboard text, which is then absent, and reading gives the
    // paths back in order.
    PutFileListText(ui, "/x.css\r\n/y.css");
    EXPECT_FALSE(ui.clipboard.has_value());
    EXPECT_EQ(GetFileList(ui), (std::vector<std::string>{"/x.css", "/y.css"}));
}

} // namespace
} // namespace plimo
