#include "support/SaveFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace plimo {
namespace {

using namespace save_fixture;

// --- SaveFileItem and the file commands

TEST(FileCommands, SaveFileItemOnlyForFileItems) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    ProjectItem* rule = sheet->FirstChild();
    ASSERT_NE(rule, nullptr);
    for (ProjectItem* item : {rule, rule->FirstChild(), s.folder, (ProjectItem*)nullptr}) {
        EXPECT_FALSE(SaveFileItem(s.project, item, false));
    }
    EXPECT_EQ(Listing(s.dir.Path()), (std::set<std::string>{"a.css"}));
    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    EXPECT_EQ(s.dir.Read("a.css"), "a \n{\n    x: 1;\n}");
    EXPECT_EQ(sheet->Data.State, FileState::Saved);
}

TEST(FileCommands, NeverExpandedFileIsReadBeforeItIsSaved) {
    Site s;
    const std::string content = "h1{color:red}\n/* keep */\n";
    ProjectItem* sheet = s.File("a.css", &content);
    ASSERT_FALSE(sheet->ContentLoaded);
    ASSERT_EQ(sheet->ChildCount(), 0u);

    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    EXPECT_TRUE(sheet->ContentLoaded);
    EXPECT_EQ(s.dir.Read("a.css"), "h1 \n{\n    color: red;\n}\n\n/* keep */\n");
    EXPECT_EQ(s.dir.Read("a.css.bak"), content);
    EXPECT_EQ(sheet->Data.State, FileState::Saved);
    EXPECT_TRUE(s.errors.empty());
}

TEST(FileCommands, OnlyIfChangedSkipsSavedFiles) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    ASSERT_EQ(sheet->Data.State, FileState::Loaded);
    // A loaded file counts as changed.
    EXPECT_TRUE(SaveFileItem(s.project, sheet, true));
    ASSERT_EQ(sheet->Data.State, FileState::Saved);
    EXPECT_EQ(s.dir.Read("a.css"), "a \n{\n    x: 1;\n}");

    s.dir.Write("a.css", "changed on disk");
    EXPECT_TRUE(SaveFileItem(s.project, sheet, true));
    EXPECT_EQ(s.dir.Read("a.css"), "changed on disk");
    // Saved anyway, it would throw the other program's change away: with no one there to
    // ask, the save is refused.
    EXPECT_FALSE(SaveFileItem(s.project, sheet, false));
    EXPECT_EQ(s.dir.Read("a.css"), "changed on disk");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("changed by another program"), std::string::npos) << s.errors[0];
}

TEST(FileCommands, FocusedItemIsSavedFromTheCodeView) {
    Site s;
    ProjectItem* a = s.LoadedFile("a.css", "a{x:1}");
    ProjectItem* b = s.LoadedFile("b.css", "b{y:2}");
    s.hooks.CodeViewText = [&](ProjectItem* item) -> std::optional<std::string> {
        if (item == a)
            return "typed {text}";
        return std::nullopt;
    };
    s.project.Focus(a);
    EXPECT_TRUE(SaveFileItem(s.project, a, false));
    EXPECT_EQ(s.dir.Read("a.css"), "typed {text}");
    // Without code view text, and for items that are not focused, the items are written.
    s.project.Focus(b);
    EXPECT_TRUE(SaveFileItem(s.project, b, false));
    EXPECT_EQ(s.dir.Read("b.css"), "b \n{\n    y: 2;\n}");
    EXPECT_TRUE(SaveFileItem(s.project, a, false));
    EXPECT_EQ(s.dir.Read("a.css"), "a \n{\n    x: 1;\n}");
}

TEST(FileCommands, SaveActiveFile) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "@media print{a{x:1}}");
    ProjectItem* declaration = sheet->FirstChild()->FirstChild()->FirstChild();
    ASSERT_EQ(declaration->Kind(), ItemKind::Property);
    ParseStyleText(s.project, sheet, "b{y:2}");
    s.project.Focus(declaration);
    SaveActiveFile(s.project);
    EXPECT_EQ(s.dir.Read("a.css"),
              "@media print \n{\na \n{\n    x: 1;\n}\n}\n\nb \n{\n    y: 2;\n}");
    EXPECT_EQ(sheet->Data.State, FileState::Saved);

    // Nothing active: nothing happens.
    s.project.Focus(nullptr);
    SaveActiveFile(s.project);
    s.project.Focus(s.folder);
    SaveActiveFile(s.project);
    EXPECT_EQ(Listing(s.dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
    EXPECT_TRUE(s.errors.empty());
}

TEST(FileCommands, SaveAllFromActiveDocument) {
    Site s;
    const fs::path site = fs::path(PLIMO_FIXTURES) / "site";
    fs::copy(site, s.dir.Path(), fs::copy_options::recursive);
    ProjectItem* index = AddFileItem(s.project, s.dir / "index.html", s.folder,
                                     InsertMode::LastChild, ItemKind::StyleSheet);
    ProjectItem* loose = s.LoadedFile("loose.css", "p{x:1}");
    LoadFileItem(s.project, index);
    ASSERT_EQ(Dump(index), "stylesheet [css/main.css] []\n"
                           "stylesheet [@import \"css/extra.css\"] []\n"
                           "selector [h1] []\n"
                           "  property [color] [navy]\n"
                           "selector [.intro] []\n"
                           "  property [font-style] [italic]\n"
                           "html [frame.html] []\n");
    ProjectItem* main = index->FirstChild();

    // Saving from a rule of the document saves the document and every file below it,
    // reading each one first.
    s.project.Focus(index->Child(2)->FirstChild());
    SaveAllFromActiveDocument(s.project);
    EXPECT_TRUE(s.errors.empty());
    for (const char* name :
         {"index.html", "css/main.css", "css/parts/base.css", "css/extra.css", "frame.html"})
        EXPECT_TRUE(fs::exists(s.dir / (std::string(name) + ".bak"))) << name;
    std::vector<ProjectItem*> files;
    s.project.Tree().Walk([&](ProjectItem* item) {
        if (item->IsKind(FileKinds) && index->IsAncestorOf(item))
            files.push_back(item);
        return true;
    });
    ASSERT_EQ(files.size(), 5u);
    for (ProjectItem* file : files) {
        SCOPED_TRACE(file->Name());
        EXPECT_EQ(file->Data.State, FileState::Saved);
        EXPECT_EQ(s.dir.Read(FileNameOf(file).substr(s.dir.Path().string().size() + 1)),
                  DocumentText(file, s.project.Format()));
    }
    EXPECT_EQ(loose->Data.State, FileState::Loaded);
    EXPECT_FALSE(fs::exists(s.dir / "loose.css.bak"));

    // A saved file is skipped, but the files below it are still looked at.
    ProjectItem* base = main->FirstChild();
    ASSERT_EQ(base->Name(), "@import \"parts/base.css\"");
    ParseStyleText(s.project, base, "b{y:2}");
    ASSERT_EQ(main->Data.State, FileState::Saved);
    s.dir.Write("css/main.css", "untouched");
    SaveAllFromActiveDocument(s.project);
    EXPECT_EQ(s.dir.Read("css/main.css"), "untouched");
    EXPECT_EQ(base->Data.State, FileState::Saved);
    EXPECT_NE(s.dir.Read("css/parts/base.css").find("b \n{\n    y: 2;\n}"), std::string::npos);

    // Without an active document nothing is saved.
    ParseStyleText(s.project, loose, "q{z:3}");
    s.project.Focus(loose);
    SaveAllFromActiveDocument(s.project);
    EXPECT_EQ(loose->Data.State, FileState::Modified);
    EXPECT_FALSE(fs::exists(s.dir / "loose.css.bak"));
}

TEST(FileCommands, ReloadActiveFile) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    const std::string original = Dump(sheet);
    ParseStyleText(s.project, sheet, "b{y:2}");
    ASSERT_EQ(sheet->Data.State, FileState::Modified);
    s.project.Focus(sheet->LastChild());

    SaveAnswers user({CloseAnswer::No});
    ReloadActiveFile(s.project, user.Ask());
    EXPECT_EQ(user.asked, std::vector<std::string>{CloseQuestion(sheet)});
    EXPECT_EQ(Dump(sheet), original);
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    EXPECT_EQ(s.project.Focused(), sheet);
    EXPECT_TRUE(sheet->Expanded);

    // A file that is gone keeps the items (they may be all that is left of it) and says so.
    ParseStyleText(s.project, sheet, "c{z:3}");
    const std::string edited = Dump(sheet);
    fs::remove(s.dir / "a.css");
    ReloadActiveFile(s.project, user.Ask());
    EXPECT_EQ(user.asked.size(), 1u);
    EXPECT_EQ(Dump(sheet), edited);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("a.css"), std::string::npos);
    // ... and a save brings the file back.
    SaveActiveFile(s.project);
    const std::string saved = s.dir.Read("a.css");
    EXPECT_NE(saved.find("x: 1;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("z: 3;"), std::string::npos) << saved;

    s.project.Focus(nullptr);
    ReloadActiveFile(s.project, user.Ask()); // nothing active: nothing happens
    EXPECT_EQ(user.asked.size(), 1u);
}

// Reload asks about the edits it would throw away: those of its file and of the files read
// below it (they go with its items). Yes saves them first, No gives them up, Cancel and a
// save that fails leave everything as it was.
TEST(FileCommands, ReloadAsksAboutTheEditsItWouldThrowAway) {
    struct Case {
        const char* what;
        std::vector<CloseAnswer> answers;
        bool saveFails;
        bool reloaded;         // the items were read again
        std::string sheetFile; // a.css on disk afterwards ("" = as it was)
        std::size_t questions;
    };
    const std::string original = "@import \"b.css\";\na{x:1}";
    const Case cases[] = {
        {"cancel", {CloseAnswer::Cancel}, false, false, "", 1},
        {"discard both", {CloseAnswer::No, CloseAnswer::No}, false, true, "", 2},
        {"save the sheet", {CloseAnswer::Yes, CloseAnswer::No}, false, true, "c", 2},
        {"cancel at the import", {CloseAnswer::Yes, CloseAnswer::Cancel}, false, false, "c", 2},
        {"the save fails", {CloseAnswer::Yes}, true, false, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site s;
        ProjectItem* sheet = s.LoadedFile("a.css", original);
        s.dir.Write("b.css", "b{y:2}");
        ProjectItem* import = sheet->FirstChild();
        LoadFileItem(s.project, import);
        ParseStyleText(s.project, sheet, "c{z:3}");
        ParseStyleText(s.project, import, "d{w:4}");
        if (c.saveFails)
            s.dir.Write("a.css.bak/keep", "x");
        const std::string edited = Dump(sheet);
        s.project.Focus(sheet->LastChild());

        const std::vector<std::string> both = {CloseQuestion(sheet), CloseQuestion(import)};
        SaveAnswers user(c.answers);
        ReloadActiveFile(s.project, user.Ask());
        EXPECT_EQ(user.asked, std::vector<std::string>(both.begin(), both.begin() + c.questions));
        EXPECT_EQ(s.errors.size(), c.saveFails ? 1u : 0u);
        const std::string onDisk = s.dir.Read("a.css");
        if (c.sheetFile.empty())
            EXPECT_EQ(onDisk, original);
        else
            EXPECT_NE(onDisk.find(c.sheetFile), std::string::npos) << onDisk;
        if (c.reloaded) {
            const std::string now = Dump(sheet);
            EXPECT_EQ(now.find("selector [d]"), std::string::npos) << now;
            EXPECT_EQ(now.find("selector [c]") != std::string::npos, !c.sheetFile.empty()) << now;
            EXPECT_EQ(sheet->Data.State, FileState::Loaded);
        } else {
            EXPECT_EQ(Dump(sheet), edited);
            EXPECT_NE(sheet->Data.State, FileState::Loaded);
        }
        EXPECT_EQ(s.dir.Read("b.css"), "b{y:2}");
    }

    // A file without edits is read again without a question.
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    s.project.Focus(sheet);
    SaveAnswers user;
    ReloadActiveFile(s.project, user.Ask());
    EXPECT_TRUE(user.asked.empty());
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
}

// A file that exists but cannot be read loads as nothing; saving that nothing over it would
// destroy it, so the save is refused and the file stays as it was.
void CheckUnreadableFileIsNotWrittenOver(const TempDir& dir) {
    Project project;
    ProjectEvents hooks{project};
    std::vector<std::string> errors;
    hooks.ShowError = [&](const std::string& m) { errors.push_back(m); };
    ProjectItem* folder = AddRootDirectory(project, dir.Path().string());
    ProjectItem* sheet = AddFileItem(project, dir / "locked.css", folder, InsertMode::LastChild,
                                     ItemKind::StyleSheet);
    LoadFileItem(project, sheet);
    EXPECT_TRUE(sheet->ReadFailed);
    EXPECT_NE(sheet->Data.State, FileState::Loaded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot read"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("locked.css"), std::string::npos) << errors[0];

    ParseStyleText(project, sheet, "b{y:2}");
    EXPECT_FALSE(SaveFileItem(project, sheet, false));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("was not saved"), std::string::npos) << errors[1];
}

TEST(FileCommands, UnreadableFileIsNeverWrittenOver) {
    TempDir dir;
    const std::string content = "a { color: red }";
    dir.Write("locked.css", content);
    fs::permissions(dir.Path(), fs::perms::all);
    fs::permissions(dir / "locked.css", fs::perms::owner_write);
    if (::geteuid() != 0) {
        CheckUnreadableFileIsNotWrittenOver(dir);
    } else {
        // Permission bits do not stop root: the check runs in a child as "nobody", who may
        // write into the folder but cannot read the file.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            CheckUnreadableFileIsNotWrittenOver(dir);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the check failed in the child (see above)";
    }
    fs::permissions(dir / "locked.css", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(dir.Read("locked.css"), content);
    EXPECT_FALSE(fs::exists(dir / "locked.css.temp"));
}

// A file that is plainly not text is named in a message, stays empty and is never written
// over, whatever is edited into its item; NUL bytes in a text file are ordinary bytes.
TEST(FileCommands, BinaryFileIsShownAndNeverWrittenOver) {
    const std::string bad = PLIMO_FIXTURES + "/bad/";
    struct Case {
        std::string fixture;
        std::string name; // as the project holds it
        std::string kind;
    };
    const Case cases[] = {
        {"image.css", "image.css", "a PNG image"},
        {"archive.html", "archive.html", "a ZIP archive"},
        {"document.css", "document.css", "a PDF document"},
        {"binary.bin", "blob.css", "binary data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Site s;
        const std::string bytes = ReadFileText(bad + c.fixture);
        ProjectItem* file = s.File(c.name, &bytes);
        LoadFileItem(s.project, file);
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_NE(s.errors[0].find("\"" + (s.dir / c.name) + "\""), std::string::npos)
            << s.errors[0];
        EXPECT_NE(s.errors[0].find("not a text file (" + c.kind + ")"), std::string::npos)
            << s.errors[0];
        EXPECT_EQ(file->ChildCount(), 0u);
        EXPECT_NE(file->Data.State, FileState::Loaded);

        ParseStyleText(s.project, file, "a{x:1}");
        EXPECT_FALSE(SaveFileItem(s.project, file, false));
        ASSERT_EQ(s.errors.size(), 2u);
        EXPECT_NE(s.errors[1].find("was not saved"), std::string::npos) << s.errors[1];
        EXPECT_EQ(s.dir.Read(c.name), bytes);
        EXPECT_EQ(Listing(s.dir.Path()), std::set<std::string>{c.name});
    }

    Site s;
    const std::string text = ReadFileText(bad + "nul-byte.css");
    ProjectItem* sheet = s.File("nul-byte.css", &text);
    LoadFileItem(s.project, sheet);
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    const std::string saved = s.dir.Read("nul-byte.css");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\0'), 2);
    EXPECT_NE(saved.find("font-family: Fo\0o, serif;"s), std::string::npos);
}

TEST(FileCommands, ReloadActiveFileFromBackup) {
    Site s;
    SaveAnswers user;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    s.project.Focus(sheet);
    // No ".bak" copy yet: nothing changes.
    ParseStyleText(s.project, sheet, "b{y:2}");
    const std::string edited = Dump(sheet);
    ReloadActiveFileFromBackup(s.project, user.Ask());
    EXPECT_EQ(Dump(sheet), edited);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");

    SaveActiveFile(s.project);
    const std::string newer = s.dir.Read("a.css");
    ASSERT_EQ(s.dir.Read("a.css.bak"), "a{x:1}");

    // The file and its copy change places, so a second use goes back to the newer one.
    s.project.Focus(sheet->FirstChild());
    ReloadActiveFileFromBackup(s.project, user.Ask());
    EXPECT_EQ(s.project.Focused(), sheet);
    EXPECT_EQ(Dump(sheet), "selector [a] []\n  property [x] [1]\n");
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");
    EXPECT_EQ(s.dir.Read("a.css.bak"), newer);

    ReloadActiveFileFromBackup(s.project, user.Ask());
    EXPECT_EQ(Dump(sheet), edited);
    EXPECT_EQ(s.dir.Read("a.css"), newer);
    EXPECT_EQ(s.dir.Read("a.css.bak"), "a{x:1}");
    EXPECT_EQ(Listing(s.dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
    EXPECT_TRUE(s.errors.empty());
    EXPECT_TRUE(user.asked.empty());
}

// The copy replaces the items, so their edits are asked about first: Cancel leaves all as it
// was; Yes saves them, and they become the ".bak" copy that a second use brings back.
TEST(FileCommands, ReloadFromBackupAsksAboutEdits) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    s.project.Focus(sheet);
    ParseStyleText(s.project, sheet, "b{y:2}");
    SaveActiveFile(s.project);
    const std::string saved = s.dir.Read("a.css");
    const std::string savedTree = Dump(sheet);
    ParseStyleText(s.project, sheet, "c{z:3}");
    const std::string edited = Dump(sheet);

    SaveAnswers cancel({CloseAnswer::Cancel});
    ReloadActiveFileFromBackup(s.project, cancel.Ask());
    EXPECT_EQ(cancel.asked, std::vector<std::string>{CloseQuestion(sheet)});
    EXPECT_EQ(Dump(sheet), edited);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(s.dir.Read("a.css"), saved);
    EXPECT_EQ(s.dir.Read("a.css.bak"), "a{x:1}");

    SaveAnswers yes({CloseAnswer::Yes});
    ReloadActiveFileFromBackup(s.project, yes.Ask());
    EXPECT_EQ(yes.asked.size(), 1u);
    EXPECT_EQ(Dump(sheet), savedTree);
    EXPECT_EQ(s.dir.Read("a.css"), saved);
    const std::string withEdits = s.dir.Read("a.css.bak");
    EXPECT_NE(withEdits.find("z: 3"), std::string::npos) << withEdits;
    EXPECT_TRUE(s.errors.empty());
}

TEST(FileCommands, ModifiedFilesAndCloseQuery) {
    Site s;
    ProjectItem* a = s.LoadedFile("a.css", "@import \"b.css\";\na{x:1}");
    s.dir.Write("b.css", "b{y:2}");
    ProjectItem* import = a->FirstChild();
    LoadFileItem(s.project, import);
    ProjectItem* c = s.LoadedFile("c.css", "c{z:3}");
    ProjectItem* d = s.LoadedFile("d.css", "d{w:4}");
    ASSERT_TRUE(ModifiedFiles(s.project).empty());

    ParseStyleText(s.project, d, "e{}");
    ParseStyleText(s.project, import, "f{}");
    ParseStyleText(s.project, a, "g{}");
    // Depth first, in tree order.
    EXPECT_EQ(ModifiedFiles(s.project), (std::vector<ProjectItem*>{a, import, d}));
    EXPECT_EQ(CloseQuestion(a), "Save changes to \"" + (s.dir / "a.css") + "\"?");
    EXPECT_EQ(CloseQuestion(import), "Save changes to \"" + (s.dir / "b.css") + "\"?");

    // Yes saves, No goes on, Cancel stops and keeps the window open.
    std::vector<std::string> asked;
    std::vector<CloseAnswer> answers = {CloseAnswer::Yes, CloseAnswer::No, CloseAnswer::Cancel};
    bool mayClose = CloseQuery(s.project, [&](const std::string& question) {
        asked.push_back(question);
        return answers[asked.size() - 1];
    });
    EXPECT_FALSE(mayClose);
    EXPECT_EQ(asked, (std::vector<std::string>{CloseQuestion(a), CloseQuestion(import),
                                               CloseQuestion(d)}));
    EXPECT_EQ(a->Data.State, FileState::Saved);
    EXPECT_EQ(import->Data.State, FileState::Modified);
    EXPECT_EQ(d->Data.State, FileState::Modified);
    EXPECT_EQ(c->Data.State, FileState::Loaded);
    EXPECT_EQ(s.project.Focused(), d);

    asked.clear();
    EXPECT_TRUE(CloseQuery(s.project, [&](const std::string& question) {
        asked.push_back(question);
        return CloseAnswer::No;
    }));
    EXPECT_EQ(asked.size(), 2u);
}

// A save that fails keeps the window open: the user has seen why and still has the edits.
TEST(FileCommands, FailedSaveStopsTheCloseQuery) {
    Site s;
    ProjectItem* a = s.LoadedFile("a.css", "a{x:1}");
    ProjectItem* b = s.LoadedFile("b.css", "b{y:2}");
    ParseStyleText(s.project, a, "c{}");
    ParseStyleText(s.project, b, "d{}");
    s.dir.Write("a.css.bak/keep", "x"); // the old copy cannot be replaced

    SaveAnswers user({CloseAnswer::Yes, CloseAnswer::Yes});
    EXPECT_FALSE(CloseQuery(s.project, user.Ask()));
    EXPECT_EQ(user.asked, std::vector<std::string>{CloseQuestion(a)});
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find(s.dir / "a.css.bak"), std::string::npos) << s.errors[0];
    EXPECT_EQ(a->Data.State, FileState::Modified);
    EXPECT_EQ(b->Data.State, FileState::Modified);
    EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");
    EXPECT_EQ(s.project.Focused(), a);

    // With the way clear, the same answers save both and let the window close.
    fs::remove_all(s.dir / "a.css.bak");
    SaveAnswers again({CloseAnswer::Yes, CloseAnswer::Yes});
    EXPECT_TRUE(CloseQuery(s.project, again.Ask()));
    EXPECT_EQ(a->Data.State, FileState::Saved);
    EXPECT_EQ(b->Data.State, FileState::Saved);
}

} // namespace
} // namespace plimo
