/*
 * Tests for the commands that change existing items: the general Change command, which picks a
 * picker page or a dialog by item kind, and the commands that retarget folders and files or switch
 * the import and !important forms. Answers are scripted into ui.texts or ui.files before each
 * command, and the prompts asked come back in ui.asked. A question with no scripted answer is
 * answered Cancel. After each command the tests check the item's new name and place, the file
 * states and the text the sheet would save, so every change is shown to reach the written file.
 */
#include "support/ProjectCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_commands_fixture;

// --- changing

TEST_F(ProjectCommands, ChangeOnADeclarationChoosesThePickerPage) {
    // In these cases, names starting with background go to Files, font names go to Fonts whatever
    // their case, names ending in color go to Colors, and all others, even "colors", go to Sets.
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
        // Starting from the Code page and the Sets sub-page shows that Change itself switches
        // both.
        session.SetPage(MainPage::Code);
        session.SetSubPage(ValuesPage::Sets);
        P().Focus(rule->Child(i));
        ChangeResult result = Change(session);
        EXPECT_EQ(result.box, ValueBox::Value);
        EXPECT_EQ(result.picker, expected[i].second);
        EXPECT_EQ(session.Page(), MainPage::Values);
        EXPECT_EQ(session.SubPage(), expected[i].second);
    }
    // A declaration gets a picker page and the value box, never a dialog.
    EXPECT_TRUE(ui.asked.empty());
}

// A window that has only the Sets page keeps showing it: a picker page it lacks would
// leave the Values page on nothing, and the value marks would stop following the value.
TEST_F(ProjectCommands, ChangeStaysOnTheSetsPageWhileThePickerPageIsMissing) {
    // The three picker pages are made unavailable, leaving only Sets.
    for (ValuesPage page : {ValuesPage::Colors, ValuesPage::Files, ValuesPage::Fonts})
        session.SetSubPageAvailable(page, false);
    // A "Colors" value set holding "blue" lets the test watch the value marks follow the value
    // box.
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
        ValueEditChange(session);
        EXPECT_TRUE(blue->Checked());
        session.Bar().ValueEdit = "x";
        ValueEditChange(session);
        // A value not found in the set clears the mark again.
        EXPECT_FALSE(blue->Checked());
    }
    // A page that comes back is chosen again.
    session.SetSubPageAvailable(ValuesPage::Colors, true);
    P().Focus(rule->Child(0));
    // Once Colors is available again, the color declaration picks it again.
    EXPECT_EQ(Change(session).picker, ValuesPage::Colors);
    EXPECT_EQ(session.SubPage(), ValuesPage::Colors);
}

// A rule gets no picker page, only the selector box, and no dialog.
TEST_F(ProjectCommands, ChangeOnARuleGoesToTheSelectorBox) {
    FocusOn({"main.css", "h1"});
    ChangeResult result = Change(session);
    EXPECT_EQ(result.box, ValueBox::Selector);
    EXPECT_FALSE(result.picker);
    EXPECT_EQ(session.Page(), MainPage::Values);
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(ProjectCommands, ChangeOpensTheDialogOfTheItemKind) {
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
        // main.css is rewritten from kMainCss and read again each pass, so every case starts from
        // the unchanged sheet.
        P().Tree().Delete(main);
        dir.Write("site/main.css", kMainCss);
        main = File("main.css");
        ProjectItem* item = At(c.focus);
        P().Focus(item);
        ui.asked.clear();
        ui.texts.clear();
        ui.files.clear();
        // A file choice is taken from ui.files, and every other answer from ui.texts.
        if (c.asked.starts_with("project file"))
            ui.files.push_back(c.answer);
        else
            ui.texts.push_back(c.answer);
        ChangeResult result = Change(session);
        EXPECT_EQ(result.box, ValueBox::None);
        EXPECT_EQ(ui.asked, std::vector<std::string>{c.asked});
        EXPECT_EQ(item->Name(), c.name);
        // Looking the item up by its new path must find the same object, so the change renames it
        // in place.
        EXPECT_EQ(At(c.changedPath), item);
        // Every change reaches the saved text, so the file must not pass for unchanged.
        EXPECT_EQ(main->Data.State, FileState::Modified);
        EXPECT_NE(Text(main).find(c.name), std::string::npos) << Text(main);
    }
    // The scripted UI records nothing unexpected over all cases.
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ProjectCommands, CancelInAnyDialogLeavesTheProjectUnchanged) {
    dir.Write("site/inner/x.css", "x{}");
    // inner is a directory item, needed for the replace directory case.
    ProjectItem* inner =
        AddFileItem(P(), dir / "site/inner", site, InsertMode::LastChild, ItemKind::Directory);
    ASSERT_EQ(inner->Kind(), ItemKind::Directory);
    struct Case {
        std::string what;
        std::function<ProjectItem*()> focus;
        std::function<void()> command;
    };
    // Several cases share plain Change; the focused item decides which dialog it opens.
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
        P().Focus(c.focus());
        std::string before = Dump(nullptr);
        ui.asked.clear();
        ui.unexpected = 0;
        // Each command must ask exactly one question and, on Cancel, leave the dump of the whole
        // project as it was.
        c.command(); // nothing scripted: every question is answered Cancel
        EXPECT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(Dump(nullptr), before);
    }
}

TEST_F(ProjectCommands, MediaEditOnlyOnAMediaBlock) {
    // On a rule, MediaEdit asks nothing and renames nothing.
    FocusOn({"main.css", "h1"});
    MediaEdit(session);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(At({"main.css", "h1"})->Name(), "h1");
}

TEST_F(ProjectCommands, ReplaceDirectoryPointsTheSubtreeAtTheNewFolder) {
    dir.Write("moved/main.css", "moved{}");
    // Images are looked up while the icon lookup is set. h1 gets index 3 by hand to show that only
    // folder and file items have their image reset by the replace.
    FileIcons icons;
    P().SetIconLookup(&icons);
    P().RefreshImage(site);
    P().RefreshImage(main);
    ProjectItem* h1 = At({"main.css", "h1"});
    h1->Data.ImageIndex = 3;
    P().Focus(h1);
    session.SetFocusArea(FocusArea::CodeView);

    ui.files.push_back(dir / "moved"); // no trailing separator
    P().SetIconLookup(nullptr);
    ReplaceDirectory(session);
    // The prompt shows the old folder with its trailing separator.
    EXPECT_EQ(ui.asked, std::vector<std::string>{"folder " + dir / "site/" + " Change"});
    // The chosen folder had no trailing separator, but the new name has one added.
    EXPECT_EQ(site->Name(), dir / "moved/");
    EXPECT_EQ(main->Name(), "main.css");
    EXPECT_EQ(FileNameOf(main), dir / "moved/main.css");
    EXPECT_EQ(site->Data.ImageIndex, -2);
    EXPECT_EQ(main->Data.ImageIndex, -2);
    EXPECT_EQ(h1->Data.ImageIndex, 3); // only files and folders
    // Focus moves to the replaced folder, and the focus area moves from the code view to the
    // project.
    EXPECT_EQ(P().Focused(), site);
    EXPECT_EQ(session.Focus(), FocusArea::Project);

    // Saving now writes into the new folder, with the content the item holds.
    P().Focus(main);
    // The file's path now follows the folder. Saving writes moved/main.css with the item's content
    // (h1) and leaves site/main.css as it was.
    SaveActiveFile(P());
    EXPECT_NE(dir.Read("moved/main.css").find("h1"), std::string::npos);
    EXPECT_EQ(dir.Read("site/main.css"), kMainCss);
}

// An inner folder keeps a name relative to its parent: site/other/ becomes "other/", and its
// file's full path follows.
TEST_F(ProjectCommands, ReplaceDirectoryOfAnInnerFolderKeepsItRelative) {
    dir.Write("site/inner/x.css", "x{}");
    dir.Write("site/other/x.css", "y{}");
    ProjectItem* inner =
        AddFileItem(P(), dir / "site/inner", site, InsertMode::LastChild, ItemKind::Directory);
    ASSERT_EQ(inner->Name(), "inner/");
    ProjectItem* x = File("inner/x.css", inner);
    ASSERT_EQ(x->Name(), "x.css");
    P().Focus(x->Child(0));
    ui.files.push_back(dir / "site/other/");
    ReplaceDirectory(session);
    EXPECT_EQ(inner->Name(), "other/");
    EXPECT_EQ(FileNameOf(x), dir / "site/other/x.css");
    // The focus was on x's first child, yet it ends on the replaced folder.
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
    // The chosen file gives the item's name relative to the project folder and its kind, such as
    // an HTML document for page.html.
    const std::vector<Case> cases{
        {dir / "site/b.css", "b.css", ItemKind::StyleSheet},
        {dir / "site/css/b.css", "css/b.css", ItemKind::StyleSheet},
        {dir / "site/page.html", "page.html", ItemKind::HTMLDocument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // main.css is read again each pass, so the replace always starts from the same item.
        P().Tree().Delete(main);
        main = File("main.css");
        std::size_t children = main->ChildCount();
        FocusOn({"main.css", "h1", "color"}); // the active file is the one replaced
        ui.asked.clear();
        ui.files.push_back(c.chosen);
        ReplaceFile(session);
        // The prompt names the current file and its folder.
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
    // The import points at css/extra.css. Replacing it with base.css rewrites the import as a path
    // relative to main.css and marks main.css rather than the import.
    ProjectItem* import = At({"main.css", "@import \"css/extra.css\""});
    P().SetState(main, FileState::Saved);
    P().Focus(import);
    ui.files.push_back(dir / "site/css/parts/base.css");
    ReplaceFile(session);
    EXPECT_EQ(import->Name(), "@import \"css/parts/base.css\"");
    EXPECT_EQ(import->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    EXPECT_NE(Text(main).find("@import \"css/parts/base.css\";"), std::string::npos);
    // Its old file was missing, so it held nothing to write over base.css: it shows base.css.
    EXPECT_EQ(Names(import), "base");
    EXPECT_EQ(import->Data.State, FileState::Loaded);
    EXPECT_EQ(ModifiedFiles(P()), std::vector<ProjectItem*>{main});
    // base.css on disk is left untouched.
    EXPECT_EQ(dir.Read("site/css/parts/base.css"), "base{}");
}

TEST_F(ProjectCommands, ImportSwitch) {
    struct Case {
        std::string before, after;
    };
    // SwitchImport toggles between a plain path and the @import form. Backslashes in a typed path
    // become forward slashes.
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
        // main.css is reset to Saved so each case shows whether its own switch marked it.
        P().SetState(main, FileState::Saved);
        P().Focus(import);
        SwitchImport(session);
        EXPECT_EQ(import->Name(), c.after);
        EXPECT_EQ(main->Data.State, c.before == c.after ? FileState::Saved : FileState::Modified);
    }
    // Only a style sheet item switches.
    FocusOn({"main.css", "h1"});
    SwitchImport(session);
    EXPECT_EQ(At({"main.css", "h1"})->Name(), "h1");
}

TEST_F(ProjectCommands, ImportSwitchTurnsALinkedSheetIntoAnImportOfTheStyleBlock) {
    dir.Write("site/css/a.css", "a{}");
    // In an HTML page, switching a linked sheet replaces the link element with an @import in the
    // page's style block; switching again restores the link.
    dir.Write("site/index.html", "<html><head>"
                                 "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/a.css\">"
                                 "<style>h1{color:red}</style></head><body></body></html>");
    ProjectItem* page = File("index.html");
    ProjectItem* linked = page->Child(0);
    ASSERT_EQ(linked->Name(), "css/a.css");
    std::string text = Text(page);
    EXPECT_NE(text.find("href=\"css/a.css\""), std::string::npos) << text;

    P().Focus(linked);
    SwitchImport(session);
    text = Text(page);
    EXPECT_EQ(text.find("<link"), std::string::npos) << text;
    EXPECT_NE(text.find("@import \"css/a.css\";"), std::string::npos) << text;

    SwitchImport(session);
    text = Text(page);
    EXPECT_NE(text.find("href=\"css/a.css\""), std::string::npos) << text;
    EXPECT_EQ(text.find("@import"), std::string::npos) << text;
}

TEST_F(ProjectCommands, ImportantSwitch) {
    // The flag is written as " ! important" after the value, marks the sheet Modified and is
    // dropped again on the second switch.
    ProjectItem* color = At({"main.css", "h1", "color"});
    P().Focus(color);
    SwitchImportant(session);
    EXPECT_TRUE(color->Data.Important);
    EXPECT_EQ(main->Data.State, FileState::Modified);
    EXPECT_NE(Text(main).find("color: red ! important;"), std::string::npos) << Text(main);
    SwitchImportant(session);
    EXPECT_FALSE(color->Data.Important);
    EXPECT_NE(Text(main).find("color: red;"), std::string::npos);

    // Only a declaration has the flag.
    FocusOn({"main.css", "h1"});
    SwitchImportant(session);
    EXPECT_FALSE(At({"main.css", "h1"})->Data.Important);
}

} // namespace
} // namespace plimo
