#include "core/engine/XMLParser.h"
#include "core/project/HtmlHead.h"
#include "core/project/StyleTextParser.h"
#include "support/DocumentWriterFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace document_writer_fixture;

// A page whose style elements carry what scripts and browsers read from their start tags:
// an id and a class, a title (an alternate style sheet), media, a plain one.
const std::string kPage = "<!DOCTYPE html>\n<html>\n<head>\n  <title>T</title>\n"
                          "  <style id=\"base\" class=\"theme\">\n    h1 { color: navy }\n"
                          "  </style>\n"
                          "  <style title=\"Big\">p { font-size: 2em }</style>\n"
                          "  <style media=\"print\">\n    p { color: black }\n  </style>\n"
                          "  <STYLE>a{b:c}</STYLE >\n"
                          "</head>\n<body><p>x</p></body>\n</html>\n";

// Each element as the writer gives it back, compact: its own tags, its own rules.
const std::string kBase = "  <style id=\"base\" class=\"theme\">\nh1{color:navy;}\n</style>\n";
const std::string kBig = "  <style title=\"Big\">\np{font-size:2em;}\n</style>\n";
const std::string kPrint = "  <style media=\"print\">\np{color:black;}\n</style>\n";
const std::string kPlain = "  <STYLE>\na{b:c;}\n</STYLE >\n";

std::string PageWith(const std::string& styles) {
    return "<!DOCTYPE html>\n<html>\n<head>\n  <title>T</title>\n" + styles +
           "</head>\n<body><p>x</p></body>\n</html>\n";
}

ProjectItem* NewRule(Project& p, ProjectItem* document, InsertMode mode, ProjectItem* at,
                     const std::string& selector) {
    CSSData rule;
    rule.Kind = ItemKind::Selector;
    rule.Name = selector;
    ProjectItem* added = p.Tree().Insert(at ? at : document, mode, std::move(rule));
    Add(p, added, ItemKind::Property, "x", "1");
    return added;
}

TEST(PageStyleElements, EachItemKnowsTheElementItCameFrom) {
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, kPage);
    ASSERT_EQ(Dump(document), "selector [h1] []\n"
                              "  property [color] [navy]\n"
                              "selector [p] []\n"
                              "  property [font-size] [2em]\n"
                              "media [@media print] []\n"
                              "  selector [p] []\n"
                              "    property [color] [black]\n"
                              "selector [a] []\n"
                              "  property [b] [c]\n");
    std::vector<int> elements;
    document->ForEachChild([&](const ProjectItem* c) { elements.push_back(c->StyleElement); });
    EXPECT_EQ(elements, (std::vector<int>{1, 2, 3, 4}));
    // Only the items at the top of the page's style say where they belong.
    EXPECT_EQ(document->Child(2)->Child(0)->StyleElement, 0);
}

// Each style element is written back where it stood, with its own start and end tags and
// the text after them; merged into one, the ids, classes and titles were lost, and the
// alternate sheet's rules applied to every reader of the page.
TEST(PageStyleElements, EachElementIsWrittenBackWithItsOwnTags) {
    struct Case {
        const char* what;
        std::function<void(Project&, ProjectItem*)> edit;
        std::string styles;
    };
    const std::vector<Case> cases = {
        {"no change", [](Project&, ProjectItem*) {}, kBase + kBig + kPrint + kPlain},
        {"a value changed in the alternate sheet",
         [](Project&, ProjectItem* d) { d->Child(1)->Child(0)->Data.Value = "3em"; },
         kBase + "  <style title=\"Big\">\np{font-size:3em;}\n</style>\n" + kPrint + kPlain},
        {"a rule changed inside the element for print",
         [](Project&, ProjectItem* d) { d->Child(2)->Child(0)->Data.Name = "li"; },
         kBase + kBig + "  <style media=\"print\">\nli{color:black;}\n</style>\n" + kPlain},
        {"the rules of an element with an id deleted: it stays for its script",
         [](Project&, ProjectItem* d) { d->Child(0)->Visible = false; },
         "  <style id=\"base\" class=\"theme\"></style>\n" + kBig + kPrint + kPlain},
        {"the rules of a plain element deleted: it goes",
         [](Project&, ProjectItem* d) { d->Child(3)->Visible = false; },
         kBase + kBig + kPrint + "  "},
        {"a rule added at the end goes into the last plain element",
         [](Project& p, ProjectItem* d) { NewRule(p, d, InsertMode::LastChild, nullptr, "em"); },
         kBase + kBig + kPrint + "  <STYLE>\na{b:c;}\nem{x:1;}\n</STYLE >\n"},
        {"a rule added after the alternate sheet's goes into a new element of its own",
         [](Project& p, ProjectItem* d) { NewRule(p, d, InsertMode::After, d->Child(1), "em"); },
         kBase + kBig + "  <style type=\"text/css\">\nem{x:1;}\n</style>\n" + kPrint + kPlain},
        {"a rule added first goes into a new element: the first has an id",
         [](Project& p, ProjectItem* d) { NewRule(p, d, InsertMode::FirstChild, d, "em"); },
         "  <style type=\"text/css\">\nem{x:1;}\n</style>\n" + kBase + kBig + kPrint + kPlain},
        {"an element for print renamed to screen: its rules go with the new media",
         [](Project&, ProjectItem* d) { d->Child(2)->Data.Name = "@media screen"; },
         kBase + kBig +
             "  <style type=\"text/css\">\n@media screen\n{\np{color:black;}\n}\n</style>\n" +
             kPlain},
        {"a rule added after the rules of an element with an id goes into a new one",
         [](Project& p, ProjectItem* d) { NewRule(p, d, InsertMode::After, d->Child(0), "em"); },
         kBase + "  <style type=\"text/css\">\nem{x:1;}\n</style>\n" + kBig + kPrint + kPlain},
        {"a rule moved to the end keeps its place in the cascade",
         [](Project& p, ProjectItem* d) { p.Tree().Move(d->Child(0), d, InsertMode::LastChild); },
         "  <style id=\"base\" class=\"theme\"></style>\n" + kBig + kPrint +
             "  <STYLE>\na{b:c;}\nh1{color:navy;}\n</STYLE >\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Project p;
        ProjectItem* document = HTMLDocument(p, dir, kPage);
        c.edit(p, document);
        const std::string written = DocumentText(document, Compact());
        EXPECT_EQ(written, PageWith(c.styles));
        // Read again, the page gives the same text: nothing grows or moves on each save.
        Project again;
        ProjectItem* reread = HTMLDocument(again, dir, written);
        EXPECT_EQ(DocumentText(reread, Compact()), written);
    }
}

TEST(PageStyleElements, ElementsWithoutRulesWhenRead) {
    struct Case {
        const char* what;
        std::string source;
        std::string written;
    };
    const std::vector<Case> cases = {
        // Filled by a script later: kept as it stands.
        {"empty", "<head><style id=\"dyn\"></style>\n<style></style>\n</head>",
         "<head><style id=\"dyn\"></style>\n<style></style>\n</head>\n"},
        {"blank", "<head><style>\n  \n</style>\n</head>", "<head><style>\n  \n</style>\n</head>\n"},
        // The end tag was never written: it is now.
        {"unclosed", "<head><style title=\"t\">a{b:c}",
         "<head><style title=\"t\">\na{b:c;}\n</style>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Project p;
        ProjectItem* document = HTMLDocument(p, dir, c.source);
        EXPECT_EQ(DocumentText(document, Compact()), c.written);
    }
}

// A rule moved to another page takes nothing of its old page's elements along: here it
// came from the alternate sheet of its page, and the other page has one in the same place.
TEST(PageStyleElements, ARuleMovedToAnotherPageIsNewThere) {
    TempDir dir;
    Project p;
    ProjectItem* from = HTMLDocument(p, dir, kPage, "a.html");
    ProjectItem* to = HTMLDocument(p, dir, kPage, "b.html");
    p.Tree().Move(from->Child(1), to, InsertMode::FirstChild);
    EXPECT_EQ(DocumentText(to, Compact()),
              PageWith("  <style type=\"text/css\">\np{font-size:2em;}\n</style>\n" + kBase + kBig +
                       kPrint + kPlain));
    EXPECT_EQ(DocumentText(from, Compact()),
              PageWith(kBase + "  <style title=\"Big\"></style>\n" + kPrint + kPlain));
}

// Each item remembers its element in a byte: the elements after the 255th stay in the page
// as they stand, read by nobody and never changed.
TEST(PageStyleElements, ElementsPastTheLastCountedStayAsTheyStand) {
    std::string styles;
    for (int i = 1; i <= 300; ++i)
        styles +=
            "<style id=\"s" + std::to_string(i) + "\">.r" + std::to_string(i) + "{x:1}</style>\n";
    const std::string source = PageWith(styles);
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, source);
    ASSERT_EQ(document->ChildCount(), 255u);
    EXPECT_EQ(document->LastChild()->Name(), ".r255");
    EXPECT_EQ(document->LastChild()->StyleElement, 255);
    document->LastChild()->Data.Name = ".changed";
    const std::string written = DocumentText(document, Compact());
    EXPECT_NE(written.find("<style id=\"s255\">\n.changed{x:1;}\n</style>\n"
                           "<style id=\"s256\">.r256{x:1}</style>\n"),
              std::string::npos);
    EXPECT_NE(written.find("<style id=\"s300\">.r300{x:1}</style>\n</head>"), std::string::npos);
}

// Without any style element the page gets one new element, as before: where the head ends.
TEST(PageStyleElements, APageWithoutStyleGetsOneNewElement) {
    TempDir dir;
    Project p;
    ProjectItem* document = HTMLDocument(p, dir, "<head><title>T</title></head><body></body>");
    NewRule(p, document, InsertMode::LastChild, nullptr, "h1");
    NewRule(p, document, InsertMode::LastChild, nullptr, "h2");
    EXPECT_EQ(DocumentText(document, Compact()),
              "<head><title>T</title><style type=\"text/css\">\nh1{x:1;}\nh2{x:1;}\n</style>\n"
              "</head>\n<body></body>");
}

// Text that holds "</style" (a comment, a value the user typed) must not end the element it
// is written into: the rest of the page would become its text. Read back, the page holds
// the same items, and its head ends where it did.
TEST(PageStyleElements, TextHoldingAStyleEndTagStaysInItsElement) {
    const std::string css = "/* was: </style> here */\n"
                            "p::after { content: \"</STYLE><b>\" }\n"
                            "q { quotes: '</Style' \"\\\"\" }\n";
    struct Case {
        const char* name;
        const char* styles; // the page's own element, which the new rules join or not
    };
    const Case cases[] = {
        {"into a plain element", "<style>a{b:c}</style>\n"},
        {"into a new element", "<style id=\"theme\">a{b:c}</style>\n"},
        {"into a page without style", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Project p;
        ProjectItem* document = HTMLDocument(p, dir, PageWith(c.styles));
        ParseStyleText(p, document, css);
        const std::string items = Dump(document);
        ASSERT_NE(items.find("</style>"), std::string::npos) << items;
        for (const FormatSettings& format : {Normal(), Compact()}) {
            const std::string text = DocumentText(document, format);
            Project again;
            ProjectItem* read = HTMLDocument(again, dir, text, "again.html");
            EXPECT_EQ(Dump(read), items) << text;
            // The element holding the new rules ends at the last end tag of the head.
            const HtmlHead head = ScanHtmlHead(text);
            ASSERT_FALSE(head.parts.empty()) << text;
            EXPECT_EQ(head.parts.back().endTagBegin, text.rfind("</style>")) << text;
            EXPECT_EQ(head.stop, text.find("</head>")) << text;
        }
    }
    // A style sheet is no page: its text is written as it stands.
    TempDir dir;
    Project p;
    ProjectItem* sheet = LoadedFile(p, dir, "site.css", css);
    EXPECT_EQ(Count(DocumentText(sheet, Compact()), "</style>"), 1u);
    EXPECT_EQ(Count(DocumentText(sheet, Compact()), "</STYLE>"), 1u);
}

} // namespace
} // namespace plimo
