#include "core/app/CommandLine.h"

#include "core/project/FileImages.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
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
        std::string path;
    };
    const Case cases[] = {
        {{}, StartRequest::Nothing, ""},
        {{":0"}, StartRequest::RemoveIntegration, ""},
        {{":1", "site/a.css"}, StartRequest::ShowIntegration, ""},
        {{"/site/a.css", ":0"}, StartRequest::Open, "/site/a.css"},
        {{":2"}, StartRequest::Open, ":2"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.request, c.request) << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_EQ(line.path, c.path);
    }
}

struct Opening : ::testing::Test {
    TempDir dir;
    Project project;
    std::vector<std::string> errors;
    Opening() {
        project.ShowError = [this](const std::string& m) { errors.push_back(m); };
        project.SetDocumentsFolder(dir / "Documents");
    }
};

TEST_F(Opening, FolderBecomesATopLevelDirectory) {
    dir.Write("site/a.css", "a{}");
    ProjectItem* item = OpenCommandLinePath(project, dir / "site");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Kind(), ItemKind::Directory);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_EQ(project.Focused(), item);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Opening, FileGoesIntoADirectoryForItsFolder) {
    for (const std::string name : {"site/a.css", "site/not-there.css"}) {
        if (name == "site/a.css")
            dir.Write(name, "a{}");
        ProjectItem* item = OpenCommandLinePath(project, dir / name);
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
        ProjectItem* item = OpenCommandLinePath(project, dir / name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(FileNameOf(item), dir / name);
    }
    EXPECT_TRUE(errors.empty());
}

// Counts the system icons asked for; a file that exists has one, a missing one none.
class FileIcons : public IconLookup {
public:
    int IconIndexOf(std::string_view) override { return -1; }
    int SystemIconOf(const std::string&) override { return 5; }
    int ColorSwatchOf(Color, const std::string&) override { return -1; }
};

TEST_F(Opening, FileImagesFollowTheFileSystem) {
    FileIcons icons;
    project.SetIconLookup(&icons);
    dir.Write("site/a.css", "a{}");
    ProjectItem* item = OpenCommandLinePath(project, dir / "site/a.css");
    ASSERT_NE(item, nullptr);
    project.RefreshImage(item);
    EXPECT_EQ(item->Data.ImageIndex, 5);

    std::filesystem::remove(dir / "site/a.css");
    RefreshFileImages(project);
    EXPECT_EQ(item->Data.ImageIndex, -1);

    dir.Write("site/a.css", "a{}");
    RefreshFileImages(project);
    EXPECT_EQ(item->Data.ImageIndex, 5);
    project.SetIconLookup(nullptr);
}

} // namespace
} // namespace plimo
