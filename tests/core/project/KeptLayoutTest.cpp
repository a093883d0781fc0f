// Saving in the file's own layout: an edit changes the lines of that edit and nothing else.
#include "core/project/KeptLayout.h"

#include "core/project/CodeView.h"
#include "core/project/EditOperations.h"
#include "support/RoundTripFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace round_trip_fixture;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines taken out and put in, from a line diff (the unchanged ends cut off first, so
// that a whole framework's sheet compares quickly).
struct LineDiff {
    std::vector<std::string> removed;
    std::vector<std::string> added;
};

LineDiff Diff(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before), b = Lines(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            lcs[i][j] = a[head + i] == b[head + j] ? lcs[i + 1][j + 1] + 1
                                                   : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    LineDiff d;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[head + i] == b[head + j]) {
            ++i, ++j;
        } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
            d.added.push_back(b[head + j++]);
        } else {
            d.removed.push_back(a[head + i++]);
        }
    }
    return d;
}

// The first visible rule of that selector, inside the block at-rule of that prelude (or at
// the top level).
ProjectItem* FindRule(ProjectItem* file, const std::string& selector,
                      const std::string& atRule = {}) {
    ProjectItem* found = nullptr;
    std::function<void(ProjectItem*, const std::string&)> walk = [&](ProjectItem* item,
                                                                     const std::string& inside) {
        for (std::size_t i = 0; i < item->ChildCount() && !found; ++i) {
            ProjectItem* c = item->Child(i);
            if (c->Kind() == ItemKind::Selector && c->Name() == selector && inside == atRule)
                found = c;
            else if (c->Kind() == ItemKind::Media)
                walk(c, c->Name());
        }
    };
    walk(file, {});
    return found;
}

ProjectItem* FindDeclaration(ProjectItem* rule, const std::string& name) {
    for (std::size_t i = 0; rule && i < rule->ChildCount(); ++i)
        if (rule->Child(i)->Kind() == ItemKind::Property && rule->Child(i)->Name() == name)
            return rule->Child(i);
    return nullptr;
}

struct EditCase {
    const char* what;
    const char* fixture;
    std::function<void(LoadedFile&)> edit;
    std::vector<std::string> removed;
    std::vector<std::string> added;
};

void SetValue(LoadedFile& f, const std::string& selector, const std::string& atRule,
              const std::string& name, const std::string& value) {
    ProjectItem* rule = FindRule(f.file, selector, atRule);
    ASSERT_NE(rule, nullptr) << selector;
    f.project.Focus(rule, true);
    ASSERT_NE(SetDeclaration(f.project, name, value), nullptr);
}

ProjectItem* Comment(LoadedFile& f, ProjectItem* after, const std::string& text) {
    CSSData data;
    data.Kind = ItemKind::Comment;
    data.Name = text;
    return f.project.Tree().Insert(after, InsertMode::After, std::move(data));
}

const std::vector<EditCase>& EditCases() {
    static const std::vector<EditCase> cases = {
        {"change a value",
         "normalize.css",
         [](LoadedFile& f) { SetValue(f, "body", {}, "margin", "8px"); },
         {"  margin: 0;"},
         {"  margin: 8px;"}},
        {"change a value inside @media",
         "bootstrap.css",
         [](LoadedFile& f) {
             SetValue(f, ":root", "@media (prefers-reduced-motion: no-preference)",
                      "scroll-behavior", "auto");
         },
         {"    scroll-behavior: smooth;"},
         {"    scroll-behavior: auto;"}},
        {"add a declaration",
         "normalize.css",
         [](LoadedFile& f) { SetValue(f, "main", {}, "color", "red"); },
         {},
         {"  color: red;"}},
        {"delete a declaration",
         "bulma.css",
         [](LoadedFile& f) {
             ProjectItem* d =
                 FindDeclaration(FindRule(f.file, ".button"), "--bulma-button-border-style");
             ASSERT_NE(d, nullptr);
             f.project.Tree().Delete(d);
         },
         {"  --bulma-button-border-style: solid;"},
         {}},
        {"hide a declaration",
         "bootstrap.css",
         [](LoadedFile& f) {
             ProjectItem* d = FindDeclaration(FindRule(f.file, ".btn"), "display");
             ASSERT_NE(d, nullptr);
             HideItem(f.project, d);
             f.project.MarkModified(d);
         },
         {"  display: inline-block;"},
         {}},
        {"add a rule",
         "normalize.css",
         [](LoadedFile& f) {
             f.project.Focus(f.file, true);
             AddRule(f.project, ".added");
             SetDeclaration(f.project, "color", "red");
         },
         {},
         {"", ".added ", "{", "    color: red;", "}"}},
        {"delete a rule",
         "normalize.css",
         [](LoadedFile& f) { f.project.Tree().Delete(FindRule(f.file, "main")); },
         {"main {", "  display: block;", "}", ""},
         {}},
        {"move a rule",
         "normalize.css",
         [](LoadedFile& f) {
             f.project.Tree().Move(FindRule(f.file, "main"), FindRule(f.file, "body"),
                                   InsertMode::Before);
         },
         {"", "main {", "  display: block;", "}"},
         {"main ", "{", "    display: block;", "}", ""}},
        {"add a comment",
         "bulma.css",
         [](LoadedFile& f) { Comment(f, FindRule(f.file, ".button"), "/* buttons end */"); },
         {},
         {"/* buttons end */", ""}},
        {"edit in the code view",
         "normalize.css",
         [](LoadedFile& f) {
             f.project.Focus(f.file, true);
             std::string text = CodeViewContentFor(f.project, f.file).text;
             const std::size_t at = text.find("  margin: 0;");
             ASSERT_NE(at, std::string::npos);
             text.replace(at, 12, "  margin: 2px;");
             CodeEditorChange(f.project, text);
         },
         {"  margin: 0;"},
         {"  margin: 2px;"}},
    };
    return cases;
}

TEST(KeptLayout, EachEditChangesOnlyItsOwnLines) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(std::string(c.what) + " in " + c.fixture);
        const std::string input = ReadFileText(kFixtures + "/realworld/" + c.fixture);
        TempDir dir;
        dir.Write(c.fixture, input);
        LoadedFile f(dir / c.fixture, false, true);
        c.edit(f);
        ASSERT_EQ(f.file->Data.State, FileState::Modified);
        ASSERT_TRUE(SaveFileItem(f.project, f.file, false));
        const std::string output = dir.Read(c.fixture);
        ASSERT_NE(output, input);
        const LineDiff d = Diff(input, output);
        EXPECT_EQ(d.removed, c.removed);
        EXPECT_EQ(d.added, c.added);
        // What was saved reads back as the tree that was saved.
        LoadedFile again(dir / c.fixture, false, true);
        EXPECT_TRUE(SameEntries(Flatten(f.file), Flatten(again.file)));
    }
}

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

TEST(KeptLayout, EveryFixtureSavedUneditedIsTheSameBytes) {
    std::vector<std::string> files;
    for (const char* folder :
         {"realworld", "site/css", "site/css/parts", "html5/css", "bad", "fuzz"})
        for (const auto& e : fs::directory_iterator(kFixtures + "/" + folder))
            if (e.path().extension() == ".css")
                files.push_back(e.path().string());
    files.push_back(kFixtures + "/latin1.css");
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

TEST(KeptLayout, PagesSavedUneditedAreTheSameBytes) {
    std::vector<std::string> files;
    for (const char* folder : {"site", "html5", "bad", "fuzz"})
        for (const auto& e : fs::directory_iterator(kFixtures + "/" + folder))
            if (e.path().extension() == ".html" || e.path().extension() == ".xhtml")
                files.push_back(e.path().string());
    ASSERT_GE(files.size(), 6u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string input = ReadFileText(path);
        const std::string name = fs::path(path).filename().string();
        TempDir dir;
        dir.Write(name, input);
        Project project;
        ProjectEvents hooks{project};
        ProjectItem* page = AddPaths(project, {dir / name}, nullptr).front();
        LoadFileItem(project, page);
        if (page->ReadFailed)
            continue;
        project.Focus(page, true);
        EXPECT_TRUE(SameText(CodeViewContentFor(project, page).text, input));
        ASSERT_TRUE(SaveFileItem(project, page, false));
        EXPECT_TRUE(SameText(dir.Read(name), input));
        // An edit is written: the page no longer reads as its source.
        ProjectItem* declaration = nullptr;
        project.Tree().Walk([&](ProjectItem* item) {
            if (!declaration && item->Kind() == ItemKind::Property)
                declaration = item;
            return !item->IsKind(FileKinds) || item == page;
        });
        if (!declaration)
            continue;
        declaration->Data.Value = "inherit";
        project.MarkModified(declaration);
        ASSERT_TRUE(SaveFileItem(project, page, false));
        EXPECT_NE(dir.Read(name), input);
    }
}

struct PageCase {
    const char* what;
    std::function<void(Project&, ProjectItem*)> edit;
    std::vector<std::string> removed;
    std::vector<std::string> added;
};

TEST(KeptLayout, PageEditsChangeOnlyTheirLines) {
    auto rule = [](ProjectItem* page, const std::string& selector) {
        ProjectItem* found = FindRule(page, selector);
        EXPECT_NE(found, nullptr) << selector;
        return found;
    };
    const std::vector<PageCase> cases = {
        {"change a value",
         [&](Project& p, ProjectItem* page) {
             ProjectItem* d = rule(page, "h1")->Child(0);
             d->Data.Value = "teal";
             p.MarkModified(d);
         },
         {"    h1 { color: navy; }"},
         {"    h1 { color: teal; }"}},
        {"add a declaration",
         [&](Project& p, ProjectItem* page) {
             p.Focus(rule(page, ".intro"), true);
             SetDeclaration(p, "color", "gray");
         },
         {"    .intro { font-style: italic; }"},
         {"    .intro { font-style: italic; color: gray; }"}},
        {"delete a rule",
         [&](Project& p, ProjectItem* page) { p.Tree().Delete(rule(page, "h1")); },
         {"    h1 { color: navy; }"},
         {}},
        {"delete a link",
         [&](Project& p, ProjectItem* page) {
             for (std::size_t i = 0; i < page->ChildCount(); ++i)
                 if (page->Child(i)->Kind() == ItemKind::StyleSheet &&
                     page->Child(i)->Name().find("main.css") != std::string::npos) {
                     p.Tree().Delete(page->Child(i));
                     break;
                 }
         },
         {"  <link rel=\"stylesheet\" type=\"text/css\" href=\"css/main.css\">"},
         {}},
    };
    const std::string input = ReadFileText(kFixtures + "/site/index.html");
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("index.html", input);
        Project project;
        ProjectEvents hooks{project};
        ProjectItem* page = AddPaths(project, {dir / "index.html"}, nullptr).front();
        LoadFileItem(project, page);
        c.edit(project, page);
        ASSERT_TRUE(SaveFileItem(project, page, false));
        const LineDiff d = Diff(input, dir.Read("index.html"));
        EXPECT_EQ(d.removed, c.removed);
        EXPECT_EQ(d.added, c.added);
    }
}

// Between a page's style elements stands mark-up: a rule moved there is no in-place edit,
// and the page's style is written whole as before, never mark-up twice.
TEST(KeptLayout, PageRuleMovedAcrossStyleElementsKeepsTheMarkupOnce) {
    const std::string input = "<html><head>\n<style>\na { x: 1; }\n</style>\n<style>\nb { y: 2; "
                              "}\n</style>\n</head><body></body></html>\n";
    TempDir dir;
    dir.Write("p.html", input);
    Project project;
    ProjectEvents hooks{project};
    ProjectItem* page = AddPaths(project, {dir / "p.html"}, nullptr).front();
    LoadFileItem(project, page);
    project.Tree().Move(FindRule(page, "b"), FindRule(page, "a"), InsertMode::Before);
    ASSERT_TRUE(SaveFileItem(project, page, false));
    const std::string out = dir.Read("p.html");
    EXPECT_LT(out.find("y: 2"), out.find("x: 1")) << out;
    EXPECT_EQ(out.find("<body>"), out.rfind("<body>")) << out;
    EXPECT_EQ(out.find("</head>"), out.rfind("</head>")) << out;
    std::size_t styles = 0;
    for (std::size_t at = out.find("</style>"); at != std::string::npos;
         at = out.find("</style>", at + 1))
        ++styles;
    EXPECT_LE(styles, 2u) << out;
}

struct SpellingCase {
    const char* what;
    const char* input;
    std::function<void(LoadedFile&)> edit;
    const char* expected;
};

ProjectItem* Child(ProjectItem* item, std::size_t i) {
    return item->Child(i);
}

TEST(KeptLayout, EditsKeepTheAuthorsSpelling) {
    auto setValue = [](std::size_t rule, std::size_t decl, const char* value) {
        return [=](LoadedFile& f) {
            ProjectItem* d = Child(Child(f.file, rule), decl);
            d->Data.Value = value;
            f.project.MarkModified(d);
        };
    };
    const std::vector<SpellingCase> cases = {
        {"no blank after the colon", "a{color:red}", setValue(0, 0, "blue"), "a{color:blue}"},
        {"blanks and !important as written", "a { color : red !important ; }\n",
         setValue(0, 0, "blue"), "a { color : blue !important ; }\n"},
        {"a shorthand stays whole", "a{padding:1px 2px;color:red}", setValue(0, 1, "blue"),
         "a{padding:1px 2px;color:blue}"},
        {"a declaration added after one without \";\"", "a{color:red}",
         [](LoadedFile& f) {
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
             f.project.Focus(Child(f.file, 0), true);
             SetDeclaration(f.project, "top", "0");
         },
         "a {\r\n  color: red;\r\n  top: 0;\r\n}\r\n"},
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
