#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimo {
namespace {

namespace fs = std::filesystem;

const std::string kPost = "<!DOCTYPE html>\n<html><head>\n"
                          "<link rel=\"stylesheet\" href=\"/css/site.css\">\n"
                          "<style>@import \"/css/extra.css\";\nh1{color:red}</style>\n"
                          "</head><body></body></html>\n";

// A link whose path begins with "/" starts at the site's root, as on the web: the folder the
// user opened when it holds the page, else the nearest folder above the page with an
// index.html; with neither it is a link only. Read from the disk's root, the tree showed
// "../../../css/site.css" and a save could create that file there.
TEST(SiteRootLinks, APathFromTheRootStartsAtTheSitesRoot) {
    struct Case {
        const char* what;
        std::vector<std::string> indexes; // folders below the test's folder with an index.html
        bool openSite;                    // the user opened the site's folder, else the page
        std::string root;                 // the site's root below the test's folder; "-": none
    };
    const std::vector<Case> cases = {
        {"the opened folder holds the page", {}, true, "site/"},
        {"the opened folder wins over an index.html nearer the page",
         {"site/blog/"},
         true,
         "site/"},
        {"the page opened alone: the folder above it with an index.html",
         {"site/"},
         false,
         "site/"},
        {"the page opened alone: the nearest index.html",
         {"site/", "site/blog/"},
         false,
         "site/blog/"},
        {"no root to be found: a link only", {}, false, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("site/blog/post.html", kPost);
        dir.Write("site/css/site.css", "body{color:red}");
        dir.Write("site/css/extra.css", "p{x:1}");
        for (const std::string& folder : c.indexes)
            dir.Write(folder + "index.html", "<html></html>");
        Project p;
        ProjectEvents events{p};
        std::vector<std::string> errors;
        events.ShowError = [&](const std::string& m) { errors.push_back(m); };
        ProjectItem* folder = c.openSite ? AddRootDirectory(p, dir / "site") : nullptr;
        ProjectItem* page = AddFileItem(p, dir / "site/blog/post.html", folder,
                                        InsertMode::LastChild, ItemKind::HTMLDocument);
        LoadFileItem(p, page);
        ASSERT_EQ(page->ChildCount(), 3u);
        ProjectItem* link = page->Child(0);
        ProjectItem* import = page->Child(1);
        // The tree shows the path as the page writes it.
        EXPECT_EQ(link->Name(), "/css/site.css");
        EXPECT_EQ(import->Name(), "@import \"/css/extra.css\"");
        LoadFileItem(p, link);
        LoadFileItem(p, import);
        if (c.root == "-") {
            EXPECT_TRUE(IsLinkOnly(link));
            EXPECT_TRUE(IsLinkOnly(import));
            EXPECT_EQ(link->ChildCount(), 0u);
            EXPECT_EQ(import->ChildCount(), 0u);
            EXPECT_EQ(link->Data.State, FileState::Added);
        } else {
            const std::string root = dir / c.root;
            EXPECT_EQ(FileNameOf(link), root + "css/site.css");
            EXPECT_EQ(FileNameOf(import), root + "css/extra.css");
            EXPECT_FALSE(IsLinkOnly(link));
            // Read where the site has it (the test's sheets are in site/css/ only).
            EXPECT_EQ(link->ChildCount(), c.root == "site/" ? 1u : 0u);
            EXPECT_EQ(import->ChildCount(), c.root == "site/" ? 1u : 0u);
        }
        // Saving everything writes the page with its links as they stood, and never a file
        // outside the test's folder.
        const bool diskRootSheet = fs::exists("/css/site.css");
        EXPECT_TRUE(SaveFileItem(p, page, false));
        // A sheet a root finds where there is none would be made when saved, as any other.
        if (c.root != "site/blog/") {
            for (ProjectItem* item : {link, import})
                EXPECT_TRUE(SaveFileItem(p, item, false));
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        const std::string saved = dir.Read("site/blog/post.html");
        EXPECT_NE(saved.find("<link rel=\"stylesheet\" href=\"/css/site.css\">\n"),
                  std::string::npos);
        EXPECT_NE(saved.find("@import \"/css/extra.css\";"), std::string::npos);
        EXPECT_EQ(fs::exists("/css/site.css"), diskRootSheet);
        EXPECT_FALSE(fs::exists(dir / "site/blog/css")) << "a sheet made where none was";
        if (c.root == "site/") {
            EXPECT_EQ(dir.Read("site/css/site.css"), "body{color:red}"); // untouched: as read
        }
    }
}

// An XML document's links are written from their items: one from the site's root was
// written back as a path up to the disk's root ("../../../x.css").
TEST(SiteRootLinks, AnXmlDocumentWritesSuchALinkAsItStood) {
    for (const bool withRoot : {true, false}) {
        SCOPED_TRACE(withRoot ? "a site's root" : "no root");
        TempDir dir;
        const std::string source = "<?xml version=\"1.0\"?>\n"
                                   "<?xml-stylesheet type=\"text/css\" href=\"/css/x.css\" ?>\n"
                                   "<r/>\n";
        dir.Write("site/data/page.svg", source);
        if (withRoot)
            dir.Write("site/index.html", "");
        Project p;
        ProjectItem* page = AddFileItem(p, dir / "site/data/page.svg", nullptr,
                                        InsertMode::LastChild, ItemKind::SVGDocument);
        LoadFileItem(p, page);
        ASSERT_EQ(page->ChildCount(), 1u);
        EXPECT_EQ(IsLinkOnly(page->Child(0)), !withRoot);
        if (withRoot) {
            EXPECT_EQ(FileNameOf(page->Child(0)), dir / "site/css/x.css");
        }
        EXPECT_EQ(DocumentText(page, {}), source);
    }
}

// A file directly in a folder keeps its absolute name: only what a file links starts at
// the site's root.
TEST(SiteRootLinks, OnlyLinkedPathsStartAtTheSitesRoot) {
    TempDir dir;
    dir.Write("a.css", "a{b:c}");
    Project p;
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    EXPECT_TRUE(folder->OpenedFolder);
    CSSData data;
    data.Kind = ItemKind::StyleSheet;
    data.Name = dir / "a.css";
    ProjectItem* sheet = p.Tree().AddChild(folder, std::move(data));
    EXPECT_EQ(FileNameOf(sheet), dir / "a.css");
    EXPECT_FALSE(IsLinkOnly(sheet));
    // A folder made for a file the user opened is not one they opened.
    ProjectItem* opened =
        AddFileItem(p, dir / "a.css", nullptr, InsertMode::LastChild, ItemKind::StyleSheet);
    EXPECT_FALSE(opened->Parent()->OpenedFolder);
}

} // namespace
} // namespace plimo
