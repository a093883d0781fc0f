/*
 * Tests how files and folders become items of a project tree. The covered steps are URL decoding
 * of typed paths, numbered default names, names relative to the container item, a folder item made
 * when no item is given, insert positions, template text for new files, root folders, whole Open
 * batches through AddPaths, and icons. The FileAdder fixture makes a real folder with a few files,
 * because several outcomes depend on what exists on disk: the item kind, whether a template is
 * used, and the icon. It also points the program folder at that folder and restores it afterwards.
 */
#include "core/project/FileAdder.h"

#include "core/engine/StringUtils.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// Builds item data carrying only a kind and a name; every other field keeps its default.
CSSData Data(ItemKind kind, std::string name) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    return d;
}

// Joins the child names with " | " so that one comparison checks both the names and their order; a
// parent without children gives "".
std::string ChildNames(const ProjectTree& tree, const ProjectItem* parent) {
    std::string out;
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i)
        out += (i ? " | " : "") + tree.ChildOf(parent, i)->Name();
    return out;
}

// A project whose data folder and documents folder lie in a fresh folder.
class FileAdder : public ::testing::Test {
protected:
    // The program folder is global, so it is saved first and restored in TearDown; pointing it
    // into the temp folder makes "program/Templates" the template source for these tests.
    void SetUp() override {
        m_oldProgramFolder = ProgramFolder();
        SetProgramFolder(folder / "program");
        // Relative or empty paths added without an item land in this docs folder.
        project.SetDocumentsFolder(folder / "docs");
        folder.Write("site/css/main.css", "a{}");
        folder.Write("site/index.html", "<html></html>");
        folder.Write("other/x.css", "");
        // The top-level folder item's name is the absolute folder path with a trailing separator,
        // and the names of items below it are relative to that path.
        site = project.Tree().AddChild(nullptr, Data(ItemKind::Directory, folder / "site/"));
        // Messages are collected rather than shown, so tests can check that nothing was reported.
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
    }
    void TearDown() override { SetProgramFolder(m_oldProgramFolder); }

    // Every call through this helper appends as the last child; the kind defaults to a style
    // sheet.
    ProjectItem* Add(std::string path, ProjectItem* item, ItemKind kind = ItemKind::StyleSheet) {
        return AddFileItem(project, std::move(path), item, InsertMode::LastChild, kind);
    }

    TempDir folder;
    Project project;
    ProjectEvents hooks{project};
    ProjectItem* site = nullptr;
    std::vector<std::string> errors;

private:
    std::string m_oldProgramFolder;
};

// Hex digits are accepted in either case, and the bytes come out raw with no UTF-8 check, as the
// "%e9" case shows.
TEST_F(FileAdder, UrlDecode) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"plain/path.css", "plain/path.css"},
        {"my%20site/a.css", "my site/a.css"},
        {"a+b.css", "a b.css"},
        {"100%%.css", "100%.css"},
        {"%41%62%7e", "Ab~"},
        {"%e9t%C3%A9", "\xe9t\xc3\xa9"},
        // Decoded once: the results of "%%" and "%2B" are not decoded again.
        {"%%41", "%41"},
        {"%2B", "+"},
        {"%25", "%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UrlDecode(c.in), c.out);
    }
}

// The position is the 1-based place of the '%' that starts the broken escape: in "/x/100%.css" the
// '%' is the seventh character, so the message must contain "7".
TEST_F(FileAdder, UrlDecodeRefusesABrokenEscapeAndNamesItsPosition) {
    struct Case {
        std::string in;
        std::string position;
    };
    const std::vector<Case> cases = {
        {"%", "1"}, {"a%4", "2"}, {"ab%zz", "3"}, {"a%g1", "2"}, {"/x/100%.css", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        try {
            UrlDecode(c.in);
            ADD_FAILURE() << "no error";
        } catch (const PathError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.position), std::string::npos) << message;
        }
    }
}

// Only the digits just before the last extension are counted up, and a name without them gets a
// "0". Carries widen the number, so "style99" becomes "style100". The 23-digit case is longer than
// any 64-bit integer, so the count must work on the digit text itself.
TEST_F(FileAdder, NextNumberedName) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"style1.css", "style2.css"},
        {"style.css", "style0.css"},
        {"file9", "file10"},
        {"Dir1", "Dir2"},
        {"style09.css", "style10.css"},
        {"style99.css", "style100.css"},
        {"a.tar.gz", "a.tar0.gz"},
        {"12345678901234567890999.css", "12345678901234567891000.css"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(NextNumberedName(c.in), c.out);
    }
}

TEST_F(FileAdder, DefaultNamesCountUpPastTakenNames) {
    ProjectItem* first = Add("", site);
    ProjectItem* second = Add("", site);
    EXPECT_EQ(first->Name(), "style1.css");
    EXPECT_EQ(second->Name(), "style2.css");
    EXPECT_EQ(FileNameOf(second), folder / "site/style2.css");

    // Names are compared without regard to case, and the parent's own name counts too.
    project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "STYLE3.CSS"));
    // Trace: style1 and style2 are taken, and "STYLE3.CSS" matches style3.css when case is
    // ignored, so the first free name is style4.css.
    EXPECT_EQ(Add("", site)->Name(), "style4.css");
    ProjectItem* other = project.Tree().AddChild(nullptr, Data(ItemKind::Directory, folder / "b/"));
    ProjectItem* parent = project.Tree().AddChild(other, Data(ItemKind::StyleSheet, "style1.css"));
    // The parent here is a file item named "style1.css", so that name is taken too and its new
    // child gets style2.css.
    EXPECT_EQ(Add("", parent)->Name(), "style2.css");

    struct Case {
        ItemKind kind;
        std::string name;
        ItemKind storedKind;
    };
    const std::vector<Case> cases = {
        {ItemKind::XMLDocument, "file1.xml", ItemKind::XMLDocument},
        {ItemKind::XHTMLDocument, "file1.xhtml", ItemKind::HTMLDocument},
        {ItemKind::HTMLDocument, "file1.html", ItemKind::HTMLDocument},
        {ItemKind::SVGDocument, "file1.svg", ItemKind::SVGDocument},
        {ItemKind::OtherFile, "file1", ItemKind::OtherFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectItem* item = Add("", site, c.kind);
        EXPECT_EQ(item->Name(), c.name);
        EXPECT_EQ(item->Kind(), c.storedKind);
    }
    // An XHTML document gets a ".xhtml" name but is stored as an HTML document; folders get "Dir"
    // names with no extension.
    EXPECT_EQ(DefaultFileName(ItemKind::Directory), "Dir1");
}

// A folder item resolves paths against its own path, and a file item resolves them against its
// file's folder. For the page "pages/index.html", "extra.css" therefore becomes
// site/pages/extra.css, while "../css/main.css" keeps its text as the item name.
TEST_F(FileAdder, NamesAreRelativeToTheContainer) {
    ProjectItem* page =
        project.Tree().AddChild(site, Data(ItemKind::HTMLDocument, "pages/index.html"));
    ProjectItem* sheet = project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "css/main.css"));
    struct Case {
        const char* what;
        std::string path;
        ProjectItem* item;
        std::string name;
        ItemKind kind;
        std::string fileName;
    };
    const std::vector<Case> cases = {
        {"file in a subfolder", folder / "site/css/main.css", site, "css/main.css",
         ItemKind::StyleSheet, folder / "site/css/main.css"},
        {"file in the folder", folder / "site/index.html", site, "index.html",
         ItemKind::HTMLDocument, folder / "site/index.html"},
        {"file outside the folder", folder / "other/x.css", site, "../other/x.css",
         ItemKind::StyleSheet, folder / "other/x.css"},
        {"relative href of a document", "../css/main.css", page, "../css/main.css",
         ItemKind::StyleSheet, folder / "site/css/main.css"},
        {"href with backslashes", "..\\css\\main.css", page, "../css/main.css",
         ItemKind::StyleSheet, folder / "site/css/main.css"},
        {"href in the document's folder", "extra.css", page, "extra.css", ItemKind::StyleSheet,
         folder / "site/pages/extra.css"},
        {"file below a linked sheet", folder / "site/css/parts/base.css", sheet, "parts/base.css",
         ItemKind::StyleSheet, folder / "site/css/parts/base.css"},
        {"existing folder", folder / "site/css", site, "css/", ItemKind::Directory,
         folder / "site/css/"},
        {"existing folder with a separator", folder / "site/css/", site, "css/",
         ItemKind::Directory, folder / "site/css/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectItem* added = Add(c.path, c.item);
        EXPECT_EQ(added->Parent(), c.item);
        EXPECT_EQ(added->Name(), c.name);
        EXPECT_EQ(added->Kind(), c.kind);
        EXPECT_EQ(FileNameOf(added), c.fileName);
        // New items start as Added and are not read yet, so their content is loaded later.
        EXPECT_EQ(added->Data.State, FileState::Added);
        EXPECT_FALSE(added->ContentLoaded);
        // File items are marked as having children before they are read; folder items are not.
        EXPECT_EQ(added->HasChildrenMark, c.kind != ItemKind::Directory);
    }
}

// With no item, a new top-level folder item is appended for the file's folder, or for the docs
// folder when the path is relative or empty.
TEST_F(FileAdder, WithoutAnItemAFolderItemIsMadeFirst) {
    struct Case {
        std::string path;
        std::string directory;
        std::string name;
    };
    const std::vector<Case> cases = {
        {folder / "site/new.css", folder / "site/", "new.css"},
        {folder / "site/css/main.css", folder / "site/css/", "main.css"},
        {"loose.css", folder / "docs/", "loose.css"},
        {"", folder / "docs/", "style1.css"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::size_t before = project.Tree().TopLevelCount();
        ProjectItem* added = Add(c.path, nullptr);
        ASSERT_EQ(project.Tree().TopLevelCount(), before + 1);
        ProjectItem* dir = project.Tree().TopLevel(before);
        EXPECT_EQ(dir->Kind(), ItemKind::Directory);
        EXPECT_EQ(dir->Name(), c.directory);
        EXPECT_EQ(added->Parent(), dir);
        EXPECT_EQ(added->Name(), c.name);
    }

    // A path naming an existing folder becomes a top-level folder item itself, not a child of
    // another one.
    ProjectItem* dir = Add(folder / "site/css", nullptr);
    EXPECT_EQ(dir->Parent(), nullptr);
    EXPECT_EQ(dir->Kind(), ItemKind::Directory);
    EXPECT_EQ(dir->Name(), folder / "site/css/");
}

// Before and After place the item among the target's siblings, so its name is relative to the
// shared parent: "../other/x.css" relative to site.
TEST_F(FileAdder, BeforeAndAfterGoBesideTheItem) {
    ProjectItem* main = Add(folder / "site/css/main.css", site);
    ProjectItem* before =
        AddFileItem(project, folder / "site/a.css", main, InsertMode::Before, ItemKind::StyleSheet);
    ProjectItem* after =
        AddFileItem(project, folder / "other/x.css", main, InsertMode::After, ItemKind::StyleSheet);
    EXPECT_EQ(ChildNames(project.Tree(), site), "a.css | css/main.css | ../other/x.css");
    EXPECT_EQ(before->Parent(), site);
    EXPECT_EQ(after->Parent(), site);
    EXPECT_EQ(ChildNames(project.Tree(), main), "");
}

// Only a missing file whose extension has a template starts with that template text, with its CRLF
// line ends kept. An existing file starts with an empty value, since its text is read later.
TEST_F(FileAdder, NewFilesStartFromTheirTemplate) {
    folder.Write("program/Templates/template.css", "/* new sheet */\r\nbody {}\r\n");
    struct Case {
        const char* what;
        std::string path;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"missing style sheet", folder / "site/new.css", "/* new sheet */\r\nbody {}\r\n"},
        {"new style sheet by default name", "", "/* new sheet */\r\nbody {}\r\n"},
        {"existing style sheet", folder / "site/css/main.css", ""},
        {"missing document without a template", folder / "site/new.html", ""},
        {"missing file without an extension", folder / "site/notes", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Add(c.path, site)->Data.Value, c.value);
    }
}

// Decoding runs only when the path has a '%'. With "%20" present, '+' turns into a space, but
// without a '%' it stays as it is, and "%2B" yields a literal '+'.
TEST_F(FileAdder, PercentEscapesAreDecoded) {
    folder.Write("my site/a b.css", "");
    struct Case {
        std::string path;
        std::string name;
    };
    const std::vector<Case> cases = {
        {folder / "my%20site/a%20b.css", "my site/a b.css"},
        {folder / "my%20site/a+b.css", "my site/a b.css"},
        // Without a "%" the path is taken as it is.
        {folder / "a+b.css", "a+b.css"},
        {folder / "100%%.css", "100%.css"},
        {folder / "x%2By.css", "x+y.css"},
    };
    ProjectItem* top = project.Tree().AddChild(nullptr, Data(ItemKind::Directory, folder / ""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Add(c.path, top)->Name(), c.name);
    }
    // The first case's item points at the real file with spaces, which was written at the start of
    // this test.
    EXPECT_EQ(FileNameOf(top->Child(0)), folder / "my site/a b.css");
}

// Decoding fails before anything is inserted, so neither the child nor the folder item for the
// item-less case is left behind.
TEST_F(FileAdder, BrokenEscapeAddsNothing) {
    std::size_t topLevel = project.Tree().TopLevelCount();
    EXPECT_THROW(Add(folder / "bad%zz.css", site), PathError);
    EXPECT_THROW(Add(folder / "new/bad%4.css", nullptr), PathError);
    EXPECT_EQ(site->ChildCount(), 0u);
    EXPECT_EQ(project.Tree().TopLevelCount(), topLevel);
}

// Root folders get a trailing separator, have ".." resolved, fall back to the docs folder when the
// path is empty, go to the end of the top level, and take the focus.
TEST_F(FileAdder, AddRootDirectory) {
    struct Case {
        std::string path;
        std::string name;
    };
    const std::vector<Case> cases = {
        {folder / "site", folder / "site/"},
        {folder / "site/", folder / "site/"},
        {folder / "site/css/../", folder / "site/"},
        {"", folder / "docs/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ProjectItem* dir = AddRootDirectory(project, c.path);
        EXPECT_EQ(dir->Parent(), nullptr);
        EXPECT_EQ(project.Tree().TopLevel(project.Tree().TopLevelCount() - 1), dir);
        EXPECT_EQ(dir->Kind(), ItemKind::Directory);
        EXPECT_EQ(dir->Name(), c.name);
        EXPECT_EQ(dir->Data.Value, "");
        EXPECT_EQ(project.Focused(), dir);
    }
}

// All files of one AddPaths call share one new top-level folder item, named after the first file's
// folder. The last file added becomes both focused and active.
TEST_F(FileAdder, OpenPutsTheFilesOfOneOpenIntoOneFolderItem) {
    project.Tree().Clear();
    std::vector<ProjectItem*> added =
        AddPaths(project, {folder / "site/a.css", folder / "site/b.css"}, nullptr);
    ASSERT_EQ(project.Tree().TopLevelCount(), 1u);
    ProjectItem* dir = project.Tree().TopLevel(0);
    EXPECT_EQ(dir->Name(), folder / "site/");
    EXPECT_EQ(ChildNames(project.Tree(), dir), "a.css | b.css");
    EXPECT_EQ(added, (std::vector<ProjectItem*>{dir->Child(0), dir->Child(1)}));
    EXPECT_EQ(project.Focused(), dir->Child(1));
    EXPECT_EQ(project.Active().File, dir->Child(1));

    // A file from another folder in the same Open goes into the same folder item.
    AddPaths(project, {folder / "site/c.css", folder / "other/x.css"}, nullptr);
    ASSERT_EQ(project.Tree().TopLevelCount(), 2u);
    // The second call makes its own folder item, and x.css from another folder gets a name
    // relative to it.
    EXPECT_EQ(ChildNames(project.Tree(), project.Tree().TopLevel(1)), "c.css | ../other/x.css");
}

// A folder path becomes its own empty top-level item, and the file in the same call gets a
// separate folder item after it.
TEST_F(FileAdder, OpenAddsFoldersAtTheTopLevel) {
    project.Tree().Clear();
    std::vector<ProjectItem*> added =
        AddPaths(project, {folder / "site/css", folder / "site/index.html"}, nullptr);
    ASSERT_EQ(added.size(), 2u);
    ASSERT_EQ(project.Tree().TopLevelCount(), 2u);
    EXPECT_EQ(project.Tree().TopLevel(0)->Name(), folder / "site/css/");
    EXPECT_EQ(project.Tree().TopLevel(0)->ChildCount(), 0u);
    EXPECT_EQ(project.Tree().TopLevel(1)->Name(), folder / "site/");
    EXPECT_EQ(ChildNames(project.Tree(), project.Tree().TopLevel(1)), "index.html");
}

// The target is a rule, so the files go to the nearest file above it, the sheet, after the sheet's
// existing child.
TEST_F(FileAdder, AddFileGoesBelowTheNearestFileOrFolder) {
    ProjectItem* sheet = project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "css/main.css"));
    ProjectItem* rule = project.Tree().AddChild(sheet, Data(ItemKind::Selector, "a"));
    sheet->ContentLoaded = true;
    AddPaths(project, {folder / "site/css/more.css", folder / "site/css/parts/base.css"}, rule);
    EXPECT_EQ(ChildNames(project.Tree(), sheet), "a | more.css | parts/base.css");
}

// AddPaths does not decode, so "%zz" raises no error and no message.
TEST_F(FileAdder, ANameLikeABrokenEscapeIsJustAName) {
    std::vector<ProjectItem*> added = AddPaths(
        project, {folder / "site/a.css", folder / "site/b%zz.css", folder / "site/c.css"}, site);
    EXPECT_EQ(added.size(), 3u);
    EXPECT_EQ(ChildNames(project.Tree(), site), "a.css | b%zz.css | c.css");
    EXPECT_TRUE(errors.empty());
}

// An icon list that knows only system icons.
class SystemIconsOnly : public IconLookup {
public:
    int IconIndexOf(std::string_view) override { return -1; }
    // Any name gets system icon 7, so an item showing 7 got its image from the system list.
    int SystemIconOf(const std::string&) override { return 7; }
    int ColorSwatchOf(Color, const std::string&) override { return -1; }
};

TEST_F(FileAdder, NewItemsGetTheirImage) {
    SystemIconsOnly icons;
    project.SetIconLookup(&icons);
    EXPECT_EQ(Add(folder / "site/css/main.css", site)->Data.ImageIndex, 7);
    // A missing file does not get the system icon and keeps -1.
    EXPECT_EQ(Add(folder / "site/missing.css", site)->Data.ImageIndex, -1);
    EXPECT_EQ(AddRootDirectory(project, folder / "other")->Data.ImageIndex, 7);
    // The icons object dies when this test body ends, while the fixture's project outlives it, so
    // the lookup is cleared first.
    project.SetIconLookup(nullptr);
}

// Each of these names would fail or change if decoded; "50%.css" alone would throw.
TEST_F(FileAdder, PathsFromTheDesktopAreRealFileNames) {
    // Dialogs, drops and the clipboard give real names: "%" and "+" are not URL escapes.
    for (const std::string name : {"50%.css", "a%20b.css", "a+b.css"})
        folder.Write("site/" + name, "a{}");
    const std::vector<ProjectItem*> added = AddPaths(
        project, {folder / "site/50%.css", folder / "site/a%20b.css", folder / "site/a+b.css"},
        nullptr);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(FileNameOf(added[0]), folder / "site/50%.css");
    EXPECT_EQ(FileNameOf(added[1]), folder / "site/a%20b.css");
    EXPECT_EQ(FileNameOf(added[2]), folder / "site/a+b.css");
}

} // namespace
} // namespace plimo
