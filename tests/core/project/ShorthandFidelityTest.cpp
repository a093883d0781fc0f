// Opening a style sheet and saving it must not change how a page renders: every rule
// written sets the same longhands to the same values as the rule read, shorthands
// expanded into all the longhands they reset.

#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/ProjectEvents.h"
#include "support/RuleLonghands.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace plimo {
namespace {

using test::ReadRuleLonghands;
using test::SameLonghands;

const std::string kFixtures = PLIMO_FIXTURES;

testing::AssertionResult StyleAlike(const std::string& read, const std::string& written) {
    return SameLonghands(ReadRuleLonghands(read), ReadRuleLonghands(written));
}

// The comparison itself: what must count as the same style and what must not.
TEST(ShorthandFidelity, LonghandsOfTwoTextsCompare) {
    struct Case {
        std::string read, written;
        bool alike;
    };
    const std::vector<Case> cases = {
        {"a{margin:0 auto}",
         "a { margin-top: 0; margin-right: auto; margin-bottom: 0; "
         "margin-left: auto; }",
         true},
        {"a{margin:0}", "a{margin-top:0;margin-right:0;margin-bottom:0;margin-left:0}", true},
        // border also resets the border image, font the stretch and the kerning, background
        // the size and the origin.
        {"a{border:1px solid red}", "a{border-color:red;border-width:1px;border-style:solid}",
         false},
        {"a{border:1px solid red}",
         "a{border-color:red;border-width:1px;border-style:solid;border-image:initial}", true},
        {"a{font:italic small-caps bold 12px/30px Georgia, serif}",
         "a{font-size:12px;line-height:30px;font-style:italic;font-variant:small-caps;"
         "font-weight:bold;font-family:Georgia, serif}",
         false},
        {"a{background:url(a.png) no-repeat fixed 0 0 red}",
         "a{background-position:0 0;background-image:url(a.png);background-repeat:no-repeat;"
         "background-attachment:fixed;background-color:red}",
         false},
        // What the shorthand resets and the longhands leave alone.
        {"a{background:none}", "a{background-image:none}", false},
        {"a{border:0}", "a{border-width:0}", false},
        {"a{border:0}", "a{border-width:0;border-style:initial;border-color:initial}", false},
        {"a{border:0}",
         "a{border-width:0;border-style:initial;border-color:initial;border-image:initial}", true},
        // A CSS-wide keyword on a shorthand is that keyword on every longhand.
        {"a{border:inherit}",
         "a{border-width:inherit;border-style:inherit;border-color:inherit;"
         "border-image:inherit}",
         true},
        {"a{margin:unset}", "a{margin-top:unset;margin-right:unset;margin-bottom:unset}", false},
        {"a{font:bold 12px/1.5 Arial}",
         "a{font-size:12px;line-height:1.5;font-weight:bold;font-family:Arial}", false},
        // A word of no place makes the whole value one that browsers drop.
        {"a{border:1px solid red foo}",
         "a{border:foo;border-color:red;border-width:1px;border-style:solid}", false},
        {"a{margin:var(--m) 0}",
         "a{margin-top:var(--m);margin-right:0;margin-bottom:var(--m);"
         "margin-left:0}",
         false},
        // An important declaration outlasts a later plain one; case and blanks of the flag
        // do not count.
        {"a{margin:0 !important;margin-top:1px}", "a{margin:0 ! important}", true},
        {"a{margin:1px 2px !IMPORTANT}",
         "a{margin-top:1px;margin-right:2px;margin-bottom:!IMPORTANT;margin-left:2px}", false},
        // Rules are compared one by one, inside their at-rules.
        {"a{color:red} a{color:blue}", "a{color:red} a{color:red}", false},
        {"@media print{a{x:1}}", "a{x:1}", false},
        {"a{x:1}", "a{x:1} b{y:2}", false},
        {"a /* c */ {/* d */ color : red ; } b{ }", "a\r\n{\r\n    color: red;\r\n}\r\n\r\nb{}",
         true},
        {"a{content:\"}{;\" ; x: url(data:a;b)}", "a { content: \"}{;\"; x: url(data:a;b); }",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read + "  against  " + c.written);
        EXPECT_EQ(bool(StyleAlike(c.read, c.written)), c.alike);
    }
}

// A sheet opened as the editor opens it, in the given shorthand mode (the project's own
// default when none is given), and saved.
std::string OpenAndSave(const std::string& name, const std::string& text,
                        std::optional<ShorthandMode> mode = std::nullopt) {
    TempDir dir;
    dir.Write(name, text);
    Project project;
    project.Format().KeepLayout = false; // shorthands are split in the whole-file layout only
    ProjectEvents hooks{project};
    std::vector<std::string> errors;
    hooks.ShowError = [&](const std::string& m) { errors.push_back(m); };
    if (mode)
        project.SetShorthands(*mode);
    ProjectItem* folder = AddRootDirectory(project, dir.Path().string());
    ProjectItem* file =
        AddFileItem(project, dir / name, folder, InsertMode::LastChild, ItemKind::StyleSheet);
    LoadFileItem(project, file);
    EXPECT_EQ(file->Data.State, FileState::Loaded);
    EXPECT_TRUE(SaveFileItem(project, file, false));
    EXPECT_TRUE(errors.empty()) << errors.front();
    return dir.Read(name);
}

TEST(ShorthandFidelity, SavingRealSheetsChangesNoComputedStyle) {
    for (const std::string name : {"bootstrap.css", "normalize.css", "bulma.css"}) {
        SCOPED_TRACE(name);
        const std::string input = ReadFileText(kFixtures + "/realworld/" + name);
        ASSERT_FALSE(input.empty());
        const std::string written = OpenAndSave(name, input);
        EXPECT_TRUE(StyleAlike(input, written));
        // Not a sheet written back whole: shorthands were split.
        EXPECT_NE(written, OpenAndSave(name, input, ShorthandMode::Keep));
        // Reading what was written and saving it again changes nothing.
        EXPECT_EQ(OpenAndSave(name, written), written);
    }
}

// The fault the default mode mends: splitting every shorthand whose words find a place
// drops what bootstrap's .nav-link resets, and the comparison sees it.
TEST(ShorthandFidelity, SplittingAlwaysChangesTheNavLink) {
    const std::string navLink = ".nav-link {\n"
                                "  display: block;\n"
                                "  padding: var(--bs-nav-link-padding-y) "
                                "var(--bs-nav-link-padding-x);\n"
                                "  text-decoration: none;\n"
                                "  background: none;\n"
                                "  border: 0;\n"
                                "}\n";
    const testing::AssertionResult always =
        StyleAlike(navLink, OpenAndSave("nav.css", navLink, ShorthandMode::Always));
    ASSERT_FALSE(always);
    EXPECT_NE(std::string(always.message()).find("\".nav-link\": background-"), std::string::npos)
        << always.message();
    EXPECT_TRUE(StyleAlike(navLink, OpenAndSave("nav.css", navLink)));
    EXPECT_TRUE(StyleAlike(navLink, OpenAndSave("nav.css", navLink, ShorthandMode::Keep)));

    const std::string bootstrap = ReadFileText(kFixtures + "/realworld/bootstrap.css");
    EXPECT_FALSE(
        StyleAlike(bootstrap, OpenAndSave("bootstrap.css", bootstrap, ShorthandMode::Always)));
}

// The longhand's value in a sheet's rule, "(not set)" where the rule leaves it alone.
std::string LonghandOf(const std::string& css, std::size_t rule, const std::string& longhand) {
    const std::vector<test::RuleLonghands> rules = ReadRuleLonghands(css);
    if (rule >= rules.size())
        return "(no rule " + std::to_string(rule) + ")";
    auto it = rules[rule].longhands.find(longhand);
    return it == rules[rule].longhands.end() ? "(not set)" : it->second;
}

// A shorthand resets more than the words of its old pattern: the background's size and
// origin, the border's image, the font's stretch and kerning. Split by the old pattern, the
// second rule of each pair left them to the first one.
TEST(ShorthandFidelity, ResetsOfTodaysShorthandsSurviveTheDefaultSave) {
    struct Case {
        std::string sheet;
        std::vector<std::string> resets; // longhands of the second rule that must stay reset
    };
    const std::vector<Case> cases = {
        {".x{background-size:10px 10px;background-origin:content-box}\n"
         ".x{background:url(a.png) no-repeat fixed 0 0 red}\n",
         {"background-size", "background-origin"}},
        {".y{border-image:linear-gradient(red,blue) 30 round}\n"
         ".y{border:4px solid green}\n",
         {"border-image-source", "border-image-slice", "border-image-repeat"}},
        {".z{font-stretch:condensed;font-kerning:none}\n"
         ".z{font:italic small-caps bold 12px/30px Georgia, serif}\n",
         {"font-stretch", "font-kerning"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const std::string written = OpenAndSave("pair.css", c.sheet);
        EXPECT_TRUE(StyleAlike(c.sheet, written)) << written;
        const std::string always = OpenAndSave("pair.css", c.sheet, ShorthandMode::Always);
        EXPECT_FALSE(StyleAlike(c.sheet, always)) << always;
        for (const auto& longhand : c.resets) {
            SCOPED_TRACE(longhand);
            EXPECT_EQ(LonghandOf(c.sheet, 1, longhand), "initial");
            EXPECT_EQ(LonghandOf(written, 1, longhand), "initial");
            // The old pattern's split leaves it to the rule before.
            EXPECT_EQ(LonghandOf(always, 1, longhand), "(not set)");
        }
    }
}

// Every shorthand the program splits, saved in the default mode: the sheet written sets
// what the sheet read sets. Those whose longhands cover all that the shorthand sets are
// still split; the others are kept whole.
TEST(ShorthandFidelity, EveryShorthandSavedByDefaultStylesAlike) {
    struct Case {
        std::string declaration;
        std::string longhand; // one the split writes
        bool split;
    };
    const std::vector<Case> cases = {
        {"margin: 0 auto", "margin-right", true},
        {"padding: 1px 2px 3px", "padding-left", true},
        {"border-width: thin medium", "border-left-width", true},
        {"border-color: red blue green yellow", "border-left-color", true},
        {"border-style: solid dotted", "border-left-style", true},
        {"outline: 1px dotted blue", "outline-style", true},
        {"border-top: 1px solid red", "border-top-style", true},
        {"border-right: thick double #00f", "border-right-style", true},
        {"border-bottom: 2px dashed rgb(1, 2, 3)", "border-bottom-style", true},
        {"border-left: medium groove red", "border-left-style", true},
        // These reset longhands that no word of theirs can name.
        {"border: 4px solid green", "border-style", false},
        {"font: italic small-caps bold 12px/30px Georgia, serif", "font-style", false},
        {"background: url(a.png) no-repeat fixed 0 0 red", "background-image", false},
    };
    for (const auto& c : cases) {
        const std::string sheet = ".a{" + c.declaration + "}\n";
        SCOPED_TRACE(sheet);
        const std::string written = OpenAndSave("one.css", sheet);
        EXPECT_TRUE(StyleAlike(sheet, written)) << written;
        EXPECT_EQ(written.find(c.longhand + ":") != std::string::npos, c.split) << written;
        // The old pattern splits each of them: the case shows the default's choice.
        const std::string always = OpenAndSave("one.css", sheet, ShorthandMode::Always);
        EXPECT_NE(always.find(c.longhand + ":"), std::string::npos) << always;
    }
}

} // namespace
} // namespace plimo
