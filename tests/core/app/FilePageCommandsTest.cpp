/*
 * Tests the Files page commands on a temporary site whose main.css lives in site/css, with
 * pictures in css/img and site/img. FocusFileDeclaration moves focus to a declaration that can
 * hold a file. FileTreeTarget picks what the file tree shows. SetFileAsValue writes a url()
 * relative to the sheet and may fill in an image property. CopyIntoCssLocation copies a file into
 * the sheet's folder. The fixture adds site as a root, adds and loads the sheet, and keeps its
 * three rules h1, p and em.
 */
#include "core/app/FilePageCommands.h"

#include "core/app/Session.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// <tmp>/site/css/main.css with its pictures in css/img and site/img.
class FilePageCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // h1's second declaration holds a url(), p's has a spaced, upper-case image property, and
        // em has neither, which gives the lookups their three outcomes.
        dir.Write("site/css/main.css", "h1 { margin: 0; background: url('img/a.png') }\n"
                                       "p { margin: 0; BACKGROUND-IMAGE : none }\n"
                                       "em { margin: 0 }\n");
        dir.Write("site/css/img/a.png", "A");
        dir.Write("site/img/b.png", "B");
        dir.Write("site/notes.txt", "N");
        site = AddRootDirectory(P(), dir / "site");
        sheet = AddFileItem(P(), dir / "site/css/main.css", site, InsertMode::LastChild,
                            ItemKind::StyleSheet);
        // The sheet must be loaded before its children are taken, or Child(0..2) would find no
        // rules.
        LoadFileItem(P(), sheet);
        h1 = sheet->Child(0);
        p = sheet->Child(1);
        em = sheet->Child(2);
    }
    Project& P() { return session.GetProject(); }

    TempDir dir;
    ScriptedUi ui;
    // ui is declared before session, so it is already built when session is constructed from it.
    Session session{ui};
    ProjectItem* site = nullptr;
    ProjectItem* sheet = nullptr;
    ProjectItem* h1 = nullptr;
    ProjectItem* p = nullptr;
    ProjectItem* em = nullptr;
};

TEST_F(FilePageCommands, SwitchingToThePageFocusesAFileDeclaration) {
    struct Case {
        ProjectItem* focused;
        ProjectItem* after;
    };
    const std::vector<Case> cases = {
        {h1->Child(0), h1->Child(1)}, // margin: the url() declaration of its rule
        {h1->Child(1), h1->Child(1)}, // a url() value stays
        {p, p->Child(1)},             // " BACKGROUND-IMAGE ": the name trimmed, any case
        {em->Child(0), em},           // nothing fits: the rule
        {sheet, sheet},
    };
    for (const Case& c : cases) {
        P().Focus(c.focused);
        FocusFileDeclaration(session);
        EXPECT_EQ(P().Focused(), c.after) << c.focused->Name().str();
    }
}

TEST_F(FilePageCommands, TheTreeShowsTheValuesFileOrTheItemsFolder) {
    bool isFile = false;
    P().Focus(h1->Child(1));
    // The url is resolved from the sheet's folder, so 'img/a.png' in site/css gives
    // site/css/img/a.png.
    EXPECT_EQ(FileTreeTarget(session, isFile), dir / "site/css/img/a.png");
    EXPECT_TRUE(isFile);
    P().Focus(p->Child(1)); // none: no url(), so its folder
    // With no url() the tree shows the sheet's folder, given with a trailing slash.
    EXPECT_EQ(FileTreeTarget(session, isFile), (dir / "site/css") + "/");
    EXPECT_FALSE(isFile);
}

TEST_F(FilePageCommands, CheckingAFileWritesItsUrlAndNamesAnImageProperty) {
    struct Case {
        std::string file;
        ProjectItem* focused;
        const char* property; // the property box before
        const char* value;
        const char* propertyAfter;
    };
    // From site/css, site/img/b.png is written as "../img/b.png". A property already in the box is
    // kept, an empty box with a picture gets background-image, and a non-picture leaves the box
    // empty.
    const std::vector<Case> cases = {
        {dir / "site/img/b.png", h1->Child(1), "background", "url(\"../img/b.png\")", "background"},
        {dir / "site/css/img/a.png", em, "", "url(\"img/a.png\")", "background-image"},
        // Not a picture: the property box stays empty.
        {dir / "site/notes.txt", em, "", "url(\"../notes.txt\")", ""},
    };
    for (const Case& c : cases) {
        P().Focus(c.focused);
        // The edit boxes are reset on each pass so that one case's text cannot leak into the next.
        session.Bar().PropertyEdit = c.property;
        session.Bar().ValueEdit.clear();
        SetFileAsValue(session, c.file);
        EXPECT_EQ(session.Bar().ValueEdit, c.value);
        EXPECT_EQ(session.Bar().PropertyEdit, c.propertyAfter);
        // The declaration that was written becomes the active property, with the same name and
        // value as the boxes.
        ProjectItem* declaration = P().Active().Property;
        ASSERT_TRUE(declaration) << c.file;
        EXPECT_EQ(declaration->Data.Value.str(), c.value);
        EXPECT_EQ(declaration->Name().str(), c.propertyAfter);
    }
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
}

TEST_F(FilePageCommands, CheckingAFileWithoutARuleMakesOne) {
    P().Focus(sheet);
    const std::size_t before = sheet->ChildCount();
    // With only the sheet focused there is no rule to write into, so a new Selector is appended
    // holding one background-image declaration.
    SetFileAsValue(session, dir / "site/img/b.png");
    ASSERT_EQ(sheet->ChildCount(), before + 1);
    ProjectItem* rule = sheet->Child(before);
    EXPECT_EQ(rule->Kind(), ItemKind::Selector);
    ASSERT_EQ(rule->ChildCount(), 1u);
    EXPECT_EQ(rule->Child(0)->Name().str(), "background-image");
    EXPECT_EQ(rule->Child(0)->Data.Value.str(), "url(\"../img/b.png\")");
}

TEST_F(FilePageCommands, CopyIntoCssLocationNeverOverwritesAndSetsTheBareName) {
    const std::string besideSheet = dir.Write("site/css/b.png", "mine");
    P().Focus(h1->Child(1));
    // The name is taken: a warning, both files unchanged.
    EXPECT_FALSE(CopyIntoCssLocation(session, dir / "site/img/b.png", true));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "The file \"" + besideSheet + "\" already exists in CSS location.");
    EXPECT_EQ(dir.Read("site/css/b.png"), "mine");
    EXPECT_EQ(dir.Read("site/img/b.png"), "B");
    EXPECT_EQ(h1->Child(1)->Data.Value.str(), "url('img/a.png')");

    // A new name: copied, and the copy's bare name becomes the value.
    EXPECT_TRUE(CopyIntoCssLocation(session, dir / "site/notes.txt", true));
    EXPECT_EQ(dir.Read("site/css/notes.txt"), "N");
    // The copy sits in the sheet's own folder, so its bare name is enough for the url.
    EXPECT_EQ(h1->Child(1)->Data.Value.str(), "url(\"notes.txt\")");

    // Only copied: the value stays.
    std::filesystem::create_directories(dir / "pics");
    dir.Write("pics/c.gif", "C");
    // Passing false only copies the file, so the value set by the previous call remains.
    EXPECT_TRUE(CopyIntoCssLocation(session, dir / "pics/c.gif", false));
    EXPECT_EQ(dir.Read("site/css/c.gif"), "C");
    EXPECT_EQ(h1->Child(1)->Data.Value.str(), "url(\"notes.txt\")");
}

TEST_F(FilePageCommands, CopyWithoutAnActiveFileIsRefused) {
    // With nothing focused there is no active file, so the copy is refused with a message and
    // nothing lands in the working directory.
    P().Focus(nullptr);
    EXPECT_FALSE(CopyIntoCssLocation(session, dir / "site/img/b.png", false));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("no active file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "b.png"));
}

} // namespace
} // namespace plimo
