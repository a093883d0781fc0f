// Saving in the file's own layout: an edit changes the lines of that edit and nothing else.
#include "core/project/KeptLayout.h"

#include "core/project/CodeView.h"
#include "core/project/EditOperations.h"
#include "support/KeptLayoutChecks.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace kept_layout_checks;

// One edit on a fixture, with the exact lines the line diff between the read file and the saved
// file must show as removed and added.
struct EditCase {
    const char* what;
    const char* fixture;
    std::function<void(LoadedFile&)> edit;
    std::vector<std::string> removed;
    std::vector<std::string> added;
};

// Focuses the rule picked by selector and at-rule (empty for a rule at the top of the file) and
// sets the declaration. The "add a declaration" case shows that a missing declaration is added. An
// ASSERT here returns only from this helper, but the test is still marked failed.
void SetValue(LoadedFile& f, const std::string& selector, const std::string& atRule,
              const std::string& name, const std::string& value) {
    ProjectItem* rule = FindRule(f.file, selector, atRule);
    ASSERT_NE(rule, nullptr) << selector;
    f.project.Focus(rule, true);
    ASSERT_NE(SetDeclaration(f.project, name, value), nullptr);
}

// Inserts a comment item right after the given item. The text is the whole comment, delimiters
// included.
ProjectItem* Comment(LoadedFile& f, ProjectItem* after, const std::string& text) {
    CSSData data;
    data.Kind = ItemKind::Comment;
    data.Name = text;
    return f.project.Tree().Insert(after, InsertMode::After, std::move(data));
}

// Built on the first call and kept for the rest of the run. Each case's edit receives a freshly
// loaded copy of its fixture.
const std::vector<EditCase>& EditCases() {
    static const std::vector<EditCase> cases = {
        {"change a value",
         "realworld/normalize.css",
         [](LoadedFile& f) { SetValue(f, "body", {}, "margin", "8px"); },
         {"  margin: 0;"},
         {"  margin: 8px;"}},
        {"change a value inside @media",
         "realworld/bootstrap.css",
         [](LoadedFile& f) {
             // Selector and at-rule together pick the rule inside that @media block. The expected
             // line keeps that block's four-space indentation.
             SetValue(f, ":root", "@media (prefers-reduced-motion: no-preference)",
                      "scroll-behavior", "auto");
         },
         {"    scroll-behavior: smooth;"},
         {"    scroll-behavior: auto;"}},
        {"add a declaration",
         "realworld/normalize.css",
         [](LoadedFile& f) { SetValue(f, "main", {}, "color", "red"); },
         {},
         {"  color: red;"}},
        {"delete a declaration",
         "realworld/bulma.css",
         [](LoadedFile& f) {
             ProjectItem* d =
                 FindDeclaration(FindRule(f.file, ".button"), "--bulma-button-border-style");
             ASSERT_NE(d, nullptr);
             f.project.Tree().Delete(d);
         },
         {"  --bulma-button-border-style: solid;"},
         {}},
        {"hide a declaration",
         "realworld/bootstrap.css",
         [](LoadedFile& f) {
             ProjectItem* d = FindDeclaration(FindRule(f.file, ".btn"), "display");
             ASSERT_NE(d, nullptr);
             HideItem(f.project, d);
             f.project.MarkModified(d);
         },
         {"  display: inline-block;"},
         {}},
        {"add a rule",
         "realworld/normalize.css",
         [](LoadedFile& f) {
             // With the file focused, AddRule adds at the file's top level. The expected lines
             // show that SetDeclaration then lands in the new rule, written in the editor's layout
             // (brace on its own line, four-space indent) rather than the file's two-space style.
             f.project.Focus(f.file, true);
             AddRule(f.project, ".added");
             SetDeclaration(f.project, "color", "red");
         },
         {},
         {"", ".added ", "{", "    color: red;", "}"}},
        {"delete a rule",
         "realworld/normalize.css",
         [](LoadedFile& f) { f.project.Tree().Delete(FindRule(f.file, "main")); },
         {"main {", "  display: block;", "}", ""},
         {}},
        {"move a rule",
         "realworld/normalize.css",
         [](LoadedFile& f) {
             // A moved rule is written anew at its place before body, so its old lines and its new
             // lines differ in shape. The blank line that separated it travels with it.
             f.project.Tree().Move(FindRule(f.file, "main"), FindRule(f.file, "body"),
                                   InsertMode::Before);
         },
         {"", "main {", "  display: block;", "}"},
         {"main ", "{", "    display: block;", "}", ""}},
        {"add a comment",
         "realworld/bulma.css",
         [](LoadedFile& f) { Comment(f, FindRule(f.file, ".button"), "/* buttons end */"); },
         {},
         {"/* buttons end */", ""}},
        // Pages: their inner style and links are edited in place, the mark-up stays.
        {"add a rule",
         "site/index.html",
         [](LoadedFile& f) {
             f.project.Focus(f.file, true);
             AddRule(f.project, ".added");
             SetDeclaration(f.project, "color", "red");
         },
         {},
         {"    .added ", "    {", "        color: red;", "    }"}},
        {"move a rule between style elements",
         "html5/themes.html",
         [](LoadedFile& f) {
             f.project.Tree().Move(FindRule(f.file, "h1"), FindRule(f.file, ".note"),
                                   InsertMode::After);
         },
         {"    h1 { color: navy; }"},
         {"    h1 ", "    {", "        color: navy;", "    }"}},
        {"add a link",
         "site/index.html",
         [](LoadedFile& f) {
             ProjectItem* link =
                 AddLinkedFile(f.project, "css/print.css", f.file, ItemKind::StyleSheet);
             // Moving the new link after the link to main.css has it written on the line next to
             // that link.
             f.project.Tree().Move(link, Link(f.file, "main.css"), InsertMode::After);
         },
         {},
         {"  <link rel=\"stylesheet\" type=\"text/css\" href=\"css/print.css\" />"}},
        {"delete a link",
         "html5/index.html",
         [](LoadedFile& f) { f.project.Tree().Delete(Link(f.file, "site.css")); },
         {"  <link rel=\"stylesheet\" href=\"css/site.css\">"},
         {}},
        {"add a comment",
         "site/index.html",
         [](LoadedFile& f) { Comment(f, FindRule(f.file, "h1"), "/* headings */"); },
         {},
         {"    /* headings */"}},
        {"change a value inside @media",
         "html5/themes.html",
         [](LoadedFile& f) { SetValue(f, "nav", "@media print", "display", "block"); },
         {"    nav { display: none; }"},
         {"    nav { display: block; }"}},
        {"edit in the code view",
         "realworld/normalize.css",
         [](LoadedFile& f) {
             f.project.Focus(f.file, true);
             std::string text = CodeViewContentFor(f.project, f.file).text;
             const std::size_t at = text.find("  margin: 0;");
             ASSERT_NE(at, std::string::npos);
             // 12 is the length of "  margin: 0;". The replacement is two bytes longer, and the
             // diff must still show only that one line changed after the code view text goes back
             // into the tree.
             text.replace(at, 12, "  margin: 2px;");
             CodeEditorChange(f.project, text);
         },
         {"  margin: 0;"},
         {"  margin: 2px;"}},
    };
    return cases;
}

// For each case, the fixture is copied into a temporary directory, loaded, edited and saved. The
// line diff is compared with the expected lines, and the saved file is read again and compared
// with the edited tree.
TEST(KeptLayout, EachEditChangesOnlyItsOwnLines) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(std::string(c.what) + " in " + c.fixture);
        const std::string input = ReadFileText(kFixtures + "/" + c.fixture);
        const std::string name = fs::path(c.fixture).filename().string();
        TempDir dir;
        dir.Write(name, input);
        LoadedFile f(dir / name, false, true);
        c.edit(f);
        // Each edit must leave the file Modified, or the save would have nothing of the edit to
        // write.
        ASSERT_EQ(f.file->Data.State, FileState::Modified);
        ASSERT_TRUE(SaveFileItem(f.project, f.file, false));
        const std::string output = dir.Read(name);
        // Guards against a save that writes the input back untouched.
        ASSERT_NE(output, input);
        const LineDiff d = Diff(input, output);
        EXPECT_EQ(d.removed, c.removed);
        EXPECT_EQ(d.added, c.added);
        // What was saved reads back as the tree that was saved.
        LoadedFile again(dir / name, false, true);
        EXPECT_TRUE(SameEntries(StyleEntries(f.file), StyleEntries(again.file)));
    }
}

// A minified sheet holds its rules on few lines, so the whole text is compared. Every byte outside
// the one rule must stay as it was, and only the value inside that rule changes.
TEST(KeptLayout, MinifiedSheetChangesOnlyTheValue) {
    const std::string input = ReadFileText(kFixtures + "/realworld/bootstrap.min.css");
    const std::string from = ".btn-close-white{--bs-btn-close-filter:invert(1) grayscale(100%) "
                             "brightness(200%)}";
    const std::size_t at = input.find(from);
    ASSERT_NE(at, std::string::npos);
    std::string expected = input;
    expected.replace(at, from.size(), ".btn-close-white{--bs-btn-close-filter:none}");
    TempDir dir;
    dir.Write("b.css", input);
    LoadedFile f(dir / "b.css", false, true);
    SetValue(f, ".btn-close-white", {}, "--bs-btn-close-filter", "none");
    ASSERT_TRUE(SaveFileItem(f.project, f.file, false));
    EXPECT_TRUE(SameText(dir.Read("b.css"), expected));
}

// Every .css fixture, the bad and fuzz ones and a Latin-1 file among them, must show its exact
// bytes in the code view and save unedited to those same bytes.
TEST(KeptLayout, EveryFixtureSavedUneditedIsTheSameBytes) {
    std::vector<std::string> files;
    for (const char* folder :
         {"realworld", "site/css", "site/css/parts", "html5/css", "bad", "fuzz"})
        for (const auto& e : fs::directory_iterator(kFixtures + "/" + folder))
            if (e.path().extension() == ".css")
                files.push_back(e.path().string());
    files.push_back(kFixtures + "/latin1.css");
    // More than twelve files guards against a folder that matched nothing, which would let the
    // loop pass without checking anything.
    ASSERT_GT(files.size(), 12u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string input = ReadFileText(path);
        const std::string name = fs::path(path).filename().string();
        TempDir dir;
        dir.Write(name, input);
        LoadedFile f(dir / name, true, true);
        if (f.file->ReadFailed)
            continue; // not a text file: never written
        // The code view shows what a save writes.
        f.project.Focus(f.file, true);
        EXPECT_TRUE(SameText(CodeViewContentFor(f.project, f.file).text, input));
        ASSERT_TRUE(SaveFileItem(f.project, f.file, false));
        EXPECT_TRUE(SameText(dir.Read(name), input));
    }
}

// A small inline sheet, one edit, and the whole text the save must write.
struct SpellingCase {
    const char* what;
    const char* input;
    std::function<void(LoadedFile&)> edit;
    const char* expected;
};

ProjectItem* Child(ProjectItem* item, std::size_t i) {
    return item->Child(i);
}

// Each case writes a small sheet, applies one edit, saves, and compares the whole output. It then
// reads the output again and compares item counts.
TEST(KeptLayout, EditsKeepTheAuthorsSpelling) {
    // Returns an edit that sets the value of declaration decl in top-level rule rule, both by
    // index, and marks that declaration modified.
    auto setValue = [](std::size_t rule, std::size_t decl, const char* value) {
        return [=](LoadedFile& f) {
            ProjectItem* d = Child(Child(f.file, rule), decl);
            d->Data.Value = value;
            f.project.MarkModified(d);
        };
    };
    // Appends rule b with top: 0 at the end of the file. Used by the cases whose input ends in
    // something left unclosed.
    auto addRule = [](LoadedFile& f) {
        CSSData rule;
        rule.Kind = ItemKind::Selector;
        rule.Name = "b";
        ProjectItem* b = f.project.Tree().AddChild(f.file, std::move(rule));
        CSSData decl;
        decl.Name = "top";
        decl.Value = "0";
        f.project.Tree().AddChild(b, std::move(decl));
    };
    const std::vector<SpellingCase> cases = {
        {"no blank after the colon", "a{color:red}", setValue(0, 0, "blue"), "a{color:blue}"},
        {"blanks and !important as written", "a { color : red !important ; }\n",
         setValue(0, 0, "blue"), "a { color : blue !important ; }\n"},
        {"a shorthand stays whole", "a{padding:1px 2px;color:red}", setValue(0, 1, "blue"),
         "a{padding:1px 2px;color:blue}"},
        {"a declaration added after one without \";\"", "a{color:red}",
         [](LoadedFile& f) {
             // The expected text shows a ';' added after "red" before the new declaration, which
             // is written as "margin: 0;".
             f.project.Focus(Child(f.file, 0), true);
             SetDeclaration(f.project, "margin", "0");
         },
         "a{color:red;margin: 0;}"},
        {"the first declaration deleted", "a { color: red; margin: 0 }\n",
         [](LoadedFile& f) { f.project.Tree().Delete(Child(Child(f.file, 0), 0)); },
         "a { margin: 0 }\n"},
        {"the last declaration deleted", "a { color: red; margin: 0 }",
         [](LoadedFile& f) { f.project.Tree().Delete(Child(Child(f.file, 0), 1)); },
         "a { color: red; }"},
        {"the first rule deleted leaves no blank lines", "a { x: 1; }\n\nb { y: 2; }\n",
         [](LoadedFile& f) { f.project.Tree().Delete(Child(f.file, 0)); }, "b { y: 2; }\n"},
        {"a comment inside a selector", "a, /* x */ b { color: red; }\nc { top: 0; }\n",
         [](LoadedFile& f) {
             ProjectItem* c = FindRule(f.file, "c");
             c->Child(0)->Data.Value = "1px";
             f.project.MarkModified(c->Child(0));
         },
         "a, /* x */ b { color: red; }\nc { top: 1px; }\n"},
        {"a comment inside a changed declaration", "a { color: /* c */ red; }\n",
         [](LoadedFile& f) {
             // The expected text shows the comment moved ahead of the rewritten declaration, so
             // the comment is kept rather than lost.
             ProjectItem* d = FindDeclaration(Child(f.file, 0), "color");
             d->Data.Value = "blue";
             f.project.MarkModified(d);
         },
         "a { /* c */ color: blue; }\n"},
        {"a selector renamed keeps the blanks before its brace", "a  {x:1}\n",
         [](LoadedFile& f) {
             Child(f.file, 0)->Data.Name = "p";
             f.project.MarkModified(Child(f.file, 0));
         },
         "p  {x:1}\n"},
        {"a flag set", "a { color: red; }",
         [](LoadedFile& f) {
             Child(Child(f.file, 0), 0)->Data.Important = true;
             f.project.MarkModified(Child(Child(f.file, 0), 0));
         },
         "a { color: red !important; }"},
        {"a rule added inside an indented block",
         "@media print {\n  a {\n    color: red;\n  }\n}\n",
         [](LoadedFile& f) {
             // The expected text shows the new rule in the editor's layout, shifted by the block's
             // two-space indent: b and its braces at 2 spaces, top at 2 + 4 = 6.
             CSSData rule;
             rule.Kind = ItemKind::Selector;
             rule.Name = "b";
             ProjectItem* b = f.project.Tree().AddChild(Child(f.file, 0), std::move(rule));
             CSSData decl;
             decl.Name = "top";
             decl.Value = "0";
             f.project.Tree().AddChild(b, std::move(decl));
         },
         "@media print {\n  a {\n    color: red;\n  }\n  b \n  {\n      top: 0;\n  }\n}\n"},
        {"a comment left open at the end is closed before what is added", "a { x: 1; }\n/* open",
         [](LoadedFile& f) {
             CSSData rule;
             rule.Kind = ItemKind::Selector;
             rule.Name = "b";
             f.project.Tree().AddChild(f.file, std::move(rule));
         },
         "a { x: 1; }\n/* open*/\nb \n{\n    \n}"},
        {"CR LF line ends", "a {\r\n  color: red;\r\n}\r\n",
         [](LoadedFile& f) {
             // The new declaration takes the CR LF line ends and the two-space indent of its
             // neighbour.
             f.project.Focus(Child(f.file, 0), true);
             SetDeclaration(f.project, "top", "0");
         },
         "a {\r\n  color: red;\r\n  top: 0;\r\n}\r\n"},
        // Copied as read, these would take in what is written after them.
        {"a rule left open at the end is closed before a rule added after it", "a { color: red",
         addRule, "a \n{\n    color: red;\n}\n\nb \n{\n    top: 0;\n}"},
        {"a statement without its \";\" at the end gets one before a rule added after it",
         "@charset \"x\"", addRule, "@charset \"x\";\n\nb \n{\n    top: 0;\n}"},
        {"a comment of several lines added keeps its lines as they are",
         "@media print {\n  a { x: 1; }\n}\n",
         [](LoadedFile& f) { Comment(f, Child(Child(f.file, 0), 0), "/* one\n   two */"); },
         "@media print {\n  a { x: 1; }\n  /* one\n   two */\n}\n"},
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("s.css", c.input);
        LoadedFile f(dir / "s.css", true, true);
        c.edit(f);
        ASSERT_TRUE(SaveFileItem(f.project, f.file, false));
        EXPECT_TRUE(SameText(dir.Read("s.css"), c.expected));
        // Read again, the saved text gives as many items at the top.
        LoadedFile again(dir / "s.css", true, true);
        EXPECT_EQ(Flatten(again.file).size(), Flatten(f.file).size());
    }
}

// With KeepLayout off, one changed value is enough for the whole file to be rewritten in the
// editor's layout.
TEST(KeptLayout, UncheckedTheWholeFileIsWrittenInTheEditorsLayout) {
    TempDir dir;
    dir.Write("s.css", "a{color:red}\n");
    LoadedFile f(dir / "s.css", true, true);
    f.project.Format().KeepLayout = false;
    Child(Child(f.file, 0), 0)->Data.Value = "blue";
    ASSERT_TRUE(SaveFileItem(f.project, f.file, false));
    EXPECT_TRUE(SameText(dir.Read("s.css"), "a \n{\n    color: blue;\n}\n"));
}

} // namespace
} // namespace plimo
