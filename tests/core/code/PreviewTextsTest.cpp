#include "core/code/PreviewTexts.h"

#include "core/code/PendingTexts.h"
#include "core/code/PreviewPage.h"
#include "core/code/SelectorPreview.h"
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "core/project/ProjectItem.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

CSSData Data(ItemKind kind, std::string name, std::string value = {}) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    d.Value = std::move(value);
    return d;
}

// A sheet /site/css/a.css with one rule; declarations are added by the tests.
class PreviewRule : public ::testing::Test {
protected:
    ProjectItem* Declare(std::string name, std::string value, ProjectItem* rule = nullptr) {
        return project.Tree().AddChild(rule ? rule : this->rule,
                                       Data(ItemKind::Property, std::move(name), std::move(value)));
    }
    ProjectItem* Rule(std::string selector, ProjectItem* container = nullptr) {
        return project.Tree().AddChild(container ? container : sheet,
                                       Data(ItemKind::Selector, std::move(selector)));
    }

    Project project;
    ProjectItem* site = project.Tree().AddChild(nullptr, Data(ItemKind::Directory, "/site/"));
    ProjectItem* sheet = project.Tree().AddChild(site, Data(ItemKind::StyleSheet, "css/a.css"));
    ProjectItem* rule = Rule("p.note");
};

TEST_F(PreviewRule, DeclarationValuesAsTheBrowserReadsThem) {
    struct Case {
        std::string value, text;
    };
    const std::vector<Case> cases{
        {"red", "red"},
        // Relative to the sheet's folder, steps up resolved.
        {"url(img/a.png)", "url(\"file:///site/css/img/a.png\")"},
        {"url( '../img/a b.png' )", "url(\"file:///site/img/a b.png\")"},
        {"url(\"./a.png\")", "url(\"file:///site/css/a.png\")"},
        // A path with a colon is taken as it is; the function name in any case.
        {"URL('C:/x.png')", "url(\"file:///C:/x.png\")"},
        {"url(C:\\dir\\x.png)", "url(\"file:///C:/dir/x.png\")"},
        {"url(/abs/x.png)", "url(\"file:///abs/x.png\")"},
        // A url on the web or in the text stays a url, not a file.
        {"url(https://example.org/a.png)", "url(\"https://example.org/a.png\")"},
        {"url(data:image/png;base64,AAA=)", "url(\"data:image/png;base64,AAA=\")"},
        // The words beside a url and a second url reach the browser too.
        {"url(a.png) no-repeat left", "url(\"file:///site/css/a.png\") no-repeat left"},
        {"url(a.png), url(b.png)",
         "url(\"file:///site/css/a.png\"), url(\"file:///site/css/b.png\")"},
        // A quote in a path cannot end the string early.
        {"url('a\"b.png')", "url(\"file:///site/css/a\\\"b.png\")"},
        // Not a url() function: left alone.
        {"myurl(a.png)", "myurl(a.png)"},
        {"url(a.png", "url(a.png"},
        {"counter(x) \"(\"", "counter(x) \"(\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ProjectItem* d = Declare("background", c.value);
        EXPECT_EQ(PreviewValueText(d), c.text);
    }
}

TEST_F(PreviewRule, DeclarationsTextSkipsDeletedDeclarations) {
    Declare("color", "red");
    Declare("margin", "0")->Visible = false;
    Declare("background", "url(img/a.png)");
    Declare("font-weight", "bold")->Data.Important = true;
    EXPECT_EQ(DeclarationsText(rule), " color: red;  background: "
                                      "url(\"file:///site/css/img/a.png\");  font-weight: bold "
                                      "!important; ");
    EXPECT_EQ(DeclarationsText(nullptr), "");
}

TEST_F(PreviewRule, DocumentStyleTakesTheContainersOwnVisibleRules) {
    Declare("color", "red");
    ProjectItem* gone = Rule("h2");
    Declare("color", "blue", gone);
    gone->Visible = false;
    ProjectItem* media = project.Tree().AddChild(sheet, Data(ItemKind::Media, "@media print"));
    ProjectItem* printed = Rule("h1", media);
    Declare("margin", "0", printed);
    project.Tree().AddChild(sheet, Data(ItemKind::Comment, "/* c */"));
    Rule("em");
    EXPECT_EQ(DocumentStyle(sheet), " p.note { color: red; } em {} ");
    // An @media block as the active container gives its own rules.
    EXPECT_EQ(DocumentStyle(media), " h1 { margin: 0; } ");
    EXPECT_EQ(DocumentStyle(nullptr), " ");
}

TEST(ElementChoices, FromTheSelector) {
    struct Case {
        std::string selector;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"ul > li.first, a:hover", {"ul", "li", "a"}},
        {"div.note", {"div"}},
        {".note, #main, :root, *, ::before", {}},
        {"P em, p STRONG", {"P", "em", "STRONG"}},
        {"h1+h2>h3", {"h1", "h2", "h3"}},
        {"p ~ span", {"p", "span"}},
        {"input[type=text]", {"input"}},
        {"my-element_2", {"my-element_2"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(ElementChoices(c.selector), c.names);
    }
}

TEST(PreviewSampleTexts, TenInOrder) {
    const auto& texts = PreviewSampleTexts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "Sample text");
    EXPECT_EQ(texts[4], "Brick quiz whangs jumpy veldt fox!");
}

class SelectorPreviewTexts : public PreviewRule {
protected:
    void SetUp() override {
        tags.Write("Tags/h1.html", "<h1>&t</h1>\n<p>&t and &T</p>");
        tags.Write("Tags/ol.html", "<ol><li>&t</li></ol>");
        preview.SetTagsFolder(tags / "Tags");
        Declare("color", "red");
    }
    TempDir tags;
    SelectorPreview preview;
};

TEST_F(SelectorPreviewTexts, BodiesAndTheirTags) {
    struct Case {
        bool html;
        std::string element, sample;
        bool block, text;
        std::string body, tag;
    };
    const std::string span = "<SPAN class=\"def\">";
    const std::vector<Case> cases{
        {false, "", "a<b", false, false, span + "a&lt;b</SPAN>", ".def"},
        {false, "h1", "\"x\" & <y>", false, false, span + "&quot;x&quot; &amp; &lt;y&gt;</SPAN>",
         ".def"},
        // An element without a sample file: the generated one, still with class "def".
        {true, "h2", "Sample text", false, false, "<h2 class=\"def\">Sample text</h2>", ".def"},
        // A sample file: its mark-up with each "&t" (that case only) replaced; its element
        // is the style's selector, in the case chosen.
        {true, "h1", "S", false, false, "<h1>S</h1>\n<p>S and &T</p>", "h1"},
        {true, "H1", "S", false, false, "<h1>S</h1>\n<p>S and &T</p>", "H1"},
        // No element chosen: the span.
        {true, "", "S", false, false, span + "S</SPAN>", ".def"},
        // A choice that is no element name never names a file.
        {true, "../Tags/h1", "S", false, false, span + "S</SPAN>", ".def"},
        {false, "", "S", true, true,
         "<div class=\"sur\">Before block</div><span class=\"sur\">Before text</span>" + span +
             "S</SPAN><span class=\"sur\">After text</span><div class=\"sur\">After block</div>",
         ".def"},
        {false, "", "S", false, true,
         "<span class=\"sur\">Before text</span>" + span +
             "S</SPAN><span class=\"sur\">After text</span>",
         ".def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element + " " + c.sample);
        preview.Choices = {c.block, c.text, c.html, c.element, c.sample};
        EXPECT_EQ(preview.Body(rule), c.body);
        EXPECT_EQ(preview.Tag(), c.tag);
        EXPECT_EQ(preview.Style(rule), c.tag + " { color: red; }");
    }
}

TEST_F(SelectorPreviewTexts, TagChangesAskForANewStyle) {
    preview.Choices.HtmlStyle = true;
    preview.Choices.Element = "ol";
    preview.Body(rule);
    EXPECT_TRUE(preview.TagChanged()); // from none to "ol"
    preview.Body(rule);
    EXPECT_FALSE(preview.TagChanged());
    preview.Choices.Element = "ul";
    preview.Body(rule);
    EXPECT_TRUE(preview.TagChanged());
    EXPECT_EQ(preview.Tag(), ".def");
}

TEST_F(SelectorPreviewTexts, NoActiveRuleKeepsTheTagAndShowsOnlyTheBoxes) {
    preview.Choices.HtmlStyle = true;
    preview.Choices.Element = "ol";
    preview.Body(rule);
    preview.Choices.BlockBoxes = true;
    EXPECT_EQ(preview.Body(nullptr),
              "<div class=\"sur\">Before block</div><div class=\"sur\">After block</div>");
    EXPECT_FALSE(preview.TagChanged());
    EXPECT_EQ(preview.Style(nullptr), "ol {}");
    preview.Choices.BlockBoxes = false;
    EXPECT_EQ(preview.Body(nullptr), "");
}

TEST(PendingTexts, WaitWhileLoadingBodyFirstLastOfEachKind) {
    struct Step {
        char op; // 'o' open, 'b' body, 's' style, 'l' loaded
        std::string text;
        bool appliedNow; // for 'b' and 's'
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::optional<std::string> body, style; // what the last load hands over
    };
    const std::vector<Case> cases{
        {"both before the load", {{'o'}, {'b', "B", false}, {'s', "S", false}, {'l'}}, "B", "S"},
        {"last style kept", {{'o'}, {'s', "S1", false}, {'s', "S2", false}, {'l'}}, {}, "S2"},
        {"ready: at once", {{'o'}, {'l'}, {'b', "B", true}, {'s', "S", true}, {'l'}}, {}, {}},
        // An empty body set while loading still empties the page's body.
        {"empty body waits too", {{'o'}, {'b', "", false}, {'l'}}, "", {}},
        // Opened again: what waited is still handed over by the next load.
        {"reopened", {{'o'}, {'b', "B", false}, {'o'}, {'b', "B2", false}, {'l'}}, "B2", {}},
        {"before any open", {{'b', "B", true}, {'l'}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendingTexts texts;
        PendingTexts::Waiting last;
        for (const Step& s : c.steps) {
            if (s.op == 'o')
                texts.Opened();
            else if (s.op == 'l')
                last = texts.Loaded();
            else
                EXPECT_EQ(s.op == 'b' ? texts.SetBody(s.text) : texts.SetStyle(s.text),
                          s.appliedNow);
        }
        EXPECT_EQ(last.Body, c.body);
        EXPECT_EQ(last.Style, c.style);
        EXPECT_FALSE(texts.Loading());
        EXPECT_FALSE(texts.PendingBody() || texts.PendingStyle());
    }
}

TEST(ComposePreviewPage, ReplacesTheSecondStyleAndTheBody) {
    struct Case {
        std::string page;
        std::optional<std::string> style, body;
        std::string out;
    };
    const std::vector<Case> cases{
        {"<html><head><style>.sur{}</style><style></style></head><body>x</body></html>", "S", "B",
         "<html><head><style>.sur{}</style><style>S</style></head><body>B</body></html>"},
        // One style sheet: the preview's goes in front of it, the page's keeps its rules.
        {"<head><STYLE type=\"text/css\">p{}</STYLE></head><BODY class=a>x</BODY>",
         "S",
         {},
         "<head><style>S</style><STYLE type=\"text/css\">p{}</STYLE></head><BODY class=a>x</BODY>"},
        {"<html><head><title>t</title></head><body></body></html>", "S", "B",
         "<html><head><style>S</style><title>t</title></head><body>B</body></html>"},
        {"<p>no head</p>", "S", "B", "<style>S</style><p>no head</p><body>B</body>"},
        // A style element in the body is not the head's.
        {"<head><style>a{}</style></head><body></body>", "S", "<style>x</style>",
         "<head><style>S</style><style>a{}</style></head><body><style>x</style></body>"},
        // Nothing given: the page as it is; <stylesheet> is no style element.
        {"<head><stylesheet></head><body>x</body>",
         {},
         {},
         "<head><stylesheet></head><body>x</body>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(ComposePreviewPage(c.page, c.style, c.body), c.out);
    }
}

} // namespace
} // namespace plimo

namespace plimo {
namespace {

// The shipped samples: each is named after an element and has a place for the sample text;
// the preview pages keep their fixed styles in a first style element and leave the second
// to the preview.
TEST(PreviewData, TagSamplesAndPages) {
    const std::filesystem::path tags = std::filesystem::path(PLIMO_DATA) / "Tags";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tags)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(entry.path().extension(), ".html");
        EXPECT_TRUE(IsElementName(name));
        EXPECT_NE(ReadFileText(entry.path().string()).find("&t"), std::string::npos);
        ++count;
    }
    EXPECT_GE(count, 40);
    for (const char* page : {"Selector.html", "Style.html"}) {
        SCOPED_TRACE(page);
        const std::string text =
            ReadFileText((std::filesystem::path(PLIMO_DATA) / "Preview" / page).string());
        const auto styles = [](const std::string& t) {
            int n = 0;
            for (std::size_t at = t.find("<style"); at != std::string::npos;
                 at = t.find("<style", at + 1))
                ++n;
            return n;
        };
        const std::string composed = ComposePreviewPage(text, std::string("MARK"), std::nullopt);
        EXPECT_EQ(styles(text), 2);
        EXPECT_EQ(styles(composed), 2);
        EXPECT_NE(composed.find("</style>\n<style>MARK</style>"), std::string::npos);
    }
}

} // namespace
} // namespace plimo
