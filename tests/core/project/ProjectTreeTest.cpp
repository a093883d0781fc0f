/*
 * Tests the project tree in two parts. The first part covers its item record, its kind sets and
 * the state text. The second part covers its structural operations: the insert modes, the growth
 * and shrinking of child arrays, delete, move, the depth-first walk, observer notifications, batch
 * updates and focus handling. After each change the tests check parents, rows and sibling links,
 * so any cached position that falls out of step fails. RecordingObserver turns each notification
 * into a string, and Take returns the strings gathered so far and empties the list. Names lists a
 * parent's child names with spaces between them.
 */
#include "core/project/FileStateTip.h"
#include "support/ProjectModelFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_model_fixture;

// ---------------------------------------------------------------- records and kinds

TEST(CSSData, NewRecordIsEmptyModifiedAndWaitsForItsImage) {
    // A default record is a Property with empty name and value, ImageIndex -2 and the Modified
    // state.
    CSSData d;
    EXPECT_EQ(d.Kind, ItemKind::Property);
    EXPECT_EQ(d.ImageIndex, -2);
    EXPECT_EQ(d.Name, "");
    EXPECT_EQ(d.Value, "");
    EXPECT_FALSE(d.Important);
    EXPECT_EQ(d.State, FileState::Modified);
}

// An item's marks sit in the padding of its record: replacing the record must leave them,
// and setting them must leave the record.
TEST(CSSData, ReplacingAnItemsRecordKeepsItsMarks) {
    ProjectTree tree;
    ProjectItem* item = tree.AddChild(nullptr, Data(ItemKind::StyleSheet, "a.css"));
    item->Visible = false;
    item->Expanded = true;
    item->ReadFailed = true;
    item->Ends = {LineBreak::CrLf, true};
    item->StyleElement = 255;
    // Designated initialisers must follow the member order of CSSData.
    CSSData record{.Name = "b.css",
                   .Value = {},
                   .ImageIndex = 5,
                   .Kind = ItemKind::StyleSheet,
                   .Important = true,
                   .State = FileState::Saved};
    // Both the copy and the move assignment are checked, because either could overwrite the marks
    // stored beside the record.
    item->Data = record;
    item->Data = std::move(record);
    EXPECT_FALSE(item->Visible);
    EXPECT_TRUE(item->Expanded);
    EXPECT_TRUE(item->ReadFailed);
    // ContentLoaded was never set before the assignment, so it must still read false.
    EXPECT_FALSE(item->ContentLoaded);
    EXPECT_EQ(item->Ends.Break, LineBreak::CrLf);
    EXPECT_TRUE(item->Ends.FinalBreak);
    EXPECT_EQ(item->StyleElement, 255);

    // The reverse direction: writing every mark must leave each record field as assigned.
    item->Visible = true;
    item->ContentLoaded = true;
    item->HasChildrenMark = true;
    item->Ends = {LineBreak::Cr, false};
    item->StyleElement = 1;
    EXPECT_EQ(item->Name(), "b.css");
    EXPECT_EQ(item->Data.ImageIndex, 5);
    EXPECT_TRUE(item->Data.Important);
    EXPECT_EQ(item->Data.State, FileState::Saved);
    EXPECT_EQ(item->Kind(), ItemKind::StyleSheet);
}

TEST(CSSData, KindValuesAndSets) {
    struct Case {
        ItemKind kind;
        int value;
        bool file, document, styleContainer;
    };
    // The numeric values are fixed from 0 to 11. File kinds run from StyleSheet to OtherFile (3 to
    // 8) and document kinds from XMLDocument to SVGDocument (4 to 7). The style containers are
    // Media, StyleSheet, XHTMLDocument and HTMLDocument.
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

// Each state's tool tip explains its own word; "Undefined" says the file could not be read.
TEST(CSSData, StateTipsExplainTheirWords) {
    // Each tip must begin with its own word followed by ": ".
    for (FileState state : {FileState::Modified, FileState::Saved, FileState::Loaded,
                            FileState::Added, FileState::Undefined}) {
        const std::string tip(StateTip(state));
        EXPECT_TRUE(tip.starts_with(std::string(StateWord(state)) + ": ")) << tip;
    }
    EXPECT_NE(StateTip(FileState::Undefined).find("could not be read"), std::string_view::npos);
}

// ---------------------------------------------------------------- tree operations

TEST(ProjectTree, InsertModesPlaceItems) {
    // Before and After on the top-level item p place o and q at the top level as p's siblings, not
    // as its children.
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

// Child lists grow through several array sizes and, past a few hundred, onto the heap; the
// order and every item's row must survive each step, and freed arrays must serve again.
TEST(ProjectTree, ChildListsKeepOrderAsTheyGrowAndShrink) {
    // The counts straddle the growth steps of the child array, with 256 and 257 on either side of
    // a power of two.
    for (int count : {3, 4, 5, 9, 256, 257, 700}) {
        SCOPED_TRACE("children " + std::to_string(count));
        ProjectTree tree;
        ProjectItem* rule = tree.AddChild(nullptr, Data(ItemKind::Selector, "r"));
        std::vector<ProjectItem*> model;
        for (int i = 0; i < count; ++i) {
            CSSData data = Data(ItemKind::Property, std::to_string(i));
            ProjectItem* added = nullptr;
            std::size_t at = 0;
            // Items are added in a rotating pattern: every third goes to the end, the next to the
            // front, and the next before the middle item. model mirrors the expected order; for
            // example, i=2 with model holding two items goes before model[1].
            if (i % 3 == 0 || model.empty()) {
                added = tree.AddChild(rule, std::move(data));
                at = model.size();
            } else if (i % 3 == 1) {
                added = tree.Insert(rule, InsertMode::FirstChild, std::move(data));
            } else {
                at = model.size() / 2;
                added = tree.Insert(model[at], InsertMode::Before, std::move(data));
            }
            // at stays 0 for the FirstChild case, so the model item goes to the front too.
            model.insert(model.begin() + std::ptrdiff_t(at), added);
        }
        std::vector<ProjectItem*> kept;
        for (std::size_t i = 0; i < model.size(); ++i)
            i % 3 ? kept.push_back(model[i]) : tree.Delete(model[i]);
        model = kept;
        ASSERT_EQ(rule->ChildCount(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(rule->Child(i), model[i]);
            EXPECT_EQ(model[i]->Row(), int(i));
        }

        // A second rule takes the arrays the first one gives back.
        tree.DeleteChildren(rule);
        ProjectItem* other = tree.AddChild(nullptr, Data(ItemKind::Selector, "s"));
        // Even numbers go to rule and odd numbers to other, so the i-th child of other is named
        // 2i+1 and the i-th child of rule is named 2i.
        for (int i = 0; i < count; ++i)
            tree.AddChild(i % 2 ? other : rule, Data(ItemKind::Property, std::to_string(i)));
        ASSERT_EQ(rule->ChildCount() + other->ChildCount(), std::size_t(count));
        for (std::size_t i = 0; i < other->ChildCount(); ++i)
            EXPECT_EQ(other->Child(i)->Name().str(), std::to_string(2 * i + 1));
        for (std::size_t i = 0; i < rule->ChildCount(); ++i)
            EXPECT_EQ(rule->Child(i)->Name().str(), std::to_string(2 * i));
    }
}

// A sheet's top level runs to tens of thousands of items: its array grows in place on the
// heap, shrinks as items go and, emptied, takes new items like a fresh one.
TEST(ProjectTree, ALongListGrowsAndEmptiesOneByOne) {
    ProjectTree tree;
    std::vector<ProjectItem*> items;
    // Fills the top level with 20000 items, then samples every 997th item for its position and
    // row.
    for (int i = 0; i < 20000; ++i)
        items.push_back(tree.AddChild(nullptr, Data(ItemKind::Selector, std::to_string(i))));
    ASSERT_EQ(tree.TopLevelCount(), items.size());
    for (std::size_t i = 0; i < items.size(); i += 997) {
        EXPECT_EQ(tree.TopLevel(i), items[i]);
        EXPECT_EQ(items[i]->Row(), int(i));
    }
    // Deletes from the middle each time, so the array keeps shifting as it shrinks. Whenever the
    // size leaves remainder 3 modulo 1000, the count and the last item are checked.
    while (items.size() > 1) {
        tree.Delete(items[items.size() / 2]);
        items.erase(items.begin() + std::ptrdiff_t(items.size() / 2));
        if (items.size() % 1000 == 3) {
            ASSERT_EQ(tree.TopLevelCount(), items.size());
            EXPECT_EQ(tree.TopLevel(items.size() - 1), items.back());
        }
    }
    // After the last item goes, the emptied top level must take new items like a fresh tree.
    tree.Delete(items.front());
    EXPECT_TRUE(tree.Empty());
    for (int i = 0; i < 5; ++i)
        tree.AddChild(nullptr, Data(ItemKind::Selector, std::to_string(i)));
    ASSERT_EQ(tree.TopLevelCount(), 5u);
    EXPECT_EQ(tree.TopLevel(4)->Name().str(), "4");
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
    // Deleting null is expected to change nothing.
    tree.Delete(nullptr);

    tree.DeleteChildren(p);
    EXPECT_EQ(p->ChildCount(), 0u);
    EXPECT_FALSE(p->HasChildren());
    // HasChildren is true either with real children or with this mark set.
    p->HasChildrenMark = true;
    EXPECT_TRUE(p->HasChildren()) << "the expand button shows before the content is read";

    tree.AddChild(nullptr, Data(ItemKind::Directory, "/q/"));
    tree.SetFocused(p);
    // Clear drops the focus as well as every item.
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

    // Moving x takes its whole subtree along, so y keeps x as its parent.
    tree.Move(x, b, InsertMode::LastChild);
    EXPECT_EQ(a->ChildCount(), 0u);
    EXPECT_EQ(x->Parent(), b);
    EXPECT_EQ(y->Parent(), x);

    tree.Move(b, a, InsertMode::Before);
    EXPECT_EQ(Names(tree, p), "b a");

    // An item never goes into itself or below itself.
    tree.Move(b, y, InsertMode::LastChild);
    // After x would make b a sibling of x inside b itself, and moving b beside b is a loop as
    // well; both moves must leave the tree unchanged.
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
    // Walk visits each parent before its children, in child order, and then the next top-level
    // item.
    tree.Walk([&](ProjectItem* item) {
        all += item->Name() + " ";
        return true;
    });
    EXPECT_EQ(all, "p a a1 b b1 q ");

    std::string pruned;
    // Returning false for "a" skips a's children but not its later siblings or the rest of the
    // tree.
    tree.Walk([&](ProjectItem* item) {
        pruned += item->Name() + " ";
        return item->Name() != "a";
    });
    EXPECT_EQ(pruned, "p a b b1 q ");
}

TEST(ProjectTree, ObserversHearEveryChange) {
    ProjectTree tree;
    RecordingObserver o;
    tree.AddObserver(&o);

    ProjectItem* p = tree.AddChild(nullptr, Data(ItemKind::Directory, "p"));
    // Each insert reports the parent and row range before and after the change, then a structure
    // change; "(root)" marks the top level.
    EXPECT_EQ(o.Take(),
              (Events{"about-to-insert (root) 0..0", "inserted (root) 0..0", "structure (root)"}));

    ProjectItem* a = tree.AddChild(p, Data(ItemKind::StyleSheet, "a"));
    EXPECT_EQ(o.Take(), (Events{"about-to-insert p 0..0", "inserted p 0..0", "structure p"}));

    // Inserting beside an item names the new item.
    ProjectItem* b = tree.Insert(a, InsertMode::Before, Data(ItemKind::StyleSheet, "b"));
    // When inserting beside an item, the structure change names the new item rather than the
    // parent.
    EXPECT_EQ(o.Take(), (Events{"about-to-insert p 0..0", "inserted p 0..0", "structure b"}));

    tree.AddChild(a, Data(ItemKind::Selector, "x"));
    tree.AddChild(a, Data(ItemKind::Selector, "y"));
    o.Take();
    tree.DeleteChildren(a);
    // Removing all children is one removal covering the whole row range, here 0..1 for two
    // children.
    EXPECT_EQ(o.Take(), (Events{"about-to-remove a 0..1", "removed a 0..1", "structure a"}));

    tree.Move(a, b, InsertMode::LastChild);
    // A move is reported as a removal from the old parent, an insertion into the new one, then
    // structure changes for the old parent and the moved item.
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
        // Only the outermost begin and end report batch-begun and batch-ended. Inserts and
        // removals are still reported inside the batch, but structure changes are not.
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
    // Setting the same focus twice is reported once.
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

    // Deleting x, an ancestor of the focused y, moves the focus to x's parent b.
    tree.Delete(x);
    EXPECT_EQ(tree.Focused(), b);
    EXPECT_EQ(focusEvents(), (Events{"focus b"}));

    ProjectItem* z = tree.AddChild(a, Data(ItemKind::Selector, "z"));
    tree.SetFocused(tree.AddChild(z, Data(ItemKind::Property, "w")));
    // Removing the children of a, one of which was focused, moves the focus to a.
    tree.DeleteChildren(a);
    EXPECT_EQ(tree.Focused(), a);

    // p is top level and has no parent, so deleting it, with focus still on a below it, leaves no
    // focus.
    tree.Delete(p);
    EXPECT_EQ(tree.Focused(), nullptr);
    EXPECT_TRUE(tree.Empty());
}

} // namespace
} // namespace plimo
