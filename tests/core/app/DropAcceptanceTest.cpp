/*
 * Tests which drops the drag-and-drop commands accept. World builds a directory, a style sheet and
 * the items under them, plus the three theme trees in its session. CanDropOnProject and
 * CanDropOnTheme judge a DragSource, which holds a project item, a theme node, a file path or
 * nothing, against a target and a mode: Above, On, Below or Nowhere. DropOnProject and DropOnTheme
 * return false on a refused drop and change nothing. FocusedDrag builds a DragSource from what a
 * given control has focused. Most checks run over a table of cases, each traced by its names.
 */
#include "support/DropCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace drop_commands_fixture;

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

    // Names map to items so that the cases read as text and show up in the trace; at() throws on a
    // name that is not in the map.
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
    // Short names keep each case on one line.
    const DropMode A = DropMode::Above, O = DropMode::On, B = DropMode::Below;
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragged + " " + ModeName(c.mode) + " " + c.target);
        EXPECT_EQ(CanDropOnProject(ProjectDrag(items.at(c.dragged)), items.at(c.target), c.mode),
                  c.accepted);
    }
    // A target is needed.
    EXPECT_FALSE(CanDropOnProject(ProjectDrag(decl2), nullptr, DropMode::Nowhere));
    // Nowhere with a target is refused too, and so is a project drag of no item.
    EXPECT_FALSE(CanDropOnProject(ProjectDrag(media2), rule, DropMode::Nowhere));
    EXPECT_FALSE(CanDropOnProject(ProjectDrag(nullptr), rule, DropMode::On));

    // A refused drop does nothing.
    std::string before = Content(rule);
    // A declaration dropped On another declaration is refused in the table above; the real drop
    // returns false and the rule's content is left as it was.
    EXPECT_FALSE(DropOnProject(w.session, ProjectDrag(decl2), decl, DropMode::On));
    EXPECT_EQ(Content(rule), before);
}

TEST(DropCommands, ProjectTakesThemeItemsAndFilesOnlyWhereTheyFit) {
    World w;
    ProjectItem* rule = w.Rule(w.sheet, "a");
    ProjectItem* decl = w.Decl(rule, "color", "red");
    ProjectItem* other = w.Add(w.dir, ItemKind::OtherFile, "f.txt");
    ThemeTree& st = w.session.SelectorTree();
    // Tri-state nodes are groups, check-box and radio-button nodes are entries, and a node with no
    // check type is a plain item.
    ThemeNode* sgroup = World::Node(st, nullptr, "Tags", CheckType::TriState);
    ThemeNode* selector = World::Node(st, sgroup, "p", CheckType::CheckBox);
    ThemeTree& pt = w.session.SpaceTree();
    ThemeNode* pgroup = World::Node(pt, nullptr, "Box", CheckType::TriState);
    ThemeNode* property = World::Node(pt, pgroup, "margin", CheckType::CheckBox);
    ThemeNode* value = World::Node(pt, property, "0", CheckType::RadioButton);
    ThemeNode* plain = World::Node(pt, pgroup, "note", CheckType::None);
    ThemeTree& vt = w.session.ValueTree();
    ThemeNode* set = World::Node(vt, nullptr, "Lengths", CheckType::TriState);
    ThemeNode* setValue = World::Node(vt, set, "1px", CheckType::RadioButton);

    // "" maps to nullptr, for a file dropped with no target.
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
    // Each tree's target is its own top group.
    std::map<ThemeKind, ThemeNode*> targetOf = {
        {ThemeKind::Selectors, sel}, {ThemeKind::Properties, prop}, {ThemeKind::Values, val}};
    const ThemeKind S = ThemeKind::Selectors, P = ThemeKind::Properties, V = ThemeKind::Values;
    struct Case {
        ThemeKind tree;
        DragSource source;
        std::string label;
        DropMode mode;
        bool withTarget;
        bool accepted;
    };
    // A rule is taken by the selector tree only On or Below an item. A declaration is taken by the
    // property tree only On or Above one. The value tree takes nothing from the project.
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
    // The project origin gives the focused project item. A theme origin gives that tree's focused
    // node, or null when the tree has none focused. The file tree passes the given path through.
    EXPECT_EQ(FocusedDrag(w.session, DragOrigin::Project).item, rule);
    DragSource theme = FocusedDrag(w.session, DragOrigin::SpaceTree);
    EXPECT_EQ(theme.origin, DragOrigin::SpaceTree);
    EXPECT_EQ(theme.node, node);
    EXPECT_EQ(FocusedDrag(w.session, DragOrigin::SelectorTree).node, nullptr);
    EXPECT_EQ(FocusedDrag(w.session, DragOrigin::FileTree, "/a/b.css").path, "/a/b.css");
}

} // namespace
} // namespace plimo
