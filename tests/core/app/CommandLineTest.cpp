/*
 * Tests reading the command line into a request and a list of paths, and opening those paths in a
 * project. ReadCommandLine decides by the first argument: none, ":0" and ":1" are the integration
 * requests, and anything else starts a list in which every argument is a path.
 * OpenCommandLinePaths turns each path into an item: a folder into a top-level directory, and a
 * file, whether or not it exists, into an item under a directory item for its folder. It focuses
 * the last item and returns a notice naming each missing file. The Opening fixture gathers the
 * project's error hooks so that each test can check none fired.
 */
#include "core/app/CommandLine.h"

#include "core/project/FileImages.h"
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

TEST(CommandLine, FirstArgumentDecides) {
    struct Case {
        std::vector<std::string> arguments;
        StartRequest request;
        std::vector<std::string> paths;
    };
    // ":1" ignores the arguments after it, and ":2" is not a request code, so it is read as a
    // path.
    const Case cases[] = {
        {{}, StartRequest::Nothing, {}},
        {{":0"}, StartRequest::RemoveIntegration, {}},
        {{":1", "site/a.css"}, StartRequest::ShowIntegration, {}},
        // Every argument after a path is a path too.
        {{"/site/a.css", ":0"}, StartRequest::Open, {"/site/a.css", ":0"}},
        {{"/site/a.css", "/site/missing.css", "/other"},
         StartRequest::Open,
         {"/site/a.css", "/site/missing.css", "/other"}},
        {{":2"}, StartRequest::Open, {":2"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ReadCommandLine(c.arguments);
        // On failure the first argument names the case.
        EXPECT_EQ(line.request, c.request) << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_EQ(line.paths, c.paths);
    }
}

// Members are built in order, so the project exists before hooks binds to it; the documents folder
// lies inside the scratch folder.
struct Opening : ::testing::Test {
    TempDir dir;
    Project project;
    ProjectEvents hooks{project};
    std::vector<std::string> errors;
    Opening() {
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
        project.SetDocumentsFolder(dir / "Documents");
    }
    // One path on the command line: its item.
    ProjectItem* Open(const std::string& path) {
        // The first opened item, or nullptr when none was opened.
        const OpenedPaths opened = OpenCommandLinePaths(project, {path});
        return opened.items.empty() ? nullptr : opened.items.front();
    }
};

TEST_F(Opening, FolderBecomesATopLevelDirectory) {
    dir.Write("site/a.css", "a{}");
    ProjectItem* item = Open(dir / "site");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Kind(), ItemKind::Directory);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_EQ(project.Focused(), item);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Opening, FileGoesIntoADirectoryForItsFolder) {
    // A missing file opens just like an existing one, and both become style sheet items, kind and
    // all.
    for (const std::string name : {"site/a.css", "site/not-there.css"}) {
        if (name == "site/a.css")
            dir.Write(name, "a{}");
        ProjectItem* item = Open(dir / name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->Kind(), ItemKind::StyleSheet);
        ASSERT_NE(item->Parent(), nullptr);
        EXPECT_EQ(item->Parent()->Kind(), ItemKind::Directory);
        EXPECT_EQ(FileNameOf(item), dir / name);
        EXPECT_EQ(project.Focused(), item);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Opening, NamesAreRealFileNamesNotUrls) {
    // "%" and "+" are parts of the name: nothing is decoded, nothing refused.
    for (const std::string name : {"50%.css", "a%20b.css", "bad%zz.css", "a+b.css"}) {
        ProjectItem* item = Open(dir / name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(FileNameOf(item), dir / name);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Opening, EveryPathOpensAndMissingFilesAreNamed) {
    dir.Write("site/a.css", "a{}");
    dir.Write("site/b.css", "b{}");
    dir.Write("other/c.css", "c{}");
    const std::vector<std::string> paths = {dir / "site/missing.css", dir / "site/a.css",
                                            dir / "other", dir / "site/b.css",
                                            dir / "site/new.css"};
    const OpenedPaths opened = OpenCommandLinePaths(project, paths);
    ASSERT_EQ(opened.items.size(), 5u);
    // The files follow the first one into its directory item; a folder stands on its own,
    // and the file after it gets a directory item of its own.
    const ProjectItem* site = opened.items[0]->Parent();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(opened.items[1]->Parent(), site);
    EXPECT_EQ(opened.items[2]->Parent(), nullptr);
    EXPECT_EQ(opened.items[2]->Kind(), ItemKind::Directory);
    EXPECT_NE(opened.items[3]->Parent(), site);
    EXPECT_EQ(opened.items[4]->Parent(), opened.items[3]->Parent());
    // Index 2 is the folder, whose item is a directory rather than a file.
    for (std::size_t i : {0u, 1u, 3u, 4u})
        EXPECT_EQ(FileNameOf(opened.items[i]), paths[i]) << i;
    EXPECT_EQ(project.Focused(), opened.items[4]);
    // One sentence per missing path, in order, joined by a space.
    EXPECT_EQ(opened.notice, "\"" + paths[0] +
                                 "\" does not exist; it will be created when saved. \"" + paths[4] +
                                 "\" does not exist; it will be created when saved.");
    EXPECT_TRUE(errors.empty());

    // Paths that all exist leave nothing to say.
    Project other;
    // A fresh project, so the items opened above play no part.
    EXPECT_EQ(OpenCommandLinePaths(other, {dir / "site/a.css", dir / "other"}).notice, "");
}

// Counts the system icons asked for; a file that exists has one, a missing one none.
class FileIcons : public IconLookup {
public:
    int IconIndexOf(std::string_view) override { return -1; }
    // Every file gets system icon 5; the other lookups give -1.
    int SystemIconOf(const std::string&) override { return 5; }
    int ColorSwatchOf(Color, const std::string&) override { return -1; }
};

TEST_F(Opening, FileImagesFollowTheFileSystem) {
    FileIcons icons;
    project.SetIconLookup(&icons);
    dir.Write("site/a.css", "a{}");
    ProjectItem* item = Open(dir / "site/a.css");
    ASSERT_NE(item, nullptr);
    // The file exists, so its image is the system icon.
    project.RefreshImage(item);
    EXPECT_EQ(item->Data.ImageIndex, 5);

    std::filesystem::remove(dir / "site/a.css");
    // Once the file is gone, a refresh gives it no system icon, shown as -1.
    RefreshFileImages(project);
    EXPECT_EQ(item->Data.ImageIndex, -1);

    dir.Write("site/a.css", "a{}");
    RefreshFileImages(project);
    EXPECT_EQ(item->Data.ImageIndex, 5);
    // The lookup is cleared before icons, a local, goes away while the project lives on.
    project.SetIconLookup(nullptr);
}

} // namespace
} // namespace plimo
