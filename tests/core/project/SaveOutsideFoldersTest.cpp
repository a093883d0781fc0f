#include "core/project/DocumentLoader.h"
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

// A page opened on its own links sheets by relative paths; a missing one is an empty item.
// Saving never makes a file outside the folders of the project: a link that climbs out of
// them would plant a file where the user never went. Inside them, a missing sheet is made.
TEST(SaveOutsideFolders, AMissingSheetIsMadeOnlyInsideTheProjectsFolders) {
    struct Case {
        const char* what;
        std::string href; // the page's link, relative to site/pages/
        bool edited;      // the sheet's item holds the user's edits
        bool made;        // the file exists after the save
        bool saveSucceeds;
    };
    const std::vector<Case> cases = {
        {"inside, untouched", "css/new.css", false, true, true},
        {"inside, edited", "css/new.css", true, true, true},
        {"outside, untouched: nothing to lose", "../css/new.css", false, false, true},
        {"outside, edited: refused and told", "../css/new.css", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("site/pages/p.html", "<html><head><link rel=\"stylesheet\" href=\"" + c.href +
                                           "\"></head><body></body></html>");
        fs::create_directories(dir / "site/pages/css");
        Project p;
        ProjectEvents events{p};
        std::vector<std::string> errors;
        events.ShowError = [&](const std::string& m) { errors.push_back(m); };
        ProjectItem* page = AddFileItem(p, dir / "site/pages/p.html", nullptr,
                                        InsertMode::LastChild, ItemKind::HTMLDocument);
        LoadFileItem(p, page);
        ASSERT_EQ(page->ChildCount(), 1u);
        ProjectItem* sheet = page->Child(0);
        LoadFileItem(p, sheet);
        if (c.edited)
            p.SetState(sheet, FileState::Modified);
        const std::string target = FileNameOf(sheet);
        EXPECT_EQ(SaveFileItem(p, sheet, false), c.saveSucceeds);
        EXPECT_EQ(fs::exists(target), c.made);
        EXPECT_EQ(errors.size(), c.saveSucceeds ? 0u : 1u);
        if (!c.saveSucceeds && !errors.empty()) {
            EXPECT_NE(errors.front().find("outside the folders of the project"), std::string::npos);
        }
    }
}

} // namespace
} // namespace plimo
