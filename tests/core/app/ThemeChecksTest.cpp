/*
 * Exercises how checking, unchecking and locating items in the selector, property and value trees
 * changes the open style sheet, and how the value bar's three boxes edit the project as they are
 * typed into. Each test builds a World: a Session wired to a ScriptedUi, a temporary folder and a
 * preview counter, with its theme trees connected to the project by ConnectThemes. The theme trees
 * are filled with the builders, a sheet is opened with AddPaths, and a project item is focused
 * through Click. Then CheckThemeNode, LocateThemeItem or a bar handler runs, and the result is
 * read back through Css(), the check states, the focus and the file state. The focus area in force
 * when the project focus moves decides whether the trees and the bar follow, so the order of those
 * calls matters.
 */
#include "core/app/ThemeChecks.h"

#include "core/app/Session.h"
#include "core/app/ThemeWiring.h"
#include "core/app/ValueBarEdits.h"
#include "core/project/DocumentLoader.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/ProjectPaths.h"
#include "core/themes/ThemeSync.h"
#include "support/CssText.h"
#include "support/ProjectEvents.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeBuilders.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

using namespace plimo::test;

// Looks only at the direct children and returns the first whose caption matches exactly. A null
// parent fails the loop condition at once and yields nullptr.
ThemeNode* ChildNamed(const ThemeNode* parent, const std::string& caption) {
    for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i)
        if (parent->Child(i)->Caption() == caption)
            return parent->Child(i);
    return nullptr;
}

// A depth-first search in document order: a child is compared before its own subtree is searched,
// so the first match in sheet order wins. Kind and name must both match, and the name is compared
// exactly, so "P" is never found as "p". For example, with the sheet "p { } @media print { P { }
// }", Find(sheet, Selector, "P") returns the rule nested in the @media block.
ProjectItem* Find(ProjectItem* below, ItemKind kind, const std::string& name) {
    for (std::size_t i = 0; below && i < below->ChildCount(); ++i) {
        ProjectItem* c = below->Child(i);
        if (c->Kind() == kind && c->Name() == name)
            return c;
        if (ProjectItem* deeper = Find(c, kind, name))
            return deeper;
    }
    return nullptr;
}

// A session with its themes connected, its documents folder in a fresh folder, and
// shorthands kept as written.
struct World {
    // Runs after every member below is built. The documents folder is where a check writes a new
    // sheet when the project has none (see style1.css further down). Every preview refresh bumps
    // the counter, which tests compare before and after an action.
    World() {
        project().SetDocumentsFolder(folder / "docs");
        project().SetShorthands(ShorthandMode::Keep);
        ConnectThemes(session);
        events.OnPreviewsRefreshed = [this] { ++previews; };
    }
    // Every test that builds a World also checks here that the scripted UI received no call it had
    // no answer for.
    ~World() { EXPECT_EQ(ui.unexpected, 0); }

    Project& project() { return session.GetProject(); }
    ThemeTree& selectors() { return session.SelectorTree(); }
    ThemeTree& space() { return session.SpaceTree(); }

    // "Open..." of a new file: focused, and read at once.
    ProjectItem* Open(const std::string& name, const std::string& text) {
        // Writes the file into the temporary folder and adds it at the project's top level. It
        // yields the first added item, or nullptr if AddPaths added none.
        auto added = AddPaths(project(), {folder.Write(name, text)}, nullptr);
        return added.empty() ? nullptr : added.front();
    }
    ProjectItem* Rule(const std::string& selector) {
        // Searches only the active file. Without an active file, Find gets a null root and returns
        // nullptr.
        return Find(project().Active().File, ItemKind::Selector, selector);
    }
    // Focuses a project item by a click in the project tree, then moves the input focus.
    void Click(ProjectItem* item, FocusArea then) {
        // The focus area is set to Project before the focus moves, so the trees and the value bar
        // follow the clicked item as they would after a real click; a focus change while a theme
        // tree has the focus does not refill the bar (see
        // TheBarFollowsTheProjectWhileItHasTheFocus). Only then is the requested area set.
        session.SetFocusArea(FocusArea::Project);
        project().Focus(item);
        session.SetFocusArea(then);
    }
    ProjectItem* FocusedItem() { return project().Focused(); }

    // The members are built in the order they are declared: the session needs ui, and events needs
    // the session's project, so these lines must stay in this order.
    ScriptedUi ui;
    TempDir folder;
    Session session{ui};
    ProjectEvents events{session.GetProject()};
    int previews = 0;
};

// --- the property tree

TEST(ThemeChecks, UncheckingHidesAndCheckingShowsTheSameDeclaration) {
    World w;
    // A "Basic" theme holding the property "color" with the value "red".
    ThemeNode* color = Item(w.space(), Theme(w.space(), "Basic"), "color");
    ThemeNode* red = Value(w.space(), color, "red");
    ProjectItem* sheet = w.Open("main.css", "a { color: red; width: 1px }\n");
    ProjectItem* rule = w.Rule("a");
    ProjectItem* declaration = rule->Child(0);
    w.Click(declaration, FocusArea::SpaceTree);
    // Focusing the declaration synchronises the tree: "color: red" in the rule checks both the
    // property and its value.
    ASSERT_TRUE(color->Checked());
    ASSERT_TRUE(red->Checked());
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);

    // Unchecking a property hides its declaration but does not remove it: the item stays in the
    // rule with Visible false, the focus moves up to the rule, the sheet becomes Modified and the
    // previews are refreshed.
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Properties, color, CheckState::Unchecked));
    EXPECT_EQ(Css(rule), "width: 1px;");
    EXPECT_FALSE(declaration->Visible);
    EXPECT_EQ(w.FocusedItem(), rule);
    EXPECT_FALSE(color->Checked());
    EXPECT_FALSE(red->Checked());
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_EQ(w.space().Focused(), color);
    EXPECT_GT(w.previews, 0);
    // The document theme follows as well.
    ThemeNode* document = ChildNamed(TopLevel(w.space(), "main.css"), "color");
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->Checked());

    // Checked again (here in the document theme): the same declaration with its old value.
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Properties, document, CheckState::Checked));
    EXPECT_TRUE(declaration->Visible);
    EXPECT_EQ(rule->ChildCount(), 2u);
    EXPECT_EQ(Css(rule), "color: red; width: 1px;");
    EXPECT_EQ(w.FocusedItem(), declaration);
    EXPECT_TRUE(color->Checked());
    EXPECT_TRUE(red->Checked());
}

TEST(ThemeChecks, CheckingAPropertyAddsItsDeclaration) {
    // Each case builds a property with the given children, checks it on a rule that holds only
    // "color: red", and expects the declaration text that results.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, CheckType>> children;
        std::string property, expected;
    };
    // The new declaration takes the caption of the first RadioButton child and skips items of type
    // None; with no children its value is empty. It is always added after "color", so it becomes
    // Child(1).
    const std::vector<Case> cases = {
        {"the first value",
         {{"0", CheckType::RadioButton}, {"auto", CheckType::RadioButton}},
         "margin",
         "color: red; margin: 0;"},
        {"no value: an empty one", {}, "padding", "color: red; padding: ;"},
        {"the first value after other items",
         {{"note", CheckType::None}, {"solid", CheckType::RadioButton}},
         "border-style",
         "color: red; border-style: solid;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ThemeNode* property = Item(w.space(), Theme(w.space(), "Basic"), c.property);
        for (const auto& [caption, type] : c.children)
            Add(w.space(), property, caption, type);
        w.Open("main.css", "a { color: red }\n");
        ProjectItem* rule = w.Rule("a");
        w.Click(rule, FocusArea::SpaceTree);
        EXPECT_TRUE(
            CheckThemeNode(w.session, ThemeKind::Properties, property, CheckState::Checked));
        EXPECT_EQ(Css(rule), c.expected);
        EXPECT_EQ(w.FocusedItem(), rule->Child(1));
        EXPECT_TRUE(property->Checked());
        EXPECT_EQ(w.space().Focused(), property);
    }
}

TEST(ThemeChecks, MarkingAValueSetsItsPropertysDeclaration) {
    // Each case marks the value "bold" after clicking one of the declarations. propertyBox and
    // valueBox are what the value bar shows afterwards.
    struct Case {
        const char* what;
        std::string sheet;
        bool hide;
        std::string propertyBox, expected, valueBox;
    };
    // In "set in place" the clicked font-weight declaration changes to bold, and the bar follows
    // it. In "added when missing" the clicked declaration is "color", so the bar keeps showing
    // color/red while font-weight is appended. In "a deleted one comes back" the hidden
    // font-weight item is shown again with the new value, so the rule still has two children.
    const std::vector<Case> cases = {
        {"set in place", "a { color: red; font-weight: normal }", false, "font-weight",
         "color: red; font-weight: bold;", "bold"},
        {"added when missing", "a { color: red }", false, "color", "color: red; font-weight: bold;",
         "red"},
        {"a deleted one comes back", "a { color: red; font-weight: normal }", true, "color",
         "color: red; font-weight: bold;", "red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ThemeNode* weight = Item(w.space(), Theme(w.space(), "Font"), "font-weight");
        ThemeNode* normal = Value(w.space(), weight, "normal");
        ThemeNode* bold = Value(w.space(), weight, "bold");
        w.Open("main.css", c.sheet);
        ProjectItem* rule = w.Rule("a");
        // HideItem marks the declaration as deleted; it stays in the rule as a hidden child.
        if (c.hide)
            HideItem(w.project(), rule->Child(1));
        // The value bar shows the declaration clicked last.
        w.Click(c.propertyBox == "color" ? rule->Child(0) : rule->Child(1), FocusArea::SpaceTree);
        EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Properties, bold, CheckState::Checked));
        EXPECT_EQ(Css(rule), c.expected);
        EXPECT_EQ(rule->ChildCount(), 2u);
        EXPECT_EQ(w.FocusedItem(), rule->Child(1));
        EXPECT_EQ(w.session.Bar().PropertyEdit, c.propertyBox);
        EXPECT_EQ(w.session.Bar().ValueEdit, c.valueBox);
        EXPECT_TRUE(weight->Checked());
        EXPECT_TRUE(bold->Checked());
        EXPECT_FALSE(normal->Checked());
        // A radio button is not unmarked by a click of its own.
        EXPECT_FALSE(CheckThemeNode(w.session, ThemeKind::Properties, bold, CheckState::Unchecked));
    }
}

TEST(ThemeChecks, AValueInsideAValueHandsItsCaptionUp) {
    // "Named" is a value that holds values of its own. Checking "navy" below it writes "color:
    // navy", gives "Named" the caption "navy" and unchecks the sibling "red".
    World w;
    ThemeNode* color = Item(w.space(), Theme(w.space(), "Basic"), "color");
    ThemeNode* named = Value(w.space(), color, "Named");
    ThemeNode* navy = Value(w.space(), named, "navy");
    ThemeNode* red = Value(w.space(), color, "red");
    w.Open("main.css", "a { color: red }\n");
    w.Click(w.Rule("a"), FocusArea::SpaceTree);
    ASSERT_TRUE(red->Checked());
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Properties, navy, CheckState::Checked));
    EXPECT_EQ(Css(w.Rule("a")), "color: navy;");
    EXPECT_EQ(named->Caption(), "navy");
    EXPECT_TRUE(named->Checked());
    EXPECT_TRUE(navy->Checked());
    EXPECT_FALSE(red->Checked());
}

TEST(ThemeChecks, AGroupActsOnEachOfItsProperties) {
    World w;
    // The group "Text" holds the properties color and font-weight, a None item, a stray value and
    // the nested group "Inner" with the property width. Only color is in the rule at first, which
    // is why the group starts out Mixed.
    ThemeNode* text = Group(w.space(), Theme(w.space(), "Basic"), "Text");
    Value(w.space(), Item(w.space(), text, "color"), "red");
    Item(w.space(), text, "font-weight");
    Add(w.space(), text, "note", CheckType::None);
    Value(w.space(), text, "stray");
    Value(w.space(), Item(w.space(), Group(w.space(), text, "Inner"), "width"), "1px");
    w.Open("main.css", "a { color: blue }\n");
    ProjectItem* rule = w.Rule("a");
    w.Click(rule, FocusArea::SpaceTree);
    ASSERT_EQ(text->State, CheckState::Mixed);

    // A property already checked keeps its declaration as it is.
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Properties, text, CheckState::Checked));
    // Each property in the group and in its nested groups is set: color keeps "blue", font-weight
    // has no values and gets an empty one, and width gets its first value "1px". The None item and
    // the value sitting directly under the group are left alone.
    EXPECT_EQ(Css(rule), "color: blue; font-weight: ; width: 1px;");
    EXPECT_EQ(text->State, CheckState::Checked);
    EXPECT_FALSE(ChildNamed(text, "stray")->Checked());

    // Unchecking hides all three declarations: the text is empty, but the rule still holds three
    // hidden children.
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Properties, text, CheckState::Unchecked));
    EXPECT_EQ(Css(rule), "");
    EXPECT_EQ(rule->ChildCount(), 3u);
    EXPECT_EQ(text->State, CheckState::Unchecked);
}

// --- what a check makes when the project lacks it

TEST(ThemeChecks, CheckingWithoutARuleOrSheetMakesThem) {
    // openSheet decides whether a sheet with a rule "a" is open. kind chooses whether a property
    // (with value "red") or a selector "p" is checked.
    struct Case {
        const char* what;
        bool openSheet;
        ThemeKind kind;
        std::string expected;
    };
    // With no sheet, a "style1.css" is made in the documents folder. A property needs a rule, so a
    // rule with an empty selector is made for it, even when a sheet with a rule "a" is open but no
    // rule is active. A selector needs only the sheet.
    const std::vector<Case> cases = {
        {"property, empty project", false, ThemeKind::Properties, "{ color: red; }"},
        {"property, a sheet without rules", true, ThemeKind::Properties, "a { } { color: red; }"},
        {"selector, empty project", false, ThemeKind::Selectors, "p { }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ThemeTree& tree = w.session.TreeOf(c.kind);
        ThemeNode* node = nullptr;
        if (c.kind == ThemeKind::Selectors)
            node = Item(tree, Theme(tree, "HTML"), "p");
        else
            Value(tree, node = Item(tree, Theme(tree, "Basic"), "color"), "red");
        if (c.openSheet)
            w.Open("main.css", "a { }");
        // The focus leaves both the project and the trees, so the check must work out for itself
        // where to put the new rule.
        w.session.SetFocusArea(FocusArea::Other);
        EXPECT_TRUE(CheckThemeNode(w.session, c.kind, node, CheckState::Checked));
        // Active().Style is the sheet the check used or made; DocumentThemeName is compared with
        // the file's name.
        ProjectItem* style = w.project().Active().Style;
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(DocumentThemeName(style), c.openSheet ? "main.css" : "style1.css");
        EXPECT_EQ(Css(style), c.expected);
        if (!c.openSheet) {
            EXPECT_EQ(FileNameOf(style), w.folder / "docs/style1.css");
        }
        EXPECT_TRUE(node->Checked());
    }
}

// --- the selector tree

TEST(ThemeChecks, SelectorChecksAddShowAndHideRules) {
    // hidden names a rule hidden before the check; focus names the rule clicked first, or "" to
    // click the sheet. caption is the selector node's text; focused is the name of the project
    // item focused afterwards.
    struct Case {
        const char* what;
        std::string sheet, hidden, focus, caption;
        CheckState state;
        std::string expected, focused;
    };
    // A checked selector's rule goes right after the active rule, or first when the sheet is
    // focused. A hidden rule is shown again even when the caption differs in case ("P" brings back
    // "p"). For a nested active rule, the new rule goes after the top-level rule that holds it.
    // Unchecking hides every rule of the selector, whatever its case, and moves the focus to the
    // next rule, else the previous one, else the sheet.
    const std::vector<Case> cases = {
        {"added after the active rule", "a { }\nb { }", "", "a", "p", CheckState::Checked,
         "a { } p { } b { }", "p"},
        {"added first without an active rule", "a { }\nb { }", "", "", "p", CheckState::Checked,
         "p { } a { } b { }", "p"},
        {"a deleted rule comes back", "a { }\np { }\nb { }", "p", "a", "P", CheckState::Checked,
         "a { } p { } b { }", "p"},
        {"next to the nested active rule's own rule", ".a { color: red; .b { color: blue } }", "",
         ".b", "p", CheckState::Checked, ".a { color: red; .b { color: blue; } } p { }", "p"},
        {"hidden, the focus goes to the next rule", "a { }\np { }\nb { }", "", "p", "p",
         CheckState::Unchecked, "a { } b { }", "b"},
        {"hidden, or else to the previous rule", "a { }\np { }", "", "p", "p",
         CheckState::Unchecked, "a { }", "a"},
        {"hidden, or else to the sheet", "p { }\n/* note */", "", "p", "p", CheckState::Unchecked,
         "/* note */", "main.css"},
        {"every rule of the selector is hidden", "p { }\na { }\nP { }", "", "a", "p",
         CheckState::Unchecked, "a { }", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ThemeNode* node = Item(w.selectors(), Theme(w.selectors(), "HTML"), c.caption);
        ProjectItem* sheet = w.Open("main.css", c.sheet);
        if (!c.hidden.empty())
            HideItem(w.project(), w.Rule(c.hidden));
        w.Click(c.focus.empty() ? sheet : w.Rule(c.focus), FocusArea::SelectorTree);
        // Brings the node's check state in line with the sheet as it was opened and after the
        // hide. The check is judged against that state: asking for the state a node already has is
        // refused (see below).
        SyncSelectorThemes(w.session);
        EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Selectors, node, c.state));
        EXPECT_EQ(Css(sheet), c.expected);
        ASSERT_NE(w.FocusedItem(), nullptr);
        EXPECT_EQ(w.FocusedItem()->Name(), c.focused);
        EXPECT_EQ(node->State, c.state);
        EXPECT_EQ(sheet->Data.State, FileState::Modified);
        EXPECT_EQ(w.selectors().Focused(), node);
    }
}

TEST(ThemeChecks, SelectorGroupsPassTheirStateOn) {
    World w;
    // The group "Headings" holds h1 and h2, and h2 holds its own item h2.x.
    ThemeNode* headings = Group(w.selectors(), Theme(w.selectors(), "HTML"), "Headings");
    Item(w.selectors(), headings, "h1");
    ThemeNode* h2 = Item(w.selectors(), headings, "h2");
    Item(w.selectors(), h2, "h2.x");
    ProjectItem* sheet = w.Open("main.css", "a { }\n");
    w.Click(w.Rule("a"), FocusArea::SelectorTree);

    // Checking the group adds a rule for every selector below it, nested ones included, after the
    // active rule "a". Unchecking removes them all again.
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Selectors, headings, CheckState::Checked));
    EXPECT_EQ(Css(sheet), "a { } h1 { } h2 { } h2.x { }");
    EXPECT_EQ(headings->State, CheckState::Checked);
    EXPECT_TRUE(ChildNamed(h2, "h2.x")->Checked());

    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Selectors, headings, CheckState::Unchecked));
    EXPECT_EQ(Css(sheet), "a { }");
    EXPECT_EQ(headings->State, CheckState::Unchecked);

    // A selector checked by itself leaves the items below it alone.
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Selectors, h2, CheckState::Checked));
    EXPECT_EQ(Css(sheet), "a { } h2 { }");
}

// Asking for the state an item already has locates its rules instead.
TEST(ThemeChecks, ASelectorsOwnStateIsRefusedAndLocatesItsRules) {
    World w;
    ThemeNode* p = Item(w.selectors(), Theme(w.selectors(), "HTML"), "p");
    // The selector "p" is present twice: once at the top level and once, in upper case, inside
    // @media.
    ProjectItem* sheet = w.Open("main.css", "p { }\n@media print { P { } }\nb { }\n");
    w.Click(w.Rule("b"), FocusArea::SelectorTree);
    ASSERT_TRUE(p->Checked());
    // Checking an already checked selector returns false and changes nothing (the sheet stays
    // Loaded), but moves the project focus to one of its rules, here the upper-case one inside
    // @media.
    EXPECT_FALSE(CheckThemeNode(w.session, ThemeKind::Selectors, p, CheckState::Checked));
    EXPECT_EQ(w.selectors().Focused(), p);
    EXPECT_EQ(w.FocusedItem(), Find(sheet, ItemKind::Selector, "P"));
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);

    // A double click on an unchecked selector finds nothing to show.
    ThemeNode* em = Item(w.selectors(), p->Parent(), "em");
    w.selectors().SetFocused(em);
    // "em" has no rule, so locating it leaves the project focus on the rule found before.
    LocateThemeItem(w.session, ThemeKind::Selectors);
    EXPECT_EQ(w.FocusedItem(), Find(sheet, ItemKind::Selector, "P"));
}

TEST(ThemeChecks, DoubleClickInThePropertyTreeLocatesDeclarations) {
    World w;
    ThemeNode* color = Item(w.space(), Theme(w.space(), "Basic"), "color");
    ThemeNode* red = Value(w.space(), Value(w.space(), color, "Named"), "red");
    // The declarations are: Child(0) "color: red", Child(1) width, Child(2) "COLOR: blue" and
    // Child(3) "color: green".
    w.Open("main.css", "a { color: red; width: 0; COLOR: blue; color: green }\n");
    ProjectItem* rule = w.Rule("a");
    HideItem(w.project(), rule->Child(3)); // deleted: not located
    w.Click(rule, FocusArea::SpaceTree);
    w.space().SetFocused(red);
    // "red" sits under the value "Named". The hidden Child(3) is passed over, and the focus lands
    // on Child(2), the upper-case declaration.
    LocateThemeItem(w.session, ThemeKind::Properties);
    EXPECT_EQ(w.FocusedItem(), rule->Child(2));
}

// --- value sets

TEST(ThemeChecks, MarkingAValueSetPutsTheValueIntoTheDeclaration) {
    World w;
    ThemeTree& values = w.session.ValueTree();
    ThemeNode* widths = Theme(values, "Widths");
    ThemeNode* thin = Value(values, widths, "thin");
    Value(values, widths, "medium");
    ThemeNode* property = Item(values, widths, "border-width");
    // Marks in the value tree only take effect with the Values page and its Sets sub-page shown.
    w.session.SetPage(MainPage::Values);
    w.session.SetSubPage(ValuesPage::Sets);
    w.Open("main.css", "a { border-width: thick }\n");
    ProjectItem* declaration = w.Rule("a")->Child(0);
    w.Click(declaration, FocusArea::ValueTree);

    struct Refused {
        const char* what;
        ThemeNode* node;
        CheckState state;
    };
    // A value set, a property and an unmark are each refused, and so is any mark made while the
    // themes are being synchronised. The declaration keeps "thick" through all four.
    const std::vector<Refused> refused = {{"a set", widths, CheckState::Checked},
                                          {"a property", property, CheckState::Checked},
                                          {"unmarking", thin, CheckState::Unchecked}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(CheckThemeNode(w.session, ThemeKind::Values, r.node, r.state));
    }
    w.session.SetSyncingThemes(true);
    EXPECT_FALSE(CheckThemeNode(w.session, ThemeKind::Values, thin, CheckState::Checked));
    w.session.SetSyncingThemes(false);
    EXPECT_EQ(declaration->Data.Value, "thick");

    // A value's caption replaces the declaration's value and the bar's value box. The set turns
    // Mixed because "medium" and the property stay unchecked.
    EXPECT_TRUE(CheckThemeNode(w.session, ThemeKind::Values, thin, CheckState::Checked));
    EXPECT_EQ(declaration->Data.Value, "thin");
    EXPECT_EQ(w.session.Bar().ValueEdit, "thin");
    EXPECT_TRUE(thin->Checked());
    EXPECT_EQ(widths->State, CheckState::Mixed);
}

TEST(ThemeChecks, EditedCaptionsAreSynchronised) {
    World w;
    ThemeNode* color = Item(w.space(), Theme(w.space(), "Basic"), "colr");
    w.Open("main.css", "a { color: red }\n");
    w.Click(w.Rule("a"), FocusArea::SpaceTree);
    ASSERT_FALSE(color->Checked());
    // The caption is edited in place from the misspelled "colr". ImageIndex is set to 4 only so
    // that its reset to -2 can be seen.
    color->Data.Caption = "color";
    color->Data.ImageIndex = 4;
    // ThemeNodeEdited matches the new caption against the project again, so "color" now shows as
    // checked.
    ThemeNodeEdited(w.session, ThemeKind::Properties, color);
    EXPECT_TRUE(color->Checked());
    EXPECT_EQ(color->Data.ImageIndex, -2);
}

// --- the value bar

TEST(ValueBarEdits, TypingEditsTheProjectLive) {
    enum class Box { Selector, Property, Value };
    struct Case {
        const char* what;
        // focus names what is clicked in "a { color: red }"; "" means nothing is opened at all.
        std::string focus; // "rule", "declaration", "sheet" or "" (nothing opened)
        std::string selectorBox, propertyBox, valueBox;
        Box box;
        std::string expected;
    };
    // Each handler edits what the focus gives it, and makes whatever is missing, up to a new sheet
    // and rule when nothing is opened. Typing a property into the bar with a rule focused appends
    // a declaration, with an empty value if the value box is empty. Typing a value with a rule
    // focused adds a declaration named after the property box.
    const std::vector<Case> cases = {
        {"rename the rule", "rule", "div.x", "", "", Box::Selector, "div.x { color: red; }"},
        {"a rule for the sheet", "sheet", "h1", "", "", Box::Selector, "a { color: red; } h1 { }"},
        {"a sheet and a rule", "", "h1", "", "", Box::Selector, "h1 { }"},
        {"rename the property", "declaration", "a", "margin", "red", Box::Property,
         "a { margin: red; }"},
        {"a declaration for the rule", "rule", "a", "margin", "", Box::Property,
         "a { color: red; margin: ; }"},
        {"a rule and a declaration", "sheet", "h1", "margin", "", Box::Property,
         "a { color: red; } h1 { margin: ; }"},
        {"set the value", "declaration", "a", "color", "blue", Box::Value, "a { color: blue; }"},
        {"a declaration named after the property box", "rule", "a", "width", "1px", Box::Value,
         "a { color: red; width: 1px; }"},
        {"everything", "", "h1", "width", "1px", Box::Value, "h1 { width: 1px; }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        if (!c.focus.empty()) {
            ProjectItem* sheet = w.Open("main.css", "a { color: red }\n");
            ProjectItem* rule = w.Rule("a");
            w.Click(c.focus == "sheet"  ? sheet
                    : c.focus == "rule" ? rule
                                        : rule->Child(0),
                    FocusArea::Other);
        }
        Session& s = w.session;
        // Assigns the selector, property and value boxes in that order, as if the user had typed
        // all three.
        s.Bar() = {c.selectorBox, c.propertyBox, c.valueBox};
        // Taken after the open and the click, which may refresh the previews themselves; each
        // handler must add exactly one refresh.
        int previews = w.previews;
        if (c.box == Box::Selector)
            SelectorEditChange(s);
        else if (c.box == Box::Property)
            PropertyEditChange(s);
        else
            ValueEditChange(s);
        ProjectItem* file = w.project().Active().File;
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(Css(file), c.expected);
        EXPECT_EQ(file->Data.State, FileState::Modified);
        EXPECT_EQ(w.previews, previews + 1);
        // The edited item is the active one.
        if (c.box == Box::Selector) {
            ASSERT_NE(w.project().Active().Selector, nullptr);
            EXPECT_EQ(w.project().Active().Selector->Name(), c.selectorBox);
        } else {
            ASSERT_NE(w.project().Active().Property, nullptr);
            EXPECT_EQ(w.project().Active().Property->Name(), c.propertyBox);
            EXPECT_EQ(w.project().Active().Property->Data.Value, c.valueBox);
        }
    }
}

TEST(ValueBarEdits, TheBarFollowsTheProjectWhileItHasTheFocus) {
    World w;
    w.Open("main.css", "a { color: red }\nb { width: 1px }\n");
    // Plain Focus, with the focus area never set: the bar fills from the focused declaration.
    // Focusing a rule empties the property and value boxes.
    w.project().Focus(w.Rule("a")->Child(0));
    EXPECT_EQ(w.session.Bar().SelectorEdit, "a");
    EXPECT_EQ(w.session.Bar().PropertyEdit, "color");
    EXPECT_EQ(w.session.Bar().ValueEdit, "red");
    w.project().Focus(w.Rule("b"));
    EXPECT_EQ(w.session.Bar().SelectorEdit, "b");
    EXPECT_EQ(w.session.Bar().PropertyEdit, "");
    EXPECT_EQ(w.session.Bar().ValueEdit, "");
    // Focus moved by a theme check does not refill it.
    w.session.SetFocusArea(FocusArea::SpaceTree);
    w.project().Focus(w.Rule("a")->Child(0));
    EXPECT_EQ(w.session.Bar().SelectorEdit, "b");
    EXPECT_EQ(w.session.Bar().PropertyEdit, "");
}

TEST(ValueBarEdits, ToolButtonsSwitchPagesWithTheirTreesSynchronised) {
    World w;
    ThemeNode* html = Theme(w.selectors(), "HTML");
    ThemeNode* p = Item(w.selectors(), html, "p");
    ThemeNode* basic = Theme(w.space(), "Basic");
    ThemeNode* width = Item(w.space(), basic, "width");
    w.Open("main.css", "a { color: red }\n");
    w.Click(w.Rule("a")->Child(0), FocusArea::Other);
    // The Values page is shown, so the selector and property trees are not on screen while the bar
    // renames things.
    w.session.SetPage(MainPage::Values);

    // Renamed from the bar: the trees follow when their page is shown.
    w.session.Bar() = {"p", "width", "red"};
    // These rename the rule to "p" and the declaration to "width"; the unchecked nodes show that
    // the hidden trees did not follow.
    SelectorEditChange(w.session);
    PropertyEditChange(w.session);
    ASSERT_FALSE(p->Checked());
    ASSERT_FALSE(width->Checked());

    // The tool buttons switch the page, put the input focus into that page's tree, focus the
    // tree's first theme and bring its check marks up to date.
    SelectorToolButtonClick(w.session);
    EXPECT_EQ(w.session.Page(), MainPage::Selectors);
    EXPECT_EQ(w.session.Focus(), FocusArea::SelectorTree);
    EXPECT_EQ(w.selectors().Focused(), html);
    EXPECT_TRUE(p->Checked());

    PropertyToolButtonClick(w.session);
    EXPECT_EQ(w.session.Page(), MainPage::Properties);
    EXPECT_EQ(w.session.Focus(), FocusArea::SpaceTree);
    EXPECT_EQ(w.space().Focused(), basic);
    EXPECT_TRUE(width->Checked());
}

} // namespace
} // namespace plimo
