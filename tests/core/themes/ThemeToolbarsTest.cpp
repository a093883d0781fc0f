/*
 * Checks how toolbar text becomes buttons. ParseToolbarText splits text into lines and turns each
 * line into a button or a separator. ToolbarButtonImage picks each button's icon through an
 * IconLookup, and LoadToolbarButtons reads a file and keeps only the buttons that get an image.
 * ToolbarButtonDown decides whether a button shows pressed for the project's focused item.
 * FakeIcons answers icon lookups from a small map, and the Sheet fixture builds a one-stylesheet
 * project whose rules the pressed-state tests focus and hide.
 */
#include "core/themes/ThemeToolbars.h"

#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace plimo {
namespace {

// An icon list with a few names; swatches get numbers from 100 on.
class FakeIcons : public IconLookup {
public:
    // Keys must be lower case, because IconIndexOf lowers the name before the lookup and a key
    // with capitals could never match.
    std::map<std::string, int> names;

    // Gives the mapped index, or -1 when the lowered name is absent; -1 is also what
    // ToolbarButtonImage is expected to return for a button with no image.
    int IconIndexOf(std::string_view name) override {
        auto it = names.find(AsciiLower(name));
        return it == names.end() ? -1 : it->second;
    }
    // Every system icon query answers 50, so a result of 50 would show that a file's system icon
    // was used; the url(/) case expects -1 instead.
    int SystemIconOf(const std::string&) override { return 50; }
    // Every colour answers swatch 100 whatever its value, so 100 in a result shows the value was
    // read as a colour.
    int ColorSwatchOf(Color, const std::string&) override { return 100; }
};

// The entries in one line: «-» for a separator, «caption[name|value]{hint}» for a button.
std::string Describe(const std::vector<ToolbarButton>& buttons) {
    std::string out;
    for (const ToolbarButton& b : buttons) {
        // Entries are joined by single blanks, with none before the first.
        if (!out.empty())
            out += ' ';
        // A separator shows only its caption; the expected strings show it as -.
        if (b.Separator) {
            out += b.Caption;
            continue;
        }
        out += "«" + b.Caption;
        // The [name|value] part appears only when one of them is set, so selector buttons print
        // caption and hint alone, while a declaration without a colon still prints [display|].
        if (!b.Name.empty() || !b.Value.empty())
            out += "[" + b.Name + "|" + b.Value + "]";
        out += "{" + b.Hint + "}»";
    }
    return out;
}

TEST(ThemeToolbars, LinesBecomeButtonsAndSeparators) {
    struct Case {
        const char* what;
        std::string text;
        ToolbarKind kind;
        std::string expected;
    };
    // Each case traces one rule: "h1\r\np\r\n" ends with a line break, so an empty third line
    // follows, and it becomes the trailing separator.
    const std::vector<Case> cases = {
        {"empty file", "", ToolbarKind::Selectors, ""},
        {"CR LF lines, a blank one a separator", "h1\r\n\r\na:hover\r\nnav ul",
         ToolbarKind::Selectors, "«h1{h1}» - «a:hover{a:hover}» «nav ul{nav ul}»"},
        {"a final line break gives a separator", "h1\r\np\r\n", ToolbarKind::Selectors,
         "«h1{h1}» «p{p}» -"},
        {"CR alone and LF alone end lines too", "h1\rp\nli", ToolbarKind::Selectors,
         "«h1{h1}» «p{p}» «li{li}»"},
        {"blanks and control characters trimmed, tabs make a blank line",
         "  \t h1 \x01\r\n \t \r\np", ToolbarKind::Selectors, "«h1{h1}» - «p{p}»"},
        {"the caption ends at the first bar, the hint is the whole line",
         "h1 |Main heading|of the page", ToolbarKind::Selectors,
         "«h1{h1 |Main heading|of the page}»"},
        {"declarations: name and value trimmed around the first colon",
         "color: red|Red text\r\n\r\nfont-weight:bold\r\nbackground: url(http://a/b.png)",
         ToolbarKind::Properties,
         "«color: red[color|red]{color: red|Red text}» - "
         "«font-weight:bold[font-weight|bold]{font-weight:bold}» "
         "«background: url(http://a/b.png)[background|url(http://a/b.png)]"
         "{background: url(http://a/b.png)}»"},
        {"a declaration without a colon has no value", "display", ToolbarKind::Properties,
         "«display[display|]{display}»"},
    };
    // SCOPED_TRACE labels any failure with the case's description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(ParseToolbarText(c.text, c.kind)), c.expected);
    }
}

TEST(ThemeToolbars, ButtonsTakeTheImagesOfTheirItems) {
    FakeIcons icons;
    // The map decides which lookup wins: "display: none" finds display.none (5) before display
    // (4), "display: flex" finds no display.flex and falls back to display, and "a:hover" finds
    // hover.
    icons.names = {{"h1", 1},           {"hover", 2}, {"selector", 3}, {"display", 4},
                   {"display.none", 5}, {"bold", 6},  {"color", 7}};
    struct Case {
        ToolbarKind kind;
        std::string line;
        int expected;
    };
    const std::vector<Case> cases = {
        {ToolbarKind::Selectors, "h1", 1},
        {ToolbarKind::Selectors, "a:hover", 2},
        {ToolbarKind::Selectors, "div.note", 3}, // the general selector image
        {ToolbarKind::Properties, "display: none", 5},
        {ToolbarKind::Properties, "display: flex", 4},
        {ToolbarKind::Properties, "font-weight: bold", 6},
        {ToolbarKind::Properties, "color: #ff0000", 100},
        {ToolbarKind::Properties, "color", 7},
        {ToolbarKind::Properties, "gap: 1em", -1},
        // No file stands behind a button's value: never a file's system icon.
        {ToolbarKind::Properties, "background: url(/)", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto buttons = ParseToolbarText(c.line, c.kind);
        // ASSERT rather than EXPECT, since buttons[0] is read just below.
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(ToolbarButtonImage(buttons[0], c.kind, icons), c.expected);
    }
}

TEST(ThemeToolbars, ButtonsWithoutImagesAreLeftOutSeparatorsStay) {
    TempDir dir;
    FakeIcons icons;
    // Only color and font-weight.bold have icons, so "gap: 1em" gets none and is dropped, while
    // the blank line and the final line break still give separators.
    icons.names = {{"color", 1}, {"font-weight.bold", 2}};
    const std::string path = dir.Write(
        "Toolbars/Properties.txt", "color: red|Red text\r\n\r\ngap: 1em\r\nfont-weight: bold\r\n");
    const auto buttons = LoadToolbarButtons(path, ToolbarKind::Properties, icons);
    EXPECT_EQ(Describe(buttons), "«color: red[color|red]{color: red|Red text}» - "
                                 "«font-weight: bold[font-weight|bold]{font-weight: bold}» -");
    // Two buttons and two separators.
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].ImageIndex, 100); // red's swatch comes before the name's icon
    // The font-weight button finds font-weight.bold, index 2.
    EXPECT_EQ(buttons[2].ImageIndex, 2);

    // A missing file gives an empty list rather than an error.
    EXPECT_TRUE(
        LoadToolbarButtons(dir / "Toolbars/Missing.txt", ToolbarKind::Selectors, icons).empty());
}

TEST(ThemeToolbars, PathsLieBelowTheProgramFolder) {
    const std::string before = ProgramFolder();
    // The folder ends in a slash, and the expected paths join Toolbars/<kind>.txt straight onto
    // it.
    SetProgramFolder("/opt/plimo/");
    EXPECT_EQ(ToolbarFilePath(ToolbarKind::Selectors), "/opt/plimo/Toolbars/Selectors.txt");
    EXPECT_EQ(ToolbarFilePath(ToolbarKind::Properties), "/opt/plimo/Toolbars/Properties.txt");
    // Restores the global folder for later tests; the EXPECTs above do not return on failure, so
    // this always runs.
    SetProgramFolder(before);
}

// Builds a project with one stylesheet of four rules: H1 holding Display: None and color: red, p
// holding display: block and margin, an empty em, and an @media block holding li.
struct Sheet {
    Sheet() {
        project.SetDocumentsFolder(dir / "docs");
        project.SetShorthands(ShorthandMode::Keep);
        sheet = AddPaths(project,
                         {dir.Write("main.css", "H1 { Display: None; color: red }\n"
                                                "p { display: block; margin: 0 }\n"
                                                "em { }\n"
                                                "@media print { li { } }\n")},
                         nullptr)
                    .front();
    }
    // Searches only the sheet's direct children, matching names through SameText, so a rule inside
    // @media is never found; nullptr comes back when nothing matches.
    ProjectItem* Rule(const std::string& selector) {
        for (std::size_t i = 0; i < sheet->ChildCount(); ++i)
            if (SameText(sheet->Child(i)->Name(), selector))
                return sheet->Child(i);
        return nullptr;
    }
    // Parses the line as a toolbar would and asks ToolbarButtonDown about its first button, for
    // whatever the project currently has focused.
    bool Down(ToolbarKind kind, const std::string& line) {
        return ToolbarButtonDown(project, kind, ParseToolbarText(line, kind).front());
    }

    // Declared before project, dir is destroyed after it, so the files stay on disk until the
    // project is gone.
    TempDir dir;
    Project project;
    ProjectItem* sheet = nullptr;
};

TEST(ThemeToolbars, SelectorButtonIsDownWhileTheStyleHoldsAVisibleRule) {
    Sheet s;
    // Focusing p makes the sheet the active style, so every direct rule of the sheet counts.
    s.project.Focus(s.Rule("p"));
    // em stays in the sheet but hidden, so its button is expected up.
    HideItem(s.project, s.Rule("em"));
    struct Case {
        std::string line;
        bool down;
    };
    // "P|Paragraphs" has caption P, which matches rule p in spite of the case.
    const std::vector<Case> cases = {
        {"h1", true},   {"P|Paragraphs", true}, {"em", false}, // hidden
        {"li", false},                                         // not a direct rule
        {"div", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(s.Down(ToolbarKind::Selectors, c.line), c.down);
    }
    // Inside the @media block, that block is the active style.
    s.project.Focus(s.sheet->LastChild()->FirstChild());
    EXPECT_TRUE(s.Down(ToolbarKind::Selectors, "li"));
    EXPECT_FALSE(s.Down(ToolbarKind::Selectors, "h1"));
}

TEST(ThemeToolbars, DeclarationButtonIsDownWhileTheRuleHoldsItVisibly) {
    Sheet s;
    s.project.Focus(s.Rule("H1"));
    struct Case {
        std::string line;
        bool down;
    };
    // The H1 rule holds Display: None, so the name and the value match in any case; a line without
    // a value matches whatever value the rule gives.
    const std::vector<Case> cases = {
        {"display: none", true}, // any case
        {"display:NONE|Hidden", true},
        {"display: block", false}, // another rule's value
        {"display", true},         // any value
        {"color: red", true},
        {"color: blue", false},
        {"margin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(s.Down(ToolbarKind::Properties, c.line), c.down);
    }
    // The first declaration of H1 is Display: None; once it is hidden, neither the exact button
    // nor the valueless one is down.
    HideItem(s.project, s.Rule("H1")->FirstChild());
    EXPECT_FALSE(s.Down(ToolbarKind::Properties, "display: none"));
    EXPECT_FALSE(s.Down(ToolbarKind::Properties, "display"));

    // Without an active rule nothing is down.
    s.project.Focus(s.sheet);
    // color is in H1, yet with the sheet itself focused there is no active rule, so its button is
    // up.
    EXPECT_FALSE(s.Down(ToolbarKind::Properties, "color"));
}

} // namespace
} // namespace plimo
