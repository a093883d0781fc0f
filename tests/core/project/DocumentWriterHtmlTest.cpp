#include "support/DocumentWriterFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace document_writer_fixture;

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
    // The style element keeps its tags and the text after them; its rules are written anew.
    const std::string written =
        replaced(source, "<style>p { x: 1 }</style>", "<style>\np{x:1;}\n</style>");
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
         replaced(written, "<style>", link("css/new.css") + "  <style>")},
        {"a renamed item",
         [&](Project&, ProjectItem* d) { child(d, "print me.css")->Data.Name = "print.css"; },
         replaced(replaced(written, "<link rel=stylesheet href=print%20me.css media=print>\n", ""),
                  "<style>", link("print.css") + "  <style>")},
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

// What the project cannot take in stays in the page as it stands. A linked sheet is named by
// its path, and a name holding "@import " is an @import rule: taken in, such a link came back
// as a rule in the style block. A style sheet shown in a frame is none of the page's: taken
// in, it was written back as a link in the head, restyling the page, once more every save.
TEST(DocumentWriter, PartsNotTakenInStayAsTheyStand) {
    struct Case {
        std::string name;
        std::string source;
        std::string items;
    };
    const std::vector<Case> cases = {
        {"page.html",
         "<head><link rel=\"stylesheet\" href=\"@import {\">\n"
         "<link rel=\"stylesheet\" href=\"good.css\">\n</head>\n",
         "stylesheet [good.css] []\n"},
        {"data.xml",
         "<?xml-stylesheet type=\"text/css\" href=\"@import&#32;x.css\"?>\n"
         "<?xml-stylesheet type=\"text/css\" href=\"good.css\" ?>\n<r/>\n",
         "stylesheet [good.css] []\n"},
        {"page.html",
         "<head><title>t</title></head>\n<body><iframe src=\"look.css\"></iframe></body>\n", ""},
        // A "(" left open takes in the rest of its own style element only; written into one
        // block with the next one it would take that in too.
        {"page.html",
         "<head><style>a{b:f(}</style>\n<style type=\"text/css\">\nc{d:e);}\n</style>\n"
         "</head>\n",
         "selector [c] []\n"
         "  property [d] [e)]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TempDir dir;
        Project p;
        ProjectItem* document = LoadedFile(p, dir, c.name, c.source);
        EXPECT_EQ(Dump(document), c.items);
        EXPECT_EQ(DocumentText(document, Compact()), c.source);
    }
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

// A style element for some media keeps its media: its rules are shown in an @media item,
// which stands for the element and is written back as it; "all" is for every medium.
TEST(DocumentWriter, StyleBlockForSomeMediaKeepsItsMedia) {
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(
        p, dir,
        "<html><head><style media=\"print\">p{x:1}</style><style media=\" ALL \">q{y:2}</style>"
        "</head><body></body></html>");
    EXPECT_EQ(Dump(document), "media [@media print] []\n"
                              "  selector [p] []\n"
                              "    property [x] [1]\n"
                              "selector [q] []\n"
                              "  property [y] [2]\n");
    EXPECT_EQ(DocumentText(document, Compact()),
              "<html><head><style media=\"print\">\np{x:1;}\n</style>"
              "<style media=\" ALL \">\nq{y:2;}\n</style></head>\n<body></body></html>");
}

// Media text that cannot stand before an @media block's rules (it would end the prelude,
// open a string or a comment, or close the style element) leaves its block in the page as
// it is, so that the rules neither spill out to every medium nor break the page.
TEST(DocumentWriter, StyleBlockWithMediaUnfitForAPreludeStays) {
    for (const std::string media :
         {"}", "a{b", "print;x", "\"print", "(a", "a)(", "x/*y", "a</style>"}) {
        SCOPED_TRACE(media);
        const std::string block = "<style media='" + media + "'>p{x:1}</style>";
        const std::string source = "<html><head>" + block + "<style>q{y:2}</style></head></html>";
        TempDir dir;
        Project p;
        ProjectItem* document = HTMLDocument(p, dir, source);
        EXPECT_EQ(Dump(document), "selector [q] []\n"
                                  "  property [y] [2]\n");
        EXPECT_EQ(Count(DocumentText(document, Compact()), block), 1u);
    }
}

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
        EXPECT_NE(once.find("\n</style></head>"), std::string::npos) << once;
        Project again;
        EXPECT_EQ(DocumentText(HTMLDocument(again, dir, once), Compact()), once);
        EXPECT_EQ(Dump(HTMLDocument(again, dir, once)), Dump(document));
    }
}

} // namespace
} // namespace plimo
