#include "core/code/StripCommands.h"

#include "core/project/CSSData.h"
#include "core/project/ProjectItem.h"
#include "support/TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace plimo {
namespace {

struct Case {
    StripKind kind;
    std::string in, out;
    int count;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const StripResult r = StripText(c.kind, c.in);
        EXPECT_EQ(r.text, c.out);
        EXPECT_EQ(r.count, c.count);
    }
}

TEST(StripText, Scripts) {
    const auto S = StripKind::Scripts;
    Check({
        // The element goes; the page's text after "</script>" stays.
        {S, "<p>a</p><script>x</script>\r\n<p>b</p>", "<p>a</p>\r\n<p>b</p>", 1},
        {S, "<p>a<script>x</script>z</p>", "<p>az</p>", 1},
        {S, "<SCRIPT type=\"t\">if (a < b) x();</Script><p>b</p>", "<p>b</p>", 1},
        {S, "<p>a</p><script>x</script><script>y</script><i>", "<p>a</p><i>", 2},
        // Unclosed: to the end of the text.
        {S, "<p>a</p><script>x<p>b</p>", "<p>a</p>", 1},
        // Event handlers are scripts: they go, each counted; the rest of the tag stays as
        // written, valueless attributes and quotes included.
        {S, "<input type=text onclick=\"f()\" checked>", "<input type=text checked>", 1},
        {S, "<body onload='go()' one=\"1\" on=\"x\" onab=y class=a>t</body>",
         "<body one=\"1\" on=\"x\" onab=y class=a>t</body>", 1},
        {S, "<p a=\"1\" a=\"2\">", "<p a=\"1\" a=\"2\">", 0},
        {S, "<p title='say \"hi\"' onclick=\"f('a')\">x</p>", "<p title='say \"hi\"'>x</p>", 1},
        {S, "<img src=a.gif ONLOAD = \"f()\" onerror=g() />z", "<img src=a.gif />z", 2},
        {S, "<a\nonmouseover=\"x(1, 'y')\"\nhref=b>", "<a\nhref=b>", 1},
        // A page whose only scripts are handlers.
        {S, "<body onload=\"a()\"><p onclick=\"b()\">x</p></body>", "<body><p>x</p></body>", 2},
        // Other tags go out as they were.
        {S, "<!-- c --><br/></p><?pi x?>", "<!-- c --><br/></p><?pi x?>", 0},
        // A self-closed script is the whole element: what follows it stays.
        {S, "<script src=\"x.js\"/>\n<p>kept</p>", "\n<p>kept</p>", 1},
        // So is a stray end tag.
        {S, "<p>a</p></script>\n<p>kept</p>", "<p>a</p>\n<p>kept</p>", 1},
    });
}

TEST(StripText, ControlsAndObjects) {
    const auto C = StripKind::Controls;
    const auto O = StripKind::Objects;
    Check({
        // The element goes; the text after its end tag stays.
        {C, "<p>a</p><form action=x><input></form>\n<p>b</p>", "<p>a</p>\n<p>b</p>", 1},
        {C, "<div><form>...</form>z</div>", "<div>z</div>", 1},
        // Forms do not nest: the first end tag ends the skip, and a stray one goes alone.
        {C, "<FORM><form></form>tail</form><i>", "tail<i>", 2},
        {C, "<p>a</p><form><input>", "<p>a</p>", 1},
        {C, "<p onclick=\"x\" checked>", "<p onclick=\"x\" checked>", 0},
        {O, "<object data=a><param name=p></object> <p>b</p>", " <p>b</p>", 1},
        {O, "<p><object data=a></object>z</p>", "<p>z</p>", 1},
        {O, "<object data=a/><p>kept</p>", "<p>kept</p>", 1},
        {O, "<p>x</p>", "<p>x</p>", 0},
    });
}

// Today's pages show images, embedded content and controls through more elements than
// img, object and form; each goes whole and counts once, as those do.
TEST(StripText, TodaysElementsOfEachKind) {
    const auto I = StripKind::Images;
    const auto O = StripKind::Objects;
    const auto C = StripKind::Controls;
    Check({
        // A picture goes with its sources and its img: a source's srcset would still show.
        {I,
         "<p>a</p><picture>\n  <source srcset=\"a.avif\" type=\"image/avif\">\n"
         "  <source srcset=\"a.webp\">\n  <img src=\"a.jpg\" alt=\"\">\n</picture>\n<p>b</p>",
         "<p>a</p>\n<p>b</p>", 1},
        {I, "<PICTURE><source srcset=x></Picture>1<img src=y>2", "12", 2},
        {I, "<picture/>1</picture>2", "12", 2},
        // A video's sources are no images.
        {I, "<video><source src=v.webm></video>", "<video><source src=v.webm></video>", 0},
        {O, "<p>a</p><iframe src=\"https://x\" title=\"map\"></iframe>\n<p>b</p>",
         "<p>a</p>\n<p>b</p>", 1},
        // What an iframe holds is text, not mark-up: only its own end tag ends it.
        {O, "<iframe><p>no frames</p></iframe>z", "z", 1},
        {O, "<embed src=a.swf type=t>z<embed src=b.svg />y", "zy", 2},
        // The embed of an old object goes with the object.
        {O, "<object data=a><param name=p><embed src=a></object>z", "z", 1},
        {O, "<iframe src=a><embed src=b>", "", 1},
        {C, "<label>Name <input name=n form=f></label>", "<label>Name </label>", 1},
        {C, "<button type=button onclick=\"go()\"><b>Go</b></button>\n<p>b</p>", "\n<p>b</p>", 1},
        {C, "<select name=s><option>1<option selected>2</select>z", "z", 1},
        // A text area's text may look like mark-up; it ends at its own end tag only.
        {C, "<textarea>a </button> <input></textarea>z", "z", 1},
        {C, "<input type=hidden><input type=text>t<button/>u", "tu", 3},
        // Controls inside a form go with it and are counted with it.
        {C, "<form><input><button>b</button></form><input>x", "x", 2},
        // Names that only begin like a control's are not controls.
        {C, "<inputs><buttons>x</buttons><selection>", "<inputs><buttons>x</buttons><selection>",
         0},
    });
}

TEST(StripText, CommentsImagesAndClasses) {
    const auto M = StripKind::Comments;
    const auto I = StripKind::Images;
    const auto K = StripKind::Classes;
    Check({
        // A doctype is no comment: without it a page renders in quirks mode.
        {M, "<!DOCTYPE html>\n<p><!-- a -->b</p>", "<!DOCTYPE html>\n<p>b</p>", 1},
        // A comment ends at its "-->", not at a ">" inside it, and goes whole.
        {M, "<p><!-- a > b --></p>", "<p></p>", 1},
        {M, "<!--<div>old</div>-->\n<div>new</div>", "\n<div>new</div>", 1},
        {M, "a<!-- x -- y -->b<!-- z --!>c", "abc", 2},
        {M, "a<!-->b<!--->c<!---->d", "abcd", 3},
        {M, "<p>a</p><!-- open to the end <p>b</p>", "<p>a</p>", 1},
        // CDATA sections, declarations and instructions stay, and so does what they hold.
        {M, "<s><![CDATA[ <!-- kept --> ]]></s><!-- gone -->", "<s><![CDATA[ <!-- kept --> ]]></s>",
         1},
        {M, "<!DOCTYPE x [<!ENTITY e \"v\"><!-- c -->]><?pi a?>",
         "<!DOCTYPE x [<!ENTITY e \"v\">]><?pi a?>", 1},
        // Script and style text and attribute values are no mark-up.
        {M, "<script>s = \"<!--\";</script><!--c-->", "<script>s = \"<!--\";</script>", 1},
        {M, "<STYLE media=x><!-- p {} --></STYLE>", "<STYLE media=x><!-- p {} --></STYLE>", 0},
        {M, "<a title=\"<!-- t -->\" href='<!--'>x</a>",
         "<a title=\"<!-- t -->\" href='<!--'>x</a>", 0},
        {M, "<script src=a.js/><!-- c -->", "<script src=a.js/>", 1},
        {M, "<p>x</p>", "<p>x</p>", 0},
        {I, "<p>x</p><img src=\"a.gif\">y", "<p>x</p>y", 1},
        {I, "<IMG src=a/>1<img>2</img>3", "123", 3},
        {I, "<p>x</p>", "<p>x</p>", 0},
        {K, "<p class=\"a\" class=\"b\">", "<p>", 2},
        // Self-closed tags too (SVG and XHTML write them so).
        {K, "<p class=a id=b>x</p><br class=c/>", "<p id=b>x</p><br/>", 2},
        {K, "<rect CLASS='x' width=\"1\" />", "<rect width=\"1\" />", 1},
        // Only the class goes: the tag stays as written, quotes and valueless ones too.
        {K, "<input checked value=v>", "<input checked value=v>", 0},
        {K, "<p title='say \"hi\"' class=a>", "<p title='say \"hi\"'>", 1},
        {K, "<p data-class=\"a\" classy=b class = \"c d\">", "<p data-class=\"a\" classy=b>", 1},
    });
}

TEST(StripText, Markup) {
    const auto L = StripKind::Markup;
    Check({
        {L, "<p>a <b>b</b></p>\n", "a b\n", 4},
        {L, "<!-- c --><?x?>t", "t", 2},
        // Text in front of the first "<" is text and stays.
        {L, "Hello <b>world</b>", "Hello world", 2},
        {L, "no tags", "no tags", 1},
    });
}

// The bytes of a fixture file; a missing one fails the test.
std::string FixtureBytes(const std::string& relative) {
    std::ifstream in(std::string(PLIMO_FIXTURES) + "/" + relative, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "missing fixture " << relative;
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(StripText, CommentsLeaveEachPageButItsCommentsAsItWas) {
    struct Page {
        std::string file;
        int comments; // with this many, the expected text is FILE.stripped
    };
    const std::vector<Page> pages{
        {"html5/index.html", 0},   {"site/index.html", 0},    {"site/frame.html", 0},
        {"site/page.svg", 0},      {"site/data.xml", 0},      {"markup/comments.html", 7},
        {"markup/legacy.html", 3}, {"markup/drawing.svg", 4},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        const std::string text = FixtureBytes(page.file);
        const std::string expected =
            page.comments > 0 ? FixtureBytes(page.file + ".stripped") : text;
        const StripResult r = StripText(StripKind::Comments, text);
        EXPECT_EQ(r.text, expected);
        EXPECT_EQ(r.count, page.comments);
        // The doctype stays where it was: the page's first line when it has one.
        if (text.starts_with("<!DOCTYPE")) {
            EXPECT_EQ(r.text.substr(0, r.text.find('\n')), text.substr(0, text.find('\n')));
        }
    }
}

TEST(StripText, NoMatchLeavesTheTextAsItWas) {
    const std::string page = "<html>\r\n<p class=\"a\">x</p>\n</html>";
    for (StripKind kind : {StripKind::Scripts, StripKind::Controls, StripKind::Objects,
                           StripKind::Comments, StripKind::Images}) {
        const StripResult r = StripText(kind, page);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.text, page);
    }
}

TEST(StripReport, CountWords) {
    const std::vector<std::pair<StripKind, std::string>> cases{
        {StripKind::Scripts, "Deleted 0 script(s)"},
        {StripKind::Controls, "Deleted 0 control forms(s)"},
        {StripKind::Objects, "Deleted 0 object(s)"},
        {StripKind::Comments, "Deleted 0 comment(s)"},
        {StripKind::Classes, "Deleted 0 class(es)"},
        {StripKind::Images, "Deleted 0 image(s)"},
        {StripKind::Markup, "Deleted 0 ML tags"},
    };
    for (const auto& [kind, report] : cases)
        EXPECT_EQ(StripReport(kind, 0), report);
    EXPECT_EQ(StripReport(StripKind::Images, 12), "Deleted 12 image(s)");
}

TEST(StripEnabledFor, TheFocusedKindChoosesTheCommands) {
    const std::vector<StripKind> all{StripKind::Scripts,  StripKind::Controls, StripKind::Objects,
                                     StripKind::Comments, StripKind::Classes,  StripKind::Images,
                                     StripKind::Markup};
    struct Case {
        ItemKind kind;
        bool comments, others;
    };
    const std::vector<Case> cases{
        {ItemKind::HTMLDocument, true, true}, {ItemKind::XHTMLDocument, true, true},
        {ItemKind::XMLDocument, true, true},  {ItemKind::SVGDocument, true, true},
        {ItemKind::Property, true, false},    {ItemKind::Selector, true, false},
        {ItemKind::Media, true, false},       {ItemKind::StyleSheet, true, false},
        {ItemKind::Comment, true, false},     {ItemKind::AtRule, false, false},
        {ItemKind::Directory, false, false},  {ItemKind::OtherFile, false, false},
    };
    for (const Case& c : cases) {
        ProjectItem item;
        item.Data.Kind = c.kind;
        for (StripKind kind : all)
            EXPECT_EQ(StripEnabledFor(&item, kind),
                      kind == StripKind::Comments ? c.comments : c.others)
                << KindWord(c.kind) << " " << int(kind);
    }
    for (StripKind kind : all)
        EXPECT_FALSE(StripEnabledFor(nullptr, kind));
}

} // namespace
} // namespace plimo
