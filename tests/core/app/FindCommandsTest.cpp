#include "core/app/FindCommands.h"

#include "core/app/Session.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeBuilders.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

using namespace plimo::test;

// A sheet with a comment, the rule h1 and two declarations, beside small theme trees.
class FindCommands : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldProgramFolder = ProgramFolder();
        SetProgramFolder(dir / "program");
        P().SetDocumentsFolder(dir / "docs");
        dir.Write("site/main.css", "/* note */\nh1 { color: red; margin: 0 }\n");
        ProjectItem* site = AddRootDirectory(P(), dir / "site");
        sheet = AddFileItem(P(), dir / "site/main.css", site, InsertMode::LastChild,
                            ItemKind::StyleSheet);
        LoadFileItem(P(), sheet);
        comment = sheet->Child(0);
        rule = sheet->Child(1);
        color = rule->Child(0);
        margin = rule->Child(1);
    }
    void TearDown() override { SetProgramFolder(m_oldProgramFolder); }

    Project& P() { return session.GetProject(); }
    FindResult FindFirst() { return FindInSpace(session, box, false, true); }
    FindResult FindNext() { return FindInSpace(session, box, true, false); }

    TempDir dir;
    ScriptedUi ui;
    Session session{ui};
    SearchBox box;
    ProjectItem* sheet = nullptr;
    ProjectItem* comment = nullptr;
    ProjectItem* rule = nullptr;
    ProjectItem* color = nullptr;
    ProjectItem* margin = nullptr;

private:
    std::string m_oldProgramFolder;
};

TEST_F(FindCommands, FindNextGoesFromSelectorToSelectorAcrossThemesAndThenClears) {
    ThemeTree& tree = session.SelectorTree();
    ThemeNode* html = Theme(tree, "HTML");
    ThemeNode* headings = Group(tree, html, "Headings");
    ThemeNode* first = Item(tree, headings, "h1");
    Item(tree, headings, "h2");
    ThemeNode* second = Item(tree, Theme(tree, "Mine"), "H1");
    Item(tree, Theme(tree, "Text"), "p");
    session.SetPage(MainPage::Selectors);
    P().Focus(rule);

    FindResult result = FindNext(); // nothing selected yet: from the first theme on
    EXPECT_EQ(result.target, FindTarget::SelectorTree);
    EXPECT_EQ(result.found, first);
    EXPECT_EQ(tree.Focused(), first);
    EXPECT_TRUE(headings->Expanded); // brought into view
    EXPECT_EQ(result.searchText, "h1");
    EXPECT_EQ(session.Focus(), FocusArea::SelectorTree);

    EXPECT_EQ(FindNext().found, second);
    EXPECT_EQ(tree.Focused(), second);
    // Last comes the document theme of main.css, which holds the sheet's own h1.
    ThemeNode* document = TopLevel(tree, "main.css");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(FindNext().found->TopLevel(), document);
    EXPECT_EQ(FindNext().found, nullptr);
    EXPECT_EQ(tree.Focused(), nullptr);

    // Find First starts over; a declaration looks for its rule's selector.
    tree.SetFocused(second);
    P().Focus(margin);
    EXPECT_EQ(FindFirst().found, first);
    EXPECT_EQ(box.history, std::vector<std::string>{"h1"});
}

TEST_F(FindCommands, WhatTheSelectorsPageLooksFor) {
    ThemeTree& tree = session.SelectorTree();
    ThemeNode* theme = Theme(tree, "Files");
    ThemeNode* file = Item(tree, theme, "main.css");
    session.SetPage(MainPage::Selectors);
    box.text = "earlier";

    // A comment has nothing to look for: the tree and the box stay as they are.
    tree.SetFocused(theme);
    P().Focus(comment);
    EXPECT_EQ(FindFirst().target, FindTarget::None);
    EXPECT_EQ(FindNext().target, FindTarget::None);
    EXPECT_EQ(tree.Focused(), theme);
    EXPECT_EQ(box.text, "earlier");

    // A file item only with Find Next.
    P().Focus(sheet);
    EXPECT_EQ(FindFirst().target, FindTarget::None);
    EXPECT_EQ(FindNext().found, file);
    EXPECT_EQ(box.text, "main.css");
    EXPECT_EQ(box.history, (std::vector<std::string>{"earlier", "main.css"}));
}

TEST_F(FindCommands, PropertiesPageFindsTheValueBelowItsPropertyElseTheProperty) {
    ThemeTree& tree = session.SpaceTree();
    ThemeNode* colors = Theme(tree, "Colors");
    ThemeNode* background = Item(tree, colors, "background-color");
    Value(tree, background, "red"); // the right value of the wrong property
    ThemeNode* textColor = Item(tree, colors, "color");
    Value(tree, textColor, "blue");
    ThemeNode* red = Value(tree, textColor, "RED");
    ThemeNode* boxTheme = Theme(tree, "Box");
    ThemeNode* boxColor = Item(tree, boxTheme, "Color");
    ThemeNode* boxMargin = Item(tree, boxTheme, "margin");
    session.SetPage(MainPage::Properties);
    P().Focus(color);

    FindResult result = FindFirst();
    EXPECT_EQ(result.target, FindTarget::SpaceTree);
    EXPECT_EQ(result.found, red);
    EXPECT_TRUE(textColor->Expanded);
    EXPECT_EQ(box.text, "color");
    EXPECT_EQ(tree.Focused(), red);

    // On from the value: the next theme's property of that name, opened.
    result = FindNext();
    EXPECT_EQ(result.found, boxColor);
    EXPECT_TRUE(result.expand);
    EXPECT_TRUE(boxColor->Expanded);
    // Then the document theme of main.css, which lists the declaration with its value.
    result = FindNext();
    ASSERT_NE(result.found, nullptr);
    EXPECT_EQ(result.found->TopLevel(), TopLevel(tree, "main.css"));
    EXPECT_EQ(result.found->Caption(), "red");
    EXPECT_EQ(FindNext().found, nullptr);

    // A value no theme has: the property itself.
    P().Focus(margin);
    EXPECT_EQ(FindFirst().found, boxMargin);

    // Only a declaration is looked up; a rule leaves everything alone.
    tree.SetFocused(red);
    P().Focus(rule);
    EXPECT_EQ(FindFirst().target, FindTarget::None);
    EXPECT_EQ(tree.Focused(), red);
}

TEST_F(FindCommands, ValueSetsStepFromCheckedValueToCheckedValue) {
    ThemeTree& tree = session.ValueTree();
    ThemeNode* set = Theme(tree, "Colors");
    ThemeNode* red = Value(tree, set, "red");
    Value(tree, set, "blue");
    ThemeNode* other = Theme(tree, "More");
    ThemeNode* green = Value(tree, other, "green");
    red->State = CheckState::Checked;
    green->State = CheckState::Checked;
    session.SetPage(MainPage::Values);
    session.SetSubPage(ValuesPage::Sets);
    box.text = "kept";

    FindResult result = FindFirst();
    EXPECT_EQ(result.target, FindTarget::ValueTree);
    EXPECT_EQ(result.found, red);
    EXPECT_EQ(result.searchText, "kept");
    EXPECT_EQ(FindNext().found, green);
    EXPECT_EQ(FindNext().found, nullptr);
    EXPECT_EQ(tree.Focused(), nullptr);
    // With nothing selected, Find Next starts at the first node, which is no value.
    EXPECT_EQ(FindNext().found, red);
}

// Showing a page locates the focused item as Find First does, but the input focus stays
// where the user works; Find First moves it to the tree.
TEST_F(FindCommands, LocatingWithoutTheFocusLeavesTheFocusArea) {
    ThemeTree& tree = session.SelectorTree();
    ThemeNode* h1 = Item(tree, Theme(tree, "HTML"), "h1");
    session.SetPage(MainPage::Selectors);
    session.SetFocusArea(FocusArea::Project);
    P().Focus(color);

    FindResult result = FindInSpace(session, box, false, true, false);

    EXPECT_EQ(result.found, h1);
    EXPECT_EQ(tree.Focused(), h1);
    EXPECT_FALSE(result.focusTree);
    EXPECT_EQ(session.Focus(), FocusArea::Project);
    EXPECT_EQ(box.text, "h1");

    EXPECT_TRUE(FindFirst().focusTree);
    EXPECT_EQ(session.Focus(), FocusArea::SelectorTree);
}

TEST_F(FindCommands, OtherPagesAreLeftToTheirWidgets) {
    session.SetPage(MainPage::Values);
    const std::vector<std::pair<ValuesPage, FindTarget>> pickers{
        {ValuesPage::Colors, FindTarget::ColorTree},
        {ValuesPage::Fonts, FindTarget::FontTree},
        {ValuesPage::Files, FindTarget::FileTree}};
    for (auto [page, target] : pickers) {
        session.SetSubPage(page);
        EXPECT_EQ(FindFirst().target, target);
    }
    session.SetPage(MainPage::Code);
    box.text = "Margin";
    box.history = {"margin"};
    FindResult result = FindNext();
    EXPECT_EQ(result.target, FindTarget::CodeView);
    EXPECT_EQ(result.searchText, "Margin");
    EXPECT_FALSE(result.fromStart);
    EXPECT_EQ(box.history, std::vector<std::string>{"margin"}); // known, in any case
}

TEST(FindChecked, WalksFromTheStartOrTheFocusedNode) {
    const std::vector<bool> checked{false, true, false, true};
    struct Case {
        std::optional<std::size_t> focused;
        bool next, fromStart;
        std::optional<std::size_t> found;
    };
    const std::vector<Case> cases{
        {std::nullopt, false, true, 1},
        {3, false, true, 1}, // Find First
        {1, true, false, 3},
        {3, true, false, std::nullopt},
        {2, true, false, 3}, // an unchecked start is compared, not stepped over
        {std::nullopt, true, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindChecked(checked, c.focused, c.next, c.fromStart), c.found);
    EXPECT_EQ(FindChecked({}, std::nullopt, true, false), std::nullopt);
}

} // namespace
} // namespace plimo
