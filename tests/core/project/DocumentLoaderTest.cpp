/*
 * Tests how file and document items are read into child items. LoadFileItem reads a sheet, HTML,
 * XML or SVG file once, builds its rules, imports, links and frames, and sets its state.
 * LoadHTMLDocument and LoadXMLDocument build the same items from text. AddFileItem, reached
 * through File(), starts a new sheet from the program folder's template. The fixture copies the
 * site fixture into a fresh folder, points the program folder at one holding a known template, and
 * records errors and document start tags through ProjectEvents hooks. TearDown restores the old
 * program folder. Further cases cover paths resolved against the linking file, missing and
 * link-only files, mapped reads, progress reports and stopped reads.
 */
#include "core/project/DocumentLoader.h"

#include "core/engine/MappedFile.h"
#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/LoadProgress.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace plimo {
namespace {

// One line per item below the given one; file items show their state, and with
// withDeclarations false declarations are left out (only the outline is compared).
void DumpBelow(const ProjectItem* item, int depth, bool withDeclarations, std::string& out) {
    // Recurses depth first, indenting two spaces per level.
    for (std::size_t i = 0; i < item->ChildCount(); ++i) {
        const ProjectItem* c = item->Child(i);
        // Skipping a property also skips anything below it, since the recursion is never reached.
        if (c->Kind() == ItemKind::Property && !withDeclarations)
            continue;
        out += std::string(std::size_t(depth) * 2, ' ');
        out += KindWord(c->Kind());
        out += ' ';
        out += c->Name();
        // Properties print as "name: value", for example "property color: navy".
        if (c->Kind() == ItemKind::Property)
            out += ": " + c->Data.Value;
        // File items add their state in brackets, for example "stylesheet css/main.css [Added]".
        if (c->IsKind(FileKinds))
            out += " [" + std::string(StateWord(c->Data.State)) + "]";
        out += '\n';
        DumpBelow(c, depth + 1, withDeclarations, out);
    }
}

// The item itself is not printed, so an item with no children dumps as "".
std::string Dump(const ProjectItem* item, bool withDeclarations = true) {
    std::string out;
    DumpBelow(item, 0, withDeclarations, out);
    return out;
}

// Every path below the folder, both files and subfolders, recursively. Comparing two snapshots
// shows whether anything was written.
std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.insert(entry.path().string());
    return files;
}

// Only kind and name are set; value and state keep their defaults.
CSSData Data(ItemKind kind, std::string name) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    return d;
}

// A copy of the fixture site in a fresh folder, with a directory item for it. The program
// folder is the test's own, holding a style sheet template, so that a test shows whether a
// file starts from it whatever the working folder holds.
class DocumentLoader : public ::testing::Test {
protected:
    // The old program folder is saved before it is replaced, so that TearDown can put it back.
    void SetUp() override {
        m_oldProgramFolder = ProgramFolder();
        folder.Write("program/Templates/template.css", kTemplate);
        SetProgramFolder(folder / "program");
        std::filesystem::copy(std::string(PLIMO_FIXTURES) + "/site", folder / "site",
                              std::filesystem::copy_options::recursive);
        // A top-level directory item for the copied site; File() adds its items below it unless
        // given another parent.
        site = project.Tree().AddChild(nullptr, Data(ItemKind::Directory, folder / "site/"));
        // Errors are collected instead of shown, and each start tag is recorded as "document:tag"
        // so that tests can compare the order.
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
        hooks.OnDocumentStartTag = [this](ProjectItem* document, const XMLParser& tag) {
            startTags.push_back(document->Name() + ":" + tag.Name());
        };
    }

    // A file item as Open adds it, not yet read.
    ProjectItem* File(const std::string& name, ProjectItem* parent = nullptr) {
        // Adds the item the way opening a file does, as the last child. Whether the file exists is
        // not checked here.
        return AddFileItem(project, name, parent ? parent : site, InsertMode::LastChild,
                           ItemKind::StyleSheet);
    }

    // Built straight from text rather than from a file: marked Loaded, then read. The tests expect
    // the state to end as Modified and no start tags to be reported.
    ProjectItem* Document(const std::string& html, ItemKind kind = ItemKind::HTMLDocument) {
        std::string name = kind == ItemKind::HTMLDocument ? "doc.html" : "doc.xml";
        ProjectItem* doc = project.Tree().AddChild(site, Data(kind, name));
        doc->Data.State = FileState::Loaded;
        if (kind == ItemKind::HTMLDocument)
            LoadHTMLDocument(project, doc, html);
        else
            LoadXMLDocument(project, doc, html);
        return doc;
    }

    void TearDown() override { SetProgramFolder(m_oldProgramFolder); }

    // The template gives a new sheet one comment and one rule t, so a test can tell whether a file
    // started from it.
    static constexpr const char* kTemplate = "/* template */\nt { u: v }\n";
    TempDir folder;
    Project project;
    ProjectEvents hooks{project};
    ProjectItem* site = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> startTags;

private:
    std::string m_oldProgramFolder;
};

TEST_F(DocumentLoader, ReadsTheFixturePage) {
    ProjectItem* page = File(folder / "site/index.html");
    LoadFileItem(project, page);
    // Children follow the page's order: the link, the import from its style block, the block's
    // rules, then the frame.
    ASSERT_EQ(Dump(page), "stylesheet css/main.css [Added]\n"
                          "stylesheet @import \"css/extra.css\" [Added]\n"
                          "selector h1\n"
                          "  property color: navy\n"
                          "selector .intro\n"
                          "  property font-style: italic\n"
                          "html frame.html [Added]\n");
    EXPECT_EQ(page->Data.State, FileState::Loaded);
    EXPECT_TRUE(page->ContentLoaded);
    EXPECT_EQ(page->Data.Value, folder.Read("site/index.html"));
    EXPECT_EQ(FileNameOf(page->Child(0)), folder / "site/css/main.css");
    EXPECT_EQ(FileNameOf(page->Child(1)), folder / "site/css/extra.css");
    // The linked files wait until they are expanded.
    for (std::size_t i : {0u, 1u, 4u}) {
        EXPECT_FALSE(page->Child(i)->ContentLoaded);
        EXPECT_TRUE(page->Child(i)->HasChildren());
    }
    // Only tags from the body on are reported for this page; the head's tags do not appear.
    EXPECT_EQ(startTags,
              (std::vector<std::string>{"index.html:body", "index.html:h1", "index.html:p",
                                        "index.html:img", "index.html:iframe"}));
    EXPECT_TRUE(errors.empty());
}

// This process's mapping of a file, as Linux lists it: whether there is one, and how many
// kilobytes of it were written (pages copied for this process alone).
struct FileMappingSeen {
    bool mapped = false;
    long writtenKb = 0;
};

// canonical gives the path with links resolved, matching how the kernel names the mapped file in
// smaps. It throws if the path does not exist.
FileMappingSeen MappingOf(const std::string& path) {
    const std::string real = std::filesystem::canonical(path).string();
    std::ifstream smaps("/proc/self/smaps");
    FileMappingSeen seen;
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        // A mapping's first line: "start-end perms offset device inode   path".
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash > 0 &&
            std::all_of(line.begin(), line.begin() + long(dash),
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            // Stays true for the field lines that follow this file's header, until the next
            // header.
            inside = line.ends_with(" " + real);
            seen.mapped = seen.mapped || inside;
        } else if (inside && line.starts_with("Private_Dirty:")) {
            // stol skips the leading spaces and stops at " kB", so "Private_Dirty:        4 kB"
            // adds 4.
            seen.writtenKb += std::stol(line.substr(std::string("Private_Dirty:").size()));
        }
    }
    return seen;
}

// The command-line tool reads large sheets through a mapping: the same items as a read, and
// cutting the comments that sit inside a selector, a name or a value out of the mapped text
// writes only this process's copy of those pages, never the file.
TEST_F(DocumentLoader, MappedReadsGiveTheSameSheetAndLeaveTheFile) {
    // Names and values longer than an item holds inline point into the text as read.
    const std::string text = "/* head */\r\nh1/* in a selector */.introduction > p { b: c; "
                             "/* in */ font/* in a name */-family: Georgia/* in a value */, "
                             "serif }\r\n@media print {\r\n  f { g: h } /* end */\r\n}\r\n";
    const std::string path = folder.Write("site/mapped.css", text);
    ProjectItem* read = File("mapped.css");
    LoadFileItem(project, read);
    // The first read was done with mapped reads off.
    EXPECT_FALSE(MappingOf(path).mapped) << "the editor's reads map nothing";
    {
        // Mapped reads are switched on only around this one load. The separate project holds the
        // mapping until it is destroyed at the closing brace.
        AllowMappedReads(true);
        Project other;
        ProjectItem* mapped =
            AddFileItem(other, path, nullptr, InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(other, mapped);
        AllowMappedReads(false);
        const FileMappingSeen seen = MappingOf(path);
        EXPECT_TRUE(seen.mapped) << "the items point into the file's mapping";
        EXPECT_GT(seen.writtenKb, 0) << "the comments were cut out of the mapped text";
        EXPECT_EQ(Dump(mapped), Dump(read));
        // The text uses "\r\n", and both reads must record the same line break.
        EXPECT_EQ(mapped->Ends.Break, read->Ends.Break);
        // The comments were cut only from this process's private pages, so the file on disk is
        // unchanged.
        EXPECT_EQ(folder.Read("site/mapped.css"), text);
    }
    // The second project and its items are gone here, so the mapping must be gone too.
    EXPECT_FALSE(MappingOf(path).mapped) << "unmapped with the last item";
    EXPECT_EQ(folder.Read("site/mapped.css"), text);
}

TEST_F(DocumentLoader, ImportItemsAreReadWhenLoaded) {
    ProjectItem* main = File(folder / "site/css/main.css");
    LoadFileItem(project, main);
    // Declarations are left out; only the outline is compared.
    EXPECT_EQ(Dump(main, false), "stylesheet @import \"parts/base.css\" [Added]\n"
                                 "selector body\n"
                                 "selector .intro\n"
                                 "media @media print\n"
                                 "  selector body\n"
                                 "  selector iframe\n");
    EXPECT_EQ(main->Data.State, FileState::Loaded);

    ProjectItem* import = main->Child(0);
    // The import's path resolves against css/, the folder of the sheet that imports it.
    EXPECT_EQ(FileNameOf(import), folder / "site/css/parts/base.css");
    LoadFileItem(project, import);
    EXPECT_EQ(Dump(import), "selector html\n"
                            "  property box-sizing: border-box\n"
                            "selector *, *::before, *::after\n"
                            "  property box-sizing: inherit\n");
    EXPECT_EQ(import->Data.State, FileState::Loaded);
    EXPECT_EQ(main->Data.State, FileState::Loaded) << "reading an import changes nothing";
}

TEST_F(DocumentLoader, ImportsResolveAgainstTheImportingFile) {
    folder.Write("root/main.css", "@import \"sub/x.css\";\na { b: c }\n");
    folder.Write("root/sub/x.css", "@import \"deeper/y.css\";\nx { y: z }\n");
    folder.Write("root/sub/deeper/y.css", "q { r: s }\n");
    ProjectItem* root =
        project.Tree().AddChild(nullptr, Data(ItemKind::Directory, folder / "root/"));
    ProjectItem* main = File("main.css", root);
    LoadFileItem(project, main);
    // The @import item of main.css. Its own import, deeper/y.css, must resolve against sub/.
    ProjectItem* x = main->Child(0);
    LoadFileItem(project, x);
    ASSERT_EQ(x->ChildCount(), 2u);
    LoadFileItem(project, x->Child(0));
    // Each sheet that was loaded, both nested imports included, ends as Loaded.
    EXPECT_EQ(Dump(main), "stylesheet @import \"sub/x.css\" [Loaded]\n"
                          "  stylesheet @import \"deeper/y.css\" [Loaded]\n"
                          "    selector q\n"
                          "      property r: s\n"
                          "  selector x\n"
                          "    property y: z\n"
                          "selector a\n"
                          "  property b: c\n");
}

// A file that a document or a style sheet names is never given the template, though the
// program has one: only the files the user adds start from it.
TEST_F(DocumentLoader, MissingFilesStayAdded) {
    struct Case {
        const char* what;
        ProjectItem* item;
    };
    ProjectItem* page = File("missing-page.html");
    folder.Write("site/links.html", "<html><head><link rel=\"stylesheet\" href=\"gone.css\">"
                                    "<link type=\"text/css\" href=\"css/away.css\">"
                                    "<style>@import \"inline-gone.css\";</style></head></html>");
    ProjectItem* links = File(folder / "site/links.html");
    LoadFileItem(project, links);
    // Two links and the import from the style block.
    ASSERT_EQ(links->ChildCount(), 3u);
    folder.Write("site/data.xml", "<?xml-stylesheet type=\"text/css\" href=\"xml-gone.css\"?><r/>");
    ProjectItem* xml = File(folder / "site/data.xml");
    LoadFileItem(project, xml);
    ASSERT_EQ(xml->ChildCount(), 1u);
    // Marked as loaded so that LoadFileItem reads nothing into it; its import child is built by
    // hand.
    ProjectItem* holder = project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "holder.css"));
    holder->ContentLoaded = true;
    ProjectItem* import =
        project.Tree().AddChild(holder, Data(ItemKind::StyleSheet, "@import \"nowhere.css\""));
    ProjectItem* url = File("http://example.com/x.css");
    // A folder path and, below, a folder named like a sheet, both added as sheets; neither may be
    // read as one.
    ProjectItem* folderItem = File(folder / "site/css");
    folder.Write("site/dir.css/inside.txt", "");
    ProjectItem* directoryAsSheet =
        project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "dir.css"));
    const std::vector<Case> cases = {
        {"missing document", page},
        {"untyped link to a missing file", links->Child(0)},
        {"typed link to a missing file", links->Child(1)},
        {"import of a style block", links->Child(2)},
        {"xml-stylesheet of a missing file", xml->Child(0)},
        {"import of a missing file", import},
        {"a URL", url},
        {"a folder item", folderItem},
        {"a folder with a sheet's name", directoryAsSheet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadFileItem(project, c.item);
        // Only file kinds are checked for their state, since the folder items need not be file
        // items.
        if (c.item->IsKind(FileKinds)) {
            EXPECT_EQ(c.item->Data.State, FileState::Added);
            EXPECT_TRUE(c.item->ContentLoaded);
        }
        EXPECT_EQ(c.item->ChildCount(), 0u);
        if (c.item->Kind() == ItemKind::StyleSheet) {
            EXPECT_EQ(c.item->Data.Value, "");
        }
    }
    EXPECT_TRUE(errors.empty());

    // Save All writes the missing linked file empty, not with the template's rules.
    project.Focus(links);
    // Saving from the active page writes its missing linked sheets empty.
    SaveAllFromActiveDocument(project);
    EXPECT_EQ(folder.Read("site/gone.css"), "");
    EXPECT_EQ(folder.Read("site/css/away.css"), "");
}

TEST_F(DocumentLoader, NewStyleSheetStartsFromItsTemplate) {
    ProjectItem* sheet = File("new.css");
    // The template is copied in when the item is added, before any read. After the read the sheet
    // is still Added, because the file does not exist.
    EXPECT_EQ(sheet->Data.Value, kTemplate);
    LoadFileItem(project, sheet);
    EXPECT_EQ(Dump(sheet, false), "comment /* template */\nselector t\n");
    EXPECT_EQ(sheet->Data.State, FileState::Added);
}

// With no program folder nothing is read relative to the working folder, however it holds
// a template of the same name.
TEST_F(DocumentLoader, WithoutAProgramFolderNoTemplateIsRead) {
    folder.Write("work/Templates/template.css", "x { y: z }");
    const std::filesystem::path oldWorkingFolder = std::filesystem::current_path();
    // The working folder is pointed at one holding a template, and restored as soon as the item
    // exists, so no later assertion runs from it.
    std::filesystem::current_path(folder / "work");
    SetProgramFolder("");
    ProjectItem* sheet = File("new.css");
    std::filesystem::current_path(oldWorkingFolder);
    EXPECT_EQ(sheet->Data.Value, "");
    LoadFileItem(project, sheet);
    EXPECT_EQ(sheet->ChildCount(), 0u);
}

TEST_F(DocumentLoader, NothingIsReadBeforeStartUpHasFinished) {
    // Until start-up has finished, neither a load nor focusing the item reads anything.
    project.SetStarted(false);
    ProjectItem* sheet = File(folder / "site/css/main.css");
    LoadFileItem(project, sheet);
    project.Focus(sheet);
    EXPECT_EQ(sheet->ChildCount(), 0u);
    EXPECT_FALSE(sheet->ContentLoaded);
    EXPECT_EQ(sheet->Data.State, FileState::Added);

    project.SetStarted(true);
    LoadFileItem(project, sheet);
    EXPECT_TRUE(sheet->ContentLoaded);
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    // main.css has four top-level items: the import, body, .intro and the print media block.
    EXPECT_EQ(sheet->ChildCount(), 4u);
}

TEST_F(DocumentLoader, EachFileIsReadOnce) {
    ProjectItem* sheet = File(folder / "site/css/extra.css");
    LoadFileItem(project, sheet);
    std::string once = Dump(sheet);
    // The second load changes nothing because the item is already marked loaded.
    LoadFileItem(project, sheet);
    EXPECT_EQ(Dump(sheet), once);

    // A reload clears the mark first.
    project.Tree().DeleteChildren(sheet);
    sheet->ContentLoaded = false;
    folder.Write("site/css/extra.css", "p { q: r }");
    LoadFileItem(project, sheet);
    EXPECT_EQ(Dump(sheet), "selector p\n"
                           "  property q: r\n");
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
}

TEST_F(DocumentLoader, OnlyFileItemsAreRead) {
    ProjectItem* sheet = File(folder / "site/css/extra.css");
    sheet->ContentLoaded = true;
    ProjectItem* rule = project.Tree().AddChild(sheet, Data(ItemKind::Selector, "a"));
    // A rule, a directory and null are all ignored.
    LoadFileItem(project, rule);
    LoadFileItem(project, site);
    LoadFileItem(project, nullptr);
    EXPECT_EQ(rule->ChildCount(), 0u);
    EXPECT_FALSE(rule->ContentLoaded);
    EXPECT_FALSE(site->ContentLoaded);

    // Another file is known but has no content to read.
    ProjectItem* text = project.Tree().AddChild(site, Data(ItemKind::OtherFile, "README.txt"));
    folder.Write("site/README.txt", "a{b:c}");
    // The other file becomes Loaded but gets no children, even though its text would parse as CSS.
    LoadFileItem(project, text);
    EXPECT_EQ(text->Data.State, FileState::Loaded);
    EXPECT_EQ(text->ChildCount(), 0u);
}

TEST_F(DocumentLoader, ReadingTheFocusedItemRefreshesTheActiveItems) {
    ProjectItem* sheet = File(folder / "site/css/extra.css");
    sheet->ContentLoaded = true; // so that focusing it does not read it
    project.Focus(sheet);
    // Cleared after focusing so that the load below really reads the file.
    sheet->ContentLoaded = false;
    int derived = 0;
    std::vector<ActiveRole> roles;
    hooks.OnActiveItemsDerived = [&] { ++derived; };
    hooks.OnActiveChanged = [&](ActiveRole role, ProjectItem*) { roles.push_back(role); };
    LoadFileItem(project, sheet);
    EXPECT_GE(derived, 1);
    // Six active roles are announced, each one even if unchanged.
    EXPECT_EQ(roles.size(), 6u) << "forced: every active item is announced";
}

TEST_F(DocumentLoader, LoadStyleSheetParsesTheNamedFile) {
    // The name is relative to the site folder. The sheet is parsed without the fixture checking
    // its state.
    ProjectItem* sheet = project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "css/extra.css"));
    LoadStyleSheet(project, sheet);
    EXPECT_EQ(Dump(sheet), "selector img\n"
                           "  property max-width: 100%\n"
                           "  property height: auto\n");
}

struct DocumentCase {
    const char* what;
    std::string text;
    std::string items;
};

TEST_F(DocumentLoader, HTMLDocumentItems) {
    // A link counts as a sheet when rel holds the whole word stylesheet, in any case and among
    // other words, or when type is text/css. Other rels or types add nothing. Hrefs are
    // entity-decoded, and percent escapes are decoded only in local names. Style blocks are read
    // only in the head, and a style block ends only at its own end tag. Iframe, embed and object
    // tags add documents by extension. Script content and self-closed tags in the body are
    // skipped.
    const std::vector<DocumentCase> cases = {
        {"link then style",
         "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\">"
         "<style>p { q: r }</style></head><body></body></html>",
         "stylesheet a.css [Added]\n"
         "selector p\n"
         "  property q: r\n"},
        {"style then link",
         "<html><head><style>p { q: r }</style>"
         "<link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\"></head></html>",
         "selector p\n"
         "  property q: r\n"
         "stylesheet a.css [Added]\n"},
        {"link without a type",
         "<html><head><link rel=\"stylesheet\" href=\"a.css\"></head></html>",
         "stylesheet a.css [Added]\n"},
        {"rel in any case, among other words",
         "<head><link REL=\"Preload  StyleSheet\" href=\"a.css\">"
         "<link rel=\"alternate stylesheet\" title=\"Big\" href=\"big.css\">"
         "<link rel=\"\tstylesheet\n\" type=\"TEXT/CSS\" href=\"c.css\"></head>",
         "stylesheet a.css [Added]\n"
         "stylesheet big.css [Added]\n"
         "stylesheet c.css [Added]\n"},
        {"rel without the whole word",
         "<head><link rel=\"stylesheets\" href=\"a.css\"><link rel=\"icon\" href=\"i.css\">"
         "<link rel=\"x-stylesheet\" href=\"b.css\"><link href=\"c.css\"></head>",
         ""},
        {"stylesheet of another language",
         "<head><link rel=\"stylesheet\" type=\"text/less\" href=\"a.less\"></head>", ""},
        {"link of another type",
         "<html><head><link type=\"text/plain\" href=\"a.css\"></head></html>", ""},
        // Targets that are no local .css files stay linked style sheets, named as written but
        // for entities, which a browser decodes too.
        {"links to URLs and other paths",
         "<head><link type=\"text/css\" rel=\"stylesheet\" "
         "href=\"https://fonts.example.com/css?family=Roboto\">"
         "<link rel=\"stylesheet\" href=\"//cdn.example.com/a%20b.css\">"
         "<link rel=\"stylesheet\" href=\"css/theme.php?v=2&amp;x=1\">"
         "<link rel=\"stylesheet\" href=\"css/\"></head>",
         "stylesheet https://fonts.example.com/css?family=Roboto [Added]\n"
         "stylesheet //cdn.example.com/a%20b.css [Added]\n"
         "stylesheet css/theme.php?v=2&x=1 [Added]\n"
         "stylesheet css/ [Added]\n"},
        {"type in upper case", "<HTML><HEAD><LINK TYPE=\"TEXT/CSS\" HREF=\"a.css\"/></HEAD></HTML>",
         "stylesheet a.css [Added]\n"},
        {"link below a folder", "<head><link type=\"text/css\" href=\"css/parts/base.css\"></head>",
         "stylesheet css/parts/base.css [Added]\n"},
        {"style block in comment markers",
         "<head><style type=\"text/css\">\n<!--\n@import \"s.css\";\na { b: c "
         "}\n-->\n</style></head>",
         "stylesheet @import \"s.css\" [Added]\n"
         "selector a\n"
         "  property b: c\n"},
        {"two style blocks", "<head><style>a{b:c}</style><style>d{e:f}</style></head>",
         "selector a\n"
         "  property b: c\n"
         "selector d\n"
         "  property e: f\n"},
        {"style block ends at its own end tag",
         "<head><style>a:after { content: \"</p>\" }</STYLE>"
         "<link type=\"text/css\" href=\"x.css\"></head>",
         "selector a:after\n"
         "  property content: \"</p>\"\n"
         "stylesheet x.css [Added]\n"},
        {"unclosed style block", "<head><style>a { b: c }",
         "selector a\n"
         "  property b: c\n"},
        {"images add nothing",
         "<body><img src=\"logo.png\"><img src=\"logo.png\"/><img src=\"\"></body>", ""},
        // A style sheet shown in a frame is none of the page's: taken in, it was written
        // back as a link in the head.
        {"frames add documents",
         "<body><iframe src=\"frame.html\"></iframe><embed src=\"pic.svg\">"
         "<object src=\"data.xml\"></object><iframe src=\"look.css\"></iframe></body>",
         "html frame.html [Added]\n"
         "svg pic.svg [Added]\n"
         "xml data.xml [Added]\n"},
        {"frames on other sites",
         "<body><iframe src=\"https://video.example.com/embed/x1\"></iframe>"
         "<iframe src=\"https://example.com/page.html\"></iframe></body>",
         "html https://example.com/page.html [Added]\n"},
        {"empty-element tags are skipped in the body", "<body><iframe src=\"frame.html\"/></body>",
         ""},
        {"tags inside a script are skipped",
         "<body><script>document.write('<iframe src=\"x.html\">')</script>"
         "<iframe src=\"y.html\"></iframe></body>",
         "html y.html [Added]\n"},
        {"links and styles in the body are not read",
         "<body><link type=\"text/css\" href=\"a.css\"><style>a{b:c}</style></body>", ""},
        {"no head", "<html><body><iframe src=\"f.html\"></iframe></body></html>",
         "html f.html [Added]\n"},
        {"names in upper case", "<HTML><BODY><IFRAME SRC=\"F.HTML\"></IFRAME></BODY></HTML>",
         "html F.HTML [Added]\n"},
        {"no body", "<head><link type=\"text/css\" href=\"a.css\"></head><iframe src=\"f.html\">",
         "stylesheet a.css [Added]\n"
         "html f.html [Added]\n"},
        {"head ended by the body",
         "<head><link type=\"text/css\" href=\"a.css\"><body><link type=\"text/css\" "
         "href=\"b.css\"><iframe src=\"f.html\">",
         "stylesheet a.css [Added]\n"
         "html f.html [Added]\n"},
        {"escaped href", "<head><link type=\"text/css\" href=\"my%20styles.css\"></head>",
         "stylesheet my styles.css [Added]\n"},
        {"no mark-up at all", "just words, a style and a link", ""},
        {"empty text", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectItem* doc = Document(c.text);
        EXPECT_EQ(Dump(doc), c.items);
        EXPECT_EQ(doc->Data.Value, c.text);
        EXPECT_EQ(doc->Data.State, FileState::Modified) << "read from the code view's text";
        // Every case uses the name doc.html, so each document is deleted before the next.
        project.Tree().Delete(doc);
    }
    // Start tags are reported only when a document is read from its file, never from text.
    EXPECT_TRUE(startTags.empty()) << "only documents read from their files feed the themes";
    EXPECT_TRUE(errors.empty());
}

// A linked sheet that names no local .css file (a URL, another extension, no file name) only
// stands for its link: it is never read, has nothing to expand and is never written.
TEST_F(DocumentLoader, LinkOnlySheetsAreNeverReadNorSaved) {
    folder.Write("site/theme.php", "p { color: red }");
    folder.Write("site/links.html",
                 "<head><link rel=\"stylesheet\" href=\"https://fonts.example.com/css?f=R\">"
                 "<link rel=\"stylesheet\" href=\"theme.php\">"
                 "<link rel=\"stylesheet\" href=\"css/\"></head>"
                 "<body><iframe src=\"http://example.com/f.html\"></iframe></body>");
    ProjectItem* page = File(folder / "site/links.html");
    LoadFileItem(project, page);
    // Three linked sheets and the frame on another site.
    ASSERT_EQ(page->ChildCount(), 4u);
    const std::set<std::string> files = FilesBelow(folder.Path());
    for (std::size_t i = 0; i < page->ChildCount(); ++i) {
        ProjectItem* link = page->Child(i);
        SCOPED_TRACE(link->Name());
        EXPECT_FALSE(link->HasChildren()) << "nothing to expand";
        LoadFileItem(project, link);
        EXPECT_EQ(link->ChildCount(), 0u);
        EXPECT_EQ(link->Data.State, FileState::Added);
        // Even with content and a change, nothing is written anywhere.
        project.Tree().AddChild(link, Data(ItemKind::Selector, "a"));
        project.SetState(link, FileState::Modified);
        // Saving reports success though nothing is written; the snapshot comparison below proves
        // that.
        EXPECT_TRUE(SaveFileItem(project, link, false));
    }
    EXPECT_EQ(FilesBelow(folder.Path()), files);
    EXPECT_EQ(folder.Read("site/theme.php"), "p { color: red }");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DocumentLoader, ABrokenLinkIsReportedAndTheRestRead) {
    // Both bad percent escapes are reported, one per link, and the good link is still read.
    ProjectItem* doc = Document("<head><link type=\"text/css\" href=\"bad%zz.css\">"
                                "<link type=\"text/css\" href=\"good.css\"></head>"
                                "<body><iframe src=\"also%g.html\"></iframe></body>");
    EXPECT_EQ(Dump(doc), "stylesheet good.css [Added]\n");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad%zz.css"), std::string::npos) << errors[0];
}

TEST_F(DocumentLoader, XMLDocumentItems) {
    // Only xml-stylesheet instructions with type text/css add sheets. The instruction name must be
    // exact lower case, while the type may be in any case. A missing type adds nothing.
    const std::vector<DocumentCase> cases = {
        {"style sheet instruction",
         "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" "
         "href=\"css/main.css\"?>\n<a/>",
         "stylesheet css/main.css [Added]\n"},
        {"two instructions in order",
         "<?xml-stylesheet type=\"text/css\" href=\"b.css\"?><?xml-stylesheet type=\"text/css\" "
         "href=\"a.css\"?><r/>",
         "stylesheet b.css [Added]\n"
         "stylesheet a.css [Added]\n"},
        // Any case, as the writer replaces links of any case.
        {"type in any case", "<?xml-stylesheet type=\"TEXT/CSS\" href=\"a.css\"?><r/>",
         "stylesheet a.css [Added]\n"},
        {"name compared exactly", "<?XML-STYLESHEET type=\"text/css\" href=\"a.css\"?><r/>", ""},
        {"no type", "<?xml-stylesheet href=\"a.css\"?><r/>", ""},
        {"another type", "<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?><r/>", ""},
        {"style elements are not read", "<r><style>a{b:c}</style></r>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectItem* doc = Document(c.text, ItemKind::XMLDocument);
        EXPECT_EQ(Dump(doc), c.items);
        // Unlike HTML, the XML source is not kept in the value.
        EXPECT_EQ(doc->Data.Value, "") << "the source is not kept";
        EXPECT_EQ(doc->Data.State, FileState::Modified);
        project.Tree().Delete(doc);
    }
    EXPECT_TRUE(startTags.empty());
}

TEST_F(DocumentLoader, XMLAndSVGFixturesLinkTheirStyleSheet) {
    ProjectItem* data = File(folder / "site/data.xml");
    ProjectItem* svg = File(folder / "site/page.svg");
    LoadFileItem(project, data);
    LoadFileItem(project, svg);
    for (ProjectItem* doc : {data, svg}) {
        SCOPED_TRACE(doc->Name());
        EXPECT_EQ(Dump(doc), "stylesheet css/main.css [Added]\n");
        EXPECT_EQ(doc->Data.State, FileState::Loaded);
        EXPECT_EQ(FileNameOf(doc->Child(0)), folder / "site/css/main.css");
    }
    // For XML and SVG, every element is reported, nested ones included, in document order.
    EXPECT_EQ(startTags,
              (std::vector<std::string>{"data.xml:catalogue", "data.xml:item", "data.xml:name",
                                        "data.xml:price", "data.xml:item", "data.xml:name",
                                        "data.xml:price", "page.svg:svg", "page.svg:text"}));
}

TEST_F(DocumentLoader, LinkedFilesAreRelativeToTheDocument) {
    folder.Write("site/pages/p.html",
                 "<head><link type=\"text/css\" href=\"../css/main.css\"></head>"
                 "<body><iframe src=\"../frame.html\"></iframe></body>");
    ProjectItem* page = File(folder / "site/pages/p.html");
    // The name is kept relative to the site directory.
    EXPECT_EQ(page->Name(), "pages/p.html");
    LoadFileItem(project, page);
    ASSERT_EQ(page->ChildCount(), 2u);
    EXPECT_EQ(FileNameOf(page->Child(0)), folder / "site/css/main.css");
    EXPECT_EQ(FileNameOf(page->Child(1)), folder / "site/frame.html");

    LoadFileItem(project, page->Child(0));
    EXPECT_EQ(page->Child(0)->Data.State, FileState::Loaded);
    // main.css holds four top-level items.
    EXPECT_EQ(page->Child(0)->ChildCount(), 4u);
}

TEST_F(DocumentLoader, BrokenAndTaglessFixtures) {
    // The bad fixtures are copied below site, so relative links in them resolve inside the copy.
    std::filesystem::copy(std::string(PLIMO_FIXTURES) + "/bad", folder / "site/bad",
                          std::filesystem::copy_options::recursive);
    ProjectItem* broken = File(folder / "site/bad/broken.html");
    LoadFileItem(project, broken);
    // The head ends at the body; the unclosed style block lies in the body.
    EXPECT_EQ(Dump(broken), "stylesheet css/main.css [Added]\n");
    EXPECT_EQ(broken->Data.State, FileState::Loaded);

    ProjectItem* plain = File(folder / "site/bad/no-tags.html");
    LoadFileItem(project, plain);
    EXPECT_EQ(Dump(plain), "");
    EXPECT_EQ(plain->Data.State, FileState::Loaded);
    EXPECT_EQ(plain->Data.Value, folder.Read("site/bad/no-tags.html"));
}

// A sheet long enough that its read is asked about progress many times.
std::string ManyRules(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ".r" + std::to_string(i) + " { color: red; margin: 0 }\n";
    return text;
}

TEST_F(DocumentLoader, LongReadsReportTheirProgress) {
    const std::string text = ManyRules(20000);
    ProjectItem* sheet = File(folder.Write("site/big.css", text));
    std::vector<std::size_t> done;
    {
        // The callback gets the position reached and the total size; returning true lets the read
        // go on.
        ReadProgressScope scope([&](std::size_t at, std::size_t total) {
            EXPECT_EQ(total, text.size());
            done.push_back(at);
            return true;
        });
        LoadFileItem(project, sheet);
    }
    ASSERT_GT(done.size(), 3u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    // Reports come only from mid-read: the first is past the start and the last is before the end.
    EXPECT_GT(done.front(), 0u);
    EXPECT_LT(done.back(), text.size());
    EXPECT_EQ(sheet->ChildCount(), 20000u);
    EXPECT_EQ(sheet->Data.State, FileState::Loaded);
}

// Stopped at the first or a later question: nothing of the file is kept, it is neither
// modified nor failed, nothing is reported or written, and a later read takes it whole.
TEST_F(DocumentLoader, AStoppedReadLeavesTheFileUnread) {
    const std::string text = ManyRules(20000);
    for (int stopAt : {1, 3}) {
        SCOPED_TRACE(stopAt);
        ProjectItem* sheet = File(folder.Write("site/big" + std::to_string(stopAt) + ".css", text));
        const FileState before = sheet->Data.State;
        int asked = 0;
        {
            // ++asked < stopAt turns false on the stopAt-th call: on the first call for 1 and on
            // the third for 3. So asked ends equal to stopAt.
            ReadProgressScope scope([&](std::size_t, std::size_t) { return ++asked < stopAt; });
            LoadFileItem(project, sheet);
        }
        EXPECT_EQ(asked, stopAt);
        EXPECT_EQ(sheet->ChildCount(), 0u);
        EXPECT_FALSE(sheet->ContentLoaded);
        EXPECT_FALSE(sheet->ReadFailed);
        EXPECT_EQ(sheet->Data.State, before);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(folder.Read("site/big" + std::to_string(stopAt) + ".css"), text);

        // With the scope gone no progress callback is set, and the read runs to the end.
        LoadFileItem(project, sheet);
        EXPECT_EQ(sheet->ChildCount(), 20000u);
        EXPECT_EQ(sheet->Data.State, FileState::Loaded);
    }
}

} // namespace
} // namespace plimo
