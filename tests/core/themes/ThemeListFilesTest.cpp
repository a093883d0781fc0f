/*
 * Tests reading and writing theme list files, theme files and value sets in a scratch folder set
 * up by the ThemeFilesTest fixture, plus the path and name helpers and the themes shipped in
 * PLIMO_DATA. ReadThemeList fills a tree's top level from the kind's .init list, or from the .xml
 * files when no list exists. ReadThemeFile then fills one listed theme, except value sets, which
 * ReadThemeList reads at once. WriteThemeList and WriteThemeLists turn the top level back into
 * list text, and WriteThemeFile and WriteValueSet save contents; each reports failure through a
 * WriteResult with an error text.
 */
#include "support/TestPaths.h"
#include "support/ThemeFilesFixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace plimo {
namespace {

using namespace theme_files_fixture;

TEST_F(ThemeFilesTest, ThemeListNamesTheReadThemesOnly) {
    MakeFolders();
    // The list uses CRLF line ends and tab indents, and " Spaced " shows that names are trimmed
    // when read.
    const std::string list = "<selectors>\r\n\t<theme>Here</theme>\r\n\t<theme>Gone</theme>\r\n"
                             "\t<theme> Spaced </theme>\r\n</selectors>\r\n";
    dir.Write("Themes/Selectors/selectors.init", list);
    WriteTheme(ThemeKind::Selectors, "Here", "<theme>Here<selector>p</selector></theme>");
    WriteTheme(ThemeKind::Selectors, "Spaced", "<theme>Spaced</theme>");
    // Not in the list, so not shown.
    WriteTheme(ThemeKind::Selectors, "Unlisted", "<theme>Unlisted</theme>");

    ThemeTree selectors(ThemeKind::Selectors);
    ReadThemeList(selectors);
    // ASSERT rather than EXPECT, so the index-based checks below never run on a tree of the wrong
    // size.
    ASSERT_EQ(TopLevelNames(selectors), "Here,Gone,Spaced");
    for (std::size_t i = 0; i < selectors.TopLevelCount(); ++i) {
        const ThemeNode* node = selectors.TopLevel(i);
        SCOPED_TRACE(node->Caption());
        EXPECT_EQ(node->Type, CheckType::TriState);
        EXPECT_TRUE(node->HasChildrenMark);
        EXPECT_FALSE(node->ContentLoaded);
        EXPECT_FALSE(node->HasChildren()) << "listed themes are read later";
    }
    EXPECT_TRUE(ReadThemeFile(selectors, selectors.TopLevel(0)));
    // Reading fails for "Gone", which has no file, and that node stays unread and empty.
    EXPECT_FALSE(ReadThemeFile(selectors, selectors.TopLevel(1)));
    EXPECT_TRUE(ReadThemeFile(selectors, selectors.TopLevel(2)));
    EXPECT_EQ(Dump(selectors.TopLevel(0)), "check [p]\n");
    const ThemeNode* gone = selectors.TopLevel(1);
    EXPECT_FALSE(gone->ContentLoaded);
    EXPECT_FALSE(gone->HasChildren());
    EXPECT_TRUE(selectors.TopLevel(2)->ContentLoaded);

    // A document theme (never marked) is not listed either.
    Add(selectors, nullptr, "style.css", CheckType::TriState);
    ThemeTree properties(ThemeKind::Properties);
    ThemeTree values(ThemeKind::Values);
    // With false only themes that were read go back into the list: Gone drops out because its file
    // was never read, and the rewritten text keeps the CRLF and tab layout.
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_EQ(dir.Read("Themes/Selectors/selectors.init"),
              "<selectors>\r\n\t<theme>Here</theme>\r\n\t<theme>Spaced</theme>\r\n"
              "</selectors>\r\n");
}

TEST_F(ThemeFilesTest, ListFileIsReadAfterItsRootOnly) {
    MakeFolders();
    // Text before the root element is skipped, yet reading goes on past the root's end tag:
    // "After" is still taken. The other element and the empty theme tag give no name, and &amp; is
    // decoded.
    dir.Write("Themes/Properties/properties.init",
              "<theme>Before</theme><properties><theme>A&amp;B</theme><other>x</other>"
              "<theme/><theme>A&amp;B</theme></properties><theme>After</theme>");
    ThemeTree tree(ThemeKind::Properties);
    ReadThemeList(tree);
    // Names are taken in file order, repeats and all.
    EXPECT_EQ(TopLevelNames(tree), "A&B,A&B,After");
}

TEST_F(ThemeFilesTest, WithoutListFileEveryXmlFileIsATheme) {
    MakeFolders();
    for (const char* name : {"Tables", "Box", "Text"})
        WriteTheme(ThemeKind::Properties, name, "<theme>x<property>p</property></theme>");
    // A .txt file, a .xml.bak file and a folder named like an .xml file must not become themes.
    dir.Write("Themes/Properties/notes.txt", "not a theme");
    dir.Write("Themes/Properties/Box.xml.bak", "an old copy");
    fs::create_directories(dir / "Themes/Properties/Folder.xml");

    ThemeTree properties(ThemeKind::Properties);
    ReadThemeList(properties);
    // Written as Tables, Box, Text but read back in name order.
    EXPECT_EQ(TopLevelNames(properties), "Box,Tables,Text");
    for (std::size_t i = 0; i < properties.TopLevelCount(); ++i) {
        ThemeNode* node = properties.TopLevel(i);
        EXPECT_TRUE(node->HasChildrenMark);
        EXPECT_TRUE(ReadThemeFile(properties, node));
        EXPECT_TRUE(node->ContentLoaded);
    }
    ThemeTree selectors(ThemeKind::Selectors);
    ReadThemeList(selectors);
    // A kind with neither a list nor .xml files gives an empty tree, not an error.
    EXPECT_TRUE(selectors.Empty());

    ThemeTree values(ThemeKind::Values);
    // Even with true and every property theme read, no list file is created for a kind that had
    // none.
    WriteThemeLists(selectors, properties, values, true);
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
        EXPECT_FALSE(fs::exists(ThemeListPath(kind))) << ThemeListPath(kind);
}

TEST_F(ThemeFilesTest, ValueSetsAreReadAtOnceAndListedOnlyWhenRead) {
    MakeFolders();
    const std::string list = "<values>\r\n\t<theme>Colors</theme>\r\n\t<theme>Gone</theme>\r\n"
                             "</values>\r\n";
    dir.Write("Themes/Values/values.init", list);
    WriteTheme(ThemeKind::Values, "Colors", "<theme>Colors<value>red</value></theme>");

    ThemeTree values(ThemeKind::Values);
    ReadThemeList(values);
    // ASSERT guards the TopLevel(0) and TopLevel(1) calls below.
    ASSERT_EQ(TopLevelNames(values), "Colors,Gone");
    // Colors already holds its item, shown as a radio entry, without any ReadThemeFile call.
    EXPECT_EQ(Dump(values.TopLevel(0)), "radio [red]\n");
    EXPECT_TRUE(values.TopLevel(0)->ContentLoaded);
    EXPECT_FALSE(values.TopLevel(1)->ContentLoaded);
    for (std::size_t i = 0; i < values.TopLevelCount(); ++i) {
        EXPECT_EQ(values.TopLevel(i)->Type, CheckType::TriState);
        EXPECT_EQ(values.TopLevel(i)->Data.ImageIndex, -1);
    }
    Add(values, nullptr, "Added", CheckType::TriState);

    // Added was neither read nor in the list. With false it is left out and the file comes back
    // exactly as before, Gone included.
    EXPECT_TRUE(WriteThemeList(values, false).ok);
    EXPECT_EQ(dir.Read("Themes/Values/values.init"), list);
    // Once read, every set is named, read or not.
    EXPECT_TRUE(WriteThemeList(values, true).ok);
    EXPECT_EQ(dir.Read("Themes/Values/values.init"),
              "<values>\r\n\t<theme>Colors</theme>\r\n\t<theme>Gone</theme>\r\n"
              "\t<theme>Added</theme>\r\n</values>\r\n");
}

TEST_F(ThemeFilesTest, ReadOnlyListIsLeftAlone) {
    MakeFolders();
    const std::string list = "<properties>\r\n\t<theme>Old</theme>\r\n</properties>\r\n";
    const std::string path = dir.Write("Themes/Properties/properties.init", list);
    // With only read permissions the list can't be rewritten, yet WriteThemeList still reports ok
    // and the file keeps its old text.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* node = Add(tree, nullptr, "New", CheckType::TriState);
    node->ContentLoaded = true;

    const WriteResult result = WriteThemeList(tree, false);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(dir.Read("Themes/Properties/properties.init"), list);
    // Gives the owner write permission back once the checks are done.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(ThemeFilesTest, FailedListWriteEndsTheRest) {
    MakeFolders();
    const std::string selectorList = "<selectors>\r\n\t<theme>S</theme>\r\n</selectors>\r\n";
    const std::string propertyList = "<properties>\r\n\t<theme>P</theme>\r\n</properties>\r\n";
    dir.Write("Themes/Selectors/selectors.init", selectorList);
    dir.Write("Themes/Properties/properties.init", propertyList);
    // A folder in the place of the backup copy makes the selector list fail (not empty, so
    // that it outlives the failed attempt's clean-up).
    dir.Write("Themes/Selectors/selectors.init.bak/keep", "");

    ThemeTree selectors(ThemeKind::Selectors);
    ThemeTree properties(ThemeKind::Properties);
    ThemeTree values(ThemeKind::Values);
    Add(selectors, nullptr, "S2", CheckType::TriState)->ContentLoaded = true;
    Add(properties, nullptr, "P2", CheckType::TriState)->ContentLoaded = true;

    const WriteResult failed = WriteThemeList(selectors, false);
    // The failure comes back as ok false with a non-empty error text.
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    // WriteThemeLists stops at the failed selector list, so the properties list keeps its old text
    // even though the read P2 would change it.
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_EQ(dir.Read("Themes/Selectors/selectors.init"), selectorList);
    EXPECT_EQ(dir.Read("Themes/Properties/properties.init"), propertyList);

    fs::remove_all(dir / "Themes/Selectors/selectors.init.bak");
    // With the block gone, the properties list is rebuilt from the tree alone: P, which is in the
    // old file but not in the tree, is dropped and only P2 remains.
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_EQ(dir.Read("Themes/Properties/properties.init"),
              "<properties>\r\n\t<theme>P2</theme>\r\n</properties>\r\n");
}

TEST_F(ThemeFilesTest, FailedThemeWriteKeepsTheOldFile) {
    struct Case {
        std::string name;
        bool makeFolders;
        bool blockTemp;
    };
    const std::vector<Case> cases = {
        {"theme folder missing", false, false},
        {"backup copy cannot be made", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no Themes folder at all, so the first case truly has no folder to
        // write into.
        fs::remove_all(dir / "Themes");
        const std::string old = Head("properties.css", "Box") + "</theme>\r\n";
        if (c.makeFolders) {
            MakeFolders();
            WriteTheme(ThemeKind::Properties, "Box", old);
        }
        if (c.blockTemp)
            dir.Write("Themes/Properties/Box.xml.bak/keep", "");

        ThemeTree tree(ThemeKind::Properties);
        ThemeNode* box = Add(tree, nullptr, "Box", CheckType::TriState);
        Add(tree, box, "color", CheckType::CheckBox);
        // Either the missing folder or the folder in the backup's place makes the save fail. The
        // error names Box.xml, and an old file, where one existed, is left unchanged.
        const WriteResult result = WriteThemeFile(tree, box);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("Box.xml"), std::string::npos) << result.error;
        if (c.makeFolders)
            EXPECT_EQ(ReadTheme(ThemeKind::Properties, "Box"), old);
        else
            EXPECT_FALSE(fs::exists(ThemeFilePath(ThemeKind::Properties, "Box")));

        // The fifth argument names the value set "Box" for WriteValueSet. The write fails in the
        // first case because the Values folder is missing, and in the second because a folder sits
        // at Values/Box.xml.
        ThemeNode* item = Add(tree, box, "margin", CheckType::CheckBox, "Box");
        if (c.blockTemp)
            dir.Write("Themes/Values/Box.xml/keep", ""); // a folder in the file's place
        EXPECT_FALSE(WriteValueSet(item).ok);
    }
}

TEST_F(ThemeFilesTest, PathsAndNames) {
    // Folder paths end with a separator, and each list file is named after its kind in lower case
    // with an .init ending.
    EXPECT_EQ(ThemeFolder(ThemeKind::Selectors), dir / "Themes/Selectors/");
    EXPECT_EQ(ThemeFilePath(ThemeKind::Values, "Lengths"), dir / "Themes/Values/Lengths.xml");
    EXPECT_EQ(ThemeListPath(ThemeKind::Properties), dir / "Themes/Properties/properties.init");

    struct NameCase {
        std::string path;
        std::string name;
    };
    const std::vector<NameCase> names = {
        {"/x/Themes/Selectors/HTML tags.xml", "HTML tags"},
        {"C:\\Themes\\Box.xml", "Box"},
        {"C:Box.xml", "Box"},
        {"a.b.xml", "a.b"},
        {"NoExtension", "NoExtension"},
        {"/folder.with.dot/name", "name"},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ThemeNameOfPath(c.path), c.name);
    }

    MakeFolders();
    fs::create_directories(dir / "Themes/Selectors/sub");
    struct FolderCase {
        ThemeKind kind;
        std::string path;
        bool inside;
    };
    // Only files directly in the kind's own folder count, after .. and doubled separators are
    // resolved. A subfolder, the parent, another kind's folder, the folder itself and a path under
    // another root are all outside.
    const std::vector<FolderCase> folders = {
        {ThemeKind::Selectors, dir / "Themes/Selectors/New.xml", true},
        {ThemeKind::Selectors, dir / "Themes/Selectors/../Selectors/New.xml", true},
        {ThemeKind::Selectors, dir / "Themes/Selectors//New.xml", true},
        {ThemeKind::Properties, dir / "Themes/Selectors/New.xml", false},
        {ThemeKind::Selectors, dir / "Themes/Selectors/sub/New.xml", false},
        {ThemeKind::Selectors, dir / "Themes/New.xml", false},
        {ThemeKind::Selectors, dir / "Themes/Selectors/", false},
        {ThemeKind::Values, "/elsewhere/Themes/Values/New.xml", false},
    };
    for (const FolderCase& c : folders) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsInThemeFolder(c.kind, c.path), c.inside);
    }
}

TEST_F(ThemeFilesTest, ListTextAndEmptyTheme) {
    EXPECT_EQ(ThemeListText(ThemeKind::Selectors, {"HTML tags", "Pseudo-classes"}),
              "<selectors>\r\n\t<theme>HTML tags</theme>\r\n\t<theme>Pseudo-classes</theme>\r\n"
              "</selectors>\r\n");
    // An empty list still gets its opening and closing root tags.
    EXPECT_EQ(ThemeListText(ThemeKind::Values, {}), "<values>\r\n</values>\r\n");
    // A nullptr node with true gives just the header and the closing tag.
    EXPECT_EQ(ThemeFileText(ThemeKind::Values, "Empty", nullptr, true),
              Head("values.css", "Empty") + "</theme>\r\n");

    // A theme file without items still marks its node as read.
    MakeFolders();
    WriteTheme(ThemeKind::Selectors, "Empty",
               ThemeFileText(ThemeKind::Selectors, "Empty", nullptr, true));
    ThemeTree tree(ThemeKind::Selectors);
    // Even with no items in the file, the node is marked as read.
    ThemeNode* empty = ReadNamed(tree, "Empty");
    EXPECT_TRUE(empty->ContentLoaded);
    EXPECT_FALSE(empty->HasChildren());
}

// The themes shipped with the program: every list is there and names a file that is there,
// every value set named by an item exists, and no theme is empty. Shipped data that is
// missing is a fault of the checkout, not a reason to skip.
TEST(ThemeFilesShippedTest, ShippedThemesAllLoad) {
    // The program folder is pointed at the shipped data and set back at the end. Only EXPECT
    // checks are used, so a failed check never skips the restore.
    const std::string previous = ProgramFolder();
    SetProgramFolder(PLIMO_DATA);
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        SCOPED_TRACE(FolderOf(kind));
        EXPECT_TRUE(fs::is_regular_file(ThemeListPath(kind))) << ThemeListPath(kind);
        ThemeTree tree(kind);
        ReadThemeList(tree);
        EXPECT_FALSE(tree.Empty());
        std::set<std::string> seen;
        for (std::size_t i = 0; i < tree.TopLevelCount(); ++i) {
            ThemeNode* theme = tree.TopLevel(i);
            SCOPED_TRACE(theme->Caption());
            EXPECT_TRUE(seen.insert(theme->Caption()).second) << "listed twice";
            // Value sets were already read by ReadThemeList, so they are only checked for being
            // loaded.
            if (kind != ThemeKind::Values) {
                EXPECT_TRUE(ReadThemeFile(tree, theme)) << "listed but missing";
            }
            EXPECT_TRUE(theme->ContentLoaded) << "listed but missing";
            EXPECT_TRUE(theme->HasChildren()) << "empty theme";
        }
        // Each node that names a value set in Data.Values must have that set's file in the shipped
        // Values folder.
        tree.Walk([&](ThemeNode* node) {
            if (!node->Data.Values.empty()) {
                EXPECT_TRUE(
                    fs::is_regular_file(ThemeFilePath(ThemeKind::Values, node->Data.Values)))
                    << node->Caption() << " names the missing value set " << node->Data.Values;
            }
            return true;
        });
    }
    SetProgramFolder(previous);
}

} // namespace
} // namespace plimo
