#include "core/themes/ThemeSync.h"

#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeWiring.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/CSSColors.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/ItemImages.h"
#include "core/themes/ThemeImages.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeBuilders.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plimo {
namespace {

// --- building and reading theme trees

using namespace plimo::test;

std::string Mark(const ThemeNode* node) {
    static const char* const boxes[] = {"[ ] ", "[x] ", "[~] "};
    static const char* const radios[] = {"( ) ", "(*) ", "(~) "};
    switch (node->Type) {
    case CheckType::None:
        return "";
    case CheckType::RadioButton:
        return radios[int(node->State)];
    default:
        return boxes[int(node->State)];
    }
}

// One line per node: its check mark and caption, indented by depth.
void OutlineBelow(const ThemeNode* node, int depth, std::string& out) {
    out += std::string(std::size_t(depth) * 2, ' ') + Mark(node) + node->Caption() + "\n";
    node->ForEachChild([&](const ThemeNode* c) { OutlineBelow(c, depth + 1, out); });
}
std::string Outline(const ThemeNode* node) {
    std::string out;
    if (node)
        OutlineBelow(node, 0, out);
    return out;
}

int TopLevelCount(const ThemeTree& tree, const std::string& caption) {
    int n = 0;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        n += tree.TopLevel(i)->Caption() == caption;
    return n;
}

ThemeNode* ChildNamed(const ThemeNode* parent, const std::string& caption) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (parent->Child(i)->Caption() == caption)
            return parent->Child(i);
    return nullptr;
}

// --- the project

// The first item below (at any depth) of the kind and name.
ProjectItem* Find(ProjectItem* below, ItemKind kind, const std::string& name) {
    for (std::size_t i = 0; i < below->ChildCount(); ++i) {
        ProjectItem* c = below->Child(i);
        if (c->Kind() == kind && c->Name() == name)
            return c;
        if (ProjectItem* deeper = Find(c, kind, name))
            return deeper;
    }
    return nullptr;
}

// A session whose documents folder lies in a fresh folder, with the themes connected.
// Shorthands stay as written, so that the sheets read as the tests write them.
class ThemeSync : public ::testing::Test {
protected:
    void SetUp() override {
        project().SetDocumentsFolder(folder / "docs");
        project().SetShorthands(ShorthandMode::Keep);
        ConnectThemes(session);
    }
    void TearDown() override { EXPECT_EQ(ui.unexpected, 0); }

    Project& project() { return session.GetProject(); }

    // "Open..." of a new file: it is focused, and a style container is read at once.
    ProjectItem* Open(const std::string& name, const std::string& text) {
        auto added = AddPaths(project(), {folder.Write(name, text)}, nullptr);
        return added.empty() ? nullptr : added.front();
    }
    // A file added and read without being focused (no synchronisation yet).
    ProjectItem* Load(const std::string& name, const std::string& text) {
        ProjectItem* site = AddRootDirectory(project(), folder / "site");
        ProjectItem* file = AddFileItem(project(), folder.Write("site/" + name, text), site,
                                        InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(project(), file);
        return file;
    }
    ProjectItem* Rule(ProjectItem* in, const std::string& selector) {
        return Find(in, ItemKind::Selector, selector);
    }

    ScriptedUi ui;
    Session session{ui};
    TempDir folder;
};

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

// --- document themes of mark-up

TEST_F(ThemeSync, StartTagsOfTheBodyFillTheDocumentTheme) {
    ProjectItem* page =
        Open("page.html", "<html><head><title>t</title><style>h2 { }</style></head>\n"
                          "<body><p class=\"note\" id=\"main\">x</p><P CLASS=\"note\">y</P>\n"
                          "<div class=\"a b\"><span id=\"main\"></span></div></body></html>\n");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Outline(TopLevel(session.SelectorTree(), "page.html")),
              "[~] page.html\n"
              "  [ ] Classes\n    [ ] .note\n    [ ] .a b\n"
              "  [ ] Unions\n"
              "  [ ] Identifiers\n    [ ] #main\n"
              "  [ ] body\n"
              "  [ ] p\n    [ ] p.note\n"
              "  [ ] div\n    [ ] div.a b\n"
              "  [ ] span\n"
              "  [x] h2\n");

    // XML keeps the case of its names.
    ProjectItem* data = Open("data.xml", "<?xml version=\"1.0\"?>\n<Root><item class=\"x\"></item>"
                                         "<Item class=\"X\" id=\"k\"></Item></Root>\n");
    LoadFileItem(project(), data);
    EXPECT_EQ(Outline(TopLevel(session.SelectorTree(), "data.xml")),
              "[ ] data.xml\n"
              "  [ ] Classes\n    [ ] .x\n    [ ] .X\n"
              "  [ ] Unions\n"
              "  [ ] Identifiers\n    [ ] #k\n"
              "  [ ] Root\n"
              "  [ ] item\n    [ ] item.x\n"
              "  [ ] Item\n    [ ] Item.X\n");

    // Text parsed from the code view is no file: it adds nothing.
    LoadHTMLDocument(project(), page, "<html><body><table></table></body></html>");
    EXPECT_EQ(ChildNamed(TopLevel(session.SelectorTree(), "page.html"), "table"), nullptr);
}

// A theme of the same name that is not a theme node (a selector at the top level) is not
// taken for the document theme.
TEST_F(ThemeSync, SelectorSpaceThemeTakesOnlyThemeNodes) {
    ThemeTree& selectors = session.SelectorTree();
    Item(selectors, nullptr, "page.html");
    ThemeNode* existing = Theme(selectors, "PAGE.HTML");
    CSSData data;
    data.Kind = ItemKind::HTMLDocument;
    data.Name = "sub/page.html";
    data.ImageIndex = 7;
    ProjectItem* dir = AddRootDirectory(project(), folder / "site");
    ProjectItem* page = project().Tree().AddChild(dir, std::move(data));
    EXPECT_EQ(SelectorSpaceTheme(selectors, page), existing);
    EXPECT_EQ(existing->Data.ImageIndex, 7);

    data = CSSData();
    data.Kind = ItemKind::StyleSheet;
    data.Name = "@import \"css/extra.css\"";
    data.ImageIndex = -1;
    ProjectItem* import = project().Tree().AddChild(dir, std::move(data));
    ThemeNode* made = SelectorSpaceTheme(selectors, import);
    EXPECT_EQ(made->Caption(), "extra.css");
    EXPECT_EQ(made->Type, CheckType::TriState);
    EXPECT_EQ(made->Data.ImageIndex, -1);
    EXPECT_EQ(SelectorSpaceTheme(selectors, import), made);
}

// --- value sets

TEST_F(ThemeSync, ValueSetsMarkTheValueBeingEdited) {
    ProjectItem* sheet = Open("main.css", "a { border-width: thin }\n"
                                          "b { border-width: THICK }\n"
                                          "c { border-width: 5px }\n"
                                          "d { }\n");
    session.SetPage(MainPage::Values);
    session.SetSubPage(ValuesPage::Sets);
    ThemeTree& values = session.ValueTree();
    ThemeNode* widths = Theme(values, "Widths");
    Value(values, widths, "thin");
    Value(values, widths, "medium");
    Value(values, Value(values, widths, "Named"), "thick");
    Value(values, Group(values, widths, "Sub"), "thin");
    // Marks left over from before, to be cleared.
    values.SetState(widths, CheckState::Checked);
    values.SetState(widths->Child(1), CheckState::Checked);

    struct Case {
        std::string rule;
        bool onDeclaration;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Every equal value is marked; the group right above it becomes mixed.
        {"a", true,
         "[~] Widths\n  (*) thin\n  ( ) medium\n  ( ) Named\n    ( ) thick\n"
         "  [~] Sub\n    (*) thin\n"},
        {"c", true,
         "[ ] Widths\n  ( ) thin\n  ( ) medium\n  ( ) Named\n    ( ) thick\n"
         "  [ ] Sub\n    ( ) thin\n"},
        // A value inside values: the chain above it is marked and takes its caption.
        {"b", true,
         "[~] Widths\n  ( ) thin\n  ( ) medium\n  (*) thick\n    (*) thick\n"
         "  [ ] Sub\n    ( ) thin\n"},
        // Without an active declaration nothing is marked.
        {"d", false,
         "[ ] Widths\n  ( ) thin\n  ( ) medium\n  ( ) thick\n    ( ) thick\n"
         "  [ ] Sub\n    ( ) thin\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rule " + c.rule);
        ProjectItem* rule = Rule(sheet, c.rule);
        project().Focus(c.onDeclaration ? rule->Child(0) : rule);
        EXPECT_EQ(Outline(widths), c.expected);
    }

    // Only while the Sets page shows.
    session.SetPage(MainPage::Selectors);
    project().Focus(Rule(sheet, "a")->Child(0));
    EXPECT_EQ(session.Bar().ValueEdit, "thin");
    EXPECT_EQ(Outline(widths), cases.back().expected);
}

// --- a large sheet

// 10,000 rules of five declarations each; focus changes keep every mark right, and an edit
// in between reaches the document theme.
TEST_F(ThemeSync, LargeSheetKeepsMarksRightAcrossFocusChanges) {
    const std::vector<std::string> names = {
        "color",   "width",  "height",  "margin-top", "text-align", "z-index",
        "opacity", "cursor", "display", "float",      "position",   "top",
        "left",    "right",  "bottom",  "clear",      "overflow"};
    auto nameOf = [&](int rule, int k) { return names[std::size_t(rule + k * 3) % names.size()]; };
    auto valueOf = [](int rule, int k) { return "x" + std::to_string((rule * 7 + k) % 40); };
    std::string css;
    for (int i = 0; i < 10000; ++i) {
        css += ".r" + std::to_string(i) + " {";
        for (int k = 0; k < 5; ++k)
            css += " " + nameOf(i, k) + ": " + valueOf(i, k) + ";";
        css += " }\n";
    }
    ThemeTree& space = session.SpaceTree();
    ThemeNode* big = Theme(space, "Big");
    for (const auto& name : names) {
        ThemeNode* property = Item(space, big, name);
        for (int v = 0; v < 10; ++v)
            Value(space, property, "X" + std::to_string(v));
    }
    ProjectItem* sheet = Open("big.css", css);
    ASSERT_EQ(sheet->ChildCount(), 10000u);

    // The theme's marks against the rule's own declarations.
    auto verify = [&](ThemeNode* theme, int rule) {
        SCOPED_TRACE("rule " + std::to_string(rule));
        std::map<std::string, std::string> declared;
        ProjectItem* item = sheet->Child(std::size_t(rule));
        for (std::size_t k = item->ChildCount(); k-- > 0;) // the first of a name counts
            if (item->Child(k)->Visible)
                declared[item->Child(k)->Name()] = item->Child(k)->Data.Value;
        int checked = 0;
        for (std::size_t p = 0; p < theme->ChildCount(); ++p) {
            ThemeNode* property = theme->Child(p);
            auto it = declared.find(property->Caption());
            ASSERT_EQ(property->Checked(), it != declared.end()) << property->Caption();
            checked += property->Checked();
            for (std::size_t v = 0; v < property->ChildCount(); ++v) {
                ThemeNode* value = property->Child(v);
                bool expected =
                    it != declared.end() && AsciiLower(it->second) == AsciiLower(value->Caption());
                ASSERT_EQ(value->Checked(), expected)
                    << property->Caption() << " " << value->Caption();
            }
        }
        EXPECT_EQ(checked, int(declared.size()));
    };

    for (int rule : {0, 1, 4999, 9999, 1234, 1, 77, 5000}) {
        project().Focus(sheet->Child(std::size_t(rule)));
        ThemeNode* document = TopLevel(space, "big.css");
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->ChildCount(), names.size());
        verify(big, rule);
        verify(document, rule);
    }
    // Every value each property took is listed once.
    ThemeNode* document = TopLevel(space, "big.css");
    std::map<std::string, std::set<std::string>> taken;
    for (int i = 0; i < 10000; ++i)
        for (int k = 0; k < 5; ++k)
            taken[nameOf(i, k)].insert(valueOf(i, k));
    for (std::size_t p = 0; p < document->ChildCount(); ++p)
        EXPECT_EQ(document->Child(p)->ChildCount(), taken[document->Child(p)->Caption()].size());

    // A value typed into the value bar, then a focus change and back.
    ProjectItem* edited = sheet->Child(10);
    project().Focus(edited->Child(0));
    session.SetFocusArea(FocusArea::Other);
    session.Bar().ValueEdit = "fresh";
    ValueEditChange(session);
    project().Focus(sheet->Child(11));
    verify(document, 11);
    project().Focus(edited);
    verify(document, 10);
    ThemeNode* property = ChildNamed(document, edited->Child(0)->Name());
    ASSERT_NE(ChildNamed(property, "fresh"), nullptr);
    EXPECT_TRUE(ChildNamed(property, "fresh")->Checked());

    // Many declarations at once (as a paste brings them): the theme is built again.
    ProjectItem* pasted = sheet->Child(20);
    for (int i = 0; i < 600; ++i) {
        CSSData data;
        data.Kind = ItemKind::Property;
        data.Name = "extra-" + std::to_string(i);
        data.Value = "v";
        project().Tree().AddChild(pasted, std::move(data));
    }
    project().Focus(sheet->Child(21));
    project().Focus(pasted);
    EXPECT_EQ(document->ChildCount(), names.size() + 600);
    verify(document, 20);

    // Every rule of the sheet is checked in the selector document theme, until one goes.
    ThemeNode* selectors = TopLevel(session.SelectorTree(), "big.css");
    ThemeNode* classes = ChildNamed(selectors, "Classes");
    ASSERT_EQ(classes->ChildCount(), 10000u);
    EXPECT_EQ(classes->State, CheckState::Checked);
    session.SetFocusArea(FocusArea::SelectorTree);
    EXPECT_TRUE(CheckThemeNode(session, ThemeKind::Selectors, ChildNamed(classes, ".r42"),
                               CheckState::Unchecked));
    EXPECT_FALSE(sheet->Child(42)->Visible);
    EXPECT_EQ(classes->State, CheckState::Mixed);
    EXPECT_FALSE(ChildNamed(classes, ".r42")->Checked());
}

// --- images

// An icon list with a few names; swatches get numbers from 100 on, noted by their key.
class FakeIcons : public IconLookup {
public:
    std::map<std::string, int> names;
    std::vector<std::string> swatches;

    int IconIndexOf(std::string_view name) override {
        auto it = names.find(AsciiLower(name));
        return it == names.end() ? -1 : it->second;
    }
    int SystemIconOf(const std::string&) override { return -1; }
    int ColorSwatchOf(Color, const std::string& key) override {
        swatches.push_back(key);
        return 100 + int(swatches.size()) - 1;
    }
};

TEST(ThemeImages, EachTreeHasItsRules) {
    FakeIcons icons;
    icons.names = {{".html", 1},
                   {"classes", 2},
                   {"div", 3},
                   {"selector", 4},
                   {"color", 5},
                   {"color.red", 6},
                   {"thin", 7},
                   {"widths", 8},
                   {"colors", 9},
                   {"note", 10},
                   {"background colors", 11}};
    ThemeTree selectors(ThemeKind::Selectors);
    ThemeNode* page = Theme(selectors, "page.html");
    ThemeNode* classes = Group(selectors, page, "Classes");
    ThemeTree space(ThemeKind::Properties);
    ThemeNode* basic = Theme(space, "Basic");
    ThemeNode* color = Item(space, basic, "color");
    ThemeNode* named = Value(space, color, "Named");
    ThemeTree values(ThemeKind::Values);
    ThemeNode* backgrounds = Theme(values, "Background colors");
    ThemeNode* capital = Theme(values, "Colors");

    struct Case {
        const char* what;
        ThemeKind kind;
        ThemeNode* node;
        int expected;
    };
    const std::vector<Case> cases = {
        {"theme: its extension", ThemeKind::Selectors, page, 1},
        {"theme without extension", ThemeKind::Properties, basic, -1},
        {"group below a theme: its caption", ThemeKind::Selectors, classes, 2},
        {"selector: the part after its \".\"", ThemeKind::Selectors,
         Item(selectors, classes, "div.note"), 10},
        {"selector: the part before it", ThemeKind::Selectors, Item(selectors, classes, "div.big"),
         3},
        {"selector without an icon", ThemeKind::Selectors, Item(selectors, classes, ".x"), 4},
        {"plain item of selectors", ThemeKind::Selectors,
         Add(selectors, page, "note", CheckType::None), -1},
        {"property", ThemeKind::Properties, color, 5},
        {"plain item of properties", ThemeKind::Properties,
         Add(space, basic, "note", CheckType::None), 10},
        {"value: property.value", ThemeKind::Properties, Value(space, color, "red"), 6},
        {"value: its own icon", ThemeKind::Properties,
         Value(space, Item(space, basic, "border-width"), "thin"), 7},
        {"value: a color's swatch", ThemeKind::Properties, Value(space, color, "#00f"), 100},
        {"value inside a value: the property above", ThemeKind::Properties,
         Value(space, named, "red"), 6},
        {"value that is no color", ThemeKind::Properties, Value(space, color, "wavy"), -1},
        {"set named ...color...: swatch", ThemeKind::Values, Value(values, backgrounds, "blue"),
         101},
        {"set named Colors (case counts): icon", ThemeKind::Values, Value(values, capital, "thin"),
         7},
        {"set named Colors: no swatch", ThemeKind::Values, Value(values, capital, "red"), -1},
        {"item of another set", ThemeKind::Values, Value(values, Theme(values, "Widths"), "thin"),
         7},
        {"the color set itself: its icon", ThemeKind::Values, backgrounds, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ThemeImageIndexOf(c.kind, c.node, icons), c.expected);
    }
    EXPECT_EQ(icons.swatches, (std::vector<std::string>{"#00F", "#00F"}));
}

TEST(ThemeImages, WorkedOutOnceAndKept) {
    FakeIcons icons;
    icons.names = {{"color", 5}};
    ThemeTree space(ThemeKind::Properties);
    ThemeNode* color = Item(space, Theme(space, "Basic"), "color");
    EXPECT_EQ(ThemeImageOf(space, color, icons), 5);
    icons.names.clear();
    EXPECT_EQ(ThemeImageOf(space, color, icons), 5);
    color->Data.ImageIndex = -2; // an edit asks for it again
    EXPECT_EQ(ThemeImageOf(space, color, icons), -1);
    EXPECT_EQ(color->Data.ImageIndex, -1);
}

} // namespace
} // namespace plimo
