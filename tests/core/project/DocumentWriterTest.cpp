#include "support/DocumentWriterFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace document_writer_fixture;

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

// Text before the first tag (a byte order mark, stray bytes) stays first: links written
// before it would put the XML declaration out of its place at the very start. A link right
// after such text is read too, or a second save would lose it.
TEST(DocumentWriter, XMLTextBeforeTheFirstTagStaysFirst) {
    const std::string link = "<?xml-stylesheet type=\"text/css\" href=\"a.css\"?>\n";
    const std::string written = "<?xml-stylesheet type=\"text/css\" href=\"a.css\" ?>\n";
    const std::string declaration = "<?xml version=\"1.0\"?>\n";
    for (const std::string lead : {"\xEF\xBB\xBF", "x", " \n"}) {
        for (bool withDeclaration : {true, false}) {
            SCOPED_TRACE(lead + (withDeclaration ? " with declaration" : ""));
            const std::string head = withDeclaration ? declaration : "";
            TempDir dir;
            Project p;
            ProjectItem* document =
                LoadedFile(p, dir, "data.xml", lead + head + link + "<root/>\n");
            ASSERT_EQ(Dump(document), "stylesheet [a.css] []\n");
            EXPECT_EQ(DocumentText(document, Normal()), lead + head + written + "<root/>\n");
        }
    }
}

// A link's path is an attribute value: entities in it are decoded when read and a quotation
// mark or ampersand is written as one, so the link stays whole and reads back the same; the
// same for the URL escapes of a path holding "%" (a URL is never decoded).
TEST(DocumentWriter, LinkPathsWithQuotesAndAmpersandsReadBackTheSame) {
    struct Case {
        std::string name, source, sheet, href;
    };
    const std::string xml = "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=";
    const std::string html = "<html><head><link rel=\"stylesheet\" href=";
    const std::vector<Case> cases = {
        // Broken mark-up: an unquoted value runs to the end of the instruction.
        {"data.xml", xml + "b/main.css\"?>\n<r/>\n", "b/main.css\"?", "b/main.css&quot;?"},
        {"data.xml", xml + "\"a&amp;b.css\"?>\n<r/>\n", "a&b.css", "a&amp;b.css"},
        {"page.svg", xml + "'say \"hi\".css'?>\n<svg/>\n", "say \"hi\".css",
         "say &quot;hi&quot;.css"},
        {"index.html", html + "\"a&amp;b.css\"></head><body></body></html>", "a&b.css",
         "a&amp;b.css"},
        // A path holding "%" is URL-decoded when read: written back, its "%" is escaped.
        {"data.xml", xml + "\"50%25.css\"?>\n<r/>\n", "50%.css", "50%25.css"},
        {"index.html", html + "\"100%25%2B.css\"></head><body></body></html>", "100%+.css",
         "100%25%2B.css"},
        // A URL is kept as written, escapes and all, and written so.
        {"data.xml", xml + "\"https://example.com/a%20b+c.css\"?>\n<r/>\n",
         "https://example.com/a%20b+c.css", "https://example.com/a%20b+c.css"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TempDir dir;
        Project p;
        ProjectItem* document = LoadedFile(p, dir, c.name, c.source);
        ASSERT_EQ(Dump(document), "stylesheet [" + c.sheet + "] []\n");
        // A new link is written with the path as an entity-safe value.
        document->FirstChild()->Visible = false;
        Add(p, document, ItemKind::StyleSheet, c.sheet);
        const std::string written = DocumentText(document, Normal());
        EXPECT_NE(written.find("href=\"" + c.href + "\""), std::string::npos) << written;
        Project again;
        EXPECT_EQ(Dump(LoadedFile(again, dir, c.name, written)), Dump(document));
    }
}

// XML names keep their case: an instruction whose type is spelt "TYPE" is no style sheet
// link, so it is neither read as one nor replaced; a link's value may have any case.
TEST(DocumentWriter, XMLLinkAttributeNamesKeepTheirCase) {
    const std::string source = "<?xml-stylesheet TYPE=\"text/css\" href=\"a.css\"?>\n"
                               "<?xml-stylesheet type=\"TEXT/CSS\" href=\"b.css\"?>\n<r/>\n";
    TempDir dir;
    Project p;
    ProjectItem* document = LoadedFile(p, dir, "data.xml", source);
    ASSERT_EQ(Dump(document), "stylesheet [b.css] []\n");
    const std::string written = DocumentText(document, Normal());
    EXPECT_EQ(written, "<?xml-stylesheet TYPE=\"text/css\" href=\"a.css\"?>\n"
                       "<?xml-stylesheet type=\"text/css\" href=\"b.css\" ?>\n<r/>\n");
    Project again;
    EXPECT_EQ(DocumentText(LoadedFile(again, dir, "data.xml", written), Normal()), written);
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

// HTML5 lets a page leave out the head's end tag (and the whole head): each style element is
// written where it stands, new parts go where the head ends, and nothing before the doctype.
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
         "<style>\nb{c:d;}\nh1{x:1;}\n</style><body><p>x</p>"},
        {"two style elements stay two; the new rule goes into the last",
         "<head><style>a{b:c}</style><meta charset=\"utf-8\"><style>d{e:f}</style><body>",
         "<head><style>\na{b:c;}\n</style><meta charset=\"utf-8\"><style>\nd{e:f;}\nh1{x:1;}\n"
         "</style><body>"},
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

} // namespace
} // namespace plimo
