#include "core/project/DocumentWriter.h"

#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

FormatSettings Normal() {
    return {};
}

FormatSettings Compact() {
    FormatSettings f;
    f.CompactMode = true;
    return f;
}

ProjectItem* Add(Project& p, ProjectItem* parent, ItemKind kind, std::string name,
                 std::string value = {}) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    d.Value = std::move(value);
    return p.Tree().AddChild(parent, std::move(d));
}

// A document item in the test's folder, read from the given mark-up.
ProjectItem* HTMLDocument(Project& p, const TempDir& dir, const std::string& source,
                          const std::string& name = "index.html") {
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    ProjectItem* document = Add(p, folder, FileKindOfName(name), name);
    LoadHTMLDocument(p, document, source);
    return document;
}

ProjectItem* LoadedFile(Project& p, const TempDir& dir, const std::string& name,
                        const std::string& content) {
    dir.Write(name, content);
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    ProjectItem* file = Add(p, folder, FileKindOfName(name), name);
    LoadFileItem(p, file);
    return file;
}

void Dump(const ProjectItem* item, int depth, std::string& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " [" +
               c->Name() + "] [" + (c->IsKind(FileKinds) ? "" : c->Data.Value) + "]\n";
        Dump(c, depth + 1, out);
    });
}

std::string Dump(const ProjectItem* item) {
    std::string out;
    Dump(item, 0, out);
    return out;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(DocumentWriter, TextByFileKind) {
    TempDir dir;
    dir.Write("d.xml", "<?xml version=\"1.0\"?>\n<r/>\n");
    dir.Write("d.svg", "<?xml version=\"1.0\"?>\n<svg/>\n");
    Project p;
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    auto withRule = [&](ProjectItem* file) {
        Add(p, Add(p, file, ItemKind::Selector, "a"), ItemKind::Property, "b", "c");
        return file;
    };
    auto withLink = [&](ProjectItem* file) {
        Add(p, file, ItemKind::StyleSheet, "a.css");
        return file;
    };
    struct Case {
        ProjectItem* file;
        std::string text;
    };
    const std::string htmlSource = "<html><head></head><body></body></html>";
    const std::string htmlText =
        "<html><head><style type=\"text/css\">\na{b:c;}\n</style>\n</head>\n"
        "<body></body></html>";
    const std::string xmlLink = "<?xml-stylesheet type=\"text/css\" href=\"a.css\" ?>\n";
    const std::vector<Case> cases = {
        {withRule(Add(p, folder, ItemKind::StyleSheet, "s.css")), "a{b:c;}"},
        {withLink(Add(p, folder, ItemKind::XMLDocument, "d.xml")),
         "<?xml version=\"1.0\"?>\n" + xmlLink + "<r/>\n"},
        {withLink(Add(p, folder, ItemKind::SVGDocument, "d.svg")),
         "<?xml version=\"1.0\"?>\n" + xmlLink + "<svg/>\n"},
        {withRule(Add(p, folder, ItemKind::XHTMLDocument, "d.xhtml", htmlSource)), htmlText},
        {withRule(Add(p, folder, ItemKind::HTMLDocument, "d.html", htmlSource)), htmlText},
        {withRule(Add(p, folder, ItemKind::OtherFile, "o.txt", "text")), ""},
        {withRule(Add(p, folder, ItemKind::Directory, "sub/")), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file->Name());
        EXPECT_EQ(DocumentText(c.file, Compact()), c.text);
    }
}

TEST(DocumentWriter, StyleSheetIsItsContentText) {
    TempDir dir;
    Project p;
    ProjectItem* sheet = LoadedFile(p, dir, "a.css",
                                    "@import \"b.css\";\n/* c */\nh1 { color: red; margin: 0 }\n"
                                    "@media print { p { x: 1 } }\n");
    EXPECT_EQ(DocumentText(sheet, Normal()),
              "@import \"b.css\";\n/* c */\nh1 \n{\n    color: red;\n    margin: 0;\n}"
              "\n\n@media print \n{\np \n{\n    x: 1;\n}\n}\n");
    EXPECT_EQ(DocumentText(sheet, Compact()),
              "@import \"b.css\";\n/* c */\nh1{color:red;margin:0;}\n"
              "@media print\n{\np{x:1;}\n}\n");
}

TEST(DocumentWriter, XMLRewrite) {
    // Old text/css links go, other instructions stay, the project's links follow the
    // leading instructions; everything else is copied byte for byte.
    const std::string source = "<?xml version=\"1.0\"?>\n"
                               "<?xml-stylesheet type=\"text/css\" href=\"old.css\"?>\n"
                               "<?xml-stylesheet type=\"text/xsl\" href=\"t.xsl\"?>\n"
                               "<!-- note -->\n"
                               "<root a=\"1\">\n  <item>\xE9t\xE9</item>\n</root>\n";
    for (const char* name : {"data.xml", "page.svg"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        Project p;
        ProjectItem* document = LoadedFile(p, dir, name, source);
        ASSERT_EQ(Dump(document), "stylesheet [old.css] []\n");
        document->FirstChild()->Visible = false;
        Add(p, document, ItemKind::StyleSheet, "new.css");
        Add(p, document, ItemKind::StyleSheet, "css/more.css");
        EXPECT_EQ(DocumentText(document, Normal()),
                  "<?xml version=\"1.0\"?>\n"
                  "<?xml-stylesheet type=\"text/xsl\" href=\"t.xsl\"?>\n"
                  "<?xml-stylesheet type=\"text/css\" href=\"new.css\" ?>\n"
                  "<?xml-stylesheet type=\"text/css\" href=\"css/more.css\" ?>\n"
                  "<!-- note -->\n"
                  "<root a=\"1\">\n  <item>\xE9t\xE9</item>\n</root>\n");
    }
}

TEST(DocumentWriter, XMLRewriteReadsTheFileAgain) {
    TempDir dir;
    Project p;
    ProjectItem* document = LoadedFile(p, dir, "data.xml", "<?xml version=\"1.0\"?>\n<a/>\n");
    dir.Write("data.xml", "<?xml version=\"1.0\"?>\n<b/>\n");
    EXPECT_EQ(DocumentText(document, Normal()), "<?xml version=\"1.0\"?>\n<b/>\n");
}

TEST(DocumentWriter, HTMLRewrite) {
    const std::string source =
        "<!DOCTYPE html>\n<html>\n<head>\n"
        "  <title>T</title>\n"
        "  <link rel=\"stylesheet\" type=\"text/css\" href=\"css/main.css\">\n"
        "  <link rel=\"icon\" href=\"favicon.ico\">\n"
        "  <style type=\"text/css\">\n"
        "    @import \"css/extra.css\";\n"
        "    h1 { color: navy; }\n"
        "  </style>\n"
        "</head>  \n\n<body>\n<p>x</p>\n</body>\n</html>\n";
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, source);
    ASSERT_EQ(Dump(document), "stylesheet [css/main.css] []\n"
                              "stylesheet [@import \"css/extra.css\"] []\n"
                              "selector [h1] []\n"
                              "  property [color] [navy]\n");
    // The link stays as it was read; the style block is written anew where it stood; the
    // text after the head's end tag becomes one line break.
    const std::string expected =
        "<!DOCTYPE html>\n<html>\n<head>\n"
        "  <title>T</title>\n"
        "  <link rel=\"stylesheet\" type=\"text/css\" href=\"css/main.css\">\n"
        "  <link rel=\"icon\" href=\"favicon.ico\">\n"
        "  <style type=\"text/css\">\n"
        "@import \"css/extra.css\";\n"
        "h1{color:navy;}\n"
        "</style>\n"
        "</head>\n<body>\n<p>x</p>\n</body>\n</html>\n";
    EXPECT_EQ(DocumentText(document, Compact()), expected);
    // The document is written from its source, not from the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "index.html"));
}

TEST(DocumentWriter, HTMLLinksAndImports) {
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, "<html><head></head><body></body></html>");
    // A linked sheet becomes a link element (its path with slashes), never part of the
    // style block; an @import item goes into the style block.
    Add(p, document, ItemKind::StyleSheet, "css\\main.css");
    Add(p, document, ItemKind::StyleSheet, "@import \"css\\extra.css\"");
    Add(p, document, ItemKind::StyleSheet, "print.css");
    Add(p, document, ItemKind::StyleSheet, "hidden.css")->Visible = false;
    EXPECT_EQ(DocumentText(document, Compact()),
              "<html><head>"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/main.css\" />\n"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"print.css\" />\n"
              "<style type=\"text/css\">\n@import \"css/extra.css\";\n</style>\n"
              "</head>\n<body></body></html>");
}

TEST(DocumentWriter, HTMLCaseSettings) {
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, "<HTML><HEAD></HEAD><BODY></BODY></HTML>");
    Add(p, document, ItemKind::StyleSheet, "a.css");
    Add(p, Add(p, document, ItemKind::Selector, "P"), ItemKind::Property, "Color", "Red");
    struct Case {
        bool upperSelectors;
        bool upperProperties;
        std::string head;
    };
    const std::vector<Case> cases = {
        {false, false,
         "<link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\" />\n"
         "<style type=\"text/css\">\np{color:Red;}\n</style>\n"},
        {true, true,
         "<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"a.css\" />\n"
         "<STYLE TYPE=\"text/css\">\nP{COLOR:Red;}\n</STYLE>\n"},
        {true, false,
         "<LINK rel=\"stylesheet\" type=\"text/css\" href=\"a.css\" />\n"
         "<STYLE type=\"text/css\">\nP{color:Red;}\n</STYLE>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        FormatSettings f = Compact();
        f.UppercaseSelectors = c.upperSelectors;
        f.UppercaseProperties = c.upperProperties;
        // The end tag keeps the case it was written in.
        EXPECT_EQ(DocumentText(document, f),
                  "<HTML><HEAD>" + c.head + "</HEAD>\n<BODY></BODY></HTML>");
    }
}

// A page without a head gets one where a head would start: after the doctype, comments,
// processing instructions and the html start tag; nothing ever goes before the doctype.
TEST(DocumentWriter, HTMLWithoutHeadGetsOneAfterTheDoctype) {
    const std::string source = "<!DOCTYPE html>\n<html><body><p>x</p></body></html>\n";
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, source);
    Add(p, document, ItemKind::StyleSheet, "a.css");
    Add(p, Add(p, document, ItemKind::Selector, "p"), ItemKind::Property, "x", "1");
    EXPECT_EQ(DocumentText(document, Compact()),
              "<!DOCTYPE html>\n<html><head>\n"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\" />\n"
              "<style type=\"text/css\">\np{x:1;}\n</style>\n"
              "</head>\n<body><p>x</p></body></html>\n");
    // Nothing to put in it: the source is copied unchanged.
    for (std::size_t i = 0; i < document->ChildCount(); ++i)
        document->Child(i)->Visible = false;
    EXPECT_EQ(DocumentText(document, Compact()), source);
}

// HTML5 lets a page leave out the head's end tag (and the whole head): the style block is
// replaced where it stands, new parts go where the head ends, and nothing before the doctype.
TEST(DocumentWriter, HTMLPagesWithoutHeadEndTag) {
    const std::string block = "<style type=\"text/css\">\nh1{x:1;}\n</style>\n";
    const std::string head = "<head>\n" + block + "</head>\n";
    struct Case {
        const char* what;
        std::string source;
        std::string expected; // after a rule h1 {x: 1} is added at the end
    };
    const std::vector<Case> cases = {
        {"head ended by the body",
         "<!DOCTYPE html><html><head><title>t</title><link rel=\"stylesheet\" href=\"a.css\">"
         "<style>b{c:d}</style><body><p>x</p>",
         "<!DOCTYPE html><html><head><title>t</title><link rel=\"stylesheet\" href=\"a.css\">"
         "<style type=\"text/css\">\nb{c:d;}\nh1{x:1;}\n</style>\n<body><p>x</p>"},
        {"two style blocks become the first",
         "<head><style>a{b:c}</style><meta charset=\"utf-8\"><style>d{e:f}</style><body>",
         "<head><style type=\"text/css\">\na{b:c;}\nd{e:f;}\nh1{x:1;}\n</style>\n"
         "<meta charset=\"utf-8\"><body>"},
        {"no style block: before the body",
         "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n<body>\n",
         "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n" + block + "<body>\n"},
        {"head up to the end of the text", "<head><title>t</title>",
         "<head><title>t</title>" + block},
        {"no head", "<!DOCTYPE html>\n<html lang=\"en\">\n<body><p>x</p></body></html>\n",
         "<!DOCTYPE html>\n<html lang=\"en\">\n" + head + "<body><p>x</p></body></html>\n"},
        {"no head, a byte-order mark and comments first",
         "\xEF\xBB\xBF<!DOCTYPE html><!-- a > b --> <HTML><body></body></HTML>",
         "\xEF\xBB\xBF<!DOCTYPE html><!-- a > b --> <HTML>" + head + "<body></body></HTML>"},
        {"no head in XHTML",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
         "<body/></html>",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE html>\n<html "
         "xmlns=\"http://www.w3.org/1999/xhtml\">\n" +
             head + "<body/></html>"},
        {"no head, no tags", "just words", head + "just words"},
        {"no head, a style in the body", "<!DOCTYPE html><body><style>p{q:r}</style></body>",
         "<!DOCTYPE html>" + head + "<body><style>p{q:r}</style></body>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Project p;
        ProjectItem* document = HTMLDocument(p, dir, c.source);
        Add(p, Add(p, document, ItemKind::Selector, "h1"), ItemKind::Property, "x", "1");
        EXPECT_EQ(DocumentText(document, Compact()), c.expected);
    }
}

TEST(DocumentWriter, HTMLWithNothingToWriteLosesItsStyleParts) {
    const std::string source = "<html><head>\n"
                               "<link rel=\"stylesheet\" type=\"TEXT/CSS\" href=\"a.css\">\n"
                               "<link rel=\"icon\" href=\"favicon.ico\">\n"
                               "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"f\">\n"
                               "<style>p{x:1}</style>\n"
                               "<style type=\"\">q{x:1}</style>\n"
                               "<style type=\"text/css\">r{x:1}</style>\n"
                               "<title>T</title>\n"
                               "</head>\n<body>\n"
                               "<link rel=\"stylesheet\" type=\"text/css\" href=\"b.css\">\n"
                               "<style type=\"text/css\">s{x:1}</style>\n"
                               "</body></html>";
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, source);
    ASSERT_GT(document->ChildCount(), 0u);
    // The user deleted everything: links and style blocks of the head go, nothing is
    // added, other links and everything outside the head stay.
    for (std::size_t i = 0; i < document->ChildCount(); ++i)
        document->Child(i)->Visible = false;
    const std::string expected =
        "<html><head>\n"
        "<link rel=\"icon\" href=\"favicon.ico\">\n"
        "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"f\">\n"
        "<title>T</title>\n"
        "</head>\n<body>\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"b.css\">\n"
        "<style type=\"text/css\">s{x:1}</style>\n"
        "</body></html>";
    EXPECT_EQ(DocumentText(document, Normal()), expected);
}

TEST(DocumentWriter, HTMLWithEmptySource) {
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, "");
    EXPECT_EQ(DocumentText(document, Compact()), "");
    Add(p, Add(p, document, ItemKind::Selector, "p"), ItemKind::Property, "x", "1");
    EXPECT_EQ(DocumentText(document, Compact()),
              "<head>\n<style type=\"text/css\">\np{x:1;}\n</style>\n</head>\n");
}

TEST(DocumentWriter, HTMLStyleAfterBodyWithoutHeadEndTagIsKept) {
    // The head ends where the body starts even without its end tag. A style block in the
    // body was never read into the project, so it must be copied, not dropped with
    // everything after it (here an unclosed one: the rest of the document).
    const std::string source = "<html><head><title>T</title>\n"
                               "<body><p>x\n"
                               "<style type=\"text/css\">p{color:red}\n"
                               "</div><p>more</p></body></html>\n";
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, source);
    ASSERT_EQ(document->ChildCount(), 0u);
    EXPECT_EQ(DocumentText(document, Normal()), source);

    // A new style block goes where the head ends: before the body.
    Add(p, Add(p, document, ItemKind::Selector, "h1"), ItemKind::Property, "x", "1");
    std::string text = DocumentText(document, Compact());
    EXPECT_EQ(text, "<html><head><title>T</title>\n"
                    "<style type=\"text/css\">\nh1{x:1;}\n</style>\n" +
                        source.substr(source.find("<body>")));
}

TEST(DocumentWriter, HTMLEndTagOfHeadAsWritten) {
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, "<head></HEAD >\n\n  <body></body>");
    Add(p, document, ItemKind::StyleSheet, "a.css");
    EXPECT_EQ(DocumentText(document, Normal()),
              "<head><link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\" />\n"
              "</HEAD >\n<body></body>");
}

// Each link that a visible item still stands for is written back where it stood, byte for
// byte, untyped or not; a deleted or hidden item drops its link; a new or renamed item adds
// a link of its own before the style block.
TEST(DocumentWriter, HTMLLinksStayWhereTheyStand) {
    const std::string source =
        "<!DOCTYPE html>\n<html>\n<head>\n"
        "  <link rel=\"stylesheet\" href=\"css/site.css\">\n"
        "  <link rel=\"preconnect\" href=\"https://fonts.example.com\">\n"
        "  <link type=\"text/css\" rel=\"stylesheet\" "
        "href=\"https://fonts.example.com/css?family=Roboto\">\n"
        "  <LINK REL=\"alternate stylesheet\" title=\"Big\" href=\"big.css\" media=\"screen\">\n"
        "  <link rel=\"stylesheet\" href=\"css/site.css\">\n"
        "  <style>p { x: 1 }</style>\n"
        "  <link rel=stylesheet href=print%20me.css media=print>\n"
        "</head>\n<body></body>\n</html>\n";
    auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The text after the style block goes with it.
    const std::string style = "<style>p { x: 1 }</style>\n  ";
    const std::string written =
        replaced(replaced(source, style, "<style type=\"text/css\">\np{x:1;}\n</style>\n"),
                 "</head>\n", "</head>\n");
    auto link = [](const std::string& href) {
        return "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + href + "\" />\n";
    };
    struct Case {
        const char* what;
        std::function<void(Project&, ProjectItem*)> edit;
        std::string expected;
    };
    auto child = [](ProjectItem* document, const std::string& name, int skip = 0) {
        for (std::size_t i = 0; i < document->ChildCount(); ++i)
            if (document->Child(i)->Name() == name && skip-- == 0)
                return document->Child(i);
        return static_cast<ProjectItem*>(nullptr);
    };
    const std::vector<Case> cases = {
        {"no change", [](Project&, ProjectItem*) {}, written},
        {"a deleted item",
         [&](Project& p, ProjectItem* d) { p.Tree().Delete(child(d, "big.css")); },
         replaced(written,
                  "<LINK REL=\"alternate stylesheet\" title=\"Big\" href=\"big.css\" "
                  "media=\"screen\">\n  ",
                  "")},
        {"a hidden twin",
         [&](Project&, ProjectItem* d) { child(d, "css/site.css", 1)->Visible = false; },
         [&] {
             // The first of two equal links stays with the visible item.
             const std::string twin = "<link rel=\"stylesheet\" href=\"css/site.css\">\n  ";
             std::string text = written;
             return text.erase(text.rfind(twin), twin.size());
         }()},
        {"a new item",
         [&](Project& p, ProjectItem* d) { Add(p, d, ItemKind::StyleSheet, "css\\new.css"); },
         replaced(written, "<style type", link("css/new.css") + "<style type")},
        {"a renamed item",
         [&](Project&, ProjectItem* d) { child(d, "print me.css")->Data.Name = "print.css"; },
         replaced(replaced(written, "<link rel=stylesheet href=print%20me.css media=print>\n", ""),
                  "<style type", link("print.css") + "<style type")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Project p;
        ProjectItem* document = HTMLDocument(p, dir, source);
        ASSERT_EQ(Dump(document), "stylesheet [css/site.css] []\n"
                                  "stylesheet [https://fonts.example.com/css?family=Roboto] []\n"
                                  "stylesheet [big.css] []\n"
                                  "stylesheet [css/site.css] []\n"
                                  "selector [p] []\n"
                                  "  property [x] [1]\n"
                                  "stylesheet [print me.css] []\n");
        c.edit(p, document);
        EXPECT_EQ(DocumentText(document, Compact()), c.expected);
    }
}

// A link that could not be taken in (a broken escape) was never the project's: it stays.
TEST(DocumentWriter, HTMLLinkNotTakenInStays) {
    const std::string source = "<head><link rel=\"stylesheet\" href=\"bad%zz.css\">\n"
                               "<link rel=\"stylesheet\" href=\"good.css\">\n</head>";
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, source);
    ASSERT_EQ(Dump(document), "stylesheet [good.css] []\n");
    document->FirstChild()->Visible = false;
    EXPECT_EQ(DocumentText(document, Compact()),
              "<head><link rel=\"stylesheet\" href=\"bad%zz.css\">\n</head>\n");
}

// Loading a document and saving it without a change must not lose or duplicate any of
// its style parts: a second load gives the same items and the text stays the same.
TEST(DocumentWriter, MarkupSurvivesLoadAndSave) {
    struct Case {
        std::string name;
        std::string source;
        std::string mustKeep; // a piece of the source the saved text keeps exactly once
    };
    const std::vector<Case> cases = {
        {"plain.html",
         "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\">"
         "<style>p{x:1}</style></head><body></body></html>",
         "href=\"a.css\""},
        {"typed.html",
         "<html><head><link rel=\"stylesheet\" type=\"Text/CSS\" href=\"a.css\">"
         "</head><body></body></html>",
         "href=\"a.css\""},
        // A style block for another language is the page's own: kept, not read as CSS.
        {"template.html",
         "<html><head><style type=\"text/x-less\">@c: red; p{color:@c}</style></head>"
         "<body></body></html>",
         "@c: red; p{color:@c}"},
        {"data.xml",
         "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=\"a.css\"?>\n<r/>\n",
         "href=\"a.css\""},
        // MIME types are read without regard to case: this link is a style sheet link too.
        {"upper.xml",
         "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"TEXT/CSS\" href=\"a.css\"?>\n<r/>\n",
         "href=\"a.css\""},
        {"named.xml",
         "<?xml version=\"1.0\"?>\n<?XML-STYLESHEET type=\"text/css\" href=\"a.css\"?>\n<r/>\n",
         "href=\"a.css\""},
        {"url.xml",
         "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" "
         "href=\"https://example.com/css?x=1\"?>\n<r/>\n",
         "href=\"https://example.com/css?x=1\""},
        // HTML5: untyped links, links to other sites, no end tag of the head.
        {"untyped.html",
         "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"a.css\">"
         "<link rel=\"stylesheet\" href=\"b.css\"></head><body></body></html>",
         "<link rel=\"stylesheet\" href=\"a.css\">"},
        {"fonts.html",
         "<!DOCTYPE html><html><head><link type=\"text/css\" rel=\"stylesheet\" "
         "href=\"https://fonts.example.com/css?family=Roboto\"></head><body></body></html>",
         "<link type=\"text/css\" rel=\"stylesheet\" "
         "href=\"https://fonts.example.com/css?family=Roboto\">"},
        {"open-head.html",
         "<!DOCTYPE html><html><head><title>t</title><link rel=\"stylesheet\" href=\"a.css\">"
         "<style>b{c:d}</style><body><p>x</p>",
         "<style"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Project first;
        ProjectItem* document = LoadedFile(first, dir, c.name, c.source);
        std::string saved = DocumentText(document, Normal());
        EXPECT_EQ(Count(saved, c.mustKeep), 1u) << saved;
        // The doctype or the XML declaration stays first.
        EXPECT_EQ(saved.substr(0, 2), c.source.substr(0, 2)) << saved;

        TempDir again;
        Project second;
        ProjectItem* reread = LoadedFile(second, again, c.name, saved);
        EXPECT_EQ(Dump(reread), Dump(document));
        EXPECT_EQ(DocumentText(reread, Normal()), saved);
    }
}

} // namespace
} // namespace plimo

namespace plimo {
namespace {

// The text of a style element is no mark-up: a "<" in it (a string, a stray character)
// neither ends the block nor hides its end tag, on reading or on writing.
TEST(DocumentWriter, StyleTextHoldingALessThanSign) {
    const std::vector<std::string> blocks = {
        "a::before{content:\"<b>\"}p{x:1}",
        "<",
        "p{x:1}</style-not>q{y:2}",
    };
    for (const std::string& block : blocks) {
        SCOPED_TRACE(block);
        TempDir dir;
        Project p;
        const std::string page =
            "<html><head><style>" + block + "</style></head><body></body></html>";
        ProjectItem* document = HTMLDocument(p, dir, page);
        const std::string once = DocumentText(document, Compact());
        EXPECT_NE(once.find("</style>\n</head>"), std::string::npos) << once;
        Project again;
        EXPECT_EQ(DocumentText(HTMLDocument(again, dir, once), Compact()), once);
        EXPECT_EQ(Dump(HTMLDocument(again, dir, once)), Dump(document));
    }
}

} // namespace
} // namespace plimo
