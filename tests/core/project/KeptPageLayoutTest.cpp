// Saving a page in its own layout: its inner style and links are edited in place, and
// nothing else of the page changes.
#include "core/code/ExcludeStyle.h"
#include "core/project/CodeView.h"
#include "core/project/EditOperations.h"
#include "core/project/KeptLayout.h"
#include "support/KeptLayoutChecks.h"

#include <gtest/gtest.h>
#include <set>

namespace plimo {
namespace {

using namespace kept_layout_checks;

// Every page fixture must show its own bytes in the code view and save unedited to the same bytes.
// Then one declaration, if the page has any, is changed, and the next save must differ.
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
        // AddPaths returns the items it added; front is the page for the single path given.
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
        // The first Property item the walk meets is taken. The callback returns false only at file
        // items other than the page itself.
        project.Tree().Walk([&](ProjectItem* item) {
            if (!declaration && item->Kind() == ItemKind::Property)
                declaration = item;
            return !item->IsKind(FileKinds) || item == page;
        });
        // A page without any declaration has nothing to edit, so only the unedited round trip is
        // checked for it.
        if (!declaration)
            continue;
        declaration->Data.Value = "inherit";
        project.MarkModified(declaration);
        ASSERT_TRUE(SaveFileItem(project, page, false));
        EXPECT_NE(dir.Read(name), input);
    }
}

// The style items of a page apart from its links, and the names of its links: a link is
// written where the page's links stand, whatever its place among the rules.
std::pair<std::vector<Entry>, std::multiset<std::string>> Split(const ProjectItem* page) {
    std::vector<Entry> rules = StyleEntries(page);
    std::multiset<std::string> links;
    // Takes out each style sheet entry whose name does not start with "@import " and collects its
    // name. Imports stay among the rules, so their place is still compared.
    std::erase_if(rules, [&](const Entry& e) {
        if (e.kind != ItemKind::StyleSheet || e.name.starts_with("@import "))
            return false;
        links.insert(e.name);
        return true;
    });
    return {rules, links};
}

// On every page among the fixtures, broken ones too: rules gained and lost at the top of
// its style are written so that the page reads back as the tree saved, and saved again
// unedited it stays the same bytes.
TEST(KeptLayout, EditedPagesReadBackAsSaved) {
    std::vector<std::string> files;
    for (const char* folder : {"site", "html5", "bad"})
        for (const auto& e : fs::directory_iterator(kFixtures + "/" + folder))
            if (e.path().extension() == ".html" || e.path().extension() == ".xhtml")
                files.push_back(e.path().string());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string name = fs::path(path).filename().string();
        TempDir dir;
        dir.Write(name, ReadFileText(path));
        Project project;
        ProjectEvents hooks{project};
        ProjectItem* page = AddPaths(project, {dir / name}, nullptr).front();
        LoadFileItem(project, page);
        if (page->ReadFailed)
            continue;
        // The first rule moves to the end, the second goes, a new one comes, and the
        // first link goes.
        std::vector<ProjectItem*> rules, links;
        // Only direct children of the page are gathered, so rules nested inside other items are
        // left as they are.
        page->ForEachChild([&](ProjectItem* c) {
            if (c->Kind() == ItemKind::Selector)
                rules.push_back(c);
            else if (c->Kind() == ItemKind::StyleSheet && !c->Name().starts_with("@import "))
                links.push_back(c);
        });
        // Both pointers were taken before either change. Rule 0 moves after the page's last child,
        // then rule 1 is deleted.
        if (rules.size() >= 2) {
            project.Tree().Move(rules[0], page->LastChild(), InsertMode::After);
            project.Tree().Delete(rules[1]);
        }
        if (!links.empty())
            project.Tree().Delete(links[0]);
        // The new rule is added at the page's top level, so the page gains style it may not have
        // had.
        project.Focus(page, true);
        AddRule(project, ".added");
        SetDeclaration(project, "color", "red");
        ASSERT_TRUE(SaveFileItem(project, page, false));
        const std::string saved = dir.Read(name);

        Project again;
        ProjectEvents againHooks{again};
        ProjectItem* read = AddPaths(again, {dir / name}, nullptr).front();
        LoadFileItem(again, read);
        // Split matches links as a multiset of names, so a link read back at a different place
        // among the rules still counts as the same.
        const auto [savedRules, savedLinks] = Split(page);
        const auto [readRules, readLinks] = Split(read);
        EXPECT_TRUE(SameEntries(savedRules, readRules)) << saved;
        EXPECT_EQ(savedLinks, readLinks);
        // A second save of the page as read back, unedited, must write exactly what the first save
        // wrote.
        ASSERT_TRUE(SaveFileItem(again, read, false));
        EXPECT_TRUE(SameText(dir.Read(name), saved));
    }
}

struct PageCase {
    const char* what;
    std::function<void(Project&, ProjectItem*)> edit;
    std::vector<std::string> removed;
    std::vector<std::string> added;
};

TEST(KeptLayout, PageEditsChangeOnlyTheirLines) {
    // Uses EXPECT rather than ASSERT, as gtest's ASSERT cannot be used in a lambda that returns a
    // value.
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
             // Added inside the one-line rule, which stays on its one line.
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
             // Deletes the first style sheet child whose name holds main.css and stops at once,
             // since deleting shifts the children that follow.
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
    // Every case starts from the same input in a fresh directory and project.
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

// Between a page's style elements stands mark-up: a rule moved from one into another is
// written there, never the mark-up twice.
TEST(KeptLayout, PageRuleMovedAcrossStyleElementsKeepsTheMarkupOnce) {
    // Two style elements with mark-up lines between them.
    const std::string input = "<html><head>\n<style>\na { x: 1; }\n</style>\n<style>\nb { y: 2; "
                              "}\n</style>\n</head><body></body></html>\n";
    TempDir dir;
    dir.Write("p.html", input);
    Project project;
    ProjectEvents hooks{project};
    ProjectItem* page = AddPaths(project, {dir / "p.html"}, nullptr).front();
    LoadFileItem(project, page);
    // Moves b before a, which takes it out of the second style element into the first.
    project.Tree().Move(FindRule(page, "b"), FindRule(page, "a"), InsertMode::Before);
    ASSERT_TRUE(SaveFileItem(project, page, false));
    const std::string out = dir.Read("p.html");
    // After the move, b's declaration comes first. The mark-up between the elements appears once,
    // and at most two style elements are closed.
    EXPECT_LT(out.find("y: 2"), out.find("x: 1")) << out;
    EXPECT_EQ(out.find("<body>"), out.rfind("<body>")) << out;
    EXPECT_EQ(out.find("</head>"), out.rfind("</head>")) << out;
    std::size_t styles = 0;
    for (std::size_t at = out.find("</style>"); at != std::string::npos;
         at = out.find("</style>", at + 1))
        ++styles;
    EXPECT_LE(styles, 2u) << out;
}

// New links and style elements go where the whole-page writer puts them, on lines of their
// own indented as their neighbours; an element emptied goes with its line.
TEST(KeptLayout, PagePlacesWhatItGainsAndLoses) {
    // Adds a link to a.css on the page; the cases below show where it is written.
    auto addLink = [](Project& p, ProjectItem* page) {
        AddLinkedFile(p, "a.css", page, ItemKind::StyleSheet);
    };
    auto addRule = [](Project& p, ProjectItem* page) {
        p.Focus(page, true);
        AddRule(p, "p");
        SetDeclaration(p, "margin", "0");
    };
    // Returns an edit that deletes the rule with the given selector.
    auto deleteRule = [](const char* selector) {
        return [=](Project& p, ProjectItem* page) { p.Tree().Delete(FindRule(page, selector)); };
    };
    const struct {
        const char* what;
        std::string input;
        std::function<void(Project&, ProjectItem*)> edit;
        std::string expected;
    } cases[] = {
        {"a link in a head without style, with the last line's indentation and CR LF",
         "<html>\r\n<head>\r\n  <title>t</title>\r\n</head>\r\n<body></body>\r\n</html>\r\n",
         addLink,
         "<html>\r\n<head>\r\n  <title>t</title>\r\n  <link rel=\"stylesheet\" type=\"text/css\" "
         "href=\"a.css\" />\r\n</head>\r\n<body></body>\r\n</html>\r\n"},
        {"a rule in a head without style gets an element of its own",
         "<html>\n<head>\n  <title>t</title>\n</head>\n<body></body>\n</html>\n", addRule,
         "<html>\n<head>\n  <title>t</title>\n  <style type=\"text/css\">\n  p \n  {\n      "
         "margin: 0;\n  }\n  </style>\n</head>\n<body></body>\n</html>\n"},
        {"a rule in an empty element read without a type gets no type",
         "<head>\n<style></style>\n</head>\n", addRule,
         "<head>\n<style>\np \n{\n    margin: 0;\n}\n</style>\n</head>\n"},
        {"an emptied element goes with its line",
         "<head>\n  <title>t</title>\n  <style>\n    a { x: 1; }\n  </style>\n</head>\n",
         deleteRule("a"), "<head>\n  <title>t</title>\n</head>\n"},
        {"an emptied element with an id stays",
         "<head>\n  <style id=\"s\">\n    a { x: 1; }\n  </style>\n</head>\n", deleteRule("a"),
         "<head>\n  <style id=\"s\">\n  </style>\n</head>\n"},
        {"rules moved out: the new link takes their element's place",
         "<head>\n  <link rel=\"stylesheet\" href=\"a.css\">\n  <style>\n    p { x: 1; }\n  "
         "</style>\n</head>\n",
         [](Project& p, ProjectItem* page) { ExcludeStyle(p, page); },
         "<head>\n  <link rel=\"stylesheet\" href=\"a.css\">\n  <link rel=\"stylesheet\" "
         "type=\"text/css\" href=\"style1.css\" />\n</head>\n"},
        {"a rule moved before a titled element's rules starts an element after it",
         "<head>\n  <style id=\"a\">\n    a { x: 1; }\n  </style>\n  <style title=\"t\">\n    b "
         "{ y: 2; }\n  </style>\n</head>\n",
         [](Project& p, ProjectItem* page) {
             // With b moved before a, the order is b, a. B stays in its titled element, so a is
             // written in a new typed element after it. The element with the id is emptied but
             // kept.
             p.Tree().Move(FindRule(page, "b"), FindRule(page, "a"), InsertMode::Before);
         },
         "<head>\n  <style id=\"a\">\n  </style>\n  <style title=\"t\">\n    b { y: 2; }\n  "
         "</style>\n  <style type=\"text/css\">\n  a \n  {\n      x: 1;\n  }\n  "
         "</style>\n</head>\n"},
        {"a page without a head gets one after its doctype",
         "<!DOCTYPE html>\n<html>\n<body></body>\n</html>\n", addLink,
         "<!DOCTYPE html>\n<html>\n<head>\n<link rel=\"stylesheet\" type=\"text/css\" "
         "href=\"a.css\" />\n</head>\n<body></body>\n</html>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("p.html", c.input);
        Project project;
        ProjectEvents hooks{project};
        ProjectItem* page = AddPaths(project, {dir / "p.html"}, nullptr).front();
        LoadFileItem(project, page);
        c.edit(project, page);
        // The code view shows what the save writes.
        project.Focus(page, true);
        // The code view must show exactly what the save then writes.
        EXPECT_TRUE(SameText(CodeViewContentFor(project, page).text, c.expected));
        ASSERT_TRUE(SaveFileItem(project, page, false));
        EXPECT_TRUE(SameText(dir.Read("p.html"), c.expected));
        // Read again, the page holds what was saved.
        Project again;
        ProjectEvents againHooks{again};
        ProjectItem* read = AddPaths(again, {dir / "p.html"}, nullptr).front();
        LoadFileItem(again, read);
        // The page read back must hold the same style entries as the edited tree that was saved.
        EXPECT_TRUE(SameEntries(StyleEntries(page), StyleEntries(read)));
    }
}

} // namespace
} // namespace plimo
