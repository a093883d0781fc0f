/*
 * Exercises the theme file commands (Add Theme, Change Theme, Save Theme, Reload Theme, Load
 * Values and Save Values) through the ThemeCommands fixture, which writes theme files into a
 * scratch folder and answers file dialogs from the ui.files queue. Each test queues answers, runs
 * one command on the session, then compares Dump of the tree, the prompts recorded in ui.asked and
 * the files on disk. In a dump, G, S and V rows are TriState, CheckBox and RadioButton items, two
 * spaces nest a row, an asterisk marks the focused row and a plus an expanded one.
 */
#include "support/ThemeCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace theme_commands_fixture;

// --- Themes: add, change, save, reload ---------------------------------------------------

TEST_F(ThemeCommands, AddThemeReadsTheChosenFileIntoANewFocusedTheme) {
    // One round per kind: the item lines written into Tags.xml and the dump expected once that
    // file is added as a theme.
    struct Case {
        ThemeKind kind;
        std::vector<std::string> items;
        std::string expected;
    };
    // A <group> line opens a group that the tab-indented lines join until </group>. So h1 lands
    // under Headings and p back at theme level. In the property case, a <value> after a <property>
    // becomes a sibling V row, not a child.
    const std::vector<Case> cases = {
        {ThemeKind::Selectors,
         {"<group>Headings", "\t<selector>h1</selector>", "</group>", "<selector>p</selector>"},
         "G Old\nG Tags *\n  G Headings\n    S h1\n  S p\n"},
        {ThemeKind::Properties,
         {"<property>color</property>", "<value>red</value>"},
         "G Old\nG Tags *\n  S color\n  V red\n"},
        {ThemeKind::Values, {"<value>red</value>"}, "G Old\nG Tags *\n  V red\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ThemeTree& tree = Tree(c.kind);
        // Old already sits at the top level, so the dump shows the new theme appended after it and
        // taking the focus from it.
        Add(c.kind, nullptr, "Old", CheckType::TriState);
        WriteTheme(c.kind, "Tags", c.items);
        // Cleared so that ui.asked holds only the prompt of this round's AddTheme.
        ui.asked.clear();
        // Exactly one answer is queued, for the one dialog AddTheme opens, so each round starts
        // from its own file.
        ui.files.push_back(PathIn(c.kind, "Tags.xml"));

        ThemeNode* theme = AddTheme(session, c.kind);

        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(Dump(tree), c.expected);
        // Items read from a file leave ContentLoaded set. ReloadTheme in the selector tree reloads
        // only such themes.
        EXPECT_TRUE(theme->ContentLoaded);
        EXPECT_EQ(theme->Data.ImageIndex, -2);
        // The prompt names the command, the kind's folder and, in brackets, the proposed name,
        // which is empty for a new theme.
        EXPECT_EQ(ui.asked,
                  std::vector<std::string>{"file Add Theme in " + ThemeFolder(c.kind) + " []"});
    }
    // Checked once after all three kinds have run.
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, AnAddedThemeShowsTheCheckMarksOfTheProject) {
    // The project holds a rule h1 before the theme is read, so the marks must come from the
    // project.
    AddRule(session.GetProject(), "h1");
    WriteTheme(ThemeKind::Selectors, "Tags",
               {"<selector>H1</selector>", "<selector>h2</selector>"});
    ui.files = {PathIn(ThemeKind::Selectors, "Tags.xml")};

    ThemeNode* theme = AddTheme(session, ThemeKind::Selectors);

    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(theme->ChildCount(), 2u);
    // The project's rule is h1 and the file's selector is H1, yet the item is checked: the match
    // does not depend on case.
    EXPECT_TRUE(theme->Child(0)->Checked());
    EXPECT_FALSE(theme->Child(1)->Checked());
    // One checked child and one unchecked child make the TriState theme Mixed.
    EXPECT_EQ(theme->State, CheckState::Mixed);
}

TEST_F(ThemeCommands, ADialogChoiceOutsideTheFolderReopensTheDialog) {
    WriteTheme(ThemeKind::Selectors, "Tags", {"<selector>p</selector>"});
    // Hand-written theme files: a <theme> line carrying the name, tab-indented items, a closing
    // </theme>, and CRLF line ends.
    dir.Write("elsewhere/Tags.xml", "<theme>Tags\r\n\t<selector>div</selector>\r\n</theme>\r\n");
    dir.Write("Themes/Selectors/sub/Tags.xml", "<theme>Tags\r\n</theme>\r\n");
    // Only the last answer is accepted. The others lie outside Themes, in a subfolder of the
    // selector folder, and in the folder of another kind. Each refusal reopens the dialog, which
    // gives four prompts.
    ui.files = {dir / "elsewhere/Tags.xml", dir / "Themes/Selectors/sub/Tags.xml",
                dir / "Themes/Properties/Tags.xml", PathIn(ThemeKind::Selectors, "Tags.xml")};

    ThemeNode* theme = AddTheme(session, ThemeKind::Selectors);

    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(ui.asked.size(), 4u);
    // Only the accepted file's theme is added. The div from the outside file never appears.
    EXPECT_EQ(Dump(session.SelectorTree()), "G Tags *\n  S p\n");
}

// A name typed without the extension gets ".xml", so that the theme's name and its file
// agree: the theme is read from, and written to, the file of its name.
TEST_F(ThemeCommands, ANameTypedWithoutTheExtensionGetsIt) {
    WriteTheme(ThemeKind::Selectors, "Tags", {"<selector>p</selector>"});
    // Typed without ".xml", the path still reaches Tags.xml.
    ui.files = {dir / "Themes/Selectors/Tags"};
    ThemeNode* tags = AddTheme(session, ThemeKind::Selectors);
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(Dump(session.SelectorTree()), "G Tags *\n  S p\n");

    struct Case {
        std::string typed;
        // The typed text is what the Save Theme dialog returns.
        std::string name; // the caption and the file's name without ".xml"
    };
    const std::vector<Case> cases = {
        {"Spacing", "Spacing"},
        {"Spacing.xml", "Spacing"},
        // Any other extension is part of the name: the file is still a theme file.
        {"Old.bak", "Old.bak"},
        {"properties.init", "properties.init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round builds a fresh theme Box with one property, focuses Box and saves it under
        // the typed name.
        ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
        Add(ThemeKind::Properties, theme, "color", CheckType::CheckBox);
        Tree(ThemeKind::Properties).SetFocused(theme);
        ui.files = {PathIn(ThemeKind::Properties, c.typed)};

        EXPECT_TRUE(SaveTheme(session, ThemeKind::Properties));

        EXPECT_EQ(theme->Caption(), c.name);
        // The saved file's theme line carries the same name the caption now shows.
        EXPECT_NE(ReadTheme(ThemeKind::Properties, c.name).find("<theme>" + c.name + "\r\n"),
                  std::string::npos);
        // Cleared so that the next round's Box is the only theme in the tree.
        Tree(ThemeKind::Properties).Clear();
    }
    // Files are named with ".xml" appended to the theme name, so no file of the bare typed name is
    // ever made. Old.bak, for instance, becomes Old.bak.xml.
    EXPECT_FALSE(fs::exists(PathIn(ThemeKind::Properties, "Spacing")));
    EXPECT_FALSE(fs::exists(PathIn(ThemeKind::Properties, "Old.bak")));
    EXPECT_FALSE(fs::exists(PathIn(ThemeKind::Properties, "properties.init")));
    EXPECT_EQ(ui.unexpected, 0);
}

// Add Theme and Load Values read the chosen theme: a file that is no theme (a list, a backup)
// would add a theme with no file to the list, or empty the item for nothing. The dialog
// comes again, as for a choice outside the folder.
TEST_F(ThemeCommands, AddThemeAndLoadValuesTakeOnlyThemeFilesThatExist) {
    WriteTheme(ThemeKind::Selectors, "Tags", {"<selector>p</selector>"});
    dir.Write("Themes/Selectors/selectors.init", "<selectors>\r\n</selectors>\r\n");
    dir.Write("Themes/Selectors/Tags.xml.bak", "<theme>Tags\r\n</theme>\r\n");
    // A list file, a backup, and a missing file are each refused. "Tags" without the extension is
    // accepted as Tags.xml, which gives four prompts.
    ui.files = {PathIn(ThemeKind::Selectors, "selectors.init"),
                PathIn(ThemeKind::Selectors, "Tags.xml.bak"),
                PathIn(ThemeKind::Selectors, "Missing.xml"), PathIn(ThemeKind::Selectors, "Tags")};

    ASSERT_NE(AddTheme(session, ThemeKind::Selectors), nullptr);

    EXPECT_EQ(ui.asked.size(), 4u);
    EXPECT_EQ(Dump(session.SelectorTree()), "G Tags *\n  S p\n");

    // A property with one existing value, solid, for Load Values to replace.
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    ThemeNode* style = Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox);
    Add(ThemeKind::Properties, style, "solid", CheckType::RadioButton);
    WriteTheme(ThemeKind::Values, "Lines", {"<value>dotted</value>"});
    // A values list file sits in the values folder so that Load Values has one to refuse.
    dir.Write("Themes/Values/values.init", "<values>\r\n</values>\r\n");
    // Load Values acts on the focused item of the tree the session calls SpaceTree, which is the
    // tree of ThemeKind::Properties.
    session.SetFocusArea(FocusArea::SpaceTree);
    Tree(ThemeKind::Properties).SetFocused(style);
    ui.asked.clear();
    // The list file and the missing Gone.xml are refused, and std::nullopt then cancels the third
    // dialog.
    ui.files = {PathIn(ThemeKind::Values, "values.init"), PathIn(ThemeKind::Values, "Gone.xml"),
                std::nullopt};

    EXPECT_FALSE(LoadValues(session));

    EXPECT_EQ(ui.asked.size(), 3u);
    // The cancelled load leaves the existing value solid in place.
    EXPECT_EQ(Dump(Tree(ThemeKind::Properties)), "G Box\n  S border-style *\n    V solid\n");

    ui.files = {PathIn(ThemeKind::Values, "Lines")};
    EXPECT_TRUE(LoadValues(session));
    // The file's value replaces the old children, and the dump shows the values theme's name,
    // Lines, in braces on the item.
    EXPECT_EQ(Dump(Tree(ThemeKind::Properties)),
              "G Box\n  S border-style {Lines} *\n    V dotted\n");
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, CancelChangesNothing) {
    // A dialog answered outside the folder first, then Cancel.
    struct Case {
        const char* name;
        // A plain function pointer is enough here, because the lambdas capture nothing and convert
        // to it.
        bool (*run)(Session&);
    };
    const std::vector<Case> cases = {
        {"Add Theme", [](Session& s) { return AddTheme(s, ThemeKind::Properties) != nullptr; }},
        {"Change Theme", [](Session& s) { return ChangeTheme(s, ThemeKind::Properties); }},
        {"Save Theme", [](Session& s) { return SaveTheme(s, ThemeKind::Properties); }},
        {"Load Values", LoadValues},
        {"Save Values", SaveValues},
    };
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    // Marked as a theme of a file so that Change Theme and Save Theme accept it instead of
    // returning false before any dialog.
    theme->ContentLoaded = true;
    // The fifth argument names Borders for border-style. The test checks at the end that no
    // Borders values file was written.
    Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox, "Borders");
    WriteTheme(ThemeKind::Values, "Lengths", {"<value>0</value>"});
    session.SetFocusArea(FocusArea::SpaceTree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value commands get the property border-style as their focus, and the theme commands
        // get the theme Box.
        session.SpaceTree().SetFocused(
            std::string(c.name).find("Values") != std::string::npos ? theme->Child(0) : theme);
        const std::string before = Dump(session.SpaceTree());
        ui.asked.clear();
        // The first answer lies outside the folder and is refused. std::nullopt then cancels, so
        // each command must prompt exactly twice and drain the queue.
        ui.files = {dir / "elsewhere/Lengths.xml", std::nullopt};

        EXPECT_FALSE(c.run(session));

        // Every command returns false and leaves the tree exactly as it was.
        EXPECT_EQ(Dump(session.SpaceTree()), before);
        EXPECT_EQ(ui.asked.size(), 2u);
        EXPECT_TRUE(ui.files.empty());
    }
    // The properties folder stays empty: no command wrote a theme file.
    EXPECT_EQ(fs::directory_iterator(dir.Path() / "Themes/Properties"), fs::directory_iterator());
    EXPECT_FALSE(ThemeExists(ThemeKind::Values, "Borders"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, SaveThemeWritesTheFocusedItemAsAThemeNamedAfterIt) {
    // A group below the top level is written as a theme of its own, named after its
    // caption; the dialog proposes that name.
    struct Case {
        ThemeKind kind;
        std::string file; // the dialog's answer
        std::string name;
        std::vector<std::string> text;
    };
    // A saved theme starts with an XML declaration and a stylesheet named after the kind, then the
    // theme line with the chosen name. Items follow tab-indented, and nested groups sit between
    // <group> and </group>. CheckBox items are written as <selector> in the selector tree and
    // <property> in the others; RadioButton items are written as <value>.
    const std::vector<Case> cases = {
        {ThemeKind::Selectors,
         "Margins.xml",
         "Margins",
         {"<?xml version=\"1.0\"?>", "<?xml-stylesheet type=\"text/css\" href=\"selectors.css\"?>",
          "<theme>Margins", "\t<selector>margin-top</selector>", "\t<group>Inner",
          "\t\t<value>0</value>", "\t</group>", "</theme>"}},
        {ThemeKind::Properties,
         "Margins.xml",
         "Margins",
         {"<?xml version=\"1.0\"?>", "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>",
          "<theme>Margins", "\t<property>margin-top</property>", "\t<group>Inner",
          "\t\t<value>0</value>", "\t</group>", "</theme>"}},
        // A name chosen in the dialog renames the item.
        {ThemeKind::Values,
         "Spacing.xml",
         "Spacing",
         {"<?xml version=\"1.0\"?>", "<?xml-stylesheet type=\"text/css\" href=\"values.css\"?>",
          "<theme>Spacing", "\t<property>margin-top</property>", "\t<group>Inner",
          "\t\t<value>0</value>", "\t</group>", "</theme>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The focused group Margins sits below the top-level Box and holds a property and a nested
        // group Inner with one value.
        ThemeNode* theme = Add(c.kind, nullptr, "Box", CheckType::TriState);
        theme->ContentLoaded = true;
        ThemeNode* group = Add(c.kind, theme, "Margins", CheckType::TriState);
        Add(c.kind, group, "margin-top", CheckType::CheckBox);
        ThemeNode* inner = Add(c.kind, group, "Inner", CheckType::TriState);
        Add(c.kind, inner, "0", CheckType::RadioButton);
        Tree(c.kind).SetFocused(group);
        ui.asked.clear();
        ui.files.push_back(PathIn(c.kind, c.file));

        EXPECT_TRUE(SaveTheme(session, c.kind));

        // The dialog proposes the group's caption plus ".xml", even when the answer picks another
        // name.
        EXPECT_EQ(ui.asked, std::vector<std::string>{"file Save Theme in " + ThemeFolder(c.kind) +
                                                     " [Margins.xml]"});
        EXPECT_EQ(ReadTheme(c.kind, c.name), Lines(c.text));
        // After saving, the group is renamed to the chosen name, which is Spacing in the values
        // case.
        EXPECT_EQ(group->Caption(), c.name);
        EXPECT_TRUE(group->Expanded);
        // Only the focused group is written. The top-level Box gets no file.
        EXPECT_FALSE(ThemeExists(c.kind, "Box"));
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ChangeThemeRenamesAndReloadThemeReadsTheNewFile) {
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        SCOPED_TRACE(int(kind));
        // The selector tree names its items <selector>, and both other kinds use <property>.
        const std::string item = kind == ThemeKind::Selectors ? "selector" : "property";
        WriteTheme(kind, "Old", {"<" + item + ">color</" + item + ">"});
        WriteTheme(kind, "New", {"<" + item + ">margin</" + item + ">"});
        ThemeTree& tree = Tree(kind);
        ui.asked.clear();
        // The first answer is for AddTheme and the second for ChangeTheme.
        ui.files = {PathIn(kind, "Old.xml"), PathIn(kind, "New.xml")};
        ThemeNode* theme = AddTheme(session, kind);
        ASSERT_NE(theme, nullptr);

        ASSERT_TRUE(ChangeTheme(session, kind));
        // The old items stay under the new name until the theme is reloaded.
        EXPECT_EQ(Dump(tree), "G New *\n  S color\n");
        // ChangeTheme's dialog carries the title Add Theme and proposes the current caption
        // without its extension.
        EXPECT_EQ(ui.asked.back(), "file Add Theme in " + ThemeFolder(kind) + " [Old]");
        EXPECT_TRUE(theme->HasChildrenMark);
        EXPECT_EQ(theme->Data.ImageIndex, -2);

        // Reloading reads New.xml, the file of the new caption, and replaces the old item color
        // with margin.
        ReloadTheme(session, kind);
        EXPECT_EQ(Dump(tree), "G New *\n  S margin\n");
        // Cleared so that the next kind's Add Theme starts from an empty tree.
        tree.Clear();
    }
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ChangeThemeThenSaveThemeWritesTheOldItemsToTheNewFile) {
    WriteTheme(ThemeKind::Properties, "Old", {"<property>color</property>"});
    ui.files = {PathIn(ThemeKind::Properties, "Old.xml"), PathIn(ThemeKind::Properties, "New.xml"),
                PathIn(ThemeKind::Properties, "New.xml")};
    ASSERT_NE(AddTheme(session, ThemeKind::Properties), nullptr);
    ASSERT_TRUE(ChangeTheme(session, ThemeKind::Properties));

    ASSERT_TRUE(SaveTheme(session, ThemeKind::Properties));

    // Save Theme proposes the file of the changed name.
    EXPECT_EQ(ui.asked.back(),
              "file Save Theme in " + ThemeFolder(ThemeKind::Properties) + " [New.xml]");
    EXPECT_EQ(ReadTheme(ThemeKind::Properties, "New"),
              Lines({"<?xml version=\"1.0\"?>",
                     "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>", "<theme>New",
                     "\t<property>color</property>", "</theme>"}));
    // Old.xml is left alone and still holds color under the name Old.
    EXPECT_EQ(dir.Read("Themes/Properties/Old.xml"),
              Lines({"<?xml version=\"1.0\"?>",
                     "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>", "<theme>Old",
                     "\t<property>color</property>", "</theme>"}));
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ChangeThemeNeedsAThemeOfAFile) {
    // A document theme or a group has no file to change to.
    ThemeNode* document = Add(ThemeKind::Selectors, nullptr, "page.html", CheckType::TriState);
    ThemeNode* group = Add(ThemeKind::Selectors, document, "Classes", CheckType::TriState);
    for (ThemeNode* node : {document, group}) {
        SCOPED_TRACE(node->Caption());
        session.SelectorTree().SetFocused(node);
        EXPECT_FALSE(ChangeTheme(session, ThemeKind::Selectors));
    }
    // Both refusals happen before any dialog opens.
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(ThemeCommands, ReloadThemeReadsTheFileNamedByTheCaption) {
    WriteTheme(ThemeKind::Selectors, "page.html", {"<selector>div</selector>"});
    WriteTheme(ThemeKind::Properties, "Margins", {"<property>margin-top</property>"});
    struct Case {
        const char* name;
        ThemeKind kind;
        const char* caption;
        bool contentLoaded;
        bool nested;
        std::string expected;
    };
    // The file page.html.xml exists, so each case differs only in the ContentLoaded flag and the
    // nesting.
    const std::vector<Case> cases = {
        // Only themes of files are reloaded in the selector tree: a document theme of the
        // same name keeps what the style sheet put there.
        {"selector document theme", ThemeKind::Selectors, "page.html", false, false,
         "G page.html *\n  S p\n"},
        {"selector theme", ThemeKind::Selectors, "page.html", true, false,
         "G page.html *\n  S div\n"},
        {"property group below the top level", ThemeKind::Properties, "Margins", false, true,
         "G T\n  G Margins *\n    S margin-top\n"},
        {"missing file: left empty", ThemeKind::Properties, "Gone", true, false, "G Gone *\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThemeTree& tree = Tree(c.kind);
        tree.Clear();
        ThemeNode* parent = c.nested ? Add(c.kind, nullptr, "T", CheckType::TriState) : nullptr;
        ThemeNode* node = Add(c.kind, parent, c.caption, CheckType::TriState);
        node->ContentLoaded = c.contentLoaded;
        // Every node gets the child p, so a reload shows up as p being replaced or removed.
        Add(c.kind, node, "p", CheckType::CheckBox);
        tree.SetFocused(node);

        ReloadTheme(session, c.kind);

        EXPECT_EQ(Dump(tree), c.expected);
    }
}

} // namespace
} // namespace plimo
