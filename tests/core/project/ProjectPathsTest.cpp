/*
 * Tests the project model's path rules, which work only on item names and kinds. The rules covered
 * are finding the nearest ancestor of a set of kinds, choosing a file kind from a name, taking the
 * target out of an @import text, and resolving an item's folder and file name by walking up
 * through sheets, documents and directories. Each test builds a small tree under the fixture's
 * top-level "/site/" directory and checks the results. Table-driven cases set a SCOPED_TRACE so
 * that a failure names its input.
 */
#include "support/ProjectModelFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_model_fixture;

// ---------------------------------------------------------------- path rules

// A project under /site/ (it need not exist: the rules work on names alone).
class ProjectPaths : public ::testing::Test {
protected:
    // Adds a child with the fixture's Data record built from kind and name; a null parent makes a
    // top-level item.
    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name) {
        return tree.AddChild(parent, Data(kind, std::move(name)));
    }
    ProjectTree tree;
    // Initialised after tree because members are built in declaration order, so every test starts
    // with this one top-level directory already in place.
    ProjectItem* site = Add(nullptr, ItemKind::Directory, "/site/");
};

TEST_F(ProjectPaths, FindAncestor) {
    ProjectItem* dir = site;
    ProjectItem* sheet = Add(dir, ItemKind::StyleSheet, "style.css");
    ProjectItem* media = Add(sheet, ItemKind::Media, "@media print");
    ProjectItem* rule = Add(media, ItemKind::Selector, "a");
    ProjectItem* decl = Add(rule, ItemKind::Property, "color");

    // The search counts the item itself, so a Property asked for PropertyKind returns itself.
    EXPECT_EQ(FindAncestor(decl, PropertyKind), decl);
    EXPECT_EQ(FindAncestor(decl, RuleKind), rule);
    // The media block and the sheet are both style containers; the nearer one, media, is returned.
    EXPECT_EQ(FindAncestor(decl, StyleContainerKinds), media);
    EXPECT_EQ(FindAncestor(decl, FileKinds), sheet);
    EXPECT_EQ(FindAncestor(decl, DirectoryKind), dir);
    // The search only goes upward: no document lies on the path from decl, and a sheet has no rule
    // above it, so both give null.
    EXPECT_EQ(FindAncestor(decl, DocumentKinds), nullptr);
    EXPECT_EQ(FindAncestor(sheet, RuleKind), nullptr);
    EXPECT_EQ(FindAncestor(nullptr, FileKinds), nullptr);
}

TEST_F(ProjectPaths, FileKindOfName) {
    struct Case {
        std::string name;
        ItemKind kind;
    };
    // Kinds come from the extension of the last path part, compared without case. A trailing slash
    // or backslash makes a directory, and so does a path with a separator or drive but no
    // extension. A bare name with no extension is OtherFile, and a quoted @import path takes the
    // kind of the quoted file.
    const std::vector<Case> cases = {
        {"style.CSS", ItemKind::StyleSheet},
        {"page.xhtml", ItemKind::HTMLDocument},
        {"/site/", ItemKind::Directory},
        {"C:\\site\\", ItemKind::Directory},
        {"@import \"sub/a.css\"", ItemKind::StyleSheet},
        {"@import \"pic.svg\"", ItemKind::SVGDocument},
        {"readme", ItemKind::OtherFile},
        {"images/logo", ItemKind::Directory},
        {"C:logo", ItemKind::Directory},
        {"", ItemKind::OtherFile},
        {"a.htm", ItemKind::HTMLDocument},
        {"a.HTML", ItemKind::HTMLDocument},
        {"a.dhtml", ItemKind::HTMLDocument},
        {"a.shtml", ItemKind::HTMLDocument},
        {"a.phtml", ItemKind::HTMLDocument},
        {"data.xml", ItemKind::XMLDocument},
        {"pic.svg", ItemKind::SVGDocument},
        {"logo.png", ItemKind::OtherFile},
        {"archive.css.gz", ItemKind::OtherFile},
        {".css", ItemKind::StyleSheet},
        // The extension is that of the file-name part, not of a folder on the way.
        {"css.d/main", ItemKind::Directory},
        {"css.d/main.css", ItemKind::StyleSheet},
        // No quoted path: the import text itself has no slash, so it names a file.
        {"@import url(x.css)", ItemKind::OtherFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name: " + c.name);
        EXPECT_EQ(FileKindOfName(c.name), c.kind);
    }
}

TEST_F(ProjectPaths, ImportTarget) {
    struct Case {
        std::string text;
        std::string target;
    };
    // Only a lowercase "@import" followed by a quoted path, bare or inside url(), yields a target,
    // with backslashes turned into slashes. An unquoted url() or an unclosed quote gives an empty
    // string. Any other text is returned as it stands, backslashes included.
    const std::vector<Case> cases = {
        {"@import \"a/b.css\"", "a/b.css"},
        {"@import \"a\\b.css\"", "a/b.css"},
        {"@import url(\"x.css\")", "x.css"},
        {"@import url(x.css)", ""},
        {"@import \"x.css\" screen", "x.css"},
        {"@import \"x.css", ""},
        {"main.css", "main.css"},
        {"css\\main.css", "css\\main.css"},
        {"@IMPORT \"x.css\"", "@IMPORT \"x.css\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        EXPECT_EQ(ImportTarget(c.text), c.target);
    }
}

// Relative names resolve against the folder of the nearest enclosing file or directory. For
// example, the import "../up/x.css" inside /site/css/main.css gives /site/up/x.css, and
// "../css/x.css" linked from a page in /site/sub/b/ gives /site/sub/css/x.css.
TEST_F(ProjectPaths, DirectoryOfAndFileNameOf) {
    ProjectItem* sheet = Add(site, ItemKind::StyleSheet, "style.css");
    ProjectItem* rule = Add(sheet, ItemKind::Selector, "a");
    ProjectItem* decl = Add(rule, ItemKind::Property, "color");
    ProjectItem* main = Add(site, ItemKind::StyleSheet, "css/main.css");
    ProjectItem* mainRule = Add(main, ItemKind::Selector, "b");
    ProjectItem* import = Add(main, ItemKind::StyleSheet, "@import \"../up/x.css\"");
    ProjectItem* importRule = Add(import, ItemKind::Selector, "c");
    ProjectItem* sub = Add(site, ItemKind::Directory, "sub/");
    ProjectItem* deeper = Add(sub, ItemKind::Directory, "a/../b/");
    ProjectItem* page = Add(deeper, ItemKind::HTMLDocument, "page.html");
    ProjectItem* linked = Add(page, ItemKind::StyleSheet, "../css/x.css");
    ProjectItem* linkedRule = Add(linked, ItemKind::Selector, "d");
    ProjectItem* elsewhere = Add(site, ItemKind::StyleSheet, "/other/y.css");
    ProjectItem* winPath = Add(site, ItemKind::StyleSheet, "css\\win.css");

    struct Case {
        const char* what;
        ProjectItem* item;
        std::string directory;
        std::string fileName;
        std::string documentName;
    };
    // The third column is FileNameOf with true: it gives the nearest enclosing document's file
    // name, or the directory when no document lies above the item.
    const std::vector<Case> cases = {
        {"directory", site, "/site/", "/site/", "/site/"},
        {"sheet", sheet, "/site/", "/site/style.css", "/site/"},
        {"rule", rule, "/site/", "/site/style.css", "/site/"},
        {"declaration", decl, "/site/", "/site/style.css", "/site/"},
        {"sheet in a folder", main, "/site/css/", "/site/css/main.css", "/site/"},
        {"rule in a sheet in a folder", mainRule, "/site/css/", "/site/css/main.css", "/site/"},
        {"import", import, "/site/up/", "/site/up/x.css", "/site/"},
        {"rule of an import", importRule, "/site/up/", "/site/up/x.css", "/site/"},
        {"subdirectory", sub, "/site/sub/", "/site/sub/", "/site/sub/"},
        {"steps resolved", deeper, "/site/sub/b/", "/site/sub/b/", "/site/sub/b/"},
        {"document", page, "/site/sub/b/", "/site/sub/b/page.html", "/site/sub/b/page.html"},
        {"linked sheet", linked, "/site/sub/css/", "/site/sub/css/x.css", "/site/sub/b/page.html"},
        {"rule of a linked sheet", linkedRule, "/site/sub/css/", "/site/sub/css/x.css",
         "/site/sub/b/page.html"},
        {"absolute name", elsewhere, "/other/", "/other/y.css", "/site/"},
        {"backslash name", winPath, "/site/css/", "/site/css/win.css", "/site/"},
        {"no item", nullptr, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DirectoryOf(c.item), c.directory);
        EXPECT_EQ(FileNameOf(c.item), c.fileName);
        EXPECT_EQ(FileNameOf(c.item, true), c.documentName);
    }
}

// With no directory above it, an item has no base to resolve against, so both its folder and its
// file name are empty.
TEST_F(ProjectPaths, ItemsOutsideADirectoryHaveNoFolder) {
    ProjectItem* loose = Add(nullptr, ItemKind::Selector, "a");
    EXPECT_EQ(DirectoryOf(loose), "");
    EXPECT_EQ(FileNameOf(loose), "");
}

} // namespace
} // namespace plimo
