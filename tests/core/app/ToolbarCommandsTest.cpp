#include "core/app/ToolbarCommands.h"

#include "core/app/Session.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/ProjectPaths.h"
#include "core/themes/ThemeToolbars.h"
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

// A session with its themes connected, a selector theme with h1 and p, and a property
// theme with display (values block, none) and color.
struct World {
    World() {
        project().SetDocumentsFolder(folder / "docs");
        project().SetShorthands(ShorthandMode::Keep);
        ConnectThemes(session);
        events.OnPreviewsRefreshed = [this] { ++previews; };
        ThemeNode* elements = Theme(session.SelectorTree(), "HTML elements");
        Item(session.SelectorTree(), elements, "h1");
        Item(session.SelectorTree(), elements, "p");
        ThemeNode* box = Theme(session.SpaceTree(), "Box");
        ThemeNode* display = Item(session.SpaceTree(), box, "display");
        Value(session.SpaceTree(), display, "block");
        Value(session.SpaceTree(), display, "none");
        Item(session.SpaceTree(), box, "color");
    }
    ~World() { EXPECT_EQ(ui.unexpected, 0); }

    Project& project() { return session.GetProject(); }
    ProjectItem* Open(const std::string& name, const std::string& text) {
        auto added = AddPaths(project(), {folder.Write(name, text)}, nullptr);
        return added.empty() ? nullptr : added.front();
    }
    ProjectItem* Rule(ProjectItem* sheet, const std::string& selector) {
        for (std::size_t i = 0; i < sheet->ChildCount(); ++i)
            if (SameText(sheet->Child(i)->Name(), selector))
                return sheet->Child(i);
        return nullptr;
    }
    bool Down(ToolbarKind kind, const std::string& line) {
        return ToolbarButtonDown(project(), kind, ParseToolbarText(line, kind).front());
    }

    ScriptedUi ui;
    TempDir folder;
    Session session{ui};
    ProjectEvents events{session.GetProject()};
    int previews = 0;
};

TEST(ToolbarCommands, SelectorButtonShowsAddsOrHidesTheRule) {
    struct Case {
        const char* what;
        std::string sheet;
        std::string hidden; // a rule hidden before the click
        std::string selector;
        bool down;
        std::string expected;
        std::string focusedTheme; // the theme the found item lies in ("" for none found)
    };
    const std::vector<Case> cases = {
        {"down: a rule beside the active one", "em { }\nli { }\n", "", "H1", true,
         "em { } h1 { } li { }", "HTML elements"},
        {"down: a deleted rule comes back", "h1 { color: red }\nem { }\n", "h1", "h1", true,
         "h1 { color: red; } em { }", "HTML elements"},
        {"down: a selector no theme knows is appended", "em { }\nli { }\n", "", "article", true,
         "em { } li { } article { }", "main.css"},
        // The sheet's own theme lists the pieces of a selector, not the whole.
        {"down: a compound selector no theme knows is appended", "em { }\nli { }\n", "", "nav a",
         true, "em { } li { } nav a { }", ""},
        {"up: every rule of the selector is hidden", "p { }\nem { }\nP { margin: 0 }\n", "", "p",
         false, "em { }", "HTML elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ProjectItem* sheet = w.Open("main.css", c.sheet);
        w.project().Focus(w.Rule(sheet, "em"));
        if (!c.hidden.empty())
            HideItem(w.project(), w.Rule(sheet, c.hidden));
        ThemeNode* node = SelectorButtonClick(w.session, c.selector, c.down);
        EXPECT_EQ(Css(sheet), c.expected);
        EXPECT_EQ(node ? node->TopLevel()->Caption() : std::string(), c.focusedTheme);
        if (node) {
            EXPECT_TRUE(SameText(node->Caption(), c.selector));
            EXPECT_EQ(node->Checked(), c.down);
            EXPECT_EQ(w.session.SelectorTree().Focused(), node);
        }
        EXPECT_EQ(w.Down(ToolbarKind::Selectors, c.selector), c.down);
        EXPECT_EQ(sheet->Data.State, FileState::Modified);
        EXPECT_GT(w.previews, 0);
    }
}

TEST(ToolbarCommands, SelectorButtonWithoutAStyleSheetMakesOne) {
    for (const std::string selector : {"h1", "main > p"}) {
        SCOPED_TRACE(selector);
        World w;
        SelectorButtonClick(w.session, selector, true);
        ProjectItem* sheet = w.project().Active().Style;
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->Name(), "style1.css");
        EXPECT_EQ(Css(sheet), selector + " { }");
        EXPECT_TRUE(w.Down(ToolbarKind::Selectors, selector));
    }
}

TEST(ToolbarCommands, DeclarationButtonSetsShowsOrHidesTheDeclaration) {
    struct Case {
        const char* what;
        std::string rule;
        bool hideFirst;
        std::string name, value;
        bool down;
        std::string expected;
        std::string found; // caption of the theme item acted on ("" for none)
    };
    const std::vector<Case> cases = {
        {"down: the first declaration of the name takes the value",
         "a { color: red; display: block; display: flex }", false, "display", "none", true,
         "color: red; display: none; display: flex;", "display"},
        {"down: appended when missing", "a { color: red }", false, "display", "none", true,
         "color: red; display: none;", "display"},
        {"down: a deleted one comes back with the value", "a { display: block; color: red }", true,
         "display", "none", true, "display: none; color: red;", "display"},
        {"down without a value: the property's first value", "a { color: red }", false, "display",
         "", true, "color: red; display: block;", "display"},
        {"down without a value: a deleted one keeps its value", "a { display: flex; color: red }",
         true, "display", "", true, "display: flex; color: red;", "display"},
        {"down: a property no theme knows, then listed in the sheet's own theme",
         "a { color: red }", false, "gap", "1em", true, "color: red; gap: 1em;", "gap"},
        {"up: the declarations of the name are hidden", "a { display: none; color: red }", false,
         "display", "none", false, "color: red;", "display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ProjectItem* sheet = w.Open("main.css", c.rule);
        ProjectItem* rule = w.Rule(sheet, "a");
        w.project().Focus(rule);
        if (c.hideFirst)
            HideItem(w.project(), rule->FirstChild());
        DeclarationButtonPressed(w.session);
        EXPECT_EQ(w.project().Active().Selector, rule);
        ThemeNode* node = DeclarationButtonClick(w.session, c.name, c.value, c.down);
        EXPECT_EQ(Css(rule), c.expected);
        EXPECT_EQ(node ? node->Caption() : std::string(), c.found);
        if (node) {
            EXPECT_EQ(node->Checked(), c.down);
            EXPECT_EQ(w.session.SpaceTree().Focused(), node);
        }
        const std::string line = c.value.empty() ? c.name : c.name + ": " + c.value;
        EXPECT_EQ(w.Down(ToolbarKind::Properties, line), c.down);
        EXPECT_EQ(sheet->Data.State, FileState::Modified);
        EXPECT_GT(w.previews, 0);
    }
}

TEST(ToolbarCommands, DeclarationSearchFollowsTreeOrder) {
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* notes = Theme(tree, "Notes");
    // A plain item is no property: its values are found under its caption.
    ThemeNode* plain = Add(tree, notes, "overflow", CheckType::None);
    ThemeNode* hidden = Value(tree, plain, "hidden");
    ThemeNode* nested = Value(tree, hidden, "clip"); // a value inside a value
    ThemeNode* other = Item(tree, Theme(tree, "Box"), "Overflow");
    ThemeNode* group = Group(tree, notes, "spacing");
    struct Case {
        std::string name, value;
        ThemeNode* expected;
    };
    const std::vector<Case> cases = {
        {"overflow", "HIDDEN", hidden}, {"overflow", "clip", nested},
        {"overflow", "scroll", other}, // the property of a later theme
        {"overflow", "", other},        {"visibility", "hidden", nullptr},
        {"SPACING", "1px", group},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.value);
        EXPECT_EQ(FindDeclarationButtonNode(tree, c.name, c.value), c.expected);
    }
}

TEST(ToolbarCommands, PressWithoutARuleMakesOneForTheClick) {
    World w;
    ProjectItem* sheet = w.Open("main.css", "");
    w.project().Focus(sheet);
    DeclarationButtonPressed(w.session);
    ProjectItem* rule = w.project().Active().Selector;
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->Parent(), sheet);
    DeclarationButtonClick(w.session, "color", "red", true);
    EXPECT_EQ(Css(sheet), "{ color: red; }");

    // Nothing at all in the project: the click alone makes the sheet and the rule.
    World empty;
    DeclarationButtonClick(empty.session, "display", "none", true);
    ProjectItem* made = empty.project().Active().Style;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "style1.css");
    EXPECT_EQ(Css(made), "{ display: none; }");
}

} // namespace
} // namespace plimo
