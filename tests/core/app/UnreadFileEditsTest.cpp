// An edit that lands in a file item never read must read it first: otherwise the item is
// marked read with only the edit in it (and the next save drops what the file held), or
// the file is read later on top of the edit and its modified mark is lost.

#include "core/app/ClipboardCommands.h"
#include "core/app/DropCommands.h"
#include "core/app/ProjectCommands.h"
#include "core/app/Session.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/StringUtils.h"
#include "core/project/CodeView.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

constexpr const char* kXml = "<?xml version=\"1.0\"?>\n"
                             "<?xml-stylesheet type=\"text/css\" href=\"css/a.css\"?>\n<r/>\n";

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A site with an XML document linking a sheet, and three style sheets; nothing read yet.
struct Site {
    Site() : oldProgramFolder(ProgramFolder()) {
        SetProgramFolder(dir / "program");
        dir.Write("site/data.xml", kXml);
        dir.Write("site/css/a.css", "a { b: c }\n");
        dir.Write("site/css/b.css", "x { y: z }\n");
        dir.Write("site/sheet.css", "h1 { color: red }\n");
        dir.Write("site/other.css", "p { q: r }\n");
        site = AddRootDirectory(P(), dir / "site");
        xml = File("data.xml");
        sheet = File("sheet.css");
        other = File("other.css");
    }
    ~Site() { SetProgramFolder(oldProgramFolder); }
    Site(const Site&) = delete;
    Site& operator=(const Site&) = delete;

    Project& P() { return session.GetProject(); }
    ProjectItem* File(const std::string& name) {
        return AddFileItem(P(), dir / ("site/" + name), site, InsertMode::LastChild,
                           ItemKind::StyleSheet);
    }

    std::string oldProgramFolder;
    TempDir dir;
    ScriptedUi ui;
    Session session{ui};
    ProjectItem* site = nullptr;
    ProjectItem* xml = nullptr;
    ProjectItem* sheet = nullptr;
    ProjectItem* other = nullptr;
};

TEST(UnreadFileEdits, EditsReadTheFileFirst) {
    using Edit = std::function<ProjectItem*(Site&)>;
    struct Case {
        const char* what;
        Edit edit;                      // returns the file item that was edited
        std::string saved;              // its file after a save
        std::vector<std::string> keeps; // pieces the saved file holds once each, in order
        bool marked = true;             // the edit marks the file modified
    };
    const std::string aLink = "href=\"css/a.css\"";
    const std::vector<Case> cases = {
        {"paste as text on an XML document",
         [](Site& t) {
             t.P().Focus(t.xml);
             t.ui.clipboard = "s { t: u }";
             t.ui.choices.push_back(Choice::First);
             PasteProjectItem(t.session);
             return t.xml;
         },
         "site/data.xml",
         {aLink}},
        {"paste as files on an XML document",
         [](Site& t) {
             t.P().Focus(t.xml);
             t.ui.clipboardFiles = {t.dir / "site/css/b.css"};
             t.ui.choices.push_back(Choice::Second);
             PasteProjectItem(t.session);
             return t.xml;
         },
         "site/data.xml",
         {aLink, "href=\"css/b.css\""}},
        {"a file dropped on an XML document",
         [](Site& t) {
             DropOnProject(t.session, FileDrag(t.dir / "site/css/b.css"), t.xml, DropMode::On);
             return t.xml;
         },
         "site/data.xml",
         {aLink, "href=\"css/b.css\""}},
        {"quick add on an XML document",
         [](Site& t) {
             t.P().Focus(t.xml);
             QuicklyAddItem(t.session);
             return t.xml;
         },
         "site/data.xml",
         {aLink, "href=\"style1.css\""}},
        {"the value bar on an XML document",
         [](Site& t) {
             t.P().Focus(t.xml);
             t.session.Bar().SelectorEdit = "h2";
             SelectorEditChange(t.session);
             return t.xml;
         },
         "site/data.xml",
         {aLink, "href=\"style1.css\""}},
        {"the code view's text parsed into an XML document",
         [](Site& t) {
             t.P().Focus(t.xml);
             CodeEditorChange(t.P(), kXml);
             return t.xml;
         },
         "site/data.xml",
         {aLink}},
        {"a rule dropped on a style sheet",
         [](Site& t) {
             LoadFileItem(t.P(), t.other);
             DropOnProject(t.session, ProjectDrag(t.other->FirstChild()), t.sheet, DropMode::On);
             return t.sheet;
         },
         "site/sheet.css",
         {"h1", "p"}},
        {"a style sheet's content dropped on another",
         [](Site& t) {
             LoadFileItem(t.P(), t.other);
             DropOnProject(t.session, ProjectDrag(t.sheet), t.other, DropMode::On);
             return t.other;
         },
         "site/other.css",
         {"p", "h1"}},
        {"an XML document pointed at a new file",
         [](Site& t) {
             t.P().Focus(t.xml);
             t.ui.files.push_back(t.dir / "site/moved.xml");
             ReplaceFile(t.session);
             return t.xml;
         },
         "site/moved.xml",
         {aLink},
         false}, // Replace File marks the file that holds the item, here none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site t;
        ProjectItem* file = c.edit(t);
        const FileState afterEdit = file->Data.State;
        if (c.marked) {
            EXPECT_EQ(afterEdit, FileState::Modified);
        }
        // Expanding it afterwards reads nothing more, and the edit stays marked.
        LoadFileItem(t.P(), file);
        EXPECT_EQ(file->Data.State, afterEdit);
        ASSERT_TRUE(SaveFileItem(t.P(), file, false));
        const std::string saved = t.dir.Read(c.saved);
        std::size_t at = 0;
        for (const std::string& piece : c.keeps) {
            EXPECT_EQ(Count(saved, piece), 1u) << piece << " in\n" << saved;
            const std::size_t found = saved.find(piece, at);
            EXPECT_NE(found, std::string::npos) << piece << " in order in\n" << saved;
            at = found == std::string::npos ? at : found;
        }
        EXPECT_TRUE(t.ui.messages.empty());
    }
}

// What the code view shows of a document is what Save writes from it: its links included.
TEST(UnreadFileEdits, TheCodeViewShowsAnUnreadDocumentWithItsLinks) {
    Site t;
    t.P().Focus(t.xml);
    const CodeViewContent shown = CodeViewContentFor(t.P(), t.xml);
    EXPECT_EQ(shown.text, "<?xml version=\"1.0\"?>\n"
                          "<?xml-stylesheet type=\"text/css\" href=\"css/a.css\" ?>\n<r/>\n");
    EXPECT_TRUE(t.xml->ContentLoaded);
}

} // namespace
} // namespace plimo
