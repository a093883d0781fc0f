#include "support/SaveFixture.h"

#include <chrono>
#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace save_fixture;

// Answers the questions a save asks, from what the test sets, and notes each question.
class SaveQuestions : public ProjectListener {
public:
    explicit SaveQuestions(Project& project) : m_project(project) { project.AddListener(this); }
    ~SaveQuestions() override { m_project.RemoveListener(this); }

    std::optional<ChangedFileAnswer> changed;
    std::optional<SaveElsewhereAnswer> elsewhere;
    std::vector<std::string> asked;

    std::optional<ChangedFileAnswer> ChangedOnDisk(const std::string& question) override {
        asked.push_back(question);
        return changed;
    }
    std::optional<SaveElsewhereAnswer> SaveElsewhere(const std::string& message,
                                                     const std::string&) override {
        asked.push_back(message);
        return elsewhere;
    }

private:
    Project& m_project;
};

// Another program writes the file, with a time later than the read's however coarse the
// file system's clock.
void ChangeOnDisk(TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.Write(name, text);
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
}

// The sheet as read ("a{x:1}") with a rule added by the edit ("b{y:2}"), as written.
const std::string kEdited = "a \n{\n    x: 1;\n}\n\nb \n{\n    y: 2;\n}";
const std::string kEditedTree =
    "selector [a] []\n  property [x] [1]\nselector [b] []\n  property [y] [2]\n";

TEST(SaveOverChanges, FileChangedSinceItWasReadIsAskedAbout) {
    struct Case {
        const char* what;
        std::optional<ChangedFileAnswer> answer; // nullopt: no one to ask (the command line)
        bool result;
        std::string onDisk;
        std::string tree;
        FileState state;
        bool errorShown;
    };
    const std::string theirs = "c{z:3}";
    const std::vector<Case> cases = {
        {"no one to ask", std::nullopt, false, theirs, kEditedTree, FileState::Modified, true},
        {"cancel", ChangedFileAnswer::Cancel, false, theirs, kEditedTree, FileState::Modified,
         false},
        {"overwrite", ChangedFileAnswer::Overwrite, true, kEdited, kEditedTree, FileState::Saved,
         false},
        {"reload", ChangedFileAnswer::Reload, true, theirs, "selector [c] []\n  property [z] [3]\n",
         FileState::Loaded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site s;
        SaveQuestions user(s.project);
        user.changed = c.answer;
        ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
        ParseStyleText(s.project, sheet, "b{y:2}");
        ChangeOnDisk(s.dir, "a.css", theirs);

        EXPECT_EQ(SaveFileItem(s.project, sheet, false), c.result);
        ASSERT_EQ(user.asked.size(), 1u);
        EXPECT_NE(user.asked[0].find(s.dir / "a.css"), std::string::npos) << user.asked[0];
        EXPECT_NE(user.asked[0].find("changed by another program"), std::string::npos);
        EXPECT_EQ(s.dir.Read("a.css"), c.onDisk);
        EXPECT_EQ(Dump(sheet), c.tree);
        EXPECT_EQ(sheet->Data.State, c.state);
        EXPECT_EQ(s.errors.size(), c.errorShown ? 1u : 0u);
        if (c.errorShown) {
            EXPECT_NE(s.errors[0].find("not saved"), std::string::npos) << s.errors[0];
        }
        if (c.answer == ChangedFileAnswer::Overwrite) {
            EXPECT_EQ(s.dir.Read("a.css.bak"), theirs);
        }

        // What the editor wrote or read last is what it compares with next: no question.
        ParseStyleText(s.project, sheet, "d{w:4}");
        if (c.state == FileState::Modified)
            continue; // still the other program's text on disk
        EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
        EXPECT_EQ(user.asked.size(), 1u);
        EXPECT_NE(s.dir.Read("a.css").find("w: 4"), std::string::npos);
    }
}

// A file written again with the same bytes (a checkout, a touch) is no change.
TEST(SaveOverChanges, SameBytesAtAnotherTimeAreNoChange) {
    Site s;
    SaveQuestions user(s.project);
    ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
    ParseStyleText(s.project, sheet, "b{y:2}");
    ChangeOnDisk(s.dir, "a.css", "a{x:1}");
    EXPECT_TRUE(SaveFileItem(s.project, sheet, false));
    EXPECT_TRUE(user.asked.empty());
    EXPECT_EQ(s.dir.Read("a.css"), kEdited);
}

// A file the user may not write stays as it is; the user may save the text elsewhere.
TEST(SaveOverChanges, ReadOnlyFileIsRefusedAndMayGoElsewhere) {
    struct Case {
        const char* what;
        std::optional<SaveElsewhereAnswer> answer;
        bool errorShown;
    };
    const std::vector<Case> cases = {
        {"no one to ask", std::nullopt, true},
        {"declined", SaveElsewhereAnswer{}, false},
        {"saved elsewhere", SaveElsewhereAnswer{"copy.css"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site s;
        SaveQuestions user(s.project);
        user.elsewhere = c.answer;
        if (user.elsewhere && user.elsewhere->path)
            user.elsewhere->path = s.dir / *user.elsewhere->path;
        ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
        ParseStyleText(s.project, sheet, "b{y:2}");
        fs::permissions(s.dir / "a.css", fs::perms(0444));

        EXPECT_FALSE(SaveFileItem(s.project, sheet, false));
        ASSERT_EQ(user.asked.size(), 1u);
        EXPECT_NE(user.asked[0].find("\"" + (s.dir / "a.css") + "\" is read-only"),
                  std::string::npos)
            << user.asked[0];
        EXPECT_EQ(s.dir.Read("a.css"), "a{x:1}");
        EXPECT_EQ(fs::status(s.dir / "a.css").permissions() & fs::perms::all, fs::perms(0444));
        EXPECT_EQ(sheet->Data.State, FileState::Modified);
        EXPECT_EQ(s.errors.size(), c.errorShown ? 1u : 0u);
        std::set<std::string> files{"a.css"};
        if (c.answer && c.answer->path) {
            EXPECT_EQ(s.dir.Read("copy.css"), kEdited);
            files.insert("copy.css");
        }
        EXPECT_EQ(Listing(s.dir.Path()), files);
        fs::permissions(s.dir / "a.css", fs::perms(0644));
    }
}

} // namespace
} // namespace plimo
