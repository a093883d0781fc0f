#include "support/ThemeSyncFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace theme_sync_fixture;

// --- property check marks

TEST_F(ThemeSync, PropertyMarksFollowTheActiveRule) {
    ThemeTree& space = session.SpaceTree();
    ThemeNode* basic = Theme(space, "Basic");
    ThemeNode* text = Group(space, basic, "Text");
    ThemeNode* color = Item(space, text, "color");
    Value(space, color, "red");
    Value(space, color, "blue");
    ThemeNode* box = Group(space, basic, "Box");
    Item(space, box, "color");
    ThemeNode* width = Item(space, box, "width");
    Value(space, width, "0");
    Value(space, width, "auto");
    Group(space, basic, "Spare");
    Add(space, basic, "note", CheckType::None);
    ThemeNode* other = Theme(space, "Other");
    Value(space, Item(space, other, "color"), "RED");

    ProjectItem* sheet = Open("main.css", "a { color: red; width: 0 }\n"
                                          "b { COLOR: Red }\n"
                                          "c { color: blue }\n"
                                          "d { }\n"
                                          "e { color: green; color: red }\n"
                                          "f { color: red; width: auto }\n");
    ASSERT_NE(sheet, nullptr);
    // A deleted declaration does not count.
    HideItem(project(), Find(Rule(sheet, "f"), ItemKind::Property, "color"));

    struct Case {
        std::string rule;
        std::string basic, other;
    };
    const std::vector<Case> cases = {
        {"a",
         "[~] Basic\n  [x] Text\n    [x] color\n      (*) red\n      ( ) blue\n"
         "  [x] Box\n    [x] color\n    [x] width\n      (*) 0\n      ( ) auto\n"
         "  [ ] Spare\n  note\n",
         "[x] Other\n  [x] color\n    (*) RED\n"},
        {"b",
         "[~] Basic\n  [x] Text\n    [x] color\n      (*) red\n      ( ) blue\n"
         "  [~] Box\n    [x] color\n    [ ] width\n      ( ) 0\n      ( ) auto\n"
         "  [ ] Spare\n  note\n",
         "[x] Other\n  [x] color\n    (*) RED\n"},
        {"c",
         "[~] Basic\n  [x] Text\n    [x] color\n      ( ) red\n      (*) blue\n"
         "  [~] Box\n    [x] color\n    [ ] width\n      ( ) 0\n      ( ) auto\n"
         "  [ ] Spare\n  note\n",
         "[x] Other\n  [x] color\n    ( ) RED\n"},
        {"d",
         "[ ] Basic\n  [ ] Text\n    [ ] color\n      ( ) red\n      ( ) blue\n"
         "  [ ] Box\n    [ ] color\n    [ ] width\n      ( ) 0\n      ( ) auto\n"
         "  [ ] Spare\n  note\n",
         "[ ] Other\n  [ ] color\n    ( ) RED\n"},
        // The first declaration of a name counts.
        {"e",
         "[~] Basic\n  [x] Text\n    [x] color\n      ( ) red\n      ( ) blue\n"
         "  [~] Box\n    [x] color\n    [ ] width\n      ( ) 0\n      ( ) auto\n"
         "  [ ] Spare\n  note\n",
         "[x] Other\n  [x] color\n    ( ) RED\n"},
        {"f",
         "[~] Basic\n  [ ] Text\n    [ ] color\n      ( ) red\n      ( ) blue\n"
         "  [~] Box\n    [ ] color\n    [x] width\n      ( ) 0\n      (*) auto\n"
         "  [ ] Spare\n  note\n",
         "[ ] Other\n  [ ] color\n    ( ) RED\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rule " + c.rule);
        project().Focus(Rule(sheet, c.rule));
        EXPECT_EQ(Outline(basic), c.basic);
        EXPECT_EQ(Outline(other), c.other);
    }
    // Without an active rule nothing is checked.
    project().Focus(sheet);
    EXPECT_EQ(Outline(other), "[ ] Other\n  [ ] color\n    ( ) RED\n");
}

// --- the property document theme

TEST_F(ThemeSync, PropertyDocumentThemeListsTheSheetsDeclarations) {
    ProjectItem* sheet = Load("main.css", "a { color: red; width: 1px }\n"
                                          "@media print {\n"
                                          "  b { color: RED; width: 2px }\n"
                                          "}\n"
                                          "c { color: blue; font-weight: }\n"
                                          "d { color: green }\n");
    // Deleted before the theme is first built: a hidden declaration adds nothing.
    HideItem(project(), Find(Rule(sheet, "d"), ItemKind::Property, "color"));

    project().Focus(Rule(sheet, "a"));
    ThemeNode* theme = TopLevel(session.SpaceTree(), "main.css");
    const std::string expected = "[~] main.css\n"
                                 "  [x] color\n    (*) red\n    ( ) blue\n"
                                 "  [x] width\n    (*) 1px\n    ( ) 2px\n"
                                 "  [ ] font-weight\n";
    EXPECT_EQ(Outline(theme), expected);
    EXPECT_FALSE(theme->ContentLoaded); // a document theme is never written

    // A rule in the @media block has the block as its style: it gets a theme of its own.
    project().Focus(Rule(sheet, "b"));
    EXPECT_EQ(Outline(TopLevel(session.SpaceTree(), "@media print")),
              "[x] @media print\n  [x] color\n    (*) RED\n  [x] width\n    (*) 2px\n");

    // Items are only ever added: a deleted declaration stays in the theme, unchecked, and
    // going back and forth adds nothing twice.
    HideItem(project(), Find(Rule(sheet, "a"), ItemKind::Property, "width"));
    project().Focus(Rule(sheet, "c"));
    project().Focus(Rule(sheet, "a"));
    EXPECT_EQ(Outline(theme), "[~] main.css\n"
                              "  [x] color\n    (*) red\n    ( ) blue\n"
                              "  [ ] width\n    ( ) 1px\n    ( ) 2px\n"
                              "  [ ] font-weight\n");
    EXPECT_EQ(TopLevelCount(session.SpaceTree(), "main.css"), 1);
}

// What the caches keep must follow changes made elsewhere: in the project without a
// focus change, and in the theme tree by another command.
TEST_F(ThemeSync, DocumentThemesFollowChangesMadeElsewhere) {
    ProjectItem* sheet = Open("main.css", "a { color: red }\nb { width: 1px }\n");
    ProjectItem* a = Rule(sheet, "a");
    project().Focus(a);
    ThemeNode* properties = TopLevel(session.SpaceTree(), "main.css");
    ThemeNode* selectors = TopLevel(session.SelectorTree(), "main.css");
    ASSERT_NE(properties, nullptr);
    ASSERT_NE(selectors, nullptr);

    // A declaration added and a value changed straight in the project tree.
    CSSData zoom;
    zoom.Kind = ItemKind::Property;
    zoom.Name = "zoom";
    zoom.Value = "2";
    project().Tree().AddChild(a, std::move(zoom));
    ProjectItem* width = Find(Rule(sheet, "b"), ItemKind::Property, "width");
    width->Data.Value = "3px";
    project().Tree().NotifyChanged(width);
    project().Focus(Rule(sheet, "b"));
    EXPECT_EQ(Outline(properties), "[~] main.css\n"
                                   "  [ ] color\n    ( ) red\n"
                                   "  [x] width\n    ( ) 1px\n    (*) 3px\n"
                                   "  [ ] zoom\n    ( ) 2\n");

    // Theme items deleted by the user come back at the next synchronisation.
    session.SpaceTree().Delete(ChildNamed(properties, "zoom"));
    session.SelectorTree().Delete(ChildNamed(selectors, "a"));
    project().Focus(a);
    EXPECT_NE(ChildNamed(properties, "zoom"), nullptr);
    project().Focus(project().Active().Directory);
    project().Focus(a);
    ASSERT_NE(ChildNamed(selectors, "a"), nullptr);
    EXPECT_EQ(ChildNamed(selectors, "a")->State, CheckState::Checked);

    // A rule renamed in the project adds its new selector.
    a->Data.Name = "a.new";
    project().Tree().NotifyChanged(a);
    SyncSelectorThemes(session);
    EXPECT_NE(ChildNamed(ChildNamed(selectors, "a"), "a.new"), nullptr);
}

// Changes between two synchronisations reach the document themes of every style above
// them; changes to items removed meanwhile are dropped with them.
TEST_F(ThemeSync, ChangesReachEveryDocumentThemeAboveThem) {
    ProjectItem* sheet =
        Open("main.css", "a { color: red }\n@media print { b { width: 1px } }\nc { }\n");
    ProjectItem* a = Rule(sheet, "a");
    ProjectItem* b = Rule(sheet, "b");
    ProjectItem* c = Rule(sheet, "c");
    project().Focus(b);
    project().Focus(a);
    ProjectTree& tree = project().Tree();
    CSSData data;
    data.Kind = ItemKind::Property;
    data.Name = "zoom";
    data.Value = "2";
    tree.AddChild(b, data);
    data.Name = "top";
    data.Value = "3px";
    ProjectItem* top = tree.AddChild(c, data);
    top->Data.Value = "4px";
    tree.NotifyChanged(top);
    tree.Delete(c);
    tree.Move(a->Child(0), b, InsertMode::LastChild);

    project().Focus(b);
    EXPECT_EQ(Outline(TopLevel(session.SpaceTree(), "@media print")),
              "[x] @media print\n  [x] width\n    (*) 1px\n  [x] zoom\n    (*) 2\n"
              "  [x] color\n    (*) red\n");
    project().Focus(a);
    EXPECT_EQ(Outline(TopLevel(session.SpaceTree(), "main.css")),
              "[ ] main.css\n  [ ] color\n    ( ) red\n  [ ] width\n    ( ) 1px\n"
              "  [ ] zoom\n    ( ) 2\n");
}

// A file closed and opened again (changed meanwhile) is read into its themes anew.
TEST_F(ThemeSync, AFileOpenedAgainIsReadAnew) {
    ProjectItem* sheet = Open("main.css", "a { color: red }\n");
    project().Focus(Rule(sheet, "a"));
    project().Tree().Delete(sheet->Parent());
    sheet = Open("main.css", "b { width: 1px }\n");
    project().Focus(Rule(sheet, "b"));
    EXPECT_EQ(Outline(TopLevel(session.SpaceTree(), "main.css")),
              "[~] main.css\n  [ ] color\n    ( ) red\n  [x] width\n    (*) 1px\n");
    EXPECT_EQ(Outline(TopLevel(session.SelectorTree(), "main.css")),
              "[~] main.css\n  [ ] Classes\n  [ ] Unions\n  [ ] a\n  [x] b\n");
}

// --- the selector document theme

TEST_F(ThemeSync, SelectorDocumentThemeCutsSelectorsIntoPieces) {
    ProjectItem* sheet = Open("main.css", "div.note a:hover, p { }\n"
                                          "ul > li { }\n"
                                          "*.x { }\n"
                                          "h1 + #2 { }\n"
                                          "p { }\n"
                                          "@media print { em { } }\n");
    project().Focus(Rule(sheet, "p"));
    ThemeNode* theme = TopLevel(session.SelectorTree(), "main.css");
    // Pieces without letters (">", "+", "#2") add nothing; rules inside an @media block
    // that was not read on its own add nothing either.
    const std::string expected = "[~] main.css\n"
                                 "  [ ] Classes\n    [ ] .note\n    [ ] :hover\n    [ ] .x\n"
                                 "  [x] Unions\n    [x] div.note a:hover, p\n"
                                 "  [ ] div\n    [ ] div.note\n"
                                 "  [ ] a\n    [ ] a:hover\n"
                                 "  [x] p\n"
                                 "  [ ] ul\n"
                                 "  [ ] li\n"
                                 "  [ ] *\n    [x] *.x\n"
                                 "  [ ] h1\n";
    EXPECT_EQ(Outline(theme), expected);
    EXPECT_FALSE(theme->ContentLoaded);

    // Synchronising again adds nothing twice.
    project().Focus(Rule(sheet, "ul > li"));
    SyncSelectorThemes(session);
    EXPECT_EQ(Outline(theme), expected);
    EXPECT_EQ(TopLevelCount(session.SelectorTree(), "main.css"), 1);
}

// An @media block read on its own (marked as loaded) gets a theme of its own, built along.
TEST_F(ThemeSync, LoadedMediaBlocksGetThemesOfTheirOwn) {
    ProjectTree& tree = project().Tree();
    ProjectItem* dir = AddRootDirectory(project(), folder / "site");
    CSSData data;
    data.Kind = ItemKind::StyleSheet;
    data.Name = "screen.css";
    ProjectItem* sheet = tree.AddChild(dir, data);
    sheet->ContentLoaded = true;
    data.Kind = ItemKind::Selector;
    data.Name = "h1";
    tree.AddChild(sheet, data);
    data.Kind = ItemKind::Media;
    data.Name = "@media print";
    ProjectItem* media = tree.AddChild(sheet, data);
    media->ContentLoaded = true;
    data.Kind = ItemKind::Selector;
    data.Name = "h2.small";
    tree.AddChild(media, data);

    project().Focus(sheet);
    EXPECT_EQ(Outline(TopLevel(session.SelectorTree(), "screen.css")),
              "[~] screen.css\n  [ ] Classes\n  [ ] Unions\n  [x] h1\n");
    EXPECT_EQ(Outline(TopLevel(session.SelectorTree(), "@media print")),
              "[ ] @media print\n  [ ] Classes\n    [ ] .small\n  [ ] Unions\n"
              "  [ ] h2\n    [ ] h2.small\n");

    // A block read later, and a rule added to a block already shown.
    data.Kind = ItemKind::Media;
    data.Name = "@media screen";
    ProjectItem* screen = tree.AddChild(sheet, data);
    screen->ContentLoaded = true;
    data.Kind = ItemKind::Selector;
    data.Name = "nav";
    tree.AddChild(screen, data);
    data.Name = "h3";
    tree.AddChild(media, data);
    SyncSelectorThemes(session);
    EXPECT_EQ(Outline(TopLevel(session.SelectorTree(), "@media screen")),
              "[ ] @media screen\n  [ ] Classes\n  [ ] Unions\n  [ ] nav\n");
    EXPECT_NE(ChildNamed(TopLevel(session.SelectorTree(), "@media print"), "h3"), nullptr);
}

// --- selector check marks

TEST_F(ThemeSync, SelectorMarksFollowTheActiveStyle) {
    ThemeTree& selectors = session.SelectorTree();
    ThemeNode* html = Theme(selectors, "HTML");
    ThemeNode* blocks = Group(selectors, html, "Blocks");
    Item(selectors, blocks, "div");
    Item(selectors, blocks, "p");
    ThemeNode* inline_ = Group(selectors, html, "Inline");
    Item(selectors, inline_, "a");
    Item(selectors, inline_, "em");
    selectors.SetState(Group(selectors, html, "Kept"), CheckState::Checked);
    Add(selectors, html, "note", CheckType::None);

    ProjectItem* sheet =
        Load("main.css", "DIV { }\np { }\n@media print { a { } }\nem { }\nul { }\n");
    HideItem(project(), Rule(sheet, "em"));

    struct Case {
        std::string focus;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Selectors compare without case; a hidden rule and one inside @media do not count;
        // a group without items keeps its state.
        {"ul", "[~] HTML\n  [x] Blocks\n    [x] div\n    [x] p\n"
               "  [ ] Inline\n    [ ] a\n    [ ] em\n  [x] Kept\n  note\n"},
        // In the @media block the block is the style.
        {"a", "[~] HTML\n  [ ] Blocks\n    [ ] div\n    [ ] p\n"
              "  [~] Inline\n    [x] a\n    [ ] em\n  [x] Kept\n  note\n"},
        // No style at all: nothing is checked.
        {"", "[~] HTML\n  [ ] Blocks\n    [ ] div\n    [ ] p\n"
             "  [ ] Inline\n    [ ] a\n    [ ] em\n  [x] Kept\n  note\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("focus " + c.focus);
        project().Focus(c.focus.empty() ? project().Active().Directory : Rule(sheet, c.focus));
        EXPECT_EQ(Outline(html), c.expected);
    }
}

} // namespace
} // namespace plimo
