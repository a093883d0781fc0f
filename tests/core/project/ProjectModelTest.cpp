#include "core/engine/StringUtils.h"
#include "core/project/CSSData.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectTree.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plimo {
namespace {

CSSData Data(ItemKind kind, std::string name, std::string value = {}) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    d.Value = std::move(value);
    return d;
}

std::string Names(const ProjectTree& tree, const ProjectItem* parent) {
    std::string out;
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i)
        out += (i ? " " : "") + tree.ChildOf(parent, i)->Name();
    return out;
}

// ---------------------------------------------------------------- records and kinds

TEST(CSSData, NewRecordIsEmptyModifiedAndWaitsForItsImage) {
    CSSData d;
    EXPECT_EQ(d.Kind, ItemKind::Property);
    EXPECT_EQ(d.ImageIndex, -2);
    EXPECT_EQ(d.Name, "");
    EXPECT_EQ(d.Value, "");
    EXPECT_FALSE(d.Important);
    EXPECT_EQ(d.State, FileState::Modified);
}

TEST(CSSData, KindValuesAndSets) {
    struct Case {
        ItemKind kind;
        int value;
        bool file, document, styleContainer;
    };
    const std::vector<Case> cases = {
        {ItemKind::Property, 0, false, false, false},
        {ItemKind::Selector, 1, false, false, false},
        {ItemKind::Media, 2, false, false, true},
        {ItemKind::StyleSheet, 3, true, false, true},
        {ItemKind::XMLDocument, 4, true, true, false},
        {ItemKind::XHTMLDocument, 5, true, true, true},
        {ItemKind::HTMLDocument, 6, true, true, true},
        {ItemKind::SVGDocument, 7, true, true, false},
        {ItemKind::OtherFile, 8, true, false, false},
        {ItemKind::Directory, 9, false, false, false},
        {ItemKind::Comment, 10, false, false, false},
        {ItemKind::AtRule, 11, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.value));
        EXPECT_EQ(int(c.kind), c.value);
        EXPECT_EQ(FileKinds.Has(c.kind), c.file);
        EXPECT_EQ(DocumentKinds.Has(c.kind), c.document);
        EXPECT_EQ(StyleContainerKinds.Has(c.kind), c.styleContainer);
    }
}

TEST(CSSData, StateWords) {
    EXPECT_EQ(StateWord(FileState::Modified), "Modified");
    EXPECT_EQ(StateWord(FileState::Saved), "Saved");
    EXPECT_EQ(StateWord(FileState::Loaded), "Loaded");
    EXPECT_EQ(StateWord(FileState::Added), "Added");
    EXPECT_EQ(StateWord(FileState::Undefined), "Undefined");
}

// ---------------------------------------------------------------- tree operations

TEST(ProjectTree, InsertModesPlaceItems) {
    ProjectTree tree;
    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "/p/"));
    ProjectItem* c = tree.Insert(p, InsertMode::LastChild, Data(ItemKind::StyleSheet, "c"));
    ProjectItem* a = tree.Insert(p, InsertMode::FirstChild, Data(ItemKind::StyleSheet, "a"));
    ProjectItem* b = tree.Insert(c, InsertMode::Before, Data(ItemKind::StyleSheet, "b"));
    ProjectItem* d = tree.Insert(c, InsertMode::After, Data(ItemKind::StyleSheet, "d"));
    ProjectItem* q = tree.Insert(p, InsertMode::After, Data(ItemKind::Directory, "/q/"));
    ProjectItem* o = tree.Insert(p, InsertMode::Before, Data(ItemKind::Directory, "/o/"));

    EXPECT_EQ(Names(tree, p), "a b c d");
    EXPECT_EQ(Names(tree, nullptr), "/o/ /p/ /q/");
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(o->Parent(), nullptr);
    for (ProjectItem* child : {a, b, c, d})
        EXPECT_EQ(child->Parent(), p);
    // Positions stay right after inserting in front of items.
    EXPECT_EQ(c->Row(), 2);
    EXPECT_EQ(a->NextSibling(), b);
    EXPECT_EQ(c->NextSibling(), d);
    EXPECT_EQ(d->NextSibling(), nullptr);
    EXPECT_EQ(c->PreviousSibling(), b);
    EXPECT_EQ(a->PreviousSibling(), nullptr);
    EXPECT_EQ(p->NextSibling(), q);
    EXPECT_EQ(p->PreviousSibling(), o);
    EXPECT_EQ(p->FirstChild(), a);
    EXPECT_EQ(p->LastChild(), d);
    EXPECT_TRUE(p->IsAncestorOf(d));
    EXPECT_FALSE(d->IsAncestorOf(p));
}

TEST(ProjectTree, DeleteAndClear) {
    ProjectTree tree;
    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "/p/"));
    ProjectItem* a = tree.AddChild(p, Data(ItemKind::StyleSheet, "a"));
    tree.AddChild(a, Data(ItemKind::Selector, "x"));
    ProjectItem* b = tree.AddChild(p, Data(ItemKind::StyleSheet, "b"));
    ProjectItem* c = tree.AddChild(p, Data(ItemKind::StyleSheet, "c"));

    tree.Delete(a);
    EXPECT_EQ(Names(tree, p), "b c");
    EXPECT_EQ(b->Row(), 0);
    EXPECT_EQ(c->PreviousSibling(), b);
    tree.Delete(nullptr);

    tree.DeleteChildren(p);
    EXPECT_EQ(p->ChildCount(), 0u);
    EXPECT_FALSE(p->HasChildren());
    p->HasChildrenMark = true;
    EXPECT_TRUE(p->HasChildren()) << "the expand button shows before the content is read";

    tree.AddChild(nullptr, Data(ItemKind::Directory, "/q/"));
    tree.SetFocused(p);
    tree.Clear();
    EXPECT_TRUE(tree.Empty());
    EXPECT_EQ(tree.Focused(), nullptr);
}

TEST(ProjectTree, MoveTakesChildrenAlongAndRefusesLoops) {
    ProjectTree tree;
    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "/p/"));
    ProjectItem* a = tree.AddChild(p, Data(ItemKind::StyleSheet, "a"));
    ProjectItem* x = tree.AddChild(a, Data(ItemKind::Selector, "x"));
    ProjectItem* y = tree.AddChild(x, Data(ItemKind::Property, "y"));
    ProjectItem* b = tree.AddChild(p, Data(ItemKind::StyleSheet, "b"));

    tree.Move(x, b, InsertMode::LastChild);
    EXPECT_EQ(a->ChildCount(), 0u);
    EXPECT_EQ(x->Parent(), b);
    EXPECT_EQ(y->Parent(), x);

    tree.Move(b, a, InsertMode::Before);
    EXPECT_EQ(Names(tree, p), "b a");

    // An item never goes into itself or below itself.
    tree.Move(b, y, InsertMode::LastChild);
    tree.Move(b, x, InsertMode::After);
    tree.Move(b, b, InsertMode::After);
    EXPECT_EQ(Names(tree, p), "b a");
    EXPECT_EQ(x->Parent(), b);
    EXPECT_EQ(y->Parent(), x);
}

TEST(ProjectTree, WalkIsDepthFirstAndCanSkipChildren) {
    ProjectTree tree;
    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "p"));
    ProjectItem* a = tree.AddChild(p, Data(ItemKind::StyleSheet, "a"));
    tree.AddChild(a, Data(ItemKind::Selector, "a1"));
    ProjectItem* b = tree.AddChild(p, Data(ItemKind::StyleSheet, "b"));
    tree.AddChild(b, Data(ItemKind::Selector, "b1"));
    tree.AddChild(nullptr, Data(ItemKind::Directory, "q"));

    std::string all;
    tree.Walk([&](ProjectItem* item) {
        all += item->Name() + " ";
        return true;
    });
    EXPECT_EQ(all, "p a a1 b b1 q ");

    std::string pruned;
    tree.Walk([&](ProjectItem* item) {
        pruned += item->Name() + " ";
        return item->Name() != "a";
    });
    EXPECT_EQ(pruned, "p a b b1 q ");
}

// Writes every notification as a line.
class RecordingObserver : public ProjectTreeObserver {
public:
    std::vector<std::string> events;

    void BatchBegun() override { events.push_back("batch-begun"); }
    void BatchEnded() override { events.push_back("batch-ended"); }
    void ItemsAboutToBeInserted(ProjectItem* parent, int first, int last) override {
        events.push_back("about-to-insert " + Range(parent, first, last));
    }
    void ItemsInserted(ProjectItem* parent, int first, int last) override {
        events.push_back("inserted " + Range(parent, first, last));
    }
    void ItemsAboutToBeRemoved(ProjectItem* parent, int first, int last) override {
        events.push_back("about-to-remove " + Range(parent, first, last));
    }
    void ItemsRemoved(ProjectItem* parent, int first, int last) override {
        events.push_back("removed " + Range(parent, first, last));
    }
    void ItemChanged(ProjectItem* item) override { events.push_back("changed " + NameOf(item)); }
    void StructureChanged(ProjectItem* item) override {
        events.push_back("structure " + NameOf(item));
    }
    void FocusChanged(ProjectItem* focused) override {
        events.push_back("focus " + NameOf(focused));
    }

    std::vector<std::string> Take() { return std::exchange(events, {}); }

private:
    static std::string NameOf(ProjectItem* item) { return item ? item->Name() : "(root)"; }
    static std::string Range(ProjectItem* parent, int first, int last) {
        return NameOf(parent) + " " + std::to_string(first) + ".." + std::to_string(last);
    }
};

using Events = std::vector<std::string>;

TEST(ProjectTree, ObserversHearEveryChange) {
    ProjectTree tree;
    RecordingObserver o;
    tree.AddObserver(&o);

    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "p"));
    EXPECT_EQ(o.Take(),
              (Events{"about-to-insert (root) 0..0", "inserted (root) 0..0", "structure (root)"}));

    ProjectItem* a = tree.AddChild(p, Data(ItemKind::StyleSheet, "a"));
    EXPECT_EQ(o.Take(), (Events{"about-to-insert p 0..0", "inserted p 0..0", "structure p"}));

    // Inserting beside an item names the new item.
    ProjectItem* b = tree.Insert(a, InsertMode::Before, Data(ItemKind::StyleSheet, "b"));
    EXPECT_EQ(o.Take(), (Events{"about-to-insert p 0..0", "inserted p 0..0", "structure b"}));

    tree.AddChild(a, Data(ItemKind::Selector, "x"));
    tree.AddChild(a, Data(ItemKind::Selector, "y"));
    o.Take();
    tree.DeleteChildren(a);
    EXPECT_EQ(o.Take(), (Events{"about-to-remove a 0..1", "removed a 0..1", "structure a"}));

    tree.Move(a, b, InsertMode::LastChild);
    EXPECT_EQ(o.Take(),
              (Events{"about-to-remove p 1..1", "removed p 1..1", "about-to-insert b 0..0",
                      "inserted b 0..0", "structure p", "structure a"}));

    tree.Delete(a);
    EXPECT_EQ(o.Take(), (Events{"about-to-remove b 0..0", "removed b 0..0", "structure b"}));

    tree.NotifyChanged(b);
    EXPECT_EQ(o.Take(), (Events{"changed b"}));

    tree.RemoveObserver(&o);
    tree.AddChild(b, Data(ItemKind::Selector, "z"));
    EXPECT_TRUE(o.events.empty());
}

TEST(ProjectTree, BatchUpdatesNestAndSilenceStructureChanges) {
    ProjectTree tree;
    RecordingObserver o;
    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "p"));
    tree.AddObserver(&o);
    {
        BatchUpdate outer(tree);
        {
            BatchUpdate inner(tree);
            EXPECT_TRUE(tree.InBatch());
            tree.AddChild(p, Data(ItemKind::StyleSheet, "a"));
        }
        EXPECT_TRUE(tree.InBatch());
        tree.Delete(p->Child(0));
    }
    EXPECT_FALSE(tree.InBatch());
    EXPECT_EQ(o.Take(), (Events{"batch-begun", "about-to-insert p 0..0", "inserted p 0..0",
                                "about-to-remove p 0..0", "removed p 0..0", "batch-ended"}));
    tree.EndUpdate(); // an unmatched end does not underflow
    tree.BeginUpdate();
    EXPECT_TRUE(tree.InBatch());
    tree.EndUpdate();
    EXPECT_FALSE(tree.InBatch());
}

TEST(ProjectTree, FocusNeverRestsOnARemovedItem) {
    ProjectTree tree;
    RecordingObserver o;
    tree.AddObserver(&o);
    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "p"));
    ProjectItem* a = tree.AddChild(p, Data(ItemKind::StyleSheet, "a"));
    ProjectItem* x = tree.AddChild(a, Data(ItemKind::Selector, "x"));
    ProjectItem* y = tree.AddChild(x, Data(ItemKind::Property, "y"));
    ProjectItem* b = tree.AddChild(p, Data(ItemKind::StyleSheet, "b"));
    o.Take();

    tree.SetFocused(y);
    tree.SetFocused(y);
    auto focusEvents = [&] {
        Events out;
        for (auto& e : o.Take())
            if (e.starts_with("focus"))
                out.push_back(e);
        return out;
    };
    EXPECT_EQ(focusEvents(), (Events{"focus y"}));

    // Moving keeps the focus on the moved item.
    tree.Move(x, b, InsertMode::LastChild);
    EXPECT_EQ(tree.Focused(), y);
    o.Take();

    tree.Delete(x);
    EXPECT_EQ(tree.Focused(), b);
    EXPECT_EQ(focusEvents(), (Events{"focus b"}));

    ProjectItem* z = tree.AddChild(a, Data(ItemKind::Selector, "z"));
    tree.SetFocused(tree.AddChild(z, Data(ItemKind::Property, "w")));
    tree.DeleteChildren(a);
    EXPECT_EQ(tree.Focused(), a);

    tree.Delete(p);
    EXPECT_EQ(tree.Focused(), nullptr);
    EXPECT_TRUE(tree.Empty());
}

// ---------------------------------------------------------------- path rules

// A project under /site/ (it need not exist: the rules work on names alone).
class ProjectPaths : public ::testing::Test {
protected:
    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name) {
        return tree.AddChild(parent, Data(kind, std::move(name)));
    }
    ProjectTree tree;
    ProjectItem* site = Add(nullptr, ItemKind::Directory, "/site/");
};

TEST_F(ProjectPaths, FindAncestor) {
    ProjectItem* dir = site;
    ProjectItem* sheet = Add(dir, ItemKind::StyleSheet, "style.css");
    ProjectItem* media = Add(sheet, ItemKind::Media, "@media print");
    ProjectItem* rule = Add(media, ItemKind::Selector, "a");
    ProjectItem* decl = Add(rule, ItemKind::Property, "color");

    EXPECT_EQ(FindAncestor(decl, PropertyKind), decl);
    EXPECT_EQ(FindAncestor(decl, RuleKind), rule);
    EXPECT_EQ(FindAncestor(decl, StyleContainerKinds), media);
    EXPECT_EQ(FindAncestor(decl, FileKinds), sheet);
    EXPECT_EQ(FindAncestor(decl, DirectoryKind), dir);
    EXPECT_EQ(FindAncestor(decl, DocumentKinds), nullptr);
    EXPECT_EQ(FindAncestor(sheet, RuleKind), nullptr);
    EXPECT_EQ(FindAncestor(nullptr, FileKinds), nullptr);
}

TEST_F(ProjectPaths, FileKindOfName) {
    struct Case {
        std::string name;
        ItemKind kind;
    };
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

TEST_F(ProjectPaths, ItemsOutsideADirectoryHaveNoFolder) {
    ProjectItem* loose = Add(nullptr, ItemKind::Selector, "a");
    EXPECT_EQ(DirectoryOf(loose), "");
    EXPECT_EQ(FileNameOf(loose), "");
}

// ---------------------------------------------------------------- modified marks

class ProjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        site = Add(nullptr, ItemKind::Directory, folder / "");
        sheet = Add(site, ItemKind::StyleSheet, "style.css");
        rule = Add(sheet, ItemKind::Selector, "a");
        decl = Add(rule, ItemKind::Property, "color", "red");
        other = Add(site, ItemKind::StyleSheet, "css/other.css");
        otherRule = Add(other, ItemKind::Selector, "b");
        for (ProjectItem* file : {sheet, other}) {
            file->ContentLoaded = true;
            file->Data.State = FileState::Loaded;
        }
        hooks.OnStatusChanged = [this] { ++statusChanges; };
        hooks.OnActiveChanged = [this](ActiveRole role, ProjectItem* item) {
            activeChanges.emplace_back(role, item);
        };
    }

    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        return project.Tree().AddChild(parent, Data(kind, std::move(name), std::move(value)));
    }

    void ResetStates() {
        sheet->Data.State = FileState::Loaded;
        other->Data.State = FileState::Loaded;
    }

    TempDir folder;
    Project project;
    ProjectEvents hooks{project};
    ProjectItem* site = nullptr;
    ProjectItem* sheet = nullptr;
    ProjectItem* rule = nullptr;
    ProjectItem* decl = nullptr;
    ProjectItem* other = nullptr;
    ProjectItem* otherRule = nullptr;
    int statusChanges = 0;
    std::vector<std::pair<ActiveRole, ProjectItem*>> activeChanges;
};

TEST_F(ProjectModel, MarkModifiedMarksTheFileThatHoldsTheItem) {
    project.MarkModified(decl);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(other->Data.State, FileState::Loaded);

    // An @import item is held by the sheet that imports it.
    ResetStates();
    ProjectItem* import = Add(sheet, ItemKind::StyleSheet, "@import \"x.css\"");
    import->Data.State = FileState::Loaded;
    ResetStates();
    project.MarkModified(import);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(import->Data.State, FileState::Loaded);

    // Without an item, the active file.
    ResetStates();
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
             BatchUpdate batch(project.Tree());
             Add(rule, ItemKind::Property, "y", "2");
             Add(otherRule, ItemKind::Property, "w", "4");
         },
         false, false},
    };
    Add(otherRule, ItemKind::Property, "z", "3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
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
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::Directory, site},
                                      {ActiveRole::File, sheet},
                                      {ActiveRole::Style, sheet},
                                      {ActiveRole::Selector, rule},
                                      {ActiveRole::Property, decl}}));

    activeChanges.clear();
    project.Focus(decl2);
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::Property, decl2}}));

    activeChanges.clear();
    project.Focus(otherRule);
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::File, other},
                                      {ActiveRole::Style, other},
                                      {ActiveRole::Selector, otherRule},
                                      {ActiveRole::Property, nullptr}}));

    // Focusing the same item again changes nothing, unless forced.
    activeChanges.clear();
    project.Focus(otherRule);
    EXPECT_TRUE(activeChanges.empty());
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
    project.Tree().Delete(decl2);
    EXPECT_EQ(project.Focused(), rule);
    EXPECT_EQ(activeChanges, (Changes{{ActiveRole::Property, nullptr}}));
}

TEST_F(ProjectModel, ActiveStyleSheetIsReadWhenItBecomesActive) {
    folder.Write("css/new.css", "x{y:z}");
    ProjectItem* unread = Add(site, ItemKind::StyleSheet, "css/new.css");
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
    project.Focus(rule);
    EXPECT_EQ(statusChanges, 0) << "same file";

    project.SetState(sheet, FileState::Saved);
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(project.StatusStateWord(), "Saved");

    project.SetState(other, FileState::Saved);
    EXPECT_EQ(statusChanges, 1) << "not the active file";

    project.MarkModified(decl);
    EXPECT_EQ(statusChanges, 2);
    EXPECT_EQ(project.StatusStateWord(), "Modified");

    project.Focus(otherRule);
    EXPECT_EQ(statusChanges, 3);
    EXPECT_EQ(project.StatusFileName(), "other.css");
}

TEST(Project, CaptionOfAnEmptyProjectIsTheApplicationTitle) {
    Project project;
    EXPECT_EQ(project.WindowCaption(), "Plimo CSS editor");
    EXPECT_EQ(project.StatusFileName(), "");
    EXPECT_EQ(project.StatusStateWord(), "");
}

TEST(Project, ErrorsReachTheUserThroughShowError) {
    Project project;
    ProjectEvents hooks{project};
    project.ReportError("nobody listens"); // no hook: nothing happens
    std::vector<std::string> shown;
    hooks.ShowError = [&](const std::string& m) { shown.push_back(m); };
    project.ReportError("Cannot save");
    EXPECT_EQ(shown, std::vector<std::string>{"Cannot save"});
}

// ---------------------------------------------------------------- images

// An icon list with a few named icons, swatches for some colors and system icons by path.
class ScriptedIcons : public IconLookup {
public:
    std::map<std::string, int> named;
    std::map<std::string, int> colors;
    std::vector<std::string> systemPaths;

    int IconIndexOf(std::string_view name) override {
        auto it = named.find(AsciiLower(name));
        return it == named.end() ? -1 : it->second;
    }
    int SystemIconOf(const std::string& path) override {
        systemPaths.push_back(path);
        return 900 + int(systemPaths.size()) - 1;
    }
    int ColorSwatchOf(Color, const std::string& key) override {
        auto it = colors.find(key);
        return it == colors.end() ? -1 : it->second;
    }
};

class ItemImages : public ProjectModel {
protected:
    void SetUp() override {
        ProjectModel::SetUp();
        folder.Write("style.css", "");
        folder.Write("img/a.png", "png");
        icons.named = {{"display.none", 1}, {"none", 2},
                       {"display", 3},      {"color", 4},
                       {"background", 5},   {"h1", 20},
                       {"note", 21},        {"p", 22},
                       {"hover", 23},       {"a", 24},
                       {"selector", 25},    {"ul li", 26},
                       {"print", 30},       {"@media screen", 31},
                       {"media", 32},       {"comment", 40},
                       {"atrule", 41},      {"@supports", 33}};
        // Swatches are kept under the color's hexadecimal text.
        icons.colors = {{"#F00", 50}, {"#FF0303", 51}};
    }

    int ImageOf(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        ProjectItem* item = Add(parent, kind, std::move(name), std::move(value));
        int index = ImageIndexOf(item, icons);
        project.Tree().Delete(item);
        return index;
    }

    ScriptedIcons icons;
};

TEST_F(ItemImages, DeclarationImages) {
    struct Case {
        std::string name, value;
        int image;
    };
    const std::vector<Case> cases = {
        {"display", "none", 1},    // name.value
        {"visibility", "none", 2}, // the value
        {"color", "red", 50},      // a swatch of the color
        {"border-color", "#f00", 50}, {"color", "rgb(255,3,3)", 51},
        {"color", "inherit", 4}, // no swatch kept for its key: the property
        {"display", "block", 3},      {"unknown", "thing", -1},
        {"unknown", "", -1},          {"background", "url(img/missing.png)", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.value);
        EXPECT_EQ(ImageOf(rule, ItemKind::Property, c.name, c.value), c.image);
    }
    EXPECT_TRUE(icons.systemPaths.empty());
}

TEST_F(ItemImages, UrlValueShowsTheFileItNames) {
    ProjectItem* inFolder = Add(other, ItemKind::Selector, "b");
    struct Case {
        ProjectItem* rule;
        std::string value;
    };
    const std::vector<Case> cases = {
        {rule, "url(img/a.png)"},
        {rule, "url(\"img/a.png\")"},
        {rule, "url('img/a.png')"},
        {rule, "url(img\\a.png)"},
        {rule, "url(" + (folder / "img/a.png") + ")"},
        {inFolder, "url(../img/a.png)"}, // relative to the sheet's own folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        icons.systemPaths.clear();
        EXPECT_EQ(ImageOf(c.rule, ItemKind::Property, "background", c.value), 900);
        EXPECT_EQ(icons.systemPaths, std::vector<std::string>{folder / "img/a.png"});
    }
}

TEST_F(ItemImages, SelectorAndMediaImages) {
    struct Case {
        ItemKind kind;
        std::string name;
        int image;
    };
    const std::vector<Case> cases = {
        {ItemKind::Selector, "h1", 20},
        {ItemKind::Selector, "ul li", 26},
        {ItemKind::Selector, "h1, em", 20},    // the first of a list
        {ItemKind::Selector, "p.note", 21},    // after the "."
        {ItemKind::Selector, "p.unknown", 22}, // before it
        {ItemKind::Selector, "a:hover", 23},   // after the ":"
        {ItemKind::Selector, "a:visited", 24},
        {ItemKind::Selector, "em", 25},
        {ItemKind::Selector, "", 25},
        {ItemKind::Media, "@media screen", 31},
        {ItemKind::Media, "@media print", 30},
        {ItemKind::Media, "@media  print ", 30},
        {ItemKind::Media, "@media tv", 32},
        {ItemKind::Media, "@media screen and (min-width: 40em)", 31}, // its first type
        {ItemKind::Media, "@supports (display: grid)", 33},           // its keyword
        {ItemKind::Media, "@supports(display: grid)", 33},
        {ItemKind::Media, "@layer base", 32},
        {ItemKind::Comment, "/* c */", 40},
        {ItemKind::AtRule, "@charset \"x\"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageOf(sheet, c.kind, c.name), c.image);
    }
}

TEST_F(ItemImages, FilesAndDirectoriesShowTheirSystemIconWhenTheyExist) {
    EXPECT_EQ(ImageIndexOf(sheet, icons), 900);
    EXPECT_EQ(ImageIndexOf(site, icons), 901);
    EXPECT_EQ(icons.systemPaths, (std::vector<std::string>{folder / "style.css", folder / ""}));

    icons.systemPaths.clear();
    EXPECT_EQ(ImageIndexOf(other, icons), -1);
    EXPECT_EQ(ImageOf(site, ItemKind::Directory, "gone/"), -1);
    EXPECT_EQ(ImageOf(site, ItemKind::HTMLDocument, "gone.html"), -1);
    EXPECT_TRUE(icons.systemPaths.empty());
}

TEST_F(ItemImages, RefreshImageWorksTheImageOutAndTellsTheViews) {
    RecordingObserver o;
    project.Tree().AddObserver(&o);
    decl->Data.ImageIndex = 7;
    project.RefreshImage(decl);
    EXPECT_EQ(decl->Data.ImageIndex, -2) << "no icon list yet: worked out when shown";

    project.SetIconLookup(&icons);
    project.RefreshImage(decl);
    EXPECT_EQ(decl->Data.ImageIndex, 50);
    EXPECT_EQ(o.Take(), (Events{"changed color", "changed color"}));
    project.Tree().RemoveObserver(&o);
    project.SetIconLookup(nullptr);
}

} // namespace
} // namespace plimo
