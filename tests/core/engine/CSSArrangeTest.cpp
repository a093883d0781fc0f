#include "core/engine/CSSArrange.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

const std::string kKept = "(kept)";

// The split as the parser sees it: one "name:value" a line, or kKept when the
// declaration stays whole.
std::string Split(std::string_view name, std::string_view value) {
    Arrange arrange;
    if (!arrange.Select(name))
        return "(no shorthand)";
    if (!arrange.Run(value))
        return kKept;
    std::string out;
    for (const auto& [longName, longValue] : arrange.Lines())
        out += longName + ":" + longValue + "\n";
    return out;
}

struct ArrangeCase {
    std::string name;
    std::string value;
    std::string lines; // kKept when Run must refuse
};

void ExpectSplits(const std::vector<ArrangeCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.value);
        EXPECT_EQ(Split(c.name, c.value), c.lines);
    }
}

TEST(CSSArrange, SelectsTheShorthandGroups) {
    const std::vector<std::string> shorthands = {
        "margin",       "padding", "border-width", "border-color", "border-style",  "font",
        "background",   "outline", "border",       "border-top",   "border-bottom", "border-left",
        "border-right", "MARGIN",  "Font",         "BORDER-Top",   "Background"};
    for (const auto& name : shorthands) {
        SCOPED_TRACE(name);
        Arrange arrange;
        EXPECT_TRUE(Arrange::MaySelect(name));
        ASSERT_TRUE(arrange.Select(name));
        std::string lower = name;
        for (char& ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(arrange.PropertyName(), lower);
    }
    // Only whole bracketed names count.
    const std::vector<std::string> others = {
        "list-style",     "border-radius", "color",     "border-top-width",
        "border-spacing", "font-family",   "font-size", "background-color",
        "margin-top",     "outline-width", "",          "marg",
        "border-",        "fonts",         "[margin]",  "margin][padding",
        "-margin"};
    for (const auto& name : others) {
        SCOPED_TRACE(name);
        Arrange arrange;
        EXPECT_FALSE(arrange.Select(name));
        EXPECT_FALSE(arrange.Run("1px 2px")) << "nothing to split without a pattern";
        EXPECT_TRUE(arrange.Lines().empty());
    }
    for (const std::string name : {"color", "display", "x", "", "width", "list-style-type"})
        EXPECT_FALSE(Arrange::MaySelect(name)) << name;
}

// border is the border pattern, border-width one of the side shorthands.
TEST(CSSArrange, BorderAndBorderWidthUseDifferentGroups) {
    ExpectSplits({
        {"border", "1px", "border-width:1px\n"},
        {"border-width", "1px", "border-width:1px\n"},
        {"border-width", "1px 2px",
         "border-top-width:1px\nborder-right-width:2px\nborder-bottom-width:1px\n"
         "border-left-width:2px\n"},
        // Two widths have no place in the border pattern.
        {"border", "1px 2px", kKept},
    });
}

TEST(CSSArrange, SideShorthands) {
    ExpectSplits({
        {"MARGIN", "1px 2px",
         "margin-top:1px\nmargin-right:2px\nmargin-bottom:1px\nmargin-left:2px\n"},
        {"border-color", "red blue",
         "border-top-color:red\nborder-right-color:blue\nborder-bottom-color:red\n"
         "border-left-color:blue\n"},
        {"padding", "0", "padding:0\n"},
        {"margin", "1px 2px 3px",
         "margin-top:1px\nmargin-right:2px\nmargin-bottom:3px\nmargin-left:2px\n"},
        {"padding", "1px 2px 3px 4px",
         "padding-top:1px\npadding-right:2px\npadding-bottom:3px\npadding-left:4px\n"},
        {"border-style", "solid none dotted",
         "border-top-style:solid\nborder-right-style:none\nborder-bottom-style:dotted\n"
         "border-left-style:none\n"},
        {"margin", "  0   auto ",
         "margin-top:0\nmargin-right:auto\nmargin-bottom:0\nmargin-left:auto\n"},
        {"margin", "-0.5rem\t-1rem",
         "margin-top:-0.5rem\nmargin-right:-1rem\nmargin-bottom:-0.5rem\nmargin-left:-1rem\n"},
        // Blanks inside a function stay in its one word.
        {"padding", "calc(1px + 2px) 0",
         "padding-top:calc(1px + 2px)\npadding-right:0\npadding-bottom:calc(1px + 2px)\n"
         "padding-left:0\n"},
        // One word is the shorthand itself, whatever it is.
        {"margin", "inherit", "margin:inherit\n"},
        {"padding", "auto", "padding:auto\n"},
        {"margin", "", "margin:\n"},
        {"padding", "   ", "padding:\n"},
        // A fifth side has no place.
        {"margin", "1px 2px 3px 4px 5px", kKept},
    });
}

TEST(CSSArrange, FontPattern) {
    ExpectSplits({
        {"font", "bold 12px/1.5 Arial, sans-serif",
         "font-size:12px\nline-height:1.5\nfont-weight:bold\nfont-family:Arial, sans-serif\n"},
        {"font", "12px 'Times New Roman', serif",
         "font-size:12px\nfont-family:'Times New Roman', serif\n"},
        // The second "normal" goes on to the next entry that lists it; the size, placed by
        // type, comes out on top.
        {"font", "normal normal 400 12px Arial",
         "font-size:12px\nfont-style:normal\nfont-variant:normal\nfont-weight:400\n"
         "font-family:Arial\n"},
        {"font", "normal normal normal 12px Arial",
         "font-size:12px\nfont-style:normal\nfont-variant:normal\nfont-weight:normal\n"
         "font-family:Arial\n"},
        {"font", "italic small-caps bold 12px/normal Georgia, serif",
         "font-size:12px\nline-height:normal\nfont-style:italic\nfont-variant:small-caps\n"
         "font-weight:bold\nfont-family:Georgia, serif\n"},
        {"FONT", "BOLD 100% Arial", "font-size:100%\nfont-weight:BOLD\nfont-family:Arial\n"},
        {"font", "0/0 a", "font-size:0\nline-height:0\nfont-family:a\n"},
        {"font", "caption", "font:caption\n"},
        {"font", "message-box", "font:message-box\n"},
        {"font", "10px 'a, b'", "font-size:10px\nfont-family:'a, b'\n"},
        // The family is the end of the value as written.
        {"font", "10px 'a',serif", "font-size:10px\nfont-family:'a',serif\n"},
        {"font", "", "font:\n"},
        // A quoted word is never split at its "/".
        {"font", "12px \"a/b\"", "font-size:12px\nfont-family:\"a/b\"\n"},
        // The "/" must have a size and a line height on either side.
        {"font", "12px / 1.5 Arial", kKept},
        {"font", "12px/ 1.5 Arial", kKept},
        {"font", "12px /1.5 Arial", kKept},
        // Substituted values: the words are not known before the browser fills them in.
        {"font", "12px/1.5 var(--f)", kKept},
        {"font", "12px VAR(--f)", kKept},
        {"font", "12px env(--f)", kKept},
        {"font", "12px Attr(data-font)", kKept},
        // A CSS-wide keyword is meant for every longhand at once.
        {"font", "inherit", kKept},
        {"font", " INHERIT ", kKept},
        {"font", "initial", kKept},
        {"font", "unset", kKept},
        {"font", "revert", kKept},
        {"font", "revert-layer", kKept},
        // Text glued before a quote, and unclosed quotes or parentheses, would be lost.
        {"font", "12px x\"y\"", kKept},
        {"font", "12px 'Arial", kKept},
        {"font", "12px \"Arial", kKept},
        {"font", "12px calc(1px", kKept},
    });
}

TEST(CSSArrange, BackgroundPattern) {
    ExpectSplits({
        {"background", "url(x.png) no-repeat 10px 20px",
         "background-position:10px 20px\nbackground-image:url(x.png)\n"
         "background-repeat:no-repeat\n"},
        {"background", "white", "background-color:white\n"},
        {"background", "top left", "background-position:top left\n"},
        {"background", "none", "background-image:none\n"},
        {"background", "transparent", "background-color:transparent\n"},
        {"background", "rgb(0, 0, 0)", "background-color:rgb(0, 0, 0)\n"},
        {"background", "red url( a.png ) repeat-x fixed",
         "background-image:url(a.png)\nbackground-color:red\nbackground-repeat:repeat-x\n"
         "background-attachment:fixed\n"},
        {"background", "#fff center center",
         "background-color:#fff\nbackground-position:center center\n"},
        {"background", "none repeat scroll 0 0 #fff",
         "background-color:#fff\nbackground-image:none\nbackground-repeat:repeat\n"
         "background-attachment:scroll\nbackground-position:0 0\n"},
        {"background", "transparent url(a.png) no-repeat left 50%",
         "background-image:url(a.png)\nbackground-color:transparent\n"
         "background-repeat:no-repeat\nbackground-position:left 50%\n"},
        // "inherit" glued to the attachment target is no key of it: the third "inherit"
        // passes the attachment by and lands in the position.
        {"background", "none no-repeat inherit",
         "background-image:none\nbackground-repeat:no-repeat\nbackground-position:inherit\n"},
        // A value may hold colons and semicolons of its own.
        {"background", "url(data:image/png;base64,AAAA) no-repeat",
         "background-image:url(data:image/png;base64,AAAA)\nbackground-repeat:no-repeat\n"},
        {"background", "", "background:\n"},
        // Words with no place keep the declaration whole.
        {"background", "linear-gradient(to right, rgba(0,0,0,.5) 0%, #fff 100%)", kKept},
        {"background", "url(a.png), url(b.png)", kKept},
        {"background", "top left center", kKept},
        {"background", "red blue", kKept},
        {"background", "url(a.png) center / cover no-repeat", kKept},
        {"background", "url(a.png) 1rem 2rem", kKept},
        {"background", "var(--bg)", kKept},
        {"background", "inherit", kKept},
        {"background", "Unset", kKept},
        {"background", "url(a.png", kKept},
    });
}

TEST(CSSArrange, BorderPattern) {
    ExpectSplits({
        {"border", "1px solid red", "border-color:red\nborder-width:1px\nborder-style:solid\n"},
        // The catch-all keeps a word of no known type on a line of the shorthand itself.
        {"border", "1px solid red foo",
         "border:foo\nborder-color:red\nborder-width:1px\nborder-style:solid\n"},
        {"border", "1px solid red foo bar",
         "border:foo bar\nborder-color:red\nborder-width:1px\nborder-style:solid\n"},
        // The second "inherit" goes on to border-color.
        {"border", "thin inherit", "border-width:thin\nborder-color:inherit\n"},
        {"border", "0", "border-width:0\n"},
        {"border", "none", "border-style:none\n"},
        {"border", "1px SOLID Red", "border-color:Red\nborder-width:1px\nborder-style:SOLID\n"},
        {"border", "solid transparent", "border-color:transparent\nborder-style:solid\n"},
        {"border-top", "0.3em solid transparent",
         "border-top-color:transparent\nborder-top-width:0.3em\nborder-top-style:solid\n"},
        {"border-left", "medium", "border-left-width:medium\n"},
        {"outline", "0", "outline-width:0\n"},
        {"outline", "1px dotted blue",
         "outline-color:blue\noutline-width:1px\noutline-style:dotted\n"},
        {"border", "", "border:\n"},
        {"border", "initial", kKept},
        {"border", "inherit", kKept},
        {"border-top", "inherit", kKept},
        {"border", "1px solid var(--c)", kKept},
        // A second width or color has no place; a second style is of no known type, so
        // the catch-all takes it.
        {"border", "thin 2px solid", kKept},
        {"border", "red blue", kKept},
        {"border", "solid dashed", "border:dashed\nborder-style:solid\n"},
    });
}

TEST(CSSArrange, SplitWords) {
    struct Case {
        std::string value;
        bool ok;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"", true, {}},
        {"   ", true, {}},
        {"1px  2px", true, {"1px", "2px"}},
        {"a\tb\r\nc", true, {"a", "b", "c"}},
        {"Arial, sans-serif", true, {"Arial", "sans-serif"}},
        {"a,,b ,", true, {"a", "b"}},
        {"'Times New Roman', serif", true, {"'Times New Roman'", "serif"}},
        {"' a b ' x", true, {"'a b'", "x"}},
        {"\"a, b\"", true, {"\"a, b\""}},
        {"'a'b", true, {"'a'", "b"}},
        {"url( a.png )", true, {"url(a.png)"}},
        {"rgb(0, 0, 0) red", true, {"rgb(0, 0, 0)", "red"}},
        {"linear-gradient(to right, rgba(0,0,0,.5) 0%, #fff 100%)",
         true,
         {"linear-gradient(to right, rgba(0,0,0,.5) 0%, #fff 100%)"}},
        {"url(\"a)b.png\") no-repeat", true, {"url(\"a)b.png\")", "no-repeat"}},
        {"url('a b.png'),x", true, {"url('a b.png')", "x"}},
        {"a)", true, {"a)"}},
        // Text would be lost: glued before a quote, or never closed.
        {"x\"y\"", false, {}},
        {"12px 'Arial", false, {}},
        {"url(a.png", false, {}},
        {"rgba(0,0,0", false, {}},
        {"f(a(b)", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("value: " + c.value);
        std::vector<std::string> words = {"stale"};
        EXPECT_EQ(Arrange::SplitWords(c.value, words), c.ok);
        if (c.ok) {
            EXPECT_EQ(words, c.words);
        }
    }
}

TEST(CSSArrange, CountWords) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},
        {"   ", 0},
        {"top", 1},
        {"top left", 2},
        {"  top   left  ", 2},
        {"'a b' c", 2},
        {"\"a b c\"", 1},
        {"'' c", 1},
        {"'   ' c", 1},
        {"a,b", 1},
        {"foo bar baz", 3},
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE("text: " + text);
        EXPECT_EQ(Arrange::CountWords(text), count);
    }
}

// A shorthand resets the longhands its words leave out: lossless splits only where the
// longhands written cover all that the shorthand sets in today's CSS, always wherever each
// word has a place, keep never.
TEST(CSSArrange, ModesDecideWhatIsSplit) {
    struct ModeCase {
        std::string name, value;
        std::string lossless, always;
    };
    const std::string margin0auto =
        "margin-top:0\nmargin-right:auto\nmargin-bottom:0\nmargin-left:auto\n";
    const std::string border1px = "border-color:red\nborder-width:1px\nborder-style:solid\n";
    const std::string fullBackground =
        "background-image:url(x.png)\nbackground-color:#fff\nbackground-repeat:no-repeat\n"
        "background-attachment:fixed\nbackground-position:center\n";
    const std::string fullFont =
        "font-size:12px\nline-height:1.5\nfont-style:italic\nfont-variant:small-caps\n"
        "font-weight:bold\nfont-family:Georgia, serif\n";
    const std::vector<ModeCase> cases = {
        // Side shorthands: two to four words set all four sides.
        {"margin", "0 auto", margin0auto, margin0auto},
        {"MARGIN", "0 auto", margin0auto, margin0auto},
        {"border-color", "red blue",
         "border-top-color:red\nborder-right-color:blue\nborder-bottom-color:red\n"
         "border-left-color:blue\n",
         "border-top-color:red\nborder-right-color:blue\nborder-bottom-color:red\n"
         "border-left-color:blue\n"},
        // One word or none: nothing to split, the declaration stays as written.
        {"margin", "0", kKept, "margin:0\n"},
        {"padding", "", kKept, "padding:\n"},
        // "inherit" beside other words is invalid CSS, which browsers drop; its longhands
        // would not be dropped.
        {"margin", "inherit 0", kKept,
         "margin-top:inherit\nmargin-right:0\nmargin-bottom:inherit\nmargin-left:0\n"},
        // The flag in capitals is no value of its own (the parser reads only "important").
        {"margin", "1px 2px !IMPORTANT", kKept,
         "margin-top:1px\nmargin-right:2px\nmargin-bottom:!IMPORTANT\nmargin-left:2px\n"},
        // Border family: width, style and color. border also resets the border image, which
        // no word of its pattern names; a side's border and the outline reset nothing more.
        {"border", "1px solid red", kKept, border1px},
        {"border-top", "thin dotted red",
         "border-top-color:red\nborder-top-width:thin\nborder-top-style:dotted\n",
         "border-top-color:red\nborder-top-width:thin\nborder-top-style:dotted\n"},
        {"outline", "1px dotted blue",
         "outline-color:blue\noutline-width:1px\noutline-style:dotted\n",
         "outline-color:blue\noutline-width:1px\noutline-style:dotted\n"},
        {"border", "0", kKept, "border-width:0\n"},
        {"border", "none", kKept, "border-style:none\n"},
        {"outline", "0", kKept, "outline-width:0\n"},
        {"border", "solid transparent", kKept, "border-color:transparent\nborder-style:solid\n"},
        {"border", "thin inherit", kKept, "border-width:thin\nborder-color:inherit\n"},
        // A line of the shorthand itself is no longhand: a browser drops the whole value.
        {"border", "1px solid red foo", kKept, "border:foo\n" + border1px},
        // Background: color, image, repeat, attachment and position; it also resets the size,
        // the origin and the clip, so even all five words leave it whole.
        {"background", "#fff url(x.png) no-repeat fixed center", kKept, fullBackground},
        {"background", "none repeat scroll 0 0 #fff", kKept,
         "background-color:#fff\nbackground-image:none\nbackground-repeat:repeat\n"
         "background-attachment:scroll\nbackground-position:0 0\n"},
        {"background", "none", kKept, "background-image:none\n"},
        {"background", "white", kKept, "background-color:white\n"},
        {"background", "url(x.png) no-repeat 10px 20px", kKept,
         "background-position:10px 20px\nbackground-image:url(x.png)\n"
         "background-repeat:no-repeat\n"},
        // Font: style, variant, weight, size, line height and family; it also resets the
        // stretch, the kerning and the other font features.
        {"font", "italic small-caps bold 12px/1.5 Georgia, serif", kKept, fullFont},
        {"font", "bold 12px/1.5 Arial", kKept,
         "font-size:12px\nline-height:1.5\nfont-weight:bold\nfont-family:Arial\n"},
        {"font", "normal normal 400 12px Arial", kKept,
         "font-size:12px\nfont-style:normal\nfont-variant:normal\nfont-weight:400\n"
         "font-family:Arial\n"},
        {"font", "caption", kKept, "font:caption\n"},
        // Kept whole in every mode.
        {"font", "inherit", kKept, kKept},
        {"background", "linear-gradient(red, blue)", kKept, kKept},
        {"margin", "var(--m) 0", kKept, kKept},
    };
    auto split = [](const ModeCase& c, ShorthandMode mode) {
        Arrange arrange;
        if (!arrange.Split(c.name, c.value, mode))
            return kKept;
        std::string out;
        for (const auto& [longName, longValue] : arrange.Lines())
            out += longName + ":" + longValue + "\n";
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.value);
        EXPECT_EQ(split(c, ShorthandMode::Lossless), c.lossless) << "lossless";
        EXPECT_EQ(split(c, ShorthandMode::Always), c.always) << "always";
        EXPECT_EQ(split(c, ShorthandMode::Always), Split(c.name, c.value)) << "always";
        EXPECT_EQ(split(c, ShorthandMode::Keep), kKept) << "keep";
    }
    Arrange arrange;
    EXPECT_FALSE(arrange.Split("color", "red", ShorthandMode::Always));
    EXPECT_FALSE(arrange.Split("color", "red", ShorthandMode::Lossless));
    // The second word finds its longhand taken and stays under the shorthand's own name,
    // where the next read would split it once more: kept whole, it reads back as written.
    ASSERT_EQ(Split("outline", "dotted dotted"), "outline:dotted\noutline-style:dotted\n");
    EXPECT_FALSE(arrange.Split("outline", "dotted dotted", ShorthandMode::Always));
}

// The parser keeps one arranger for a whole sheet: nothing may carry over.
TEST(CSSArrange, ReuseStartsAfresh) {
    Arrange arrange;
    ASSERT_TRUE(arrange.Select("font"));
    ASSERT_TRUE(arrange.Run("bold 12px/1.5 Arial, sans-serif"));
    EXPECT_EQ(arrange.Words(),
              (std::vector<std::string>{"bold", "12px/1.5", "Arial", "sans-serif"}));
    ASSERT_TRUE(arrange.Select("margin"));
    ASSERT_TRUE(arrange.Run("1px 2px"));
    EXPECT_EQ(arrange.Lines().size(), 4u);
    EXPECT_EQ(arrange.Lines().front(), (Arrange::Line{"margin-top", "1px"}));

    ASSERT_TRUE(arrange.Select("background"));
    EXPECT_FALSE(arrange.Run("red blue"));
    ASSERT_TRUE(arrange.Select("border"));
    ASSERT_TRUE(arrange.Run("solid"));
    EXPECT_EQ(arrange.Lines(), (std::vector<Arrange::Line>{{"border-style", "solid"}}));

    // A failed selection leaves no pattern behind.
    EXPECT_FALSE(arrange.Select("color"));
    EXPECT_FALSE(arrange.Run("1px 2px"));
}

// Where the pattern rules would change which font a browser uses, the split must either
// keep that meaning or leave the declaration whole.
TEST(CSSArrange, FontSplitKeepsTheFontMeant) {
    const std::vector<std::pair<ArrangeCase, std::string>> cases = {
        // An unquoted family name of several words is one name, not several.
        {{"font", "12px Times New Roman, serif",
          "font-size:12px\nfont-family:Times New Roman, serif\n"},
         "family of several words"},
        {{"font", "bold 12px Arial Black",
          "font-size:12px\nfont-weight:bold\nfont-family:Arial Black\n"},
         "family of several words"},
        // The families are tried in the order written.
        {{"font", "12px monospace, Courier", "font-size:12px\nfont-family:monospace, Courier\n"},
         "family order"},
        // A size in a unit the types do not know is still the size, not a family.
        {{"font", "1.25rem sans-serif", "font-size:1.25rem\nfont-family:sans-serif\n"},
         "size in rem"},
        {{"font", "bold 2vw Arial", "font-size:2vw\nfont-weight:bold\nfont-family:Arial\n"},
         "size in vw"},
        // A "/" inside a function separates no size from a line height.
        {{"font", "calc(24px/2) Arial", "font-size:calc(24px/2)\nfont-family:Arial\n"},
         "slash in a function"},
    };
    for (const auto& [c, why] : cases) {
        SCOPED_TRACE(c.name + ": " + c.value + " (" + why + ")");
        std::string got = Split(c.name, c.value);
        EXPECT_TRUE(got == kKept || got == c.lines) << "got:\n" << got;
    }
}

// The line of the shorthand itself resets every longhand, so it must come before all of
// them; below one it would undo it (the border color here).
TEST(CSSArrange, CatchAllLineComesFirst) {
    const std::vector<std::string> values = {"1px solid red foo", "1rem solid red",
                                             "1PX solid #000", "red 1rem", "solid 1em blue x"};
    for (const auto& value : values) {
        SCOPED_TRACE("border: " + value);
        Arrange arrange;
        ASSERT_TRUE(arrange.Select("border"));
        if (!arrange.Run(value))
            continue;
        const auto& lines = arrange.Lines();
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_NE(lines[i].first, "border") << "line " << i << " of\n"
                                                << Split("border", value);
    }
}

} // namespace
} // namespace plimo
