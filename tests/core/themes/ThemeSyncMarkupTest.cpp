#include "support/ThemeSyncFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace theme_sync_fixture;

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

} // namespace
} // namespace plimo
