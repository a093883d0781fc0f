/*
 * Exercises drag and drop between a project of style-sheet rules and declarations and the theme
 * trees for selectors, properties and values, each case building a fresh fixture world with its
 * own session, sheet and scripted UI. The UI pops menu answers from `dropItems` in order and
 * records the menus it showed in `asked` and the disabled entries in `lastDisabled`. The first
 * group drops theme items onto project items, where a menu picks how the dragged text combines
 * with what is there. The second drops project items onto theme trees, which adds property, value
 * or selector nodes. The last copies and moves nodes within one theme tree.
 */
#include "support/DropCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace drop_commands_fixture;

// ---------------------------------------------------------------- theme item on a rule

TEST(DropCommands, SelectorOnRuleTakesTheChosenCombination) {
    // `selector` is the rule's text (A), `dragged` the caption of the dragged item (B), `answer`
    // the menu entry the UI returns or nullopt for a menu closed without a choice, and `result`
    // the rule name expected afterwards.
    struct Case {
        std::string selector, dragged;
        std::optional<std::string> answer;
        std::string result;
    };
    // Operand order follows the pattern in the entry text, not drag order: with A = div and B =
    // .note, "A is a child of B (B > A)" gives ".note > div", while "B is immediately preceded by
    // A (A + B)" gives "div + .note".
    const std::vector<Case> cases = {
        {"a", ":hover", "Concatenation (AB)", "a:hover"},
        {"a", ":hover", "Union (A, B)", "a, :hover"},
        {"div", ".note", "B is immediately preceded by A  (A + B)", "div + .note"},
        {"div", ".note", "A is a child of B (B > A)", ".note > div"},
        {"div", ".note", "Replace (B)", ".note"},
        {"div", ".note", "Nothing (A)", "div"},
    };
    for (const auto& c : cases) {
        // Labels any failure with the case, so one table row can be told from another.
        SCOPED_TRACE(c.selector + " + " + c.dragged + " by " + c.answer.value_or("(closed)"));
        World w;
        ProjectItem* rule = w.Rule(w.sheet, c.selector);
        // Another rule holds the project focus before the drop, so the focus check below proves
        // the drop itself moves focus onto the target rule.
        w.project().Focus(w.Rule(w.sheet, "b")); // another rule has the focus until the drop
        // The dragged checkbox item sits under a tri-state group, as selectors do in a real theme.
        ThemeNode* theme =
            World::Node(w.session.SelectorTree(), nullptr, "Pseudo", CheckType::TriState);
        ThemeNode* item =
            World::Node(w.session.SelectorTree(), theme, c.dragged, CheckType::CheckBox);
        w.Settle();
        // Focus starts in the selector tree, so the final check that it is on the project shows
        // the drop switched it.
        w.session.SetFocusArea(FocusArea::SelectorTree);
        // Exactly one answer is queued, for the single drop menu expected below.
        w.ui.dropItems.push_back(c.answer);

        ASSERT_TRUE(
            DropOnProject(w.session, ThemeDrag(ThemeKind::Selectors, item), rule, DropMode::On));
        EXPECT_EQ(rule->Name(), c.result);
        // Only one prompt, the drop menu, was shown, and no unscripted prompt was counted.
        EXPECT_EQ(w.ui.asked, std::vector<std::string>{"drop menu"});
        EXPECT_EQ(w.ui.unexpected, 0);
        // A successful combination marks the owning sheet modified, makes the rule both focused
        // and active, and triggers one preview refresh.
        EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
        EXPECT_EQ(w.project().Focused(), rule);
        EXPECT_EQ(w.project().Active().Selector, rule);
        EXPECT_EQ(w.session.Focus(), FocusArea::Project);
        EXPECT_EQ(w.previews, 1);
    }
}

// Closing the menu leaves the selector as it was, yet focus and preview still update.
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

// A selector that is empty or only spaces is replaced outright: no answer is queued, and `asked`
// stays empty, proving no menu appeared.
TEST(DropCommands, SelectorOnRuleWithoutSelectorTakesItWithoutMenu) {
    for (std::string empty : {"", "   "}) {
        SCOPED_TRACE("[" + empty + "]");
        World w;
        ProjectItem* rule = w.Rule(w.sheet, empty);
        ThemeNode* item =
            World::Node(w.session.SelectorTree(), nullptr, "ul li", CheckType::CheckBox);
        ASSERT_TRUE(
            DropOnProject(w.session, ThemeDrag(ThemeKind::Selectors, item), rule, DropMode::On));
        EXPECT_EQ(rule->Name(), "ul li");
        EXPECT_TRUE(w.ui.asked.empty());
        EXPECT_EQ(w.ui.unexpected, 0);
    }
}

// A is the declaration's current value and B the dragged "bold"; the declaration's name is never
// touched, only its value.
TEST(DropCommands, ValueOnDeclarationTakesTheChosenCombination) {
    struct Case {
        std::string value;
        std::optional<std::string> answer;
        std::string result;
    };
    // With "normal": Replace gives "bold", "Insert value (B, A)" gives "bold, normal", "Add value
    // (A B)" gives "normal bold", and closing keeps "normal".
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
        // The declaration starts with the case's value, which may be empty.
        ProjectItem* declaration = w.Decl(rule, "font-weight", c.value);
        ThemeTree& space = w.session.SpaceTree();
        ThemeNode* property = World::Node(space, nullptr, "font-weight", CheckType::CheckBox);
        // A dragged value is a radio-button child of its property node in the property tree.
        ThemeNode* value = World::Node(space, property, "bold", CheckType::RadioButton);
        w.ui.dropItems.push_back(c.answer);

        ASSERT_TRUE(DropOnProject(w.session, ThemeDrag(ThemeKind::Properties, value), declaration,
                                  DropMode::On));
        EXPECT_EQ(declaration->Name(), "font-weight");
        EXPECT_EQ(declaration->Data.Value, c.result);
        // The menu is shown even when the value is empty, although every choice then gives the
        // same result.
        EXPECT_EQ(w.ui.asked, std::vector<std::string>{"drop menu"});
        EXPECT_EQ(w.project().Focused(), declaration);
    }
}

// Items from the value-sets tree combine like property values: "1px" plus "solid" by "Add value (A
// B)" gives "1px solid".
TEST(DropCommands, ValueFromTheSetsPageAlsoAsksHowToCombine) {
    World w;
    ProjectItem* declaration = w.Decl(w.Rule(w.sheet, "p"), "border", "1px");
    ThemeNode* set = World::Node(w.session.ValueTree(), nullptr, "Styles", CheckType::TriState);
    ThemeNode* value = World::Node(w.session.ValueTree(), set, "solid", CheckType::RadioButton);
    w.ui.dropItems.push_back("Add value (A B)");
    ASSERT_TRUE(
        DropOnProject(w.session, ThemeDrag(ThemeKind::Values, value), declaration, DropMode::On));
    EXPECT_EQ(declaration->Data.Value, "1px solid");
}

// Dropping a property name, from either the property or the value-sets tree, renames the
// declaration, keeps its value "0" and asks nothing, while the sheet is still marked modified.
TEST(DropCommands, PropertyOnDeclarationRenamesItWithoutMenu) {
    struct Case {
        ThemeKind tree;
        std::string property;
    };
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
        EXPECT_EQ(declaration->Name(), c.property);
        EXPECT_EQ(declaration->Data.Value, "0");
        EXPECT_TRUE(w.ui.asked.empty());
        EXPECT_EQ(w.sheet->Data.State, FileState::Modified);
    }
}

// ---------------------------------------------------------------- project onto theme trees

struct SpaceWorld : World {
    // The constructor builds Box[Text[color[blue], margin[0]]] in the property tree, plus rule "p"
    // in the sheet to hold the dragged declarations.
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
    // Each call adds a new declaration to the same rule and focuses it before dropping, so
    // repeated calls in one test leave several declarations behind.
    bool Drop(const std::string& name, const std::string& value, ThemeNode* target, DropMode mode) {
        ProjectItem* declaration = Decl(rule, name, value);
        project().Focus(declaration);
        return DropOnTheme(session, ThemeKind::Properties, ProjectDrag(declaration), target, mode);
    }
};

TEST(DropCommands, DeclarationOnItsPropertyMarksTheValueAddingItWhenMissing) {
    SpaceWorld w;
    ThemeTree& t = w.session.SpaceTree();
    // Blue is checked first, so the outline after the drop shows it giving up its mark to the
    // dropped value.
    t.SetState(w.blue, CheckState::Checked);
    ASSERT_TRUE(w.Drop("color", "red", w.color, DropMode::On));
    // The property tree has been brought up to date with the rule (and its style sheet).
    EXPECT_EQ(Outline(t), "Box[Text[color*[blue,red*],margin[0]]] a.css*[color*[red*]]");
    ThemeNode* red = w.color->Child(1);
    EXPECT_EQ(red->Type, CheckType::RadioButton);
    // New value items get radio-button type and image index -2, the same index the selector items
    // below receive.
    EXPECT_EQ(red->Data.ImageIndex, -2);
    // Focus lands on the new value item.
    EXPECT_EQ(t.Focused(), red);
    // The theme synchronisation triggered by the drop has finished when the call returns.
    EXPECT_FALSE(w.session.SyncingThemes());

    // A second drop finds the value, in any case, and adds nothing.
    t.SetState(w.blue, CheckState::Checked);
    // "COLOR"/"Red" match "color"/"red" despite case, so the existing item is reused and not
    // duplicated.
    ASSERT_TRUE(w.Drop("COLOR", "Red", w.color, DropMode::On));
    EXPECT_EQ(Outline(w.theme), "Box[Text[color*[blue,red*],margin[0]]]");
}

// Dropping beside a value of the same property inserts the new value as its sibling: Above before
// blue, Below after it.
TEST(DropCommands, DeclarationBesideAValueOfItsPropertyInsertsTheValue) {
    struct Case {
        DropMode mode;
        std::string outline;
    };
    for (const auto& c : std::vector<Case>{{DropMode::Above, "color*[red*,blue]"},
                                           {DropMode::Below, "color*[blue,red*]"}}) {
        SCOPED_TRACE(ModeName(c.mode));
        SpaceWorld w;
        ASSERT_TRUE(w.Drop("color", "red", w.blue, c.mode));
        EXPECT_EQ(Outline(w.color), c.outline);
        ThemeNode* red = w.session.SpaceTree().Focused();
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->Caption(), "red");
        EXPECT_EQ(red->Type, CheckType::RadioButton);
    }
}

// When the target is not the declaration's own property, a new "color" checkbox with a "red" value
// child is made, and placement depends on mode and target.
TEST(DropCommands, DeclarationElsewhereMakesAPropertyItemWithItsValue) {
    struct Case {
        std::string name;
        DropMode mode;
        std::string target;
        std::string outline;
    };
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
        // Maps table names to the fixture's nodes; `at` fails loudly if a row names an unknown
        // node.
        std::map<std::string, ThemeNode*> nodes = {
            {"margin", w.margin}, {"Text", w.group}, {"0", w.zero}, {"blue", w.blue}};
        ASSERT_TRUE(w.Drop(c.name, "red", nodes.at(c.target), c.mode));
        EXPECT_EQ(Outline(w.theme, false), c.outline);
        ThemeNode* focused = w.session.SpaceTree().Focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->Caption(), "red");
        EXPECT_TRUE(focused->Checked());
        // However it is placed, the focused value always hangs under a "color" checkbox node.
        EXPECT_EQ(focused->Parent()->Caption(), "color");
        EXPECT_EQ(focused->Parent()->Type, CheckType::CheckBox);
    }
}

// An empty value adds no value child: on its own property it just clears blue's check, and
// elsewhere the new property node "border" gets no children.
TEST(DropCommands, DeclarationWithoutValueMakesNoEmptyValueItem) {
    SpaceWorld w;
    w.session.SpaceTree().SetState(w.blue, CheckState::Checked);
    ASSERT_TRUE(w.Drop("color", "", w.color, DropMode::On));
    EXPECT_EQ(Outline(w.theme, false), "Box[Text[color[blue],margin[0]]]");
    EXPECT_FALSE(w.blue->Checked());
    ASSERT_TRUE(w.Drop("border", "", w.margin, DropMode::Below));
    EXPECT_EQ(Outline(w.group, false), "Text[color[blue],margin[0],border]");
}

// Dropping a rule puts its selector into the selector tree: Above "p" inserts before it, On the
// group appends last, and the two drops make two items without merging.
TEST(DropCommands, RuleDroppedOnSelectorTreeBecomesASelectorItem) {
    World w;
    ThemeTree& t = w.session.SelectorTree();
    ThemeNode* theme = World::Node(t, nullptr, "HTML", CheckType::TriState);
    ThemeNode* p = World::Node(t, theme, "p", CheckType::CheckBox);
    ProjectItem* rule = w.Rule(w.sheet, "div.note");
    w.project().Focus(rule);
    ASSERT_TRUE(
        DropOnTheme(w.session, ThemeKind::Selectors, ProjectDrag(rule), p, DropMode::Above));
    ASSERT_TRUE(
        DropOnTheme(w.session, ThemeKind::Selectors, ProjectDrag(rule), theme, DropMode::On));
    EXPECT_EQ(Outline(theme), "HTML[div.note*,p,div.note*]");
    // Index 0 is the item dropped above "p" and index 2 the one appended to the group.
    for (ThemeNode* item : {theme->Child(0), theme->Child(2)}) {
        EXPECT_EQ(item->Type, CheckType::CheckBox);
        EXPECT_EQ(item->Data.ImageIndex, -2);
        EXPECT_EQ(item->Data.Values, "");
    }
    // No menu is involved in turning a rule into a selector item.
    EXPECT_TRUE(w.ui.asked.empty());
}

// ---------------------------------------------------------------- within a theme tree

// G[a[x],b] in a theme, and a second group H[h] beside it.
struct ThemeWorld : World {
    // `t` is declared first because the member initializers below use it, and members are
    // initialized in declaration order.
    ThemeTree& t = session.SpaceTree();
    // Builds T[G[a[x], b], H[h]] in the property tree.
    ThemeNode* theme = Node(t, nullptr, "T", CheckType::TriState);
    ThemeNode* g = Node(t, theme, "G", CheckType::TriState);
    ThemeNode* a = Node(t, g, "a", CheckType::CheckBox);
    ThemeNode* x = Node(t, a, "x", CheckType::RadioButton);
    ThemeNode* b = Node(t, g, "b", CheckType::CheckBox);
    ThemeNode* h = Node(t, theme, "H", CheckType::TriState);
    ThemeNode* hh = Node(t, h, "h", CheckType::CheckBox);

    // Queues one menu answer, then drags `source` within the property tree onto `target`; a
    // nullopt answer closes the menu.
    bool Drop(ThemeNode* source, ThemeNode* target, DropMode mode,
              std::optional<std::string> answer) {
        ui.dropItems.push_back(std::move(answer));
        return DropOnTheme(session, ThemeKind::Properties, ThemeDrag(ThemeKind::Properties, source),
                           target, mode);
    }
};

// Move and Move Content are disabled when the target is G itself or anything inside it, but
// enabled for its parent, the other group, that group's child and empty space.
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
        // An empty target name means no node, dropped with mode Nowhere.
        ASSERT_TRUE(w.Drop(w.g, nodes.at(c.target),
                           c.target.empty() ? DropMode::Nowhere : DropMode::On, std::nullopt));
        std::vector<std::string> expected;
        if (c.disabled)
            expected = {"Move", "Move Content"};
        // `lastDisabled` holds the disabled entries of the last menu, empty when everything was
        // allowed.
        EXPECT_EQ(w.ui.lastDisabled, expected);
        EXPECT_EQ(w.ui.asked, std::vector<std::string>{"drop menu"});
        // Closed without a choice: nothing changed.
        EXPECT_EQ(Outline(w.t), "T[G[a[x],b],H[h]]");
    }
}

// Choosing a disabled move anyway, onto a child or beside itself, leaves the tree exactly as
// built.
TEST(DropCommands, DisabledMoveChosenAnywayChangesNothing) {
    for (const char* answer : {"Move", "Move Content"}) {
        SCOPED_TRACE(answer);
        ThemeWorld w;
        ASSERT_TRUE(w.Drop(w.g, w.a, DropMode::On, std::string(answer)));
        ASSERT_TRUE(w.Drop(w.g, w.g, DropMode::Below, std::string(answer)));
        EXPECT_EQ(Outline(w.t), "T[G[a[x],b],H[h]]");
    }
}

TEST(DropCommands, CopyOntoOwnChildCopiesTheSubtreeOnce) {
    ThemeWorld w;
    // Non-default fields are set so the checks below show a copy carries them over.
    w.g->Data.ImageIndex = 7;
    w.b->Data.Values = "Lengths";
    ASSERT_TRUE(w.Drop(w.g, w.a, DropMode::On, "Copy"));
    // The copy under a holds G's original subtree only once, not a copy that includes itself.
    EXPECT_EQ(Outline(w.t), "T[G[a[x,G[a[x],b]],b],H[h]]");
    ThemeNode* copy = w.a->Child(1);
    EXPECT_EQ(w.t.Focused(), copy);
    EXPECT_EQ(copy->Type, CheckType::TriState);
    EXPECT_EQ(copy->Data.ImageIndex, 7);
    EXPECT_EQ(copy->Child(1)->Data.Values, "Lengths");
    EXPECT_EQ(copy->Child(0)->Child(0)->Type, CheckType::RadioButton);
}

// Each row gives the menu answer, source, mode, target, the outline expected afterwards and the
// caption expected in focus, where empty skips the focus check.
TEST(DropCommands, CopyAndMoveInEveryPlace) {
    struct Case {
        std::string answer;
        std::string source;
        DropMode mode;
        std::string target;
        std::string outline;
        std::string focused;
    };
    // Copy to empty space does nothing, Move to empty space deletes the item, and Move Content to
    // empty space leaves the content where it was; Move Content empties G but keeps it.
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
        // Focus is cleared so any focused node after the drop was set by the drop itself.
        w.t.SetFocused(nullptr);
        ASSERT_TRUE(w.Drop(nodes.at(c.source), nodes.at(c.target), c.mode, c.answer));
        EXPECT_EQ(Outline(w.t), c.outline);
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

} // namespace
} // namespace plimo
