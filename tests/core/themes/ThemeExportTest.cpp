/*
 * Checks the HTML page a theme item is exported to and the Save As command that writes it.
 * ThemePageText returns the page as text, and the expected pages are built by Page from a fixed
 * head, the theme line and the item lines. The command tests run a Session against a ScriptedUi.
 * Its queued file answers are returned to the save dialog, and its asked, messages and unexpected
 * fields record what the command did.
 */
#include "core/themes/ThemeExport.h"

#include "core/app/Session.h"
#include "core/app/ThemeExportCommand.h"
#include "core/engine/StringUtils.h"
#include "core/themes/ThemeFiles.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// Adds a node with image index -2, the given caption and the given value-set name. Nodes added
// without a name get no values attribute on export.
ThemeNode* Node(ThemeTree& tree, ThemeNode* parent, std::string caption, CheckType type,
                std::string values = {}) {
    return tree.AddChild(parent, SpaceData{-2, std::move(caption), std::move(values)}, type);
}

// Every line, the last one included, ends with "\r\n", as in the exported page.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

const std::vector<std::string> Head = {
    "<html>", "<head>", "<link rel=\"stylesheet\" type=\"text/css\" href=\"style1.css\" />",
    "</head>", "<body>"};

// The theme caption opens its span on the same line with no closing tag. The items follow, and
// then the theme span, body and html are each closed on their own line.
std::string Page(const std::string& theme, const std::vector<std::string>& items) {
    std::vector<std::string> lines = Head;
    lines.push_back("<span class=\"theme\">" + theme);
    lines.insert(lines.end(), items.begin(), items.end());
    for (const char* line : {"</span>", "</body>", "</html>"})
        lines.emplace_back(line);
    return Lines(lines);
}

// Each depth below the theme adds one tab. A group with children opens its span on one line and
// closes it on its own line after them.
TEST(ThemeExport, GroupsNestBelowTheThemeLine) {
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* fonts = Node(tree, nullptr, "Fonts", CheckType::TriState);
    ThemeNode* families = Node(tree, fonts, "Families", CheckType::TriState);
    Node(tree, families, "font-family", CheckType::CheckBox);
    EXPECT_EQ(ThemePageText(*fonts),
              Page("Fonts", {
                                "\t<span class=\"group\">Families",
                                "\t\t<span class=\"property\">font-family</span>",
                                "\t</span>",
                            }));
}

// TriState nodes export as "group", CheckBox as "property", RadioButton as "value" and None as
// "paragraph". A values attribute appears only on a node without children, and an empty group
// still gets a span.
TEST(ThemeExport, EachKindHasItsClassAndLeavesKeepTheirValueSet) {
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* box = Node(tree, nullptr, "Box", CheckType::TriState);
    Node(tree, box, "margin", CheckType::CheckBox, "Lengths");
    ThemeNode* style = Node(tree, box, "border-style", CheckType::CheckBox, "Borders");
    Node(tree, style, "solid", CheckType::RadioButton);
    Node(tree, box, "a note", CheckType::None);
    Node(tree, box, "", CheckType::TriState); // an empty group
    EXPECT_EQ(ThemePageText(*box),
              Page("Box", {
                              "\t<span class=\"property\" values=\"Lengths\">margin</span>",
                              // With children the set's items are listed instead.
                              "\t<span class=\"property\">border-style",
                              "\t\t<span class=\"value\">solid</span>",
                              "\t</span>",
                              "\t<span class=\"paragraph\">a note</span>",
                              "\t<span class=\"group\"></span>",
                          }));
}

// The characters &, <, > and the double quote are written as entities, both in captions and in the
// values attribute.
TEST(ThemeExport, CaptionsAndNamesAreEscaped) {
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* theme = Node(tree, nullptr, "Q&A <1>", CheckType::TriState);
    Node(tree, theme, "a<b", CheckType::CheckBox);
    Node(tree, theme, "\"quoted\" & more", CheckType::RadioButton, "a\"b<c");
    EXPECT_EQ(ThemePageText(*theme),
              Page("Q&amp;A &lt;1&gt;",
                   {
                       "\t<span class=\"property\">a&lt;b</span>",
                       "\t<span class=\"value\" values=\"a&quot;b&lt;c\">&quot;quoted&quot; "
                       "&amp; more</span>",
                   }));
}

// The exported item is put on the theme line whatever its depth. An item without children gives a
// page with no item lines.
TEST(ThemeExport, AnItemBelowTheTopIsExportedAsTheTheme) {
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* theme = Node(tree, nullptr, "Box", CheckType::TriState);
    ThemeNode* color = Node(tree, theme, "color", CheckType::CheckBox);
    Node(tree, color, "red", CheckType::RadioButton);
    EXPECT_EQ(ThemePageText(*color), Page("color", {"\t<span class=\"value\">red</span>"}));
    ThemeNode* lone = Node(tree, nullptr, "Empty", CheckType::TriState);
    EXPECT_EQ(ThemePageText(*lone), Page("Empty", {}));
}

// The program folder points at a fresh folder holding Themes/Properties.
class ThemeExportCommand : public ::testing::Test {
protected:
    TempDir dir;
    // Members are initialised in declaration order, so previous is read before SetUp moves the
    // program folder, and TearDown can restore it.
    std::string previous = ProgramFolder();
    ScriptedUi ui;
    Session session{ui};
    ThemeTree& tree = session.SpaceTree();
    ThemeNode* fonts = nullptr;

    void SetUp() override {
        SetProgramFolder(dir.Path().string());
        std::filesystem::create_directories(dir / "Themes/Properties");
        fonts = Node(tree, nullptr, "Fonts", CheckType::TriState);
        fonts->ContentLoaded = true;
        // A non-default image index is set so the tests can see the export reset it to -2.
        fonts->Data.ImageIndex = 4;
        ThemeNode* families = Node(tree, fonts, "Families", CheckType::TriState);
        Node(tree, families, "font-family", CheckType::CheckBox);
        // SaveAsHTMLPage works on the focused item.
        tree.SetFocused(fonts);
    }
    void TearDown() override { SetProgramFolder(previous); }
    std::string Folder() { return ThemeFolder(ThemeKind::Properties); }
};

// The dialog opens in the kind's theme folder and proposes the item's caption plus ".html". The
// item takes the chosen file's stem as its caption, gets image index -2 and is expanded. The page
// is then written with the new caption, and nothing is written under the old name.
TEST_F(ThemeExportCommand, WritesThePageUnderTheChosenNameAndRenamesTheItem) {
    ui.files.push_back(Folder() + "Export.html");
    ASSERT_TRUE(SaveAsHTMLPage(session));
    EXPECT_EQ(ui.asked,
              std::vector<std::string>{"file Save Theme in " + Folder() + " [Fonts.html]"});
    EXPECT_EQ(fonts->Caption(), "Export");
    EXPECT_EQ(fonts->Data.ImageIndex, -2);
    EXPECT_TRUE(fonts->Expanded);
    EXPECT_EQ(dir.Read("Themes/Properties/Export.html"), ThemePageText(*fonts));
    EXPECT_NE(dir.Read("Themes/Properties/Export.html").find("<span class=\"theme\">Export\r\n"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "Themes/Properties/Fonts.html"));

    // A later Save Theme writes the theme under its new name.
    ASSERT_TRUE(WriteThemeFile(tree, fonts).ok);
    EXPECT_TRUE(std::filesystem::exists(dir / "Themes/Properties/Export.xml"));
}

// Only the stem of the answer is kept: "elsewhere/Other.htm" gives Themes/Properties/Other.html,
// and the other folder is never created.
TEST_F(ThemeExportCommand, TheChosenFolderIsNotUsed) {
    ui.files.push_back((dir / "elsewhere/Other.htm"));
    ASSERT_TRUE(SaveAsHTMLPage(session));
    EXPECT_EQ(fonts->Caption(), "Other");
    EXPECT_TRUE(std::filesystem::exists(dir / "Themes/Properties/Other.html"));
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

// An existing page of the same name is overwritten with the new text.
TEST_F(ThemeExportCommand, ReplacesAnOlderPage) {
    dir.Write("Themes/Properties/Fonts.html", "old page");
    ui.files.push_back(Folder() + "Fonts.html");
    ASSERT_TRUE(SaveAsHTMLPage(session));
    EXPECT_EQ(dir.Read("Themes/Properties/Fonts.html"), ThemePageText(*fonts));
}

// A cancelled dialog returns false and leaves the caption and expansion as they were. With no
// focused item the command returns false before asking anything. In neither case is a file
// written.
TEST_F(ThemeExportCommand, CancelOrNoFocusedItemWritesNothing) {
    ui.files.push_back(std::nullopt);
    EXPECT_FALSE(SaveAsHTMLPage(session));
    EXPECT_EQ(fonts->Caption(), "Fonts");
    EXPECT_FALSE(fonts->Expanded);

    tree.SetFocused(nullptr);
    ui.asked.clear();
    EXPECT_FALSE(SaveAsHTMLPage(session));
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(ui.unexpected, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "Themes/Properties"));
}

// With the folder gone, the rename still happens before the write fails. The command returns false
// with the item already renamed and shows exactly one message, which names the file.
TEST_F(ThemeExportCommand, AFailedWriteIsReportedAfterTheRename) {
    std::filesystem::remove_all(dir / "Themes/Properties");
    ui.files.push_back(Folder() + "Export.html");
    EXPECT_FALSE(SaveAsHTMLPage(session));
    EXPECT_EQ(fonts->Caption(), "Export");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("Export.html"), std::string::npos);
}

} // namespace
} // namespace plimo
