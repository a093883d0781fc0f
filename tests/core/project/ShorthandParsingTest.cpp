// Shorthand declarations read into the project become their longhands.

#include "core/engine/CSSArrange.h"
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "core/project/StyleTextParser.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

const std::string kFixtures = PLIMO_FIXTURES;

// One line per item below the given one, indented by depth; declarations with their
// value and flag.
void DumpBelow(const ProjectItem* item, int depth, std::string& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        out += std::string(std::size_t(depth) * 2, ' ');
        out += std::string(KindWord(c->Kind())) + " " + c->Name();
        if (c->Kind() == ItemKind::Property)
            out += ": " + c->Data.Value + (c->Data.Important ? " !important" : "");
        out += '\n';
        DumpBelow(c, depth + 1, out);
    });
}

std::string Dump(const ProjectItem* item) {
    std::string out;
    DumpBelow(item, 0, out);
    return out;
}

// A loaded style sheet in a folder, the target of every parse here.
class ShorthandParsing : public ::testing::Test {
protected:
    void SetUp() override { sheet = NewSheet(project); }

    ProjectItem* NewSheet(Project& p) {
        CSSData dir;
        dir.Kind = ItemKind::Directory;
        dir.Name = folder / "";
        ProjectItem* d = p.Tree().AddChild(nullptr, std::move(dir));
        CSSData file;
        file.Kind = ItemKind::StyleSheet;
        file.Name = "style.css";
        ProjectItem* s = p.Tree().AddChild(d, std::move(file));
        s->ContentLoaded = true;
        s->Data.State = FileState::Loaded;
        return s;
    }

    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        CSSData d;
        d.Kind = kind;
        d.Name = std::move(name);
        d.Value = std::move(value);
        return project.Tree().AddChild(parent, std::move(d));
    }

    TempDir folder;
    Project project;
    ProjectItem* sheet = nullptr;
};

struct ParseCase {
    std::string text;
    std::string lossless; // the default
    std::string always;
    std::string keep;
};

TEST_F(ShorthandParsing, NewDeclarationsAreSplitInPlace) {
    const std::string margin1px2px = "selector a\n"
                                     "  property color: red\n"
                                     "  property margin-top: 1px\n"
                                     "  property margin-right: 2px\n"
                                     "  property margin-bottom: 1px\n"
                                     "  property margin-left: 2px\n"
                                     "  property width: 0\n";
    const std::string marginAndBorder = "selector P\n"
                                        "  property margin-top: 0\n"
                                        "  property margin-right: auto\n"
                                        "  property margin-bottom: 0\n"
                                        "  property margin-left: auto\n"
                                        "  property border-color: red\n"
                                        "  property border-width: 1px\n"
                                        "  property border-style: solid\n";
    const std::string marginAndBorderKept = "selector P\n"
                                            "  property margin-top: 0\n"
                                            "  property margin-right: auto\n"
                                            "  property margin-bottom: 0\n"
                                            "  property margin-left: auto\n"
                                            "  property Border: 1px solid red\n";
    const std::string mediaPadding = "media @media print\n"
                                     "  selector a\n"
                                     "    property padding-top: 0\n"
                                     "    property padding-right: 1px\n"
                                     "    property padding-bottom: 0\n"
                                     "    property padding-left: 1px\n";
    const std::string notSplit = "selector a\n"
                                 "  property padding: 0\n"
                                 "  property margin: \n"
                                 "  property list-style: none inside\n"
                                 "  property border-radius: 1px 2px\n";
    const std::string keptWhole =
        "selector a\n"
        "  property background: linear-gradient(to right, rgba(0,0,0,.5) 0%, #fff 100%)\n"
        "  property margin: var(--x) 0\n"
        "  property font: inherit\n"
        "  property border: initial\n"
        "  property background: url(a.png), url(b.png)\n"
        "  property font: 12px / 1.5 Arial\n";
    const std::string fontKept = "selector h1\n"
                                 "  property font: bold 12px/1.5 Arial, sans-serif\n";
    const std::string dataUrlKept =
        "selector a\n"
        "  property background: url(data:image/png;base64,AA==) no-repeat\n";
    const std::string quotedFamilyKept = "selector a\n"
                                         "  property font: 12px \"a;/b\"\n";
    const std::string fullSplit = "selector a\n"
                                  "  property background-image: url(x.png)\n"
                                  "  property background-color: #fff\n"
                                  "  property background-repeat: no-repeat\n"
                                  "  property background-attachment: fixed\n"
                                  "  property background-position: center\n"
                                  "  property font-size: 12px\n"
                                  "  property line-height: 1.5\n"
                                  "  property font-style: italic\n"
                                  "  property font-variant: small-caps\n"
                                  "  property font-weight: bold\n"
                                  "  property font-family: Georgia, serif\n";
    const std::string fullKept =
        "selector a\n"
        "  property background: #fff url(x.png) no-repeat fixed center\n"
        "  property font: italic small-caps bold 12px/1.5 Georgia, serif\n";
    const std::vector<ParseCase> cases = {
        {"a { color: red; margin: 1px 2px; width: 0 }", margin1px2px, margin1px2px,
         "selector a\n"
         "  property color: red\n"
         "  property margin: 1px 2px\n"
         "  property width: 0\n"},
        // Size, line height, weight and family: the style and variant the shorthand resets
        // would be lost, so only always splits.
        {"h1 { font: bold 12px/1.5 Arial, sans-serif }", fontKept,
         "selector h1\n"
         "  property font-size: 12px\n"
         "  property line-height: 1.5\n"
         "  property font-weight: bold\n"
         "  property font-family: Arial, sans-serif\n",
         fontKept},
        // Names are read without regard to case; the longhands are written in lower case.
        // border resets the border image too, so lossless keeps it.
        {"P { MARGIN: 0 auto; Border: 1px solid red }", marginAndBorderKept, marginAndBorder,
         "selector P\n"
         "  property MARGIN: 0 auto\n"
         "  property Border: 1px solid red\n"},
        {"@media print { a { padding: 0 1px } }", mediaPadding, mediaPadding,
         "media @media print\n"
         "  selector a\n"
         "    property padding: 0 1px\n"},
        // One side value, an empty value and names that are no shorthand stay one item.
        {"a { padding: 0; margin: ; list-style: none inside; border-radius: 1px 2px }", notSplit,
         notSplit, notSplit},
        // Values that would lose words or meaning are kept as written.
        {"a { background: linear-gradient(to right, rgba(0,0,0,.5) 0%, #fff 100%); "
         "margin: var(--x) 0; font: inherit; border: initial; background: url(a.png), "
         "url(b.png); font: 12px / 1.5 Arial }",
         keptWhole, keptWhole, keptWhole},
        {"a { background: url(data:image/png;base64,AA==) no-repeat }", dataUrlKept,
         "selector a\n"
         "  property background-image: url(data:image/png;base64,AA==)\n"
         "  property background-repeat: no-repeat\n",
         dataUrlKept},
        // The ";" inside the quotes does not end the declaration; the "/" in them splits
        // nothing.
        {"a { font: 12px \"a;/b\" }", quotedFamilyKept,
         "selector a\n"
         "  property font-size: 12px\n"
         "  property font-family: \"a;/b\"\n",
         quotedFamilyKept},
        // The rule that showed the fault: a button's own background and border come back
        // when only the image and the width are set.
        {".nav-link { background: none; border: 0; padding: 0.5rem 1rem }",
         "selector .nav-link\n"
         "  property background: none\n"
         "  property border: 0\n"
         "  property padding-top: 0.5rem\n"
         "  property padding-right: 1rem\n"
         "  property padding-bottom: 0.5rem\n"
         "  property padding-left: 1rem\n",
         "selector .nav-link\n"
         "  property background-image: none\n"
         "  property border-width: 0\n"
         "  property padding-top: 0.5rem\n"
         "  property padding-right: 1rem\n"
         "  property padding-bottom: 0.5rem\n"
         "  property padding-left: 1rem\n",
         "selector .nav-link\n"
         "  property background: none\n"
         "  property border: 0\n"
         "  property padding: 0.5rem 1rem\n"},
        // Every longhand of the pattern has a word, but both reset more than their patterns
        // name (the background size, the font stretch): split in always only.
        {"a { background: #fff url(x.png) no-repeat fixed center; "
         "font: italic small-caps bold 12px/1.5 Georgia, serif }",
         fullKept, fullSplit, fullKept},
    };
    const std::vector<std::pair<ShorthandMode, std::string ParseCase::*>> modes = {
        {ShorthandMode::Lossless, &ParseCase::lossless},
        {ShorthandMode::Always, &ParseCase::always},
        {ShorthandMode::Keep, &ParseCase::keep}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const auto& [mode, expected] : modes) {
            SCOPED_TRACE(ShorthandModeName(mode));
            project.SetShorthands(mode);
            project.Tree().DeleteChildren(sheet);
            ParseStyleText(project, sheet, c.text);
            EXPECT_EQ(Dump(sheet), c.*expected);
        }
    }
}

TEST_F(ShorthandParsing, LosslessIsTheDefault) {
    EXPECT_EQ(Project().Shorthands(), ShorthandMode::Lossless);
}

TEST_F(ShorthandParsing, EveryLonghandCarriesTheImportantFlag) {
    project.SetShorthands(ShorthandMode::Always);
    ParseStyleText(project, sheet,
                   "a { border: 1px solid red !important; margin: 1px 2px ! important; "
                   "font: bold 12px/1.5 Arial !important; padding: 0 1px }");
    EXPECT_EQ(Dump(sheet), "selector a\n"
                           "  property border-color: red !important\n"
                           "  property border-width: 1px !important\n"
                           "  property border-style: solid !important\n"
                           "  property margin-top: 1px !important\n"
                           "  property margin-right: 2px !important\n"
                           "  property margin-bottom: 1px !important\n"
                           "  property margin-left: 2px !important\n"
                           "  property font-size: 12px !important\n"
                           "  property line-height: 1.5 !important\n"
                           "  property font-weight: bold !important\n"
                           "  property font-family: Arial !important\n"
                           "  property padding-top: 0\n"
                           "  property padding-right: 1px\n"
                           "  property padding-bottom: 0\n"
                           "  property padding-left: 1px\n");
}

// Text pasted into a rule adds new declarations, which are split like read ones.
TEST_F(ShorthandParsing, DeclarationsPastedIntoARuleAreSplit) {
    project.SetShorthands(ShorthandMode::Always);
    ProjectItem* rule = Add(sheet, ItemKind::Selector, "a");
    Add(rule, ItemKind::Property, "color", "red");
    ParseStyleText(project, rule, "border-top: thin dotted !important");
    EXPECT_EQ(Dump(sheet), "selector a\n"
                           "  property color: red\n"
                           "  property border-top-width: thin !important\n"
                           "  property border-top-style: dotted !important\n");
}

// A declaration edited in place keeps the name and value typed, shorthand or not.
TEST_F(ShorthandParsing, ReparsedDeclarationIsNotSplit) {
    for (ShorthandMode mode :
         {ShorthandMode::Lossless, ShorthandMode::Always, ShorthandMode::Keep}) {
        SCOPED_TRACE(ShorthandModeName(mode));
        project.SetShorthands(mode);
        project.Tree().DeleteChildren(sheet);
        ProjectItem* rule = Add(sheet, ItemKind::Selector, "a");
        ProjectItem* declaration = Add(rule, ItemKind::Property, "color", "red");
        ParseStyleText(project, declaration, "margin: 1px 2px !important", ParseMode::Reparse);
        EXPECT_EQ(Dump(sheet), "selector a\n"
                               "  property margin: 1px 2px !important\n");
        ParseStyleText(project, declaration, "font: bold 12px/1.5 Arial", ParseMode::Reparse);
        EXPECT_EQ(Dump(sheet), "selector a\n"
                               "  property font: bold 12px/1.5 Arial\n");
    }
}

// Reparsing a rule makes new declarations below it: those are split.
TEST_F(ShorthandParsing, ReparsedRuleSplitsItsNewDeclarations) {
    ProjectItem* rule = Add(sheet, ItemKind::Selector, "old");
    ParseStyleText(project, rule, "h1 { margin: 0 auto; color: red }", ParseMode::Reparse);
    EXPECT_EQ(Dump(sheet), "selector h1\n"
                           "  property margin-top: 0\n"
                           "  property margin-right: auto\n"
                           "  property margin-bottom: 0\n"
                           "  property margin-left: auto\n"
                           "  property color: red\n");
}

// --- a real style sheet ----------------------------------------------------------------

// The words of a value, for comparing a shorthand with its longhands: blanks, commas and
// "/" outside quotes and parentheses separate them; blanks inside a word do not count
// (a split writes url( a ) as url(a)).
std::vector<std::string> ValueWords(std::string_view value) {
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    char quote = 0;
    for (char c : std::string(value) + " ") {
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (IsBlank(c) || c == ',' || c == '/')) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            continue;
        }
        if (!IsBlank(c))
            word += c;
    }
    // A side value stands for up to four longhands: only which words occur matters.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

struct ShorthandCount {
    int split = 0;  // replaced by longhands
    int single = 0; // one value or none: the shorthand itself stays
    int kept = 0;   // kept whole, a word would have no place
};

// Walks the same sheet read twice, shorthands kept (left) and split (right): every rule
// and at-rule pairs up, each kept-whole shorthand is there unchanged, and each split one
// is replaced by longhands with its flag that hold exactly its words, none lost and none
// made up.
void CompareSplit(const ProjectItem* keptTree, const ProjectItem* splitTree,
                  ShorthandCount& count) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < keptTree->ChildCount(); ++i) {
        const ProjectItem* k = keptTree->Child(i);
        ASSERT_LT(j, splitTree->ChildCount()) << "after " << k->Name();
        if (k->Kind() != ItemKind::Property) {
            const ProjectItem* s = splitTree->Child(j++);
            ASSERT_EQ(s->Kind(), k->Kind());
            ASSERT_EQ(s->Name(), k->Name());
            CompareSplit(k, s, count);
            continue;
        }
        Arrange arrange;
        const bool shorthand = arrange.Select(k->Name());
        const bool run = shorthand && arrange.Run(k->Data.Value);
        if (run && arrange.Lines().size() == 1 && arrange.Lines()[0].first == k->Name()) {
            ++count.single;
        } else if (run) {
            ++count.split;
            std::vector<std::string> longhandWords;
            for (const auto& [name, value] : arrange.Lines()) {
                ASSERT_LT(j, splitTree->ChildCount());
                const ProjectItem* s = splitTree->Child(j++);
                EXPECT_EQ(s->Kind(), ItemKind::Property);
                EXPECT_EQ(s->Name(), name);
                EXPECT_EQ(s->Data.Value, value);
                EXPECT_EQ(s->Data.Important, k->Data.Important) << name;
                for (auto& w : ValueWords(s->Data.Value))
                    longhandWords.push_back(w);
            }
            std::sort(longhandWords.begin(), longhandWords.end());
            longhandWords.erase(std::unique(longhandWords.begin(), longhandWords.end()),
                                longhandWords.end());
            EXPECT_EQ(longhandWords, ValueWords(k->Data.Value))
                << keptTree->Name() << " { " << k->Name() << ": " << k->Data.Value << " }";
            continue;
        } else if (shorthand) {
            ++count.kept;
        }
        const ProjectItem* s = splitTree->Child(j++);
        EXPECT_EQ(s->Kind(), ItemKind::Property);
        EXPECT_EQ(s->Name(), k->Name());
        EXPECT_EQ(s->Data.Value, k->Data.Value) << keptTree->Name();
        EXPECT_EQ(s->Data.Important, k->Data.Important);
    }
    EXPECT_EQ(j, splitTree->ChildCount()) << "extra items below " << splitTree->Name();
}

TEST_F(ShorthandParsing, BootstrapShorthandsKeepTheirWords) {
    const std::string path = kFixtures + "/realworld/bootstrap.css";
    Project keptProject;
    keptProject.SetShorthands(ShorthandMode::Keep);
    ProjectItem* keptSheet = NewSheet(keptProject);
    ParseStyleText(keptProject, keptSheet, path, ParseMode::Normal, true);
    project.SetShorthands(ShorthandMode::Always);
    ParseStyleText(project, sheet, path, ParseMode::Normal, true);
    ASSERT_GT(keptSheet->ChildCount(), 100u);

    ShorthandCount count;
    CompareSplit(keptSheet, sheet, count);
    // bootstrap 5.3.9 as stored has 420 shorthand declarations: 158 use var() and 4 are
    // "inherit" in the font or border family (kept whole), 143 are side shorthands of one
    // value, and the other 115 (side values, "border: 0", "0.3em solid transparent", ...)
    // are split.
    EXPECT_EQ(count.split, 115);
    EXPECT_EQ(count.single, 143);
    EXPECT_EQ(count.kept, 162);
}

} // namespace
} // namespace plimo
