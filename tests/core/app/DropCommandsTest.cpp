/*
 * Exercises the drag-and-drop commands between the project tree, the three theme trees (selectors,
 * properties, value sets) and dragged files. Each test builds a fresh World around a Session
 * driven by a ScriptedUi, adds project items and theme nodes directly, queues the menu answer the
 * drop should receive in ui.dropItems, then calls DropOnProject, DropOnTheme or one of the CanDrop
 * queries. Results are compared as flat strings from Content and Outline, together with the
 * prompts recorded by the UI, the file state, the focused item, the focus area and the
 * preview-refresh count. The usual order is: build items, call Settle so every file reads as
 * Loaded, set focus, queue an answer, drop, then check.
 */
#include "core/app/DropCommands.h"

#include "core/app/Session.h"
#include "core/project/Project.h"
#include "core/themes/Combine.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimo {
namespace {

// A session with a small project (one folder, two style sheets) and helpers that build
// theme items directly.
class World {
public:
    ScriptedUi ui;
    // Declared after ui, so ui is constructed first. Members are initialized in declaration order,
    // and the session is built from the ui.
    Session session{ui};
    // Both pointers are set by the constructor: a top-level folder, and one style sheet "a.css"
    // inside it.
    ProjectItem* dir = nullptr;
    ProjectItem* sheet = nullptr;
    // Counts OnPreviewRefresh calls. A successful drop is expected to raise it from 0 to exactly
    // 1.
    int previews = 0;

    World() {
        // The lambda captures this, so the count lands in this World object. It is hooked up
        // before any item is added, so every refresh is counted.
        session.OnPreviewRefresh = [this] { ++previews; };
        // A null parent makes the folder a top-level item. Its name is a path ending in a slash.
        dir = Add(nullptr, ItemKind::Directory, "/srv/site/");
        sheet = Sheet("a.css");
    }

    Project& project() { return session.GetProject(); }
    ProjectTree& tree() { return session.Tree(); }

    // Builds the CSSData by hand and adds it under parent, or at top level when parent is null.
    // Value stays empty unless given, which is what rules, folders and sheets use.
    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        CSSData data;
        data.Kind = kind;
        data.Name = std::move(name);
        data.Value = std::move(value);
        // The data is moved into the tree, which hands back the new item so the test can keep
        // using it.
        ProjectItem* item = tree().AddChild(parent, std::move(data));
        // Files count as read, so that focusing them reads nothing.
        item->ContentLoaded = true;
        return item;
    }
    // Every extra style sheet goes into the fixture folder, beside "a.css".
    ProjectItem* Sheet(std::string name) { return Add(dir, ItemKind::StyleSheet, std::move(name)); }
    // A rule is a Selector item whose name is its selector text, so renaming the rule changes its
    // selector.
    ProjectItem* Rule(ProjectItem* parent, std::string selector) {
        return Add(parent, ItemKind::Selector, std::move(selector));
    }
    // A declaration is a Property item under a rule: the name is the property, Data.Value is its
    // value.
    ProjectItem* Decl(ProjectItem* rule, std::string name, std::string value) {
        return Add(rule, ItemKind::Property, std::move(name), std::move(value));
    }
    // Every file counts as unchanged from here on.
    void Settle() {
        // Visits every item of the project tree. Only file kinds get a state, so rules and
        // declarations are left as they are.
        tree().Walk([&](ProjectItem* item) {
            // After this, a state of Modified can only come from the drop under test. An untouched
            // sheet is expected to stay Loaded.
            if (item->IsKind(FileKinds))
                project().SetState(item, FileState::Loaded);
            return true;
        });
    }

    // Static so that it can build in any of the session's theme trees. The new node gets image
    // index -2, the given caption and empty Values, plus the given check type. Tests expect nodes
    // made by drops to carry the same -2 and empty Values.
    static ThemeNode* Node(ThemeTree& tree, ThemeNode* parent, std::string caption,
                           CheckType type) {
        return tree.AddChild(parent, SpaceData{-2, std::move(caption), {}}, type);
    }
};

// "name: value" of each child, in order ("name" alone for rules).
std::string Content(const ProjectItem* parent) {
    // Example: rule p holding color: red and margin: 0 gives "color: red; margin: 0". Children
    // marked invisible are still listed, so a deleted declaration shows up here.
    std::string out;
    // The separator goes in only once out already holds text, so the first child has no leading ";
    // ".
    parent->ForEachChild([&](const ProjectItem* c) {
        if (!out.empty())
            out += "; ";
        out += c->Name();
        if (c->Kind() == ItemKind::Property)
            out += ": " + c->Data.Value;
    });
    return out;
}

// "caption[children]", with "*" after a checked item unless the marks are left out.
std::string Outline(const ThemeNode* node, bool marks = true) {
    // Recursive, depth first. Example: T holding G(a holding x, b) and H(h) gives
    // "T[G[a[x],b],H[h]]". A checked node gets a "*" after its caption when marks is true.
    std::string out = node->Caption();
    if (marks && node->Checked())
        out += '*';
    if (node->HasChildren()) {
        out += '[';
        // Children are joined by commas, with no comma before the first.
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            out += (i ? "," : "") + Outline(node->Child(i), marks);
        out += ']';
    }
    return out;
}

// Top-level nodes are joined by single spaces. For example, a theme followed by a style-sheet node
// gives "Box[...] a.css*[...]".
std::string Outline(const ThemeTree& tree) {
    std::string out;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        out += (i ? " " : "") + Outline(tree.TopLevel(i));
    return out;
}

// Turns a mode into a readable word for SCOPED_TRACE labels. Nowhere, and any other value, falls
// to the default.
const char* ModeName(DropMode mode) {
    switch (mode) {
    case DropMode::Above:
        return "above";
    case DropMode::On:
        return "on";
    case DropMode::Below:
        return "below";
    default:
        return "nowhere";
    }
}

// ---------------------------------------------------------------- theme item on a rule

TEST(DropCommands, SelectorOnRuleTakesTheChosenCombination) {
    // answer is the label of the drop-menu entry to pick, or nullopt to close the menu. In the
    // labels, A stands for the rule's current selector and B for the dragged item, as the results
    // show.
    struct Case {
        std::string selector, dragged;
        std::optional<std::string> answer;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"a", ":hover", "Concatenation (AB)", "a:hover"},
        {"a", ":hover", "Union (A, B)", "a, :hover"},
        {"div", ".note", "B is immediately preceded by A  (A + B)", "div + .note"},
        {"div", ".note", "A is a child of B (B > A)", ".note > div"},
        {"div", ".note", "Replace (B)", ".note"},
        {"div", ".note", "Nothing (A)", "div"},
    };
    // Each case runs in a fresh World, so the prompts, preview count and file state start clean
    // for every answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector + " + " + c.dragged + " by " + c.answer.value_or("(closed)"));
        World w;
        ProjectItem* rule = w.Rule(w.sheet, c.selector);
        // Focusing a second rule first shows that the drop itself moves the focus onto the target
        // rule.
        w.project().Focus(w.Rule(w.sheet, "b")); // another rule has the focus until the drop
        ThemeNode* theme =
            World::Node(w.session.SelectorTree(), nullptr, "Pseudo", CheckType::TriState);
        ThemeNode* item =
            World::Node(w.session.SelectorTree(), theme, c.dragged, CheckType::CheckBox);
        // Settle runs after all items exist, so the sheet's Modified state afterwards comes only
        // from the drop.
        w.Settle();
        // Starting in the selector tree shows that the drop moves the focus area to the project.
        w.session.SetFocusArea(FocusArea::SelectorTree);
        // Exactly one answer is queued because one drop menu is expected.
        w.ui.dropItems.push_back(c.answer);

        ASSERT_TRUE(
            DropOnProject(w.session, ThemeDrag(ThemeKind::Selectors, item), rule, DropMode::On));
        EXPECT_EQ(rule->Name(), c.result);
        // The only prompt recorded is the drop menu, shown once.
        EXPECT_EQ(w.ui.asked, std::vector<std::string>{"drop menu"});
        EXPECT_EQ(w.ui.unexpected, 0);
        EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
        EXPECT_EQ(w.project().Focused(), rule);
        // Besides the tree focus, the session's active selector also becomes the target rule.
        EXPECT_EQ(w.project().Active().Selector, rule);
        EXPECT_EQ(w.session.Focus(), FocusArea::Project);
        EXPECT_EQ(w.previews, 1);
    }
}

// Closing the menu with nullopt leaves the selector as it was, but the drop still reports success.
TEST(DropCommands, SelectorMenuClosedWithoutChoiceKeepsTheRule) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "a");
    ThemeNode* item = World::Node(w.session.SelectorTree(), nullptr, ":hover", CheckType::CheckBox);
    w.ui.dropItems.push_back(std::nullopt);
    ASSERT_TRUE(
        DropOnProject(w.session, ThemeDrag(ThemeKind::Selectors, item), rule, DropMode::On));
    EXPECT_EQ(rule->Name(), "a");
    // The refreshes run all the same.
    EXPECT_EQ(w.project().Focused(), rule);
    EXPECT_EQ(w.previews, 1);
}

TEST(DropCommands, SelectorOnRuleWithoutSelectorTakesItWithoutMenu) {
    // Both an empty selector and one of spaces count as having no selector. No answer is queued,
    // and no menu is expected.
    for (std::string empty : {"", "   "}) {
        SCOPED_TRACE("[" + empty + "]");
        World w;
        ProjectItem* rule = w.Rule(w.sheet, empty);
        ThemeNode* item =
            World::Node(w.session.SelectorTree(), nullptr, "ul li", CheckType::CheckBox);
        ASSERT_TRUE(
            DropOnProject(w.session, ThemeDrag(ThemeKind::Selectors, item), rule, DropMode::On));
        // The dragged caption replaces the blank selector outright, with no combination step.
        EXPECT_EQ(rule->Name(), "ul li");
        EXPECT_TRUE(w.ui.asked.empty());
        EXPECT_EQ(w.ui.unexpected, 0);
    }
}

TEST(DropCommands, ValueOnDeclarationTakesTheChosenCombination) {
    // A is the declaration's current value and B is the dragged value "bold". For example,
    // "normal" with "Add value (A B)" gives "normal bold", and with "Insert value (B, A)" gives
    // "bold, normal".
    struct Case {
        std::string value;
        std::optional<std::string> answer;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"normal", "Replace value (B)", "bold"},
        {"normal", "Insert value (B, A)", "bold, normal"},
        {"normal", "Add value (A B)", "normal bold"},
        {"normal", std::nullopt, "normal"},
        // An empty value takes the dragged one whatever is chosen.
        {"", "Replace value (B)", "bold"},
        {"", "Add value (A B)", "bold"},
        {"", "Insert value (B A)", "bold"},
        {"", "Add value (A, B)", "bold"},
        {"", "Insert value (B, A)", "bold"},
        // Closing the menu changes nothing, not even an empty value.
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.value + "] by " + c.answer.value_or("(closed)"));
        World w;
        ProjectItem* rule = w.Rule(w.sheet, "p");
        ProjectItem* declaration = w.Decl(rule, "font-weight", c.value);
        // The properties kind of ThemeDrag works on the session's SpaceTree. A value is a
        // RadioButton child of a CheckBox property item.
        ThemeTree& space = w.session.SpaceTree();
        ThemeNode* property = World::Node(space, nullptr, "font-weight", CheckType::CheckBox);
        ThemeNode* value = World::Node(space, property, "bold", CheckType::RadioButton);
        w.ui.dropItems.push_back(c.answer);

        ASSERT_TRUE(DropOnProject(w.session, ThemeDrag(ThemeKind::Properties, value), declaration,
                                  DropMode::On));
        // Only the value changes; dropping a value never renames the declaration.
        EXPECT_EQ(declaration->Name(), "font-weight");
        EXPECT_EQ(declaration->Data.Value, c.result);
        EXPECT_EQ(w.ui.asked, std::vector<std::string>{"drop menu"});
        EXPECT_EQ(w.project().Focused(), declaration);
    }
}

// A RadioButton item under a TriState set in the value tree is treated as a value, just like one
// from the property tree.
TEST(DropCommands, ValueFromTheSetsPageAlsoAsksHowToCombine) {
    World w;
    ProjectItem* declaration = w.Decl(w.Rule(w.sheet, "p"), "border", "1px");
    ThemeNode* set = World::Node(w.session.ValueTree(), nullptr, "Styles", CheckType::TriState);
    ThemeNode* value = World::Node(w.session.ValueTree(), set, "solid", CheckType::RadioButton);
    w.ui.dropItems.push_back("Add value (A B)");
    ASSERT_TRUE(
        DropOnProject(w.session, ThemeDrag(ThemeKind::Values, value), declaration, DropMode::On));
    // A is "1px" and B is "solid", so "Add value (A B)" joins them with a space.
    EXPECT_EQ(declaration->Data.Value, "1px solid");
}

TEST(DropCommands, PropertyOnDeclarationRenamesItWithoutMenu) {
    struct Case {
        ThemeKind tree;
        std::string property;
    };
    // A top-level CheckBox item counts as a property in either the property tree or the value
    // tree.
    for (const auto& c : std::vector<Case>{{ThemeKind::Properties, "margin-left"},
                                           {ThemeKind::Values, "padding"}}) {
        SCOPED_TRACE(c.property);
        World w;
        ProjectItem* declaration = w.Decl(w.Rule(w.sheet, "p"), "margin", "0");
        w.Settle();
        ThemeNode* property =
            World::Node(w.session.TreeOf(c.tree), nullptr, c.property, CheckType::CheckBox);
        ASSERT_TRUE(
            DropOnProject(w.session, ThemeDrag(c.tree, property), declaration, DropMode::On));
        // The declaration takes the dragged caption as its name. Its value "0" stays, and no menu
        // is shown.
        EXPECT_EQ(declaration->Name(), c.property);
        EXPECT_EQ(declaration->Data.Value, "0");
        EXPECT_TRUE(w.ui.asked.empty());
        EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
    }
}

// ---------------------------------------------------------------- project onto theme trees

struct SpaceWorld : World {
    // Pointers to each node built by the constructor, so tests can pick drop targets and inspect
    // checks.
    ThemeNode* theme = nullptr;
    ThemeNode* group = nullptr;
    ThemeNode* color = nullptr;
    ThemeNode* blue = nullptr;
    ThemeNode* margin = nullptr;
    ThemeNode* zero = nullptr;
    ProjectItem* rule = nullptr;

    SpaceWorld() {
        ThemeTree& t = session.SpaceTree();
        theme = Node(t, nullptr, "Box", CheckType::TriState);
        group = Node(t, theme, "Text", CheckType::TriState);
        color = Node(t, group, "color", CheckType::CheckBox);
        blue = Node(t, color, "blue", CheckType::RadioButton);
        margin = Node(t, group, "margin", CheckType::CheckBox);
        zero = Node(t, margin, "0", CheckType::RadioButton);
        rule = Rule(sheet, "p");
    }
    // Each call adds a new declaration to rule p, focuses it and drags it into the property tree.
    // Repeated calls therefore pile up declarations in the same rule.
    bool Drop(const std::string& name, const std::string& value, ThemeNode* target, DropMode mode) {
        ProjectItem* declaration = Decl(rule, name, value);
        project().Focus(declaration);
        return DropOnTheme(session, ThemeKind::Properties, ProjectDrag(declaration), target, mode);
    }
};

TEST(DropCommands, DeclarationOnItsPropertyMarksTheValueAddingItWhenMissing) {
    SpaceWorld w;
    ThemeTree& t = w.session.SpaceTree();
    // blue starts checked, so the test can see it lose its check when another value of color is
    // marked.
    t.SetState(w.blue, CheckState::Checked);
    ASSERT_TRUE(w.Drop("color", "red", w.color, DropMode::On));
    // The property tree has been brought up to date with the rule (and its style sheet).
    EXPECT_EQ(Outline(t), "Box[Text[color*[blue,red*],margin[0]]] a.css*[color*[red*]]");
    // The new value was appended after blue, so it is child 1.
    ThemeNode* red = w.color->Child(1);
    EXPECT_EQ(red->Type, CheckType::RadioButton);
    // A value item made by the drop gets the same image index as items built by Node.
    EXPECT_EQ(red->Data.ImageIndex, -2);
    EXPECT_EQ(t.Focused(), red);
    // The theme sync triggered by the drop has finished by the time the drop returns.
    EXPECT_FALSE(w.session.SyncingThemes());

    // A second drop finds the value, in any case, and adds nothing.
    t.SetState(w.blue, CheckState::Checked);
    // "COLOR" and "Red" differ from the item captions only in case. The existing "red" is checked
    // again instead of a second one being added.
    ASSERT_TRUE(w.Drop("COLOR", "Red", w.color, DropMode::On));
    // Only the theme's subtree is compared, so the style-sheet node at the top level is left out
    // of this check.
    EXPECT_EQ(Outline(w.theme), "Box[Text[color*[blue,red*],margin[0]]]");
}

TEST(DropCommands, DeclarationBesideAValueOfItsPropertyInsertsTheValue) {
    struct Case {
        DropMode mode;
        std::string outline;
    };
    // Above puts red before blue and Below puts it after. In both cases the new value is the one
    // checked.
    for (const auto& c : std::vector<Case>{{DropMode::Above, "color*[red*,blue]"},
                                           {DropMode::Below, "color*[blue,red*]"}}) {
        SCOPED_TRACE(ModeName(c.mode));
        SpaceWorld w;
        ASSERT_TRUE(w.Drop("color", "red", w.blue, c.mode));
        EXPECT_EQ(Outline(w.color), c.outline);
        // The newly inserted value is the focused node of the property tree.
        ThemeNode* red = w.session.SpaceTree().Focused();
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->Caption(), "red");
        EXPECT_EQ(red->Type, CheckType::RadioButton);
    }
}

TEST(DropCommands, DeclarationElsewhereMakesAPropertyItemWithItsValue) {
    struct Case {
        std::string name;
        DropMode mode;
        std::string target;
        std::string outline;
    };
    // In every case a new "color" property item is made, holding a "red" value. Only where it goes
    // depends on the target and mode.
    const std::vector<Case> cases = {
        // On a property of another name: a child of it.
        {"color", DropMode::On, "margin", "Box[Text[color[blue],margin[0,color[red]]]]"},
        // Beside a property: a sibling.
        {"color", DropMode::Above, "margin", "Box[Text[color[blue],color[red],margin[0]]]"},
        {"color", DropMode::Below, "Text", "Box[Text[color[blue],margin[0]],color[red]]"},
        // Beside a value of another property.
        {"color", DropMode::Below, "0", "Box[Text[color[blue],margin[0,color[red]]]]"},
        // On a group or on a value: the last child.
        {"color", DropMode::On, "Text", "Box[Text[color[blue],margin[0],color[red]]]"},
        {"color", DropMode::On, "blue", "Box[Text[color[blue[color[red]]],margin[0]]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ModeName(c.mode)) + " " + c.target);
        SpaceWorld w;
        // Maps the target names used in the cases to the nodes of this World.
        std::map<std::string, ThemeNode*> nodes = {
            {"margin", w.margin}, {"Text", w.group}, {"0", w.zero}, {"blue", w.blue}};
        ASSERT_TRUE(w.Drop(c.name, "red", nodes.at(c.target), c.mode));
        // Marks are left out because only the shape is compared here. The check on the new value
        // is tested separately.
        EXPECT_EQ(Outline(w.theme, false), c.outline);
        ThemeNode* focused = w.session.SpaceTree().Focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->Caption(), "red");
        EXPECT_TRUE(focused->Checked());
        // The focused value hangs under a new CheckBox "color" item, never under the existing
        // color node, since none of these targets is that node.
        EXPECT_EQ(focused->Parent()->Caption(), "color");
        EXPECT_EQ(focused->Parent()->Type, CheckType::CheckBox);
    }
}

TEST(DropCommands, DeclarationWithoutValueMakesNoEmptyValueItem) {
    SpaceWorld w;
    w.session.SpaceTree().SetState(w.blue, CheckState::Checked);
    // With an empty value no child is added, but blue still loses its check.
    ASSERT_TRUE(w.Drop("color", "", w.color, DropMode::On));
    EXPECT_EQ(Outline(w.theme, false), "Box[Text[color[blue],margin[0]]]");
    EXPECT_FALSE(w.blue->Checked());
    // Dropped below margin, a declaration without a value becomes a bare "border" property with no
    // children.
    ASSERT_TRUE(w.Drop("border", "", w.margin, DropMode::Below));
    EXPECT_EQ(Outline(w.group, false), "Text[color[blue],margin[0],border]");
}

TEST(DropCommands, RuleDroppedOnSelectorTreeBecomesASelectorItem) {
    World w;
    ThemeTree& t = w.session.SelectorTree();
    ThemeNode* theme = World::Node(t, nullptr, "HTML", CheckType::TriState);
    ThemeNode* p = World::Node(t, theme, "p", CheckType::CheckBox);
    ProjectItem* rule = w.Rule(w.sheet, "div.note");
    w.project().Focus(rule);
    // Above p puts the new item before p, as the first child of the group.
    ASSERT_TRUE(
        DropOnTheme(w.session, ThemeKind::Selectors, ProjectDrag(rule), p, DropMode::Above));
    // On a group, the new item goes in as the group's last child, after p.
    ASSERT_TRUE(
        DropOnTheme(w.session, ThemeKind::Selectors, ProjectDrag(rule), theme, DropMode::On));
    // Both new items take the rule's selector as caption and are checked.
    EXPECT_EQ(Outline(theme), "HTML[div.note*,p,div.note*]");
    for (ThemeNode* item : {theme->Child(0), theme->Child(2)}) {
        EXPECT_EQ(item->Type, CheckType::CheckBox);
        EXPECT_EQ(item->Data.ImageIndex, -2);
        EXPECT_EQ(item->Data.Values, "");
    }
    EXPECT_TRUE(w.ui.asked.empty());
}

// ---------------------------------------------------------------- within a theme tree

// G[a[x],b] in a theme, and a second group H[h] beside it.
struct ThemeWorld : World {
    ThemeTree& t = session.SpaceTree();
    ThemeNode* theme = Node(t, nullptr, "T", CheckType::TriState);
    ThemeNode* g = Node(t, theme, "G", CheckType::TriState);
    ThemeNode* a = Node(t, g, "a", CheckType::CheckBox);
    ThemeNode* x = Node(t, a, "x", CheckType::RadioButton);
    ThemeNode* b = Node(t, g, "b", CheckType::CheckBox);
    ThemeNode* h = Node(t, theme, "H", CheckType::TriState);
    ThemeNode* hh = Node(t, h, "h", CheckType::CheckBox);

    // Queues the menu answer, or nullopt to close the menu, then drags source within the property
    // tree onto target.
    bool Drop(ThemeNode* source, ThemeNode* target, DropMode mode,
              std::optional<std::string> answer) {
        ui.dropItems.push_back(std::move(answer));
        return DropOnTheme(session, ThemeKind::Properties, ThemeDrag(ThemeKind::Properties, source),
                           target, mode);
    }
};

// The menu is always shown. Move and Move Content are disabled when the target is G itself or lies
// inside G, and are enabled for other targets or for empty space.
TEST(DropCommands, MoveIsDisabledOntoTheItemItselfOrBelowIt) {
    struct Case {
        std::string target;
        bool disabled;
    };
    const std::vector<Case> cases = {
        {"G", true},  {"a", true},  {"x", true},  {"b", true},
        {"T", false}, {"H", false}, {"h", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ThemeWorld w;
        std::map<std::string, ThemeNode*> nodes = {{"G", w.g},  {"a", w.a},     {"x", w.x},
                                                   {"b", w.b},  {"T", w.theme}, {"H", w.h},
                                                   {"h", w.hh}, {"", nullptr}};
        // The empty target name stands for empty space: a null node with DropMode::Nowhere.
        ASSERT_TRUE(w.Drop(w.g, nodes.at(c.target),
                           c.target.empty() ? DropMode::Nowhere : DropMode::On, std::nullopt));
        std::vector<std::string> expected;
        if (c.disabled)
            expected = {"Move", "Move Content"};
        // An empty list means no entry was disabled.
        EXPECT_EQ(w.ui.lastDisabled, expected);
        EXPECT_EQ(w.ui.asked, std::vector<std::string>{"drop menu"});
        // Closed without a choice: nothing changed.
        EXPECT_EQ(Outline(w.t), "T[G[a[x],b],H[h]]");
    }
}

TEST(DropCommands, DisabledMoveChosenAnywayChangesNothing) {
    for (const char* answer : {"Move", "Move Content"}) {
        SCOPED_TRACE(answer);
        ThemeWorld w;
        // Move onto a's own child would put G inside itself. The tree must stay unchanged even
        // when the disabled entry is picked.
        ASSERT_TRUE(w.Drop(w.g, w.a, DropMode::On, std::string(answer)));
        // Dropping G below itself must leave the tree unchanged as well.
        ASSERT_TRUE(w.Drop(w.g, w.g, DropMode::Below, std::string(answer)));
        EXPECT_EQ(Outline(w.t), "T[G[a[x],b],H[h]]");
    }
}

TEST(DropCommands, CopyOntoOwnChildCopiesTheSubtreeOnce) {
    ThemeWorld w;
    // Gives G and b distinctive data so the test can see it carried into the copies.
    w.g->Data.ImageIndex = 7;
    w.b->Data.Values = "Lengths";
    ASSERT_TRUE(w.Drop(w.g, w.a, DropMode::On, "Copy"));
    // The copy of G, appended to a, holds a[x] only once. It reflects G as it was before the copy
    // was inserted, so there is no endless nesting.
    EXPECT_EQ(Outline(w.t), "T[G[a[x,G[a[x],b]],b],H[h]]");
    ThemeNode* copy = w.a->Child(1);
    EXPECT_EQ(w.t.Focused(), copy);
    EXPECT_EQ(copy->Type, CheckType::TriState);
    // The copy keeps the source's check type, image index and Values, down to the RadioButton
    // grandchild x.
    EXPECT_EQ(copy->Data.ImageIndex, 7);
    EXPECT_EQ(copy->Child(1)->Data.Values, "Lengths");
    EXPECT_EQ(copy->Child(0)->Child(0)->Type, CheckType::RadioButton);
}

TEST(DropCommands, CopyAndMoveInEveryPlace) {
    struct Case {
        std::string answer;
        std::string source;
        DropMode mode;
        std::string target;
        std::string outline;
        std::string focused;
    };
    // Each focused value is the caption of the node expected to have focus afterwards. An empty
    // one means focus is not checked for that case.
    const std::vector<Case> cases = {
        {"Copy", "G", DropMode::Above, "h", "T[G[a[x],b],H[G[a[x],b],h]]", "G"},
        {"Copy", "b", DropMode::Below, "h", "T[G[a[x],b],H[h,b]]", "b"},
        {"Copy", "b", DropMode::Nowhere, "", "T[G[a[x],b],H[h]]", ""},
        // Content: each copy after the previous one, or each as the last child.
        {"Copy Content", "G", DropMode::Above, "h", "T[G[a[x],b],H[a[x],b,h]]", "a"},
        {"Copy Content", "G", DropMode::Below, "h", "T[G[a[x],b],H[h,a[x],b]]", "a"},
        {"Copy Content", "G", DropMode::On, "H", "T[G[a[x],b],H[h,a[x],b]]", "a"},
        {"Copy Content", "G", DropMode::On, "a", "T[G[a[x,a[x],b],b],H[h]]", "a"},
        {"Copy Content", "G", DropMode::Nowhere, "", "T[G[a[x],b],H[h]]", ""},
        {"Move", "b", DropMode::Above, "h", "T[G[a[x]],H[b,h]]", ""},
        {"Move", "G", DropMode::On, "H", "T[H[h,G[a[x],b]]]", ""},
        // Dropped on empty space, a moved item is gone.
        {"Move", "a", DropMode::Nowhere, "", "T[G[b],H[h]]", ""},
        {"Move Content", "G", DropMode::Below, "h", "T[G,H[h,a[x],b]]", "h"},
        {"Move Content", "G", DropMode::Above, "h", "T[G,H[a[x],b,h]]", "h"},
        {"Move Content", "G", DropMode::On, "H", "T[G,H[h,a[x],b]]", "H"},
        // Content has nowhere to go without a target: it stays.
        {"Move Content", "G", DropMode::Nowhere, "", "T[G[a[x],b],H[h]]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer + " " + c.source + " " + ModeName(c.mode) + " " + c.target);
        ThemeWorld w;
        std::map<std::string, ThemeNode*> nodes = {{"G", w.g}, {"a", w.a},  {"b", w.b},
                                                   {"H", w.h}, {"h", w.hh}, {"", nullptr}};
        // Clears the focus first, so any focused node afterwards was set by the drop.
        w.t.SetFocused(nullptr);
        ASSERT_TRUE(w.Drop(nodes.at(c.source), nodes.at(c.target), c.mode, c.answer));
        EXPECT_EQ(Outline(w.t), c.outline);
        // Cases with an empty focused value skip the focus checks.
        if (c.focused.empty())
            continue;
        ASSERT_NE(w.t.Focused(), nullptr);
        EXPECT_EQ(w.t.Focused()->Caption(), c.focused);
        // A copy is a new node, never one of the originals.
        if (c.answer.rfind("Copy", 0) == 0) {
            for (ThemeNode* original : {w.g, w.a, w.x, w.b, w.h, w.hh})
                EXPECT_NE(w.t.Focused(), original);
        }
    }
}

// ---------------------------------------------------------------- within the project

TEST(DropCommands, DeclarationBelowOneOfTheSameRuleMoves) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "p");
    ProjectItem* color = w.Decl(rule, "color", "red");
    w.Decl(rule, "margin", "0");
    w.Settle();
    // The dragged item is the focused one, as in a real drag from the tree.
    w.project().Focus(color);
    // Below margin, inside the same rule, the declaration is moved without a menu.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(color), rule->Child(1), DropMode::Below));
    EXPECT_EQ(Content(rule), "margin: 0; color: red");
    EXPECT_EQ(rule->Child(1), color); // the same item, moved
    EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
    EXPECT_EQ(w.previews, 1);
    EXPECT_TRUE(w.ui.asked.empty());
}

TEST(DropCommands, DeclarationBelowOneOfAnotherRuleIsCopied) {
    World w;
    ProjectItem* p = w.Rule(w.sheet, "p");
    ProjectItem* color = w.Decl(p, "color", "red");
    // Important is set so the test can see that the copy keeps it.
    color->Data.Important = true;
    ProjectItem* other = w.Sheet("b.css");
    ProjectItem* h1 = w.Rule(other, "h1");
    w.Decl(h1, "margin", "0");
    w.Decl(h1, "padding", "0");
    w.Settle();
    w.project().Focus(color);
    // The target rule is in another style sheet, so the declaration is copied in after margin and
    // the source stays where it is.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(color), h1->Child(0), DropMode::Below));
    EXPECT_EQ(Content(p), "color: red");
    EXPECT_EQ(Content(h1), "margin: 0; color: red; padding: 0");
    ProjectItem* copy = h1->Child(1);
    EXPECT_NE(copy, color);
    EXPECT_TRUE(copy->Data.Important);
    EXPECT_EQ(w.project().Focused(), copy);
    // Only the sheet that received the copy is Modified. The source sheet stays Loaded from
    // Settle.
    EXPECT_EQ(other->Data.State, FileState::Modified);
    EXPECT_EQ(w.sheet->Data.State, FileState::Loaded);
}

TEST(DropCommands, RuleOnRuleCopiesItsVisibleDeclarations) {
    World w;
    ProjectItem* a = w.Rule(w.sheet, "a");
    w.Decl(a, "color", "blue");
    ProjectItem* p = w.Rule(w.sheet, "p");
    w.Decl(p, "margin", "0");
    // Marking a declaration invisible makes it count as deleted for copying. Content still lists
    // it.
    w.Decl(p, "border", "none")->Visible = false; // deleted
    w.Decl(p, "padding", "1px");
    w.Settle();
    w.project().Focus(p);
    // On another rule, the dragged rule's visible declarations are appended to the target rule.
    // The dragged rule itself is neither moved nor changed.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(p), a, DropMode::On));
    EXPECT_EQ(Content(a), "color: blue; margin: 0; padding: 1px");
    EXPECT_EQ(Content(p), "margin: 0; border: none; padding: 1px");
    // Focus goes to the first copied declaration, right after the target's own color.
    EXPECT_EQ(w.project().Focused(), a->Child(1));
    EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
}

TEST(DropCommands, CopiedRuleLeavesOutItsDeletedDeclarations) {
    World w;
    ProjectItem* p = w.Rule(w.sheet, "p");
    w.Decl(p, "margin", "0");
    w.Decl(p, "border", "none")->Visible = false;
    ProjectItem* other = w.Sheet("b.css");
    ProjectItem* h1 = w.Rule(other, "h1");
    w.Settle();
    // Above h1 in another sheet, the whole rule is copied in front of h1 as a new Selector item.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(p), h1, DropMode::Above));
    EXPECT_EQ(Content(other), "p; h1");
    ProjectItem* copy = other->Child(0);
    EXPECT_EQ(Content(copy), "margin: 0");
    EXPECT_EQ(copy->Kind(), ItemKind::Selector);
    EXPECT_EQ(w.project().Focused(), copy);
    EXPECT_EQ(Content(p), "margin: 0; border: none");
}

TEST(DropCommands, CopiedStyleSheetKeepsItsContentRead) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "p");
    w.Decl(rule, "margin", "0");
    ProjectItem* sub = w.Add(w.dir, ItemKind::Directory, "sub/");
    w.Settle();
    // Dropping the sheet on a folder in the same tree copies it, together with its rules, into
    // that folder.
    ASSERT_TRUE(DropOnProject(w.session, ProjectDrag(w.sheet), sub, DropMode::On));
    ASSERT_EQ(sub->ChildCount(), 1u);
    ProjectItem* copy = sub->Child(0);
    EXPECT_EQ(copy->Name(), "a.css");
    // Focusing the copy (done by the drop) must not read its file on top of the copied rules.
    EXPECT_TRUE(copy->ContentLoaded);
    EXPECT_EQ(w.project().Focused(), copy);
    ASSERT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(Content(copy->Child(0)), "margin: 0");
}

// ProjectDropActionFor only picks an action and changes nothing, which is why no Settle or focus
// is needed. In these cases, Above within the same parent gives Move, a different parent gives
// Copy, and a rule or container dropped On another container gives CopyContent.
TEST(DropCommands, ActionWithinTheProjectFollowsThePlaces) {
    World w;
    ProjectItem* media = w.Add(w.sheet, ItemKind::Media, "@media print");
    ProjectItem* a = w.Rule(w.sheet, "a");
    ProjectItem* decl = w.Decl(a, "color", "red");
    ProjectItem* p = w.Rule(media, "p");
    ProjectItem* sheet2 = w.Sheet("b.css");
    ProjectItem* comment = w.Add(w.sheet, ItemKind::Comment, "/* c */");
    std::map<std::string, ProjectItem*> items = {
        {"media", media},   {"a", a},           {"decl", decl},       {"p", p},
        {"sheet", w.sheet}, {"sheet2", sheet2}, {"comment", comment}, {"dir", w.dir}};
    struct Case {
        std::string source;
        DropMode mode;
        std::string target;
        ProjectDropAction action;
    };
    const std::vector<Case> cases = {
        {"a", DropMode::Above, "media", ProjectDropAction::Move},
        {"a", DropMode::Below, "p", ProjectDropAction::Copy},
        {"a", DropMode::On, "p", ProjectDropAction::CopyContent},
        {"a", DropMode::On, "media", ProjectDropAction::Copy},
        {"sheet2", DropMode::On, "media", ProjectDropAction::CopyContent},
        {"media", DropMode::On, "sheet2", ProjectDropAction::CopyContent},
        {"sheet2", DropMode::On, "sheet", ProjectDropAction::CopyContent},
        {"sheet2", DropMode::On, "a", ProjectDropAction::Copy},
        {"sheet2", DropMode::On, "dir", ProjectDropAction::Copy},
        {"sheet2", DropMode::Above, "sheet", ProjectDropAction::Move},
        {"comment", DropMode::On, "a", ProjectDropAction::Copy},
        {"comment", DropMode::Below, "decl", ProjectDropAction::Copy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + " " + ModeName(c.mode) + " " + c.target);
        EXPECT_EQ(ProjectDropActionFor(items.at(c.source), items.at(c.target), c.mode), c.action);
    }
}

// ---------------------------------------------------------------- the Files page

TEST(DropCommands, FileDroppedOnAFolderIsAdded) {
    // TempDir writes a real file, so the drop can find it on disk.
    TempDir temp;
    std::string path = temp.Write("x.css", "h1 { color: red }");
    World w;
    // The folder's name is the temporary directory's path with a trailing slash, matching the form
    // of the fixture folder.
    ProjectItem* folder = w.Add(nullptr, ItemKind::Directory, temp.Path().string() + "/");
    // Starting in a different focus area shows that a file drop also switches focus to the
    // project.
    w.session.SetFocusArea(FocusArea::Other);
    ASSERT_TRUE(DropOnProject(w.session, FileDrag(path), folder, DropMode::On));
    ASSERT_EQ(folder->ChildCount(), 1u);
    ProjectItem* added = folder->Child(0);
    EXPECT_EQ(added->Name(), "x.css");
    EXPECT_EQ(added->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(w.project().Focused(), added);
    EXPECT_EQ(w.session.Focus(), FocusArea::Project);
    EXPECT_EQ(w.previews, 1);
}

TEST(DropCommands, FileDroppedOnEmptySpaceGetsAFolderOfItsOwn) {
    TempDir temp;
    std::string path = temp.Write("x.css", "");
    World w;
    // New top-level items go after the existing ones, so the new folder is expected at index
    // before.
    std::size_t before = w.tree().TopLevelCount();
    ASSERT_TRUE(DropOnProject(w.session, FileDrag(path), nullptr, DropMode::Nowhere));
    ASSERT_EQ(w.tree().TopLevelCount(), before + 1);
    ProjectItem* folder = w.tree().TopLevel(before);
    EXPECT_EQ(folder->Kind(), ItemKind::Directory);
    ASSERT_EQ(folder->ChildCount(), 1u);
    EXPECT_EQ(folder->Child(0)->Name(), "x.css");
    EXPECT_EQ(w.project().Focused(), folder->Child(0));
}

TEST(DropCommands, FileWithABrokenEscapeIsReportedAndNotAdded) {
    World w;
    std::size_t before = w.dir->ChildCount();
    // "%zz" is not a valid percent escape because z is not a hex digit. The drop fails, adds
    // nothing and reports one message naming the file.
    EXPECT_FALSE(DropOnProject(w.session, FileDrag("/srv/site/bad%zz.css"), w.dir, DropMode::On));
    EXPECT_EQ(w.dir->ChildCount(), before);
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_NE(w.ui.messages[0].find("bad%zz.css"), std::string::npos);
}

// ---------------------------------------------------------------- acceptance

TEST(DropCommands, ProjectTakesItsOwnItemsByKindAndPlace) {
    World w;
    ProjectItem* sub = w.Add(w.dir, ItemKind::Directory, "sub/");
    ProjectItem* inner = w.Add(sub, ItemKind::Directory, "inner/");
    ProjectItem* html = w.Add(w.dir, ItemKind::HTMLDocument, "b.html");
    ProjectItem* xhtml = w.Add(w.dir, ItemKind::XHTMLDocument, "c.xhtml");
    ProjectItem* svg = w.Add(w.dir, ItemKind::SVGDocument, "d.svg");
    ProjectItem* xml = w.Add(w.dir, ItemKind::XMLDocument, "e.xml");
    ProjectItem* other = w.Add(w.dir, ItemKind::OtherFile, "f.txt");
    ProjectItem* media = w.Add(w.sheet, ItemKind::Media, "@media print");
    ProjectItem* rule = w.Rule(w.sheet, "a");
    ProjectItem* decl = w.Decl(rule, "color", "red");
    ProjectItem* ruleComment = w.Add(rule, ItemKind::Comment, "/* r */");
    ProjectItem* sheetComment = w.Add(w.sheet, ItemKind::Comment, "/* s */");
    ProjectItem* mediaComment = w.Add(media, ItemKind::Comment, "/* m */");
    ProjectItem* atRule = w.Add(w.sheet, ItemKind::AtRule, "@charset \"utf-8\"");
    // What is dragged lives apart from the targets.
    ProjectItem* sheet2 = w.Sheet("g.css");
    ProjectItem* rule2 = w.Rule(sheet2, "p");
    ProjectItem* decl2 = w.Decl(rule2, "margin", "0");
    ProjectItem* comment2 = w.Add(sheet2, ItemKind::Comment, "/* d */");
    ProjectItem* media2 = w.Add(sheet2, ItemKind::Media, "@media screen");
    ProjectItem* html2 = w.Add(w.dir, ItemKind::HTMLDocument, "h.html");

    std::map<std::string, ProjectItem*> items = {{"dir", w.dir},
                                                 {"sub", sub},
                                                 {"inner", inner},
                                                 {"sheet", w.sheet},
                                                 {"html", html},
                                                 {"xhtml", xhtml},
                                                 {"svg", svg},
                                                 {"xml", xml},
                                                 {"other", other},
                                                 {"media", media},
                                                 {"rule", rule},
                                                 {"decl", decl},
                                                 {"ruleComment", ruleComment},
                                                 {"sheetComment", sheetComment},
                                                 {"mediaComment", mediaComment},
                                                 {"atRule", atRule},
                                                 {"sheet2", sheet2},
                                                 {"rule2", rule2},
                                                 {"decl2", decl2},
                                                 {"comment2", comment2},
                                                 {"media2", media2},
                                                 {"html2", html2}};
    struct Case {
        std::string dragged;
        DropMode mode;
        std::string target;
        bool accepted;
    };
    // Short aliases keep the rows of the table below on one line each.
    const DropMode A = DropMode::Above, O = DropMode::On, B = DropMode::Below;
    // The dragged items live in g.css or are h.html, apart from the targets in a.css. This keeps
    // the acceptance checks separate from the self and descendant cases at the end.
    const std::vector<Case> cases = {
        // A declaration: beside declarations and comments of rules, on rules.
        {"decl2", A, "decl", true},
        {"decl2", B, "decl", true},
        {"decl2", O, "decl", false},
        {"decl2", A, "ruleComment", true},
        {"decl2", A, "sheetComment", false},
        {"decl2", O, "rule", true},
        {"decl2", A, "rule", false},
        {"decl2", O, "sheet", false},
        // A rule: beside rules and comments of style containers, on rules and containers.
        {"rule2", A, "rule", true},
        {"rule2", O, "rule", true},
        {"rule2", B, "media", false},
        {"rule2", O, "media", true},
        {"rule2", O, "sheet", true},
        {"rule2", O, "html", true},
        {"rule2", O, "xhtml", true},
        {"rule2", O, "svg", false},
        {"rule2", O, "xml", false},
        {"rule2", O, "decl", false},
        {"rule2", A, "decl", false},
        {"rule2", A, "sheetComment", true},
        {"rule2", A, "mediaComment", true},
        {"rule2", A, "ruleComment", false},
        {"rule2", O, "dir", false},
        // A style sheet or an (X)HTML document.
        {"sheet2", A, "sheet", true},
        {"sheet2", B, "html", true},
        {"sheet2", A, "xhtml", true},
        {"sheet2", A, "sub", true},
        {"sheet2", A, "svg", false},
        {"sheet2", A, "rule", false},
        {"sheet2", O, "rule", true},
        {"sheet2", O, "media", true},
        {"sheet2", O, "dir", true},
        {"sheet2", O, "decl", false},
        {"sheet2", O, "other", false},
        {"html2", A, "sheet", true},
        {"html2", O, "sub", true},
        {"html2", O, "xml", false},
        // A directory: only beside directories.
        {"sub", A, "dir", true},
        {"sub", O, "dir", false},
        {"sub", B, "sheet", false},
        // A comment: beside anything, on rules and containers.
        {"comment2", A, "decl", true},
        {"comment2", B, "other", true},
        {"comment2", O, "rule", true},
        {"comment2", O, "media", true},
        {"comment2", O, "decl", false},
        {"comment2", O, "dir", false},
        // Anything else goes anywhere.
        {"media2", O, "decl", true},
        {"media2", A, "dir", true},
        {"atRule", O, "ruleComment", true},
        // Never onto itself or below itself.
        {"sheet2", O, "sheet2", false},
        {"sheet2", O, "rule2", false},
        {"rule2", A, "rule2", false},
        {"sub", A, "inner", false},
        {"media2", O, "media2", false},
    };
    // These checks only ask whether a drop would be accepted, so the items are never changed and
    // the table can share one World.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragged + " " + ModeName(c.mode) + " " + c.target);
        EXPECT_EQ(CanDropOnProject(ProjectDrag(items.at(c.dragged)), items.at(c.target), c.mode),
                  c.accepted);
    }
    // A target is needed.
    EXPECT_FALSE(CanDropOnProject(ProjectDrag(decl2), nullptr, DropMode::Nowhere));
    EXPECT_FALSE(CanDropOnProject(ProjectDrag(media2), rule, DropMode::Nowhere));
    EXPECT_FALSE(CanDropOnProject(ProjectDrag(nullptr), rule, DropMode::On));

    // A refused drop does nothing.
    std::string before = Content(rule);
    // A refused drop returns false before doing anything, so the rule's content is unchanged.
    EXPECT_FALSE(DropOnProject(w.session, ProjectDrag(decl2), decl, DropMode::On));
    EXPECT_EQ(Content(rule), before);
}

TEST(DropCommands, ProjectTakesThemeItemsAndFilesOnlyWhereTheyFit) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "a");
    ProjectItem* decl = w.Decl(rule, "color", "red");
    ProjectItem* other = w.Add(w.dir, ItemKind::OtherFile, "f.txt");
    ThemeTree& st = w.session.SelectorTree();
    ThemeNode* sgroup = World::Node(st, nullptr, "Tags", CheckType::TriState);
    ThemeNode* selector = World::Node(st, sgroup, "p", CheckType::CheckBox);
    ThemeTree& pt = w.session.SpaceTree();
    ThemeNode* pgroup = World::Node(pt, nullptr, "Box", CheckType::TriState);
    ThemeNode* property = World::Node(pt, pgroup, "margin", CheckType::CheckBox);
    ThemeNode* value = World::Node(pt, property, "0", CheckType::RadioButton);
    // A plain item without a check type is neither a property nor a value, so it is refused on a
    // declaration.
    ThemeNode* plain = World::Node(pt, pgroup, "note", CheckType::None);
    ThemeTree& vt = w.session.ValueTree();
    ThemeNode* set = World::Node(vt, nullptr, "Lengths", CheckType::TriState);
    ThemeNode* setValue = World::Node(vt, set, "1px", CheckType::RadioButton);

    // The empty name maps to a null target, used with Nowhere for the file case.
    std::map<std::string, ProjectItem*> targets = {{"rule", rule},     {"decl", decl},
                                                   {"sheet", w.sheet}, {"dir", w.dir},
                                                   {"other", other},   {"", nullptr}};
    struct Case {
        DragSource source;
        std::string label;
        DropMode mode;
        std::string target;
        bool accepted;
    };
    // N is only used by the file row, the one kind of project drop accepted on empty space.
    const DropMode A = DropMode::Above, O = DropMode::On, B = DropMode::Below,
                   N = DropMode::Nowhere;
    const std::vector<Case> cases = {
        {ThemeDrag(ThemeKind::Selectors, selector), "selector", O, "rule", true},
        {ThemeDrag(ThemeKind::Selectors, selector), "selector", A, "rule", false},
        {ThemeDrag(ThemeKind::Selectors, selector), "selector", O, "decl", false},
        {ThemeDrag(ThemeKind::Selectors, selector), "selector", O, "sheet", false},
        {ThemeDrag(ThemeKind::Selectors, sgroup), "selector group", O, "rule", false},
        {ThemeDrag(ThemeKind::Properties, property), "property", O, "decl", true},
        {ThemeDrag(ThemeKind::Properties, property), "property", B, "decl", false},
        {ThemeDrag(ThemeKind::Properties, property), "property", O, "rule", false},
        {ThemeDrag(ThemeKind::Properties, value), "value", O, "decl", true},
        {ThemeDrag(ThemeKind::Properties, pgroup), "property group", O, "decl", false},
        {ThemeDrag(ThemeKind::Properties, plain), "plain item", O, "decl", false},
        {ThemeDrag(ThemeKind::Values, setValue), "set value", O, "decl", true},
        {ThemeDrag(ThemeKind::Values, set), "set", O, "decl", false},
        {FileDrag("/srv/site/x.css"), "file", N, "", true},
        {FileDrag("/srv/site/x.css"), "file", O, "dir", true},
        {FileDrag("/srv/site/x.css"), "file", A, "sheet", true},
        {FileDrag("/srv/site/x.css"), "file", B, "other", true},
        {FileDrag("/srv/site/x.css"), "file", O, "rule", false},
        {FileDrag("/srv/site/x.css"), "file", A, "decl", false},
        {DragSource{}, "other control", O, "rule", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + " " + ModeName(c.mode) + " " + c.target);
        EXPECT_EQ(CanDropOnProject(c.source, targets.at(c.target), c.mode), c.accepted);
    }
}

TEST(DropCommands, ThemeTreesTakeTheirOwnItemsAndRulesOrDeclarations) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "a");
    ProjectItem* decl = w.Decl(rule, "color", "red");
    ThemeNode* sel = World::Node(w.session.SelectorTree(), nullptr, "Tags", CheckType::TriState);
    ThemeNode* prop = World::Node(w.session.SpaceTree(), nullptr, "Box", CheckType::TriState);
    ThemeNode* val = World::Node(w.session.ValueTree(), nullptr, "Set", CheckType::TriState);
    // One top-level node per theme tree. withTarget false passes a null node in place of the
    // tree's node.
    std::map<ThemeKind, ThemeNode*> targetOf = {
        {ThemeKind::Selectors, sel}, {ThemeKind::Properties, prop}, {ThemeKind::Values, val}};
    // Short aliases for the three theme kinds used in the table rows.
    const ThemeKind S = ThemeKind::Selectors, P = ThemeKind::Properties, V = ThemeKind::Values;
    struct Case {
        ThemeKind tree;
        DragSource source;
        std::string label;
        DropMode mode;
        bool withTarget;
        bool accepted;
    };
    // Within its own tree an item is accepted anywhere, even on empty space.
    const std::vector<Case> cases = {
        // Within the same tree: always.
        {S, ThemeDrag(S, sel), "own", DropMode::Nowhere, false, true},
        {P, ThemeDrag(P, prop), "own", DropMode::Above, true, true},
        {V, ThemeDrag(V, val), "own", DropMode::On, true, true},
        // From another theme tree, the Files page or elsewhere: never.
        {P, ThemeDrag(S, sel), "selector tree", DropMode::On, true, false},
        {S, ThemeDrag(V, val), "value tree", DropMode::On, true, false},
        {P, FileDrag("/x.css"), "file", DropMode::On, true, false},
        {S, DragSource{}, "other control", DropMode::On, true, false},
        // From the project: rules to selectors, declarations to properties.
        {S, ProjectDrag(rule), "rule", DropMode::On, true, true},
        {S, ProjectDrag(rule), "rule", DropMode::Below, true, true},
        {S, ProjectDrag(rule), "rule", DropMode::Above, false, false},
        {S, ProjectDrag(rule), "rule", DropMode::Nowhere, false, false},
        {S, ProjectDrag(decl), "declaration", DropMode::On, true, false},
        {P, ProjectDrag(decl), "declaration", DropMode::On, true, true},
        {P, ProjectDrag(decl), "declaration", DropMode::Above, true, true},
        {P, ProjectDrag(decl), "declaration", DropMode::Below, false, false},
        {P, ProjectDrag(decl), "declaration", DropMode::Nowhere, false, false},
        {P, ProjectDrag(rule), "rule", DropMode::On, true, false},
        {P, ProjectDrag(w.sheet), "style sheet", DropMode::On, true, false},
        {V, ProjectDrag(decl), "declaration", DropMode::On, true, false},
        {V, ProjectDrag(rule), "rule", DropMode::On, true, false},
        {P, ProjectDrag(nullptr), "nothing focused", DropMode::On, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + " " + ModeName(c.mode) + (c.withTarget ? " item" : " no item"));
        EXPECT_EQ(
            CanDropOnTheme(c.tree, c.source, c.withTarget ? targetOf.at(c.tree) : nullptr, c.mode),
            c.accepted);
    }
    // A refused drop does nothing.
    EXPECT_FALSE(DropOnTheme(w.session, ThemeKind::Values, ProjectDrag(decl), val, DropMode::On));
    EXPECT_FALSE(val->HasChildren());
    EXPECT_TRUE(w.ui.asked.empty());
}

TEST(DropCommands, FocusedDragTakesTheFocusedItemOfItsControl) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "a");
    w.project().Focus(rule);
    ThemeNode* node = World::Node(w.session.SpaceTree(), nullptr, "Box", CheckType::TriState);
    w.session.SpaceTree().SetFocused(node);
    // For the project, the drag source carries the project's focused item.
    EXPECT_EQ(FocusedDrag(w.session, DragOrigin::Project).item, rule);
    DragSource theme = FocusedDrag(w.session, DragOrigin::SpaceTree);
    EXPECT_EQ(theme.origin, DragOrigin::SpaceTree);
    EXPECT_EQ(theme.node, node);
    // No node has focus in the selector tree, so its drag carries a null node.
    EXPECT_EQ(FocusedDrag(w.session, DragOrigin::SelectorTree).node, nullptr);
    // For the Files page, the path argument is carried through as is.
    EXPECT_EQ(FocusedDrag(w.session, DragOrigin::FileTree, "/a/b.css").path, "/a/b.css");
}

} // namespace
} // namespace plimo
