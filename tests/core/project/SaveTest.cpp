/*
 * Tests the save path from the bytes on disk up to the commands. WriteFileSafely writes through a
 * ".temp" file and keeps the previous text as ".bak". SaveFileItem and the commands built on it
 * (save active, save all, reload, reload from backup, close query) decide what to write, what to
 * ask and what to refuse. The code view shows an item's text and parses edits back into items.
 * Listing, AnyTempFile and Dump turn disk and tree state into values a test can compare. Site
 * gives each case a fresh folder, project and error log, and SaveAnswers scripts the user's
 * answers. Within a test each step builds on the disk and tree state the step before it left.
 */
#include "core/engine/StringUtils.h"
#include "core/project/CodeView.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SafeFile.h"
#include "core/project/StyleTextParser.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <optional>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

namespace fs = std::filesystem;

// Collects only the folder's direct entries, as a set so that order does not matter; tests compare
// it with the exact expected names to catch a left-over ".temp" or an unexpected ".bak".
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Walks the folder recursively, so a ".temp" left in a subfolder such as "real/" in the symbolic
// link test is found too; it returns at the first match.
bool AnyTempFile(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".temp")
            return true;
    return false;
}

// Writes one line per visible child as "kind [name] [value]", indented two spaces per depth, with
// " !" when the item is important. An invisible child is skipped together with its whole subtree.
// File kinds print an empty value because a document's Value can hold its whole text
// (EditOfADocument checks this). Example: a sheet read from "a{x:1}" gives "selector [a] []\n
// property [x] [1]\n".
void Dump(const ProjectItem* item, int depth, std::string& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " [" +
               c->Name() + "] [" + (c->IsKind(FileKinds) ? "" : c->Data.Value) + "]" +
               (c->Data.Important ? " !" : "") + "\n";
        Dump(c, depth + 1, out);
    });
}

// Starts at depth 0 with the item's children; the item itself is not printed, so dumps of a sheet
// compare only its content.
std::string Dump(const ProjectItem* item) {
    std::string out;
    Dump(item, 0, out);
    return out;
}

// A project over the test's folder that records the errors it shows.
struct Site {
    // Members are built in declaration order, so the folder exists before the constructor body
    // uses its path, and project exists before hooks takes a reference to it. They are destroyed
    // in reverse order, so hooks goes before project.
    TempDir dir;
    Project project;
    ProjectEvents hooks{project};
    // The root directory item over dir, set in the constructor; every file item of the helpers is
    // added below it.
    ProjectItem* folder = nullptr;
    // Every message passed to ShowError, in order; tests check both the count and the text of each
    // one.
    std::vector<std::string> errors;

    Site() {
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
        folder = AddRootDirectory(project, dir.Path().string());
    }
    // A file item for a file of the folder (written first when content is given); not read.
    ProjectItem* File(const std::string& name, const std::string* content = nullptr) {
        // With nullptr the disk is left as it is and only the item is made.
        if (content)
            dir.Write(name, *content);
        // Every file is added as the last child and with the StyleSheet kind, whatever its
        // extension; the binary cases rely on this for names such as "archive.html".
        return AddFileItem(project, dir / name, folder, InsertMode::LastChild,
                           ItemKind::StyleSheet);
    }
    // Writes the file and reads it, so the item has its children and starts in the Loaded state,
    // which OnlyIfChangedSkipsSavedFiles asserts.
    ProjectItem* LoadedFile(const std::string& name, const std::string& content) {
        ProjectItem* file = File(name, &content);
        LoadFileItem(project, file);
        return file;
    }
};

// A user who answers "Save changes to ...?" from a list (Cancel when it runs out) and
// notes each question.
struct SaveAnswers {
    // With no list, every question gets Cancel.
    explicit SaveAnswers(std::vector<CloseAnswer> given = {}) : answers(std::move(given)) {}

    std::vector<CloseAnswer> answers;
    std::vector<std::string> asked;

    // The closure captures this, so the SaveAnswers must outlive every call. The answer is chosen
    // by how many questions have been asked so far. With {Yes, No}, the first question gets
    // answers[0] = Yes, the second answers[1] = No, and the third finds 3 > 2 and gets Cancel.
    SaveQuestion Ask() {
        return [this](const std::string& question) {
            asked.push_back(question);
            return asked.size() <= answers.size() ? answers[asked.size() - 1] : CloseAnswer::Cancel;
        };
    }
};

// --- WriteFileSafely

TEST(SafeFile, NewFile) {
    TempDir dir;
    // The s suffix makes a std::string that keeps the embedded NUL and everything after it. The
    // text also holds a CR LF pair and high bytes, so reading it back equal shows the write
    // changed no byte.
    const std::string text = "a{x:1}\r\n\0\xFF\xFE"s;
    WriteResult r = WriteFileSafely(dir / "a.css", text);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(dir.Read("a.css"), text);
    // A new file gets neither a ".bak" nor a ".temp" left beside it.
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css"}));

    // An empty text still has to create a zero-length file, not skip the write.
    EXPECT_TRUE(WriteFileSafely(dir / "empty.css", "").ok);
    EXPECT_TRUE(fs::exists(dir / "empty.css"));
    EXPECT_EQ(fs::file_size(dir / "empty.css"), 0u);
}

TEST(SafeFile, ExistingFileGetsBak) {
    TempDir dir;
    dir.Write("a.css", "old");
    // A stale ".temp" of an earlier run is replaced, not added to.
    dir.Write("a.css.temp", "stale text, longer than the new one");
    ASSERT_TRUE(WriteFileSafely(dir / "a.css", "new").ok);
    EXPECT_EQ(dir.Read("a.css"), "new");
    EXPECT_EQ(dir.Read("a.css.bak"), "old");
    // The listing also shows that the ".temp" file is gone after the save.
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
}

// Only one backup is kept: the second save moves "v2" into ".bak", and "v1" is no longer anywhere
// in the folder.
TEST(SafeFile, SavingTwiceKeepsTheLastTwoVersions) {
    TempDir dir;
    dir.Write("a.css", "v1");
    ASSERT_TRUE(WriteFileSafely(dir / "a.css", "v2").ok);
    ASSERT_TRUE(WriteFileSafely(dir / "a.css", "v3").ok);
    EXPECT_EQ(dir.Read("a.css"), "v3");
    EXPECT_EQ(dir.Read("a.css.bak"), "v2");
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
}

TEST(SafeFile, PermissionsAreKept) {
    // Each mode gets its own folder. The result is masked with perms::all (0777) so that bits
    // outside the nine permission bits do not enter the comparison.
    for (fs::perms perms : {fs::perms(0640), fs::perms(0755), fs::perms(0600)}) {
        // The trace shows the mode as a decimal integer, so 0640 appears as 416, 0755 as 493 and
        // 0600 as 384.
        SCOPED_TRACE(int(perms));
        TempDir dir;
        std::string path = dir.Write("a.css", "old");
        fs::permissions(path, perms);
        ASSERT_TRUE(WriteFileSafely(path, "new").ok);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, perms);
        EXPECT_EQ(dir.Read("a.css"), "new");
    }
}

TEST(SafeFile, SymbolicLinkIsSavedToItsTarget) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // link -> what it names
        std::string saveAs;
    };
    // An empty "to" stands for the target's absolute path as returned by dir.Write. In the chain,
    // "sub/second.css" names "../link.css", which names "real/a.css"; each relative target is
    // resolved from the link's own folder.
    const std::vector<Case> cases = {
        {"relative", {{"link.css", "real/a.css"}}, "link.css"},
        {"absolute", {{"link.css", ""}}, "link.css"},
        {"chain",
         {{"link.css", "real/a.css"}, {"sub/second.css", "../link.css"}},
         "sub/second.css"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string target = dir.Write("real/a.css", "old");
        // The "sub" folder is made in every case, so that the chain's second link has a folder to
        // live in.
        fs::create_directories(dir / "sub");
        for (const auto& [link, to] : c.links)
            fs::create_symlink(to.empty() ? target : to, dir / link);

        // The save goes through the name given in saveAs, never through the real file's name.
        WriteResult r = WriteFileSafely(dir / c.saveAs, "new");
        ASSERT_TRUE(r.ok) << r.error;
        // The links stay links; the file they name holds the new text, its copy the old.
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir / link).string(), to.empty() ? target : to);
        }
        // The backup has to be made beside the real file, not beside the link that was saved
        // through, and no ".temp" may be left in any folder.
        EXPECT_EQ(dir.Read("real/a.css"), "new");
        EXPECT_EQ(dir.Read("real/a.css.bak"), "old");
        EXPECT_EQ(dir.Read(c.saveAs), "new");
        EXPECT_FALSE(fs::exists(dir / (c.saveAs + ".bak")));
        EXPECT_FALSE(AnyTempFile(dir.Path()));
    }
}

TEST(SafeFile, FailuresLeaveTheOldFileAndNoTemp) {
    TempDir dir;
    // The folder does not exist: the ".temp" file cannot be made.
    const std::string missing = dir / "missing/a.css";
    WriteResult r = WriteFileSafely(missing, "text");
    EXPECT_FALSE(r.ok);
    // rfind with position 0 only matches at the start, so this checks that the error begins with
    // the quoted path.
    EXPECT_EQ(r.error.rfind("Cannot save \"" + missing + "\": ", 0), 0u) << r.error;
    // The failed save must not create the missing parent folder.
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // The path names a folder.
    fs::create_directories(dir / "folder.css");
    r = WriteFileSafely(dir / "folder.css", "text");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(dir / "folder.css"), std::string::npos) << r.error;
    // The folder that the path names is left in place.
    EXPECT_TRUE(fs::is_directory(dir / "folder.css"));

    // The old ".bak" copy cannot be replaced (a folder with something in it).
    dir.Write("a.css", "old");
    // A ".bak" that is a non-empty folder cannot be replaced, so the save has to fail before
    // "a.css" is touched. The next checks show that both the old text and the folder's content
    // survive.
    dir.Write("a.css.bak/keep", "x");
    r = WriteFileSafely(dir / "a.css", "new");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("a.css.bak"), std::string::npos) << r.error;
    EXPECT_EQ(dir.Read("a.css"), "old");
    EXPECT_EQ(dir.Read("a.css.bak/keep"), "x");

    // None of the three failures may leave a ".temp" file in any folder.
    EXPECT_FALSE(AnyTempFile(dir.Path()));
}

// Sets or clears a file's immutable flag; false where the file system or the process does
// not allow it. An immutable file cannot be renamed over, whoever asks, root included.
bool SetImmutable(const std::string& path, bool on) {
    // A read-only open is enough for the flag ioctls, and it is allowed on an immutable file, so
    // the same call can also clear the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first and only the immutable bit is changed, so the file's other
    // attributes stay as they were.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Clears the flag again however the test ends, so that the folder can be removed.
struct ImmutableFile {
    std::string path;
    // Clearing the flag a second time, after the test has already cleared it, does no harm.
    ~ImmutableFile() { SetImmutable(path, false); }
};

TEST(SafeFile, FailedRenameLeavesTheFileAndItsBackup) {
    struct Case {
        const char* what;
        const char* immutable; // the file that cannot be replaced
        const char* reason;    // what the error names
    };
    // In the first case the new text cannot be renamed over "a.css". In the second case the old
    // text cannot be moved over "a.css.bak". Either way both files must keep their text, and the
    // error must name the file that could not be replaced.
    const Case cases[] = {
        {"the new text cannot take the file's place", "a.css", "a.css"},
        {"the new backup cannot take the old one's place", "a.css.bak", "a.css.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("a.css", "old");
        dir.Write("a.css.bak", "older");
        // The guard is made before the flag is set, so its destructor clears the flag even when a
        // later assertion ends the test. GTEST_SKIP leaves the whole test, not just this case.
        ImmutableFile guard{dir / c.immutable};
        if (!SetImmutable(guard.path, true))
            GTEST_SKIP() << "this file system or process cannot make a file immutable";

        WriteResult r = WriteFileSafely(dir / "a.css", "new");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(dir / c.reason), std::string::npos) << r.error;
        // The flag is cleared before the files are read and listed.
        SetImmutable(guard.path, false);
        EXPECT_EQ(dir.Read("a.css"), "old");
        EXPECT_EQ(dir.Read("a.css.bak"), "older");
        // Exactly the two files remain, so no ".temp" file outlived the failure.
        EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
    }
}

// --- SaveFileItem and the file commands

TEST(FileCommands, SaveFileItemOnlyForFileItems) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    ProjectItem* rule = sheet->FirstChild();
    ASSERT_NE(rule, nullptr);
    // The cast gives the braced list a single element type. A rule, a property, a directory and
    // nullptr are all refused, and the listing shows that nothing was written for them.
    for (ProjectItem* item : {rule, rule->FirstChild(), s.folder, (ProjectItem*)nullptr}) {
        EXPECT_FALSE(SaveFileItem(s.project, item, false));
    }
    EXPECT_EQ(Listing(s.dir.Path()), (std::set<std::string>{"a.css"}));
    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    // Example of the written form: "a{x:1}" comes out with a space after the selector, the brace
    // on its own line and the declaration indented four spaces.
    EXPECT_EQ(s.dir.Read("a.css"), "a \n{\n    x: 1;\n}");
    EXPECT_EQ(sheet->Data.State, FileState::Saved);
}

TEST(FileCommands, NeverExpandedFileIsReadBeforeItIsSaved) {
    Site s;
    const std::string content = "h1{color:red}\n/* keep */\n";
    ProjectItem* sheet = s.File("a.css", &content);
    // The item has not been read and has no children yet, so a save that wrote the items as they
    // stand would empty the file.
    ASSERT_FALSE(sheet->ContentLoaded);
    ASSERT_EQ(sheet->ChildCount(), 0u);

    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    EXPECT_TRUE(sheet->ContentLoaded);
    // The comment and the final newline of the read text survive the read and the rewrite.
    EXPECT_EQ(s.dir.Read("a.css"), "h1 \n{\n    color: red;\n}\n\n/* keep */\n");
    // The backup holds the exact bytes as first read, not a reformatted copy.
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
    // With onlyIfChanged the call still returns true for a Saved file, but writes nothing, so the
    // other program's text stays on disk.
    EXPECT_TRUE(SaveFileItem(s.project, sheet, true));
    EXPECT_EQ(s.dir.Read("a.css"), "changed on disk");
    // Without onlyIfChanged the items are written, and the text found on disk ends up in ".bak".
    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    EXPECT_EQ(s.dir.Read("a.css"), "a \n{\n    x: 1;\n}");
    EXPECT_EQ(s.dir.Read("a.css.bak"), "changed on disk");
}

TEST(FileCommands, FocusedItemIsSavedFromTheCodeView) {
    Site s;
    ProjectItem* a = s.LoadedFile("a.css", "a{x:1}");
    ProjectItem* b = s.LoadedFile("b.css", "b{y:2}");
    // The hook gives code view text only for a; for every other item it returns nullopt.
    s.hooks.CodeViewText = [&](ProjectItem* item) -> std::optional<std::string> {
        if (item == a)
            return "typed {text}";
        return std::nullopt;
    };
    s.project.Focus(a);
    EXPECT_TRUE(SaveFileItem(s.project, a, false));
    // The focused item's code view text is written exactly as typed, not reformatted.
    EXPECT_EQ(s.dir.Read("a.css"), "typed {text}");
    // Without code view text, and for items that are not focused, the items are written.
    s.project.Focus(b);
    EXPECT_TRUE(SaveFileItem(s.project, b, false));
    EXPECT_EQ(s.dir.Read("b.css"), "b \n{\n    y: 2;\n}");
    // Once a is no longer focused its items are written, and they still hold "x: 1", so the code
    // view text did not change them.
    EXPECT_TRUE(SaveFileItem(s.project, a, false));
    EXPECT_EQ(s.dir.Read("a.css"), "a \n{\n    x: 1;\n}");
}

TEST(FileCommands, SaveActiveFile) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "@media print{a{x:1}}");
    // The property sits three levels below the sheet (media, rule, property); SaveActiveFile has
    // to climb from it to the file item.
    ProjectItem* declaration = sheet->FirstChild()->FirstChild()->FirstChild();
    ASSERT_EQ(declaration->Kind(), ItemKind::Property);
    // ParseStyleText adds the parsed rule after the existing ones, which is why both rules appear
    // in the saved text.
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
    // Neither the null focus nor the directory focus writes a file or shows an error; only the
    // earlier save's ".bak" is new.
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
    // Only index.html has been read. css/main.css is an item but its own imports are not in the
    // tree yet, so css/parts/base.css does not appear.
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
    // css/parts/base.css has a backup although it was not in the tree before the save, so the save
    // read main.css and then saved what it found below it.
    for (const char* name :
         {"index.html", "css/main.css", "css/parts/base.css", "css/extra.css", "frame.html"})
        EXPECT_TRUE(fs::exists(s.dir / (std::string(name) + ".bak"))) << name;
    std::vector<ProjectItem*> files;
    // Collects the file items below index, which the walk returns in tree order; the count of five
    // is asserted before the per-file checks.
    s.project.Tree().Walk([&](ProjectItem* item) {
        if (item->IsKind(FileKinds) && index->IsAncestorOf(item))
            files.push_back(item);
        return true;
    });
    ASSERT_EQ(files.size(), 5u);
    for (ProjectItem* file : files) {
        SCOPED_TRACE(file->Name());
        EXPECT_EQ(file->Data.State, FileState::Saved);
        // Strips the folder path and its separator to get the name that dir.Read expects; for
        // example "<folder>/css/main.css" becomes "css/main.css".
        EXPECT_EQ(s.dir.Read(FileNameOf(file).substr(s.dir.Path().string().size() + 1)),
                  DocumentText(file, s.project.Format()));
    }
    // loose.css is outside the document, so it stays Loaded and gets no backup.
    EXPECT_EQ(loose->Data.State, FileState::Loaded);
    EXPECT_FALSE(fs::exists(s.dir / "loose.css.bak"));

    // A saved file is skipped, but the files below it are still looked at.
    ProjectItem* base = main->FirstChild();
    ASSERT_EQ(base->Name(), "@import \"parts/base.css\"");
    // Only base is edited; main was saved in the step before and stays Saved.
    ParseStyleText(s.project, base, "b{y:2}");
    ASSERT_EQ(main->Data.State, FileState::Saved);
    // main.css is changed on disk behind the project, so the next check shows that the Saved file
    // is not written again.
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
    // With the answer No the edits are dropped without saving. The items are read again, the focus
    // moves from the rule up to the sheet, and the sheet is expanded.
    EXPECT_EQ(user.asked, std::vector<std::string>{CloseQuestion(sheet)});
    EXPECT_EQ(Dump(sheet), original);
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    EXPECT_EQ(s.project.Focused(), sheet);
    EXPECT_TRUE(sheet->Expanded);

    // A file that is gone keeps the items (they may be all that is left of it) and says so.
    ParseStyleText(s.project, sheet, "c{z:3}");
    const std::string edited = Dump(sheet);
    // The file is removed while the sheet holds edits.
    fs::remove(s.dir / "a.css");
    ReloadActiveFile(s.project, user.Ask());
    // No further question is asked for a file that is gone; the count stays at the first question.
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
    // saveFails makes the sheet's save fail; questions is how many of the two questions, sheet
    // first and import second, are expected.
    struct Case {
        const char* what;
        std::vector<CloseAnswer> answers;
        bool saveFails;
        bool reloaded;         // the items were read again
        std::string sheetFile; // a.css on disk afterwards ("" = as it was)
        std::size_t questions;
    };
    const std::string original = "@import \"b.css\";\na{x:1}";
    // In "save the sheet", Yes writes a.css with the edit "c" before the reload, so the reloaded
    // items contain c but not the import's d. In "cancel at the import", a.css has already been
    // written when Cancel stops the reload, so the items keep their edits. In "the save fails",
    // the ".bak" folder blocks the save, one error is shown, and the reload does not happen.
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
        // The import is read, so its edit belongs to items that the sheet's reload would replace.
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
        // The questions asked must be the first c.questions entries of both, in that order.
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
            // The rule c is in the reloaded items exactly when the sheet's edit was saved before
            // the reload.
            EXPECT_EQ(now.find("selector [c]") != std::string::npos, !c.sheetFile.empty()) << now;
            EXPECT_EQ(sheet->Data.State, FileState::Loaded);
        } else {
            EXPECT_EQ(Dump(sheet), edited);
            EXPECT_NE(sheet->Data.State, FileState::Loaded);
        }
        // b.css is never answered Yes in any case, so its file is never written.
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
    // Builds its own project over the given folder instead of a Site, because a Site would make a
    // new folder, and in the root case this runs in a child process over the parent's folder.
    Project project;
    ProjectEvents hooks{project};
    std::vector<std::string> errors;
    hooks.ShowError = [&](const std::string& m) { errors.push_back(m); };
    ProjectItem* folder = AddRootDirectory(project, dir.Path().string());
    ProjectItem* sheet = AddFileItem(project, dir / "locked.css", folder, InsertMode::LastChild,
                                     ItemKind::StyleSheet);
    LoadFileItem(project, sheet);
    // The failed read is flagged on the item and does not count as Loaded, and exactly one error
    // names the file.
    EXPECT_TRUE(sheet->ReadFailed);
    EXPECT_NE(sheet->Data.State, FileState::Loaded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot read"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("locked.css"), std::string::npos) << errors[0];

    ParseStyleText(project, sheet, "b{y:2}");
    // The edit gives the item content, but the save is still refused and reported as a second
    // error.
    EXPECT_FALSE(SaveFileItem(project, sheet, false));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("was not saved"), std::string::npos) << errors[1];
}

TEST(FileCommands, UnreadableFileIsNeverWrittenOver) {
    TempDir dir;
    const std::string content = "a { color: red }";
    dir.Write("locked.css", content);
    // The folder is opened to everyone, so that the unprivileged child could create a ".temp"
    // beside the file.
    fs::permissions(dir.Path(), fs::perms::all);
    // The file is write-only for its owner, so the read fails while a write would still be
    // allowed.
    fs::permissions(dir / "locked.css", fs::perms::owner_write);
    if (::geteuid() != 0) {
        CheckUnreadableFileIsNotWrittenOver(dir);
    } else {
        // Permission bits do not stop root: the check runs in a child as "nobody", who may
        // write into the folder but cannot read the file.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is dropped before the user, since after setuid the process can no longer
            // change its group. Exit code 3 marks a child that could not drop its privileges.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            CheckUnreadableFileIsNotWrittenOver(dir);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Any exit code other than 0, including 3, fails the test in the parent.
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the check failed in the child (see above)";
    }
    // Read permission is given back so that the content can be checked; the file must be unchanged
    // and without a ".temp" beside it.
    fs::permissions(dir / "locked.css", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(dir.Read("locked.css"), content);
    EXPECT_FALSE(fs::exists(dir / "locked.css.temp"));
}

// A file that is plainly not text is named in a message, stays empty and is never written
// over, whatever is edited into its item; NUL bytes in a text file are ordinary bytes.
TEST(FileCommands, BinaryFileIsShownAndNeverWrittenOver) {
    // PLIMO_FIXTURES is joined to the literal at compile time.
    const std::string bad = PLIMO_FIXTURES "/bad/";
    struct Case {
        std::string fixture;
        std::string name; // as the project holds it
        std::string kind;
    };
    // binary.bin is stored as "blob.css", so a ".css" name does not stop the file from being
    // treated as binary.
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
        // The message quotes the file's full path within the project.
        EXPECT_NE(s.errors[0].find("\"" + (s.dir / c.name) + "\""), std::string::npos)
            << s.errors[0];
        EXPECT_NE(s.errors[0].find("not a text file (" + c.kind + ")"), std::string::npos)
            << s.errors[0];
        // Nothing is read into the item, and it does not count as Loaded.
        EXPECT_EQ(file->ChildCount(), 0u);
        EXPECT_NE(file->Data.State, FileState::Loaded);

        ParseStyleText(s.project, file, "a{x:1}");
        EXPECT_FALSE(SaveFileItem(s.project, file, false));
        ASSERT_EQ(s.errors.size(), 2u);
        EXPECT_NE(s.errors[1].find("was not saved"), std::string::npos) << s.errors[1];
        // The file keeps its exact bytes, and no ".bak" or ".temp" is made beside it.
        EXPECT_EQ(s.dir.Read(c.name), bytes);
        EXPECT_EQ(Listing(s.dir.Path()), std::set<std::string>{c.name});
    }

    Site s;
    const std::string text = ReadFileText(bad + "nul-byte.css");
    ProjectItem* sheet = s.File("nul-byte.css", &text);
    LoadFileItem(s.project, sheet);
    // A text file with NUL bytes loads without an error and counts as Loaded.
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    const std::string saved = s.dir.Read("nul-byte.css");
    // Both NUL bytes of the file survive the read and the rewrite.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\0'), 2);
    // The s suffix keeps the NUL inside the text being searched for.
    EXPECT_NE(saved.find("font-family: Fo\0o, serif;"s), std::string::npos);
}

TEST(FileCommands, ReloadActiveFileFromBackup) {
    Site s;
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    s.project.Focus(sheet);
    // No ".bak" copy yet: nothing changes.
    ParseStyleText(s.project, sheet, "b{y:2}");
    const std::string edited = Dump(sheet);
    // Without a ".bak" the command changes neither the items, the state nor the file.
    ReloadActiveFileFromBackup(s.project);
    EXPECT_EQ(Dump(sheet), edited);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");

    // The first save makes the ".bak" that holds the file as it was read.
    SaveActiveFile(s.project);
    const std::string newer = s.dir.Read("a.css");
    ASSERT_EQ(s.dir.Read("a.css.bak"), "a{x:1}");

    // The file and its copy change places, so a second use goes back to the newer one.
    s.project.Focus(sheet->FirstChild());
    ReloadActiveFileFromBackup(s.project);
    // The focus moves from the rule up to the sheet that was read again.
    EXPECT_EQ(s.project.Focused(), sheet);
    EXPECT_EQ(Dump(sheet), "selector [a] []\n  property [x] [1]\n");
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");
    EXPECT_EQ(s.dir.Read("a.css.bak"), newer);

    // The second use swaps the two files back and reads the newer text, so the dump equals the
    // edited one again.
    ReloadActiveFileFromBackup(s.project);
    EXPECT_EQ(Dump(sheet), edited);
    EXPECT_EQ(s.dir.Read("a.css"), newer);
    EXPECT_EQ(s.dir.Read("a.css.bak"), "a{x:1}");
    // Each swap leaves exactly the two files, with no ".temp" and no third name.
    EXPECT_EQ(Listing(s.dir.Path()), (std::set<std::string>{"a.css", "a.css.bak"}));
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
    // Freshly read files, including the import, are not listed as modified.
    ASSERT_TRUE(ModifiedFiles(s.project).empty());

    // The edits are made in the order d, import, a, while the result below is in tree order. c is
    // never edited and never listed.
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
    // a gets Yes and is saved; import gets No and is left Modified; d gets Cancel, which stops the
    // query. The focus stays on d, the last file asked about.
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
    // a is now saved, so only import and d are asked about; answering No to both lets the window
    // close.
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
    // Only a's save is blocked; b's path is clear.
    s.dir.Write("a.css.bak/keep", "x"); // the old copy cannot be replaced

    SaveAnswers user({CloseAnswer::Yes, CloseAnswer::Yes});
    // The failure stops the query after the first question, so b is never asked about, and the
    // focus stays on a.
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

// --- the code view

TEST(CodeView, ContentPerItemKind) {
    TempDir dir;
    dir.Write("d.xml", "<?xml version=\"1.0\"?>\n<r/>\n");
    dir.Write("d.svg", "<svg/>");
    Project p;
    // Compact mode writes a rule on one line, as in "a{x:1;}".
    p.Format().CompactMode = true;
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    // Adds items straight into the tree; no file is read for them.
    auto add = [&](ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        CSSData d;
        d.Kind = kind;
        d.Name = std::move(name);
        d.Value = std::move(value);
        return p.Tree().AddChild(parent, std::move(d));
    };
    ProjectItem* sheet = add(folder, ItemKind::StyleSheet, "s.css");
    // Marked as read, although no s.css exists on disk.
    sheet->ContentLoaded = true;
    ProjectItem* media = add(sheet, ItemKind::Media, "@media print");
    ProjectItem* rule = add(media, ItemKind::Selector, "a");
    ProjectItem* declaration = add(rule, ItemKind::Property, "x", "1");
    ProjectItem* comment = add(sheet, ItemKind::Comment, "/* c */");
    ProjectItem* atRule = add(sheet, ItemKind::AtRule, "@charset \"x\"");
    ProjectItem* xml = add(folder, ItemKind::XMLDocument, "d.xml");
    ProjectItem* svg = add(folder, ItemKind::SVGDocument, "d.svg");
    ProjectItem* xhtml = add(folder, ItemKind::XHTMLDocument, "d.xhtml", "<p>x</p>");
    ProjectItem* html = add(folder, ItemKind::HTMLDocument, "d.html", "<p>y</p>");
    ProjectItem* other = add(folder, ItemKind::OtherFile, "o.txt", "text");

    struct Case {
        const char* what;
        ProjectItem* item;
        std::string text;
        Highlighting highlighting;
    };
    // The xml and svg items have no Value, so their text comes from the files written to disk
    // above; the xhtml and html items show their Value. A directory, an at-rule on its own and
    // nullptr show nothing with CSS highlighting. An other file shows nothing and leaves the
    // highlighting Unchanged. The at-rule still appears within the sheet's text.
    const std::vector<Case> cases = {
        {"nothing", nullptr, "", Highlighting::CSS},
        {"declaration", declaration, "x:1;", Highlighting::CSSDeclaration},
        {"rule", rule, "a{x:1;}", Highlighting::CSS},
        {"media", media, "@media print\n{\na{x:1;}\n}", Highlighting::CSS},
        {"comment", comment, "/* c */", Highlighting::CSS},
        {"style sheet", sheet, "@media print\n{\na{x:1;}\n}\n/* c */\n@charset \"x\";",
         Highlighting::CSS},
        {"xml", xml, "<?xml version=\"1.0\"?>\n<r/>\n", Highlighting::XML},
        {"svg", svg, "<svg/>", Highlighting::XML},
        {"xhtml", xhtml, "<p>x</p>", Highlighting::HTML},
        {"html", html, "<p>y</p>", Highlighting::HTML},
        {"other file", other, "", Highlighting::Unchanged},
        {"directory", folder, "", Highlighting::CSS},
        {"at-statement", atRule, "", Highlighting::CSS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeViewContent content = CodeViewContentFor(p, c.item);
        EXPECT_EQ(content.text, c.text);
        EXPECT_EQ(content.highlighting, c.highlighting);
    }
}

TEST(CodeView, EditParsesTheTextIntoTheFocusedItem) {
    struct Case {
        const char* what;
        std::string css;      // the sheet
        int depth;            // the item to focus: this many first children down from the sheet
        std::string typed;    // the code view's new text
        std::string expected; // the sheet afterwards
    };
    // depth 2 on "a{x:1}" reaches the property x, and depth 1 reaches the rule or the comment. The
    // typed text replaces the focused item. "!important" becomes " !" and the following comment
    // becomes a child of the property. The text after the rule ("ignored{}") is dropped. An
    // "@import" typed into the sheet becomes a stylesheet item.
    const std::vector<Case> cases = {
        {"declaration", "a{x:1}", 2, "color: blue !important /* why */",
         "selector [a] []\n  property [color] [blue] !\n    comment [/* why */] []\n"},
        {"rule", "a{x:1}", 1, "h2 { margin: 0; /* c */ } ignored{}",
         "selector [h2] []\n  property [margin] [0]\n  comment [/* c */] []\n"},
        {"media", "@media print{a{x:1}}", 1, "@media screen { p { y: 2 } q{} }",
         "media [@media screen] []\n  selector [p] []\n    property [y] [2]\n"
         "  selector [q] []\n"},
        {"comment", "/* old */", 1, "/* new */", "comment [/* new */] []\n"},
        {"sheet", "a{x:1}", 0, "b{y:2} /* c */ @import \"z.css\";",
         "selector [b] []\n  property [y] [2]\ncomment [/* c */] []\n"
         "stylesheet [@import \"z.css\"] []\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site s;
        ProjectItem* sheet = s.LoadedFile("a.css", c.css);
        ProjectItem* focus = sheet;
        for (int i = 0; i < c.depth; ++i)
            focus = focus->FirstChild();
        s.project.Focus(focus);
        CodeEditResult r = CodeEditorChange(s.project, c.typed);
        // A null focus in the result means the edit leaves the focus where it was, which the last
        // check confirms.
        EXPECT_EQ(r.focus, nullptr);
        EXPECT_EQ(Dump(sheet), c.expected);
        EXPECT_EQ(sheet->Data.State, FileState::Modified);
        EXPECT_TRUE(focus->Expanded);
        EXPECT_EQ(s.project.Focused(), focus);
    }
}

TEST(CodeView, EditOfADocument) {
    Site s;
    ProjectItem* html = s.LoadedFile("a.html", "<html><head></head></html>");
    s.project.Focus(html);
    const std::string typed =
        "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"x.css\">"
        "<style>p{x:1}</style></head><body></body></html>";
    CodeEditorChange(s.project, typed);
    // The document keeps the typed text as its Value, and the linked sheet and the style element
    // are parsed into items.
    EXPECT_EQ(html->Data.Value, typed);
    EXPECT_EQ(Dump(html), "stylesheet [x.css] []\nselector [p] []\n  property [x] [1]\n");
    EXPECT_EQ(html->Data.State, FileState::Modified);

    ProjectItem* xml = s.LoadedFile("a.xml", "<?xml version=\"1.0\"?>\n<r/>\n");
    s.project.Focus(xml);
    // In an XML document the xml-stylesheet instruction becomes a stylesheet item.
    CodeEditorChange(s.project,
                     "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=\"y.css\"?>"
                     "\n<r/>\n");
    EXPECT_EQ(Dump(xml), "stylesheet [y.css] []\n");
    EXPECT_EQ(xml->Data.State, FileState::Modified);
}

TEST(CodeView, TextShownIsParsedBackToTheSameItems) {
    const std::string css = "@charset \"UTF-8\";\n/* head */\n@import url(x.css) screen;\n"
                            "h1, h2 > a:hover { color: red !important; margin: 0 /* m */ }\n"
                            "@media (min-width: 600px) { .a { x: url(\"a;b{}.png\") } }\n"
                            ".n { color: red; &:hover { color: blue } }\n";
    // The round trip is checked in both the normal and the compact format.
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "normal");
        Site s;
        s.project.Format().CompactMode = compact;
        ProjectItem* sheet = s.LoadedFile("a.css", css);
        const std::string before = Dump(sheet);
        // Every item the code view shows as CSS, found afresh each time: an edit rebuilds
        // the items below the focused one.
        auto nth = [&](std::size_t n) {
            ProjectItem* found = nullptr;
            std::size_t seen = 0;
            s.project.Tree().Walk([&](ProjectItem* item) {
                if (item->IsKind(KindSet{ItemKind::Property, ItemKind::Selector, ItemKind::Media,
                                         ItemKind::Comment, ItemKind::StyleSheet}) &&
                    !item->Name().starts_with("@import") && seen++ == n)
                    found = item;
                return true;
            });
            return found;
        };
        std::size_t count = 0;
        // Counts the items first; more than ten have to be found for the loop to cover every kind
        // in the sheet.
        while (nth(count))
            ++count;
        ASSERT_GT(count, 10u);
        for (std::size_t i = 0; i < count; ++i) {
            ProjectItem* item = nth(i);
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->Name());
            s.project.Focus(item);
            // Typing back exactly the text the code view shows must leave the whole sheet's dump
            // unchanged.
            CodeEditorChange(s.project, CodeViewContentFor(s.project, item).text);
            EXPECT_EQ(Dump(sheet), before);
        }
    }
}

TEST(CodeView, BareSelectorTypedIntoAnEmptyProject) {
    TempDir dir;
    Project p;
    p.SetDocumentsFolder(dir.Path().string());
    // The project has no items at all, only a documents folder; the surrounding spaces are not
    // kept in the rule's name.
    CodeEditResult r = CodeEditorChange(p, "  h1  ");
    // A new style sheet in the documents folder holds an empty rule h1; the sheet is
    // focused and the caret goes right after the selector.
    ASSERT_NE(r.focus, nullptr);
    EXPECT_EQ(r.focus->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(r.focus->Name(), "style1.css");
    EXPECT_EQ(FileNameOf(r.focus), dir / "style1.css");
    EXPECT_EQ(p.Focused(), r.focus);
    EXPECT_TRUE(r.focus->Expanded);
    ProjectItem* rule = r.focus->LastChild();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->Kind(), ItemKind::Selector);
    EXPECT_EQ(rule->Name(), "h1");
    EXPECT_EQ(rule->ChildCount(), 0u);
    // With the two-letter selector "h1", the caret column comes out as 3.
    EXPECT_EQ(r.caretColumn, 3);
    // A single top-level item, a directory, now holds the new sheet.
    ASSERT_EQ(p.Tree().TopLevelCount(), 1u);
    EXPECT_EQ(p.Tree().TopLevel(0)->Kind(), ItemKind::Directory);
    // The new sheet exists only as an item; nothing is written until it is saved.
    EXPECT_FALSE(fs::exists(dir / "style1.css"));
}

TEST(CodeView, TextTypedWithADirectoryFocused) {
    Site s;
    s.project.Focus(s.folder);
    CodeEditResult r = CodeEditorChange(s.project, "a{color:red} b{}");
    // A new style sheet below the directory takes the text and the focus; with a "{" in
    // the text the caret goes to column 1.
    EXPECT_EQ(r.caretColumn, 1);
    ASSERT_NE(r.focus, nullptr);
    EXPECT_EQ(r.focus->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(r.focus->Parent(), s.folder);
    EXPECT_EQ(s.project.Focused(), r.focus);
    // The new sheet also becomes the project's active style.
    EXPECT_EQ(s.project.Active().Style, r.focus);
    std::string items = Dump(r.focus);
    EXPECT_NE(items.find("selector [a] []\n  property [color] [red]\nselector [b] []\n"),
              std::string::npos)
        << items;
}

} // namespace
} // namespace plimo
