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
        {"a{border:1px solid red}", "a{border-color:red;border-width:1px;border-style:solid}",
         true},
        // What the shorthand resets and the longhands leave alone.
        {"a{background:none}", "a{background-image:none}", false},
        {"a{border:0}", "a{border-width:0}", false},
        {"a{border:0}", "a{border-width:0;border-style:initial;border-color:initial}", true},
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

} // namespace
} // namespace plimo
