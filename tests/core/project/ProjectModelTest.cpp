/*
 * Tests Project on a shared fixture tree: a site directory holding the sheets sheet and other,
 * with rule, decl and otherRule inside them. The tests check which file MarkModified and tree
 * edits mark Modified, and how Focus derives the active items and announces only the ones that
 * change. They also check that an unread sheet is read when it becomes active, and what the status
 * file name, state word and window caption show. Because the fixture records events cumulatively,
 * each case calls ResetStates or clears activeChanges or statusChanges before it acts.
 */
#include "support/ProjectModelFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_model_fixture;

// The state of the file that holds the item changes, while the unrelated sheet stays Loaded.
TEST_F(ProjectModel, MarkModifiedMarksTheFileThatHoldsTheItem) {
    project.MarkModified(decl);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(other->Data.State, FileState::Loaded);

    // An @import item is held by the sheet that imports it.
    ResetStates();
    // The @import item is a StyleSheet child of sheet with its own state. Marking it marks the
    // importing sheet, and the import's own state stays Loaded.
    ProjectItem* import = Add(sheet, ItemKind::StyleSheet, "@import \"x.css\"");
    import->Data.State = FileState::Loaded;
    // Adding the import is itself a structure change that marks sheet, as the next test shows, so
    // states are reset again before the call under test.
    ResetStates();
    project.MarkModified(import);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(import->Data.State, FileState::Loaded);

    // Without an item, the active file.
    ResetStates();
    // Focusing otherRule makes other the active file, which is what MarkModified(nullptr) falls
    // back to.
    project.Focus(otherRule);
    project.MarkModified(nullptr);
    EXPECT_EQ(other->Data.State, FileState::Modified);
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
}

TEST_F(ProjectModel, StructureChangesMarkTheFile) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool sheetModified;
        bool otherModified;
    };
    const std::vector<Case> cases = {
        {"declaration added to a rule", [&] { Add(rule, ItemKind::Property, "x", "1"); }, true,
         false},
        {"rule added to a sheet", [&] { Add(sheet, ItemKind::Selector, "c"); }, true, false},
        {"rule inserted beside a rule",
         [&] { project.Tree().Insert(rule, InsertMode::Before, Data(ItemKind::Selector, "c")); },
         true, false},
        {"declaration deleted", [&] { project.Tree().Delete(rule->LastChild()); }, true, false},
        {"rule moved to another sheet",
         [&] { project.Tree().Move(rule->LastChild(), otherRule, InsertMode::LastChild); }, true,
         true},
        {"content deleted", [&] { project.Tree().DeleteChildren(otherRule); }, false, true},
        {"file added to the directory", [&] { Add(site, ItemKind::StyleSheet, "new.css"); }, false,
         false},
        {"change inside a batch update",
         [&] {
             // Edits made while the BatchUpdate is alive mark neither file, as the case's false,
             // false expects.
             BatchUpdate batch(project.Tree());
             Add(rule, ItemKind::Property, "y", "2");
             Add(otherRule, ItemKind::Property, "w", "4");
         },
         false, false},
    };
    // Gives otherRule a declaration, so the "content deleted" case has a child to remove.
    Add(otherRule, ItemKind::Property, "z", "3");
    // The cases share one tree and run in order, so each one sees the tree the earlier cases left
    // behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // States are reset for each case, so each expectation covers only that case's change.
        ResetStates();
        c.change();
        EXPECT_EQ(sheet->Data.State == FileState::Modified, c.sheetModified);
        EXPECT_EQ(other->Data.State == FileState::Modified, c.otherModified);
    }
}

// ---------------------------------------------------------------- active items

TEST_F(ProjectModel, ActiveItemsFollowTheFocus) {
    ProjectItem* media = Add(sheet, ItemKind::Media, "@media print");
    ProjectItem* mediaRule = Add(media, ItemKind::Selector, "p");
    ProjectItem* mediaDecl = Add(mediaRule, ItemKind::Property, "margin", "0");
    ProjectItem* page = Add(site, ItemKind::HTMLDocument, "index.html");
    // ContentLoaded is set on files that exist only in the tree, so focusing them reads nothing
    // from disk.
    page->ContentLoaded = true;
    ProjectItem* block = Add(page, ItemKind::Selector, "h1");
    ProjectItem* data = Add(site, ItemKind::XMLDocument, "data.xml");
    data->ContentLoaded = true;
    ProjectItem* linked = Add(data, ItemKind::StyleSheet, "css/other.css");
    linked->ContentLoaded = true;
    ProjectItem* comment = Add(sheet, ItemKind::Comment, "/* c */");

    struct Case {
        const char* what;
        ProjectItem* focus;
        ActiveItems active;
    };
    // Read in the order of the checks below (Directory, File, Document, Style, Selector,
    // Property). A sheet is both File and Style, with no Document. A rule in a page makes the page
    // File, Document and Style. A sheet linked from an XML document has that document as its
    // Document. A comment clears Selector and Property.
    const std::vector<Case> cases = {
        {"declaration in @media", mediaDecl, {site, sheet, nullptr, media, mediaRule, mediaDecl}},
        {"declaration", decl, {site, sheet, nullptr, sheet, rule, decl}},
        {"rule", rule, {site, sheet, nullptr, sheet, rule, nullptr}},
        {"comment", comment, {site, sheet, nullptr, sheet, nullptr, nullptr}},
        {"sheet", sheet, {site, sheet, nullptr, sheet, nullptr, nullptr}},
        {"rule of a style block", block, {site, page, page, page, block, nullptr}},
        {"sheet linked by an XML document", linked, {site, linked, data, linked, nullptr, nullptr}},
        {"XML document", data, {site, data, data, nullptr, nullptr, nullptr}},
        {"directory", site, {site, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"nothing", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        project.Focus(c.focus);
        const ActiveItems& a = project.Active();
        EXPECT_EQ(project.Focused(), c.focus);
        EXPECT_EQ(a.Directory, c.active.Directory);
        EXPECT_EQ(a.File, c.active.File);
        EXPECT_EQ(a.Document, c.active.Document);
        EXPECT_EQ(a.Style, c.active.Style);
        EXPECT_EQ(a.Selector, c.active.Selector);
        EXPECT_EQ(a.Property, c.active.Property);
    }
}

TEST_F(ProjectModel, OnlyActiveItemsThatChangeAreAnnounced) {
    using Changes = std::vector<std::pair<ActiveRole, ProjectItem*>>;
    ProjectItem* decl2 = Add(rule, ItemKind::Property, "margin", "0");

    project.Focus(decl);
    // The first focus announces five roles. Document is not among them, because it stays null
    // before and after.
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::Directory, site},
                                      {ActiveRole::File, sheet},
                                      {ActiveRole::Style, sheet},
                                      {ActiveRole::Selector, rule},
                                      {ActiveRole::Property, decl}}));

    activeChanges.clear();
    project.Focus(decl2);
    // The new declaration has the same file and rule, so only Property changes.
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::Property, decl2}}));

    activeChanges.clear();
    project.Focus(otherRule);
    // Directory and Document (null) are unchanged, so they go unannounced, while Property becoming
    // null is announced.
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::File, other},
                                      {ActiveRole::Style, other},
                                      {ActiveRole::Selector, otherRule},
                                      {ActiveRole::Property, nullptr}}));

    // Focusing the same item again changes nothing, unless forced.
    activeChanges.clear();
    project.Focus(otherRule);
    EXPECT_TRUE(activeChanges.empty());
    // A forced focus announces all six roles, even the unchanged ones and the null Document.
    project.Focus(otherRule, true);
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::Directory, site},
                                      {ActiveRole::File, other},
                                      {ActiveRole::Document, nullptr},
                                      {ActiveRole::Style, other},
                                      {ActiveRole::Selector, otherRule},
                                      {ActiveRole::Property, nullptr}}));

    // Deleting the focused item moves the focus, and the active items, to its parent.
    activeChanges.clear();
    project.Focus(decl2);
    activeChanges.clear();
    // After the delete, focus is on rule. Only Property changes, to null, because rule's file and
    // directory stay the same.
    project.Tree().Delete(decl2);
    EXPECT_EQ(project.Focused(), rule);
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::Property, nullptr}}));
}

TEST_F(ProjectModel, ActiveStyleSheetIsReadWhenItBecomesActive) {
    // The file is written before the item is added, so there is something to read when focus
    // arrives.
    folder.Write("css/new.css", "x{y:z}");
    ProjectItem* unread = Add(site, ItemKind::StyleSheet, "css/new.css");
    // The unread sheet is marked as having children; focusing it reads the file, sets
    // ContentLoaded and state Loaded, and builds its single rule x.
    unread->HasChildrenMark = true;
    project.Focus(unread);
    EXPECT_TRUE(unread->ContentLoaded);
    EXPECT_EQ(unread->Data.State, FileState::Loaded);
    ASSERT_EQ(unread->ChildCount(), 1u);
    EXPECT_EQ(unread->Child(0)->Name(), "x");
}

TEST_F(ProjectModel, StatusTextsShowTheActiveFile) {
    ProjectItem* import = Add(sheet, ItemKind::StyleSheet, "@import \"sub/x.css\"");
    import->ContentLoaded = true;
    import->Data.State = FileState::Added;
    ResetStates();

    struct Case {
        const char* what;
        ProjectItem* focus;
        std::string fileName;
        std::string state;
        std::string caption;
    };
    // The caption is the file's path under folder. For the import, the path comes from its @import
    // text, giving sub/x.css. For the directory, the name and state are empty and the caption is
    // the folder path.
    const std::vector<Case> cases = {
        {"declaration", decl, "style.css", "Loaded", folder / "style.css"},
        {"sheet in a folder", otherRule, "other.css", "Loaded", folder / "css/other.css"},
        {"import", import, "x.css", "Added", folder / "sub/x.css"},
        {"directory", site, "", "", folder / ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        project.Focus(c.focus);
        EXPECT_EQ(project.StatusFileName(), c.fileName);
        EXPECT_EQ(project.StatusStateWord(), c.state);
        EXPECT_EQ(project.WindowCaption(), c.caption);
    }
}

TEST_F(ProjectModel, StatusFollowsTheActiveFileAndItsState) {
    project.Focus(decl);
    statusChanges = 0;
    // A new focus within the same file sends no status change.
    project.Focus(rule);
    EXPECT_EQ(statusChanges, 0) << "same file";

    // A state change of the active file counts once, and the state word follows it.
    project.SetState(sheet, FileState::Saved);
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(project.StatusStateWord(), "Saved");

    project.SetState(other, FileState::Saved);
    EXPECT_EQ(statusChanges, 1) << "not the active file";

    // decl lies in sheet, the active file, so marking it counts as a status change.
    project.MarkModified(decl);
    EXPECT_EQ(statusChanges, 2);
    EXPECT_EQ(project.StatusStateWord(), "Modified");

    // Focus moving to another file counts as a status change and updates the file name.
    project.Focus(otherRule);
    EXPECT_EQ(statusChanges, 3);
    EXPECT_EQ(project.StatusFileName(), "other.css");
}

TEST(Project, CaptionOfAnEmptyProjectIsTheApplicationTitle) {
    Project project;
    EXPECT_EQ(project.WindowCaption(), "Plimo CSS editor");
    // With nothing focused there is no active file, so the name and state word are empty.
    EXPECT_EQ(project.StatusFileName(), "");
    EXPECT_EQ(project.StatusStateWord(), "");
}

TEST(Project, ErrorsReachTheUserThroughShowError) {
    Project project;
    ProjectEvents hooks{project};
    project.ReportError("nobody listens"); // no hook: nothing happens
    std::vector<std::string> shown;
    // A hook set later takes effect for later reports only; the earlier message is not replayed.
    hooks.ShowError = [&](const std::string& m) { shown.push_back(m); };
    project.ReportError("Cannot save");
    EXPECT_EQ(shown, std::vector<std::string>{"Cannot save"});
}

} // namespace
} // namespace plimo
