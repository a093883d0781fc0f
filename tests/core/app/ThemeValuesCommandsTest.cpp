#include "support/ThemeCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace theme_commands_fixture;

// --- Values of an item -------------------------------------------------------------------

TEST_F(ThemeCommands, LoadValuesReplacesTheChildrenOfTheItemInTheFocusedTree) {
    WriteTheme(ThemeKind::Values, "Borders", {"<value>solid</value>", "<value>dashed</value>"});
    for (auto [area, kind] : {std::pair{FocusArea::SpaceTree, ThemeKind::Properties},
                              std::pair{FocusArea::ValueTree, ThemeKind::Values}}) {
        SCOPED_TRACE(int(kind));
        ThemeTree& tree = Tree(kind);
        ThemeNode* theme = Add(kind, nullptr, "Box", CheckType::TriState);
        ThemeNode* style = Add(kind, theme, "border-style", CheckType::CheckBox);
        Add(kind, style, "none", CheckType::RadioButton);
        tree.SetFocused(style);
        session.SetFocusArea(area);
        ui.asked.clear();
        ui.files = {PathIn(ThemeKind::Values, "Borders.xml")};

        EXPECT_TRUE(LoadValues(session));

        EXPECT_EQ(ui.asked, std::vector<std::string>{"file Load Values in " +
                                                     ThemeFolder(ThemeKind::Values) + " []"});
        EXPECT_EQ(Dump(tree), "G Box\n  S border-style {Borders} *\n    V solid\n    V dashed\n");
    }
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ValuesCommandsActOnlyWhereItemsCarryValueSets) {
    ThemeNode* selector = Add(ThemeKind::Selectors, nullptr, "p", CheckType::CheckBox, "Sizes");
    session.SelectorTree().SetFocused(selector);
    ThemeNode* property = Add(ThemeKind::Properties, nullptr, "color", CheckType::CheckBox, "C");
    session.SpaceTree().SetFocused(property);
    for (FocusArea area : {FocusArea::Project, FocusArea::SelectorTree, FocusArea::CodeView}) {
        SCOPED_TRACE(int(area));
        session.SetFocusArea(area);
        EXPECT_FALSE(LoadValues(session));
        EXPECT_FALSE(SaveValues(session));
        ClearValues(session);
    }
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(selector->Data.Values, "Sizes");
    EXPECT_EQ(property->Data.Values, "C");
}

TEST_F(ThemeCommands, SaveValuesWritesTheChildrenAsTheChosenSet) {
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    ThemeNode* style =
        Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox, "Borders");
    Add(ThemeKind::Properties, style, "solid", CheckType::RadioButton);
    Add(ThemeKind::Properties, style, "a<b", CheckType::RadioButton);
    session.SpaceTree().SetFocused(style);
    session.SetFocusArea(FocusArea::SpaceTree);
    ui.files = {PathIn(ThemeKind::Values, "Lines.xml")};

    EXPECT_TRUE(SaveValues(session));

    EXPECT_EQ(ui.asked, std::vector<std::string>{"file Save Theme in " +
                                                 ThemeFolder(ThemeKind::Values) + " [Borders]"});
    EXPECT_EQ(style->Data.Values, "Lines");
    EXPECT_EQ(ReadTheme(ThemeKind::Values, "Lines"),
              Lines({"<?xml version=\"1.0\"?>",
                     "<?xml-stylesheet type=\"text/css\" href=\"values.css\"?>", "<theme>Lines",
                     "\t<value>solid</value>", "\t<value>a&lt;b</value>", "</theme>"}));
    EXPECT_FALSE(ThemeExists(ThemeKind::Values, "Borders"));
}

TEST_F(ThemeCommands, ClearValuesKeepsTheChildrenAndTheSavedThemeListsThem) {
    WriteTheme(
        ThemeKind::Properties, "Box",
        {"<property values=\"Borders\">border-style</property>", "<property>color</property>"});
    WriteTheme(ThemeKind::Values, "Borders", {"<value>solid</value>", "<value>dashed</value>"});
    ui.files = {PathIn(ThemeKind::Properties, "Box.xml"), PathIn(ThemeKind::Properties, "Box.xml")};
    ThemeNode* theme = AddTheme(session, ThemeKind::Properties);
    ASSERT_NE(theme, nullptr);
    ThemeNode* style = theme->Child(0);
    ASSERT_EQ(style->Data.Values, "Borders");
    session.SpaceTree().SetFocused(style);
    session.SetFocusArea(FocusArea::SpaceTree);

    ClearValues(session);

    EXPECT_EQ(Dump(session.SpaceTree()),
              "G Box\n  S border-style *\n    V solid\n    V dashed\n  S color\n");
    session.SpaceTree().SetFocused(theme);
    ASSERT_TRUE(SaveTheme(session, ThemeKind::Properties));
    EXPECT_EQ(
        ReadTheme(ThemeKind::Properties, "Box"),
        Lines({"<?xml version=\"1.0\"?>",
               "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>", "<theme>Box",
               "\t<property>border-style", "\t\t<value>solid</value>", "\t\t<value>dashed</value>",
               "\t</property>", "\t<property>color</property>", "</theme>"}));
}

TEST_F(ThemeCommands, AFailedWriteIsReportedAndLeavesTheOldFile) {
    // A folder where the file should go: no write can put the theme in place.
    fs::create_directories(dir.Path() / "Themes/Properties/Box.xml");
    fs::create_directories(dir.Path() / "Themes/Values/Borders.xml");
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    ThemeNode* style =
        Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox, "Borders");
    Add(ThemeKind::Properties, style, "solid", CheckType::RadioButton);
    session.SetFocusArea(FocusArea::SpaceTree);
    ui.files = {PathIn(ThemeKind::Properties, "Box.xml"), PathIn(ThemeKind::Values, "Borders.xml")};

    session.SpaceTree().SetFocused(theme);
    EXPECT_FALSE(SaveTheme(session, ThemeKind::Properties));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("Box.xml"), std::string::npos) << ui.messages[0];

    session.SpaceTree().SetFocused(style);
    EXPECT_FALSE(SaveValues(session));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].find("Borders.xml"), std::string::npos) << ui.messages[1];

    EXPECT_TRUE(fs::is_directory(dir.Path() / "Themes/Properties/Box.xml"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Themes/Properties/Box.xml.temp"));
    EXPECT_EQ(ui.unexpected, 0);
}

// --- Expand and collapse -----------------------------------------------------------------

TEST_F(ThemeCommands, ExpandOpensTheFocusedItemAndEverythingBelowIt) {
    ThemeNode* t = Add(ThemeKind::Values, nullptr, "T", CheckType::TriState);
    ThemeNode* a = Add(ThemeKind::Values, t, "A", CheckType::TriState);
    ThemeNode* a1 = Add(ThemeKind::Values, a, "a1", CheckType::CheckBox);
    Add(ThemeKind::Values, a1, "v", CheckType::RadioButton);
    Add(ThemeKind::Values, a, "a2", CheckType::CheckBox);
    ThemeNode* b = Add(ThemeKind::Values, t, "B", CheckType::TriState);
    Add(ThemeKind::Values, b, "b1", CheckType::CheckBox);
    session.ValueTree().SetFocused(a);

    ExpandThemeItem(session, ThemeKind::Values);

    EXPECT_EQ(Dump(session.ValueTree()),
              "G T\n  G A * +\n    S a1 +\n      V v\n    S a2\n  G B\n    S b1\n");
}

TEST_F(ThemeCommands, CollapseClosesEverythingButTheWayToTheFocusedItem) {
    struct Case {
        const char* focus;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"v", "G T +\n  G A +\n    S a1 +\n      V v *\n  G B\n    S b1\nG U\n  S u1\n"},
        {"T", "G T *\n  G A\n    S a1\n      V v\n  G B\n    S b1\nG U\n  S u1\n"},
        {"", "G T\n  G A\n    S a1\n      V v\n  G B\n    S b1\nG U\n  S u1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        ThemeTree& tree = session.SpaceTree();
        tree.Clear();
        std::map<std::string, ThemeNode*> nodes;
        nodes["T"] = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
        nodes["A"] = Add(ThemeKind::Properties, nodes["T"], "A", CheckType::TriState);
        nodes["a1"] = Add(ThemeKind::Properties, nodes["A"], "a1", CheckType::CheckBox);
        nodes["v"] = Add(ThemeKind::Properties, nodes["a1"], "v", CheckType::RadioButton);
        nodes["B"] = Add(ThemeKind::Properties, nodes["T"], "B", CheckType::TriState);
        nodes["b1"] = Add(ThemeKind::Properties, nodes["B"], "b1", CheckType::CheckBox);
        nodes["U"] = Add(ThemeKind::Properties, nullptr, "U", CheckType::TriState);
        nodes["u1"] = Add(ThemeKind::Properties, nodes["U"], "u1", CheckType::CheckBox);
        tree.Walk([](ThemeNode* n) {
            n->Expanded = n->HasChildren();
            return true;
        });
        nodes[""] = nullptr;
        tree.SetFocused(nodes[c.focus]);

        CollapseThemeTree(session, ThemeKind::Properties);

        EXPECT_EQ(Dump(tree), c.expected);
        EXPECT_EQ(tree.Focused(), nodes[c.focus]);
    }
}

} // namespace
} // namespace plimo
