/*
 * Tests the bridge between files and CSS url() values. GetURL writes a file as a quoted url
 * relative to a style sheet's folder, and FileOfValue reads a declaration's url back into an
 * absolute path, so the two round-trip. The fixture writes a one-rule sheet to disk and loads it
 * into a project so that a real declaration item exists to carry values. PlanCopyIntoFolder and
 * CopyFileNoOverwrite cover copying a picked file beside the active sheet without replacing
 * anything.
 */
#include "core/pickers/FileLinks.h"

#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectItem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

TEST(FileLinks, UrlIsRelativeToTheSheetsFolderWithSlashes) {
    struct Case {
        const char* file;
        const char* sheet;
        const char* url;
    };
    // Paths are normalized first, so ./ and img/.. vanish. Folder comparison is case-sensitive, so
    // /Site counts as a sibling of /site and needs two steps up.
    const std::vector<Case> cases = {
        {"/site/img/a.png", "/site/css/main.css", "url(\"../img/a.png\")"},
        {"/site/css/a.png", "/site/css/main.css", "url(\"a.png\")"}, // beside the sheet
        {"/site/a.png", "/site/css/main.css", "url(\"../a.png\")"},  // one folder up
        {"/site/css/img/x/a.png", "/site/css/main.css", "url(\"img/x/a.png\")"},
        {"/other/b.png", "/site/css/main.css", "url(\"../../other/b.png\")"},
        {"/site/./img/../img/a.png", "/site/css/main.css", "url(\"../img/a.png\")"},
        // Folder names differing in case are different folders here.
        {"/Site/img/a.png", "/site/css/main.css", "url(\"../../Site/img/a.png\")"},
        // A quote or backslash in a name cannot end the string early.
        {"/site/css/say \"hi\".png", "/site/css/main.css", "url(\"say \\\"hi\\\".png\")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetURL(c.file, c.sheet), c.url) << c.file;
}

// A sheet in <tmp>/site/css of a project, with declarations to read files from.
class FileOfValueTest : public ::testing::Test {
protected:
    // The parsed sheet puts its rule at Child(0) and the rule's declaration at that rule's
    // Child(0); SetUp relies on this shape, so the written CSS must keep exactly one rule with one
    // declaration.
    void SetUp() override {
        dir.Write("site/css/main.css", "a { x: 0 }\n");
        ProjectItem* site = AddRootDirectory(project, dir / "site");
        sheet = AddFileItem(project, dir / "site/css/main.css", site, InsertMode::LastChild,
                            ItemKind::StyleSheet);
        LoadFileItem(project, sheet);
        declaration = sheet->Child(0)->Child(0);
    }
    std::string FileOf(const std::string& value) {
        // Each case overwrites the same declaration's value in place before asking FileOfValue.
        declaration->Data.Value = value;
        return FileOfValue(declaration);
    }
    TempDir dir;
    Project project;
    ProjectItem* sheet = nullptr;
    ProjectItem* declaration = nullptr;
};

TEST_F(FileOfValueTest, TheUrlArgumentAgainstTheSheetsFolder) {
    const std::string css = (dir / "site/css") + "/";
    struct Case {
        const char* value;
        std::string file;
    };
    // Relative urls resolve against the sheet's folder and absolute paths stay as given. CSS
    // escapes are decoded, the hex escape ending in a blank becoming UTF-8 bytes. A scheme, a
    // leading // or a value without url() gives an empty result.
    const std::vector<Case> cases = {
        {"url('img/a.png')", css + "img/a.png"},
        {"url(\"img/a.png\")", css + "img/a.png"},
        {"url(img/a.png)", css + "img/a.png"},
        {"  URL(../img/a.png) ", dir / "site/img/a.png"},
        {"url(./a.png)", css + "a.png"},
        {"url(/abs/b.png)", "/abs/b.png"},
        {"url(\"say \\\"hi\\\".png\")", css + "say \"hi\".png"}, // as GetURL writes it
        {"url(\"caf\\e9 .png\")", css + "caf\xC3\xA9.png"},
        {"red", ""}, // no url(): no file
        {"", ""},
        {"url(http://example.com/a.png)", ""}, // another site
        {"url(data:image/png;base64,AAAA)", ""},
        {"url(//cdn.example.com/a.png)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileOf(c.value), c.file) << c.value;
}

// Only a declaration is read: a rule whose name holds a url, the sheet item and null all give an
// empty string.
TEST_F(FileOfValueTest, OnlyADeclarationNamesAFile) {
    sheet->Child(0)->Data.Name = "url(img/a.png)";
    EXPECT_EQ(FileOfValue(sheet->Child(0)), "");
    EXPECT_EQ(FileOfValue(sheet), "");
    EXPECT_EQ(FileOfValue(nullptr), "");
}

TEST_F(FileOfValueTest, GetUrlAndFileOfValueGoBothWays) {
    const std::string sheetFile = dir / "site/css/main.css";
    // The round trip covers a name with a blank, a file in a parent folder and a name holding a
    // quote.
    for (const std::string& file :
         {dir / "site/css/img/a b.png", dir / "site/x.png", dir / "site/css/q\"uote.png"})
        EXPECT_EQ(FileOf(GetURL(file, sheetFile)), file);
}

TEST(FileLinks, CopyPlans) {
    TempDir dir;
    const std::string source = dir.Write("pictures/a.png", "PNG");
    dir.Write("site/taken.png", "old");
    const std::string taken = dir.Write("pictures/taken.png", "new");
    const std::string sheet = dir.Write("site/main.css", "");
    struct Case {
        std::string source;
        std::string activeFile;
        CopyRefusal refusal;
        std::string target;
    };
    // The target is the active file's folder plus the source's file name. NotAFile covers both a
    // folder and an empty source. TargetExists still reports the path that would have been
    // overwritten.
    const std::vector<Case> cases = {
        {source, sheet, CopyRefusal::None, dir / "site/a.png"},
        {taken, sheet, CopyRefusal::TargetExists, dir / "site/taken.png"},
        {source, "", CopyRefusal::NoActiveFile, ""},
        {dir / "pictures", sheet, CopyRefusal::NotAFile, ""},
        {"", sheet, CopyRefusal::NotAFile, ""},
    };
    for (const Case& c : cases) {
        const CopyPlan plan = PlanCopyIntoFolder(c.source, c.activeFile);
        EXPECT_EQ(plan.refusal, c.refusal) << c.source;
        EXPECT_EQ(plan.target, c.target) << c.source;
    }
    // The message is built from the plan alone, so a plan made by hand is enough to test it.
    CopyPlan exists{CopyRefusal::TargetExists, "/s/taken.png"};
    EXPECT_EQ(CopyRefusalText(exists), "The file \"/s/taken.png\" already exists in CSS location.");
}

TEST(FileLinks, CopyNeverOverwrites) {
    TempDir dir;
    // The content holds a zero byte, so the check below shows the copy keeps binary data past it.
    const std::string source = dir.Write("a/pic.png", std::string("P\0NG", 4));
    const std::string old = dir.Write("b/pic.png", "old");
    // A non-empty return is an error message, and the existing target keeps its old content.
    EXPECT_NE(CopyFileNoOverwrite(source, old), "");
    EXPECT_EQ(dir.Read("b/pic.png"), "old");
    EXPECT_EQ(CopyFileNoOverwrite(source, dir / "b/new.png"), "");
    EXPECT_EQ(dir.Read("b/new.png"), std::string("P\0NG", 4));
    // A missing source fails and leaves no file at the target.
    EXPECT_NE(CopyFileNoOverwrite(dir / "a/missing.png", dir / "b/m.png"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "b/m.png"));
}

} // namespace
} // namespace plimo
