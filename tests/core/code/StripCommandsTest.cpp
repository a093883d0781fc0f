#include "core/code/StripCommands.h"

#include "core/project/CSSData.h"
#include "core/project/ProjectItem.h"

#include <gtest/gtest.h>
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
        // The text after "</script>" goes with it.
        {S, "<p>a</p><script>x</script>\r\n<p>b</p>", "<p>a</p><p>b</p>", 1},
        {S, "<SCRIPT type=\"t\">if (a < b) x();</Script><p>b</p>", "<p>b</p>", 1},
        {S, "<p>a</p><script>x</script><script>y</script><i>", "<p>a</p><i>", 2},
        // Unclosed: to the end of the text.
        {S, "<p>a</p><script>x<p>b</p>", "<p>a</p>", 1},
        // Start tags are rebuilt: handlers and valueless attributes go, values get quotes.
        {S, "<input type=text onclick=\"f()\" checked>", "<input type=\"text\">", 0},
        {S, "<body onload='go()' one=\"1\" on=\"x\" onab=y class=a>t</body>",
         "<body one=\"1\" on=\"x\" onab=\"y\" class=\"a\">t</body>", 0},
        {S, "<p a=\"1\" a=\"2\">", "<p a=\"1\" a=\"1\">", 0},
        // Other tags go out as they were.
        {S, "<!-- c --><br/></p><?pi x?>", "<!-- c --><br/></p><?pi x?>", 0},
        // A self-closed script is the whole element: what follows it stays.
        {S, "<script src=\"x.js\"/>\n<p>kept</p>", "<p>kept</p>", 1},
        // So is a stray end tag.
        {S, "<p>a</p></script>\n<p>kept</p>", "<p>a</p><p>kept</p>", 1},
    });
}

TEST(StripText, ControlsAndObjects) {
    const auto C = StripKind::Controls;
    const auto O = StripKind::Objects;
    Check({
        {C, "<p>a</p><form action=x><input></form>\n<p>b</p>", "<p>a</p><p>b</p>", 1},
        // Forms do not nest: the first end tag ends the skip, and a stray one goes alone.
        {C, "<FORM><form></form>tail</form><i>", "<i>", 2},
        {C, "<p>a</p><form><input>", "<p>a</p>", 1},
        {C, "<p onclick=\"x\" checked>", "<p onclick=\"x\" checked>", 0},
        {O, "<object data=a><param name=p></object> <p>b</p>", "<p>b</p>", 1},
        {O, "<object data=a/><p>kept</p>", "<p>kept</p>", 1},
        {O, "<p>x</p>", "<p>x</p>", 0},
    });
}

TEST(StripText, CommentsImagesAndClasses) {
    const auto M = StripKind::Comments;
    const auto I = StripKind::Images;
    const auto K = StripKind::Classes;
    Check({
        {M, "<!DOCTYPE html>\n<p><!-- a -->b</p>", "\n<p>b</p>", 2},
        // A comment ends at its first ">".
        {M, "<p><!-- a > b --></p>", "<p> b --></p>", 1},
        {M, "<p>x</p>", "<p>x</p>", 0},
        {I, "<p>x</p><img src=\"a.gif\">y", "<p>x</p>y", 1},
        {I, "<IMG src=a/>1<img>2</img>3", "123", 3},
        {I, "<p>x</p>", "<p>x</p>", 0},
        {K, "<p class=\"a\" class=\"b\">", "<p>", 2},
        {K, "<p class=a id=b>x</p><br class=c/>", "<p id=\"b\">x</p><br class=c/>", 1},
        // Start tags are rebuilt even without a class.
        {K, "<input checked value=v>", "<input value=\"v\">", 0},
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
