/*
 * Checks the font picker's helpers and its tree with table-driven cases. A face's format and
 * outline flag give its kind, and its symbol and pitch flags with the desktop's generic names give
 * its generic family. Languages give charset numbers, and the sample glyph steps through bytes.
 * Name lists are read, edited by checking and unchecking, and written back, also inside a font
 * shorthand split into what precedes the families and the families. A FontTree built from Faces is
 * walked in tree order and searched for checked or named nodes, before and after a filter hides
 * some faces.
 */
#include "core/pickers/FontKinds.h"

#include "core/pickers/FontCharsets.h"
#include "core/pickers/FontFamilies.h"
#include "core/pickers/FontTree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

using Names = std::vector<std::string>;

// Only an outline face takes its kind from the format: CFF counts as OpenType and both Type 1
// forms as vector. A face without outlines is raster, whatever its format.
TEST(FontKinds, FormatsGiveTheFourKinds) {
    const std::vector<std::tuple<std::string, bool, FontType>> cases = {
        {"TrueType", true, FontType::TrueType},
        {"CFF", true, FontType::OpenType},
        {"Type 1", true, FontType::Vector},
        {"CID Type 1", true, FontType::Vector},
        {"PCF", false, FontType::Raster},
        {"BDF", false, FontType::Raster},
        // A bitmap-only TrueType file (embedded strikes, no outlines) is a raster font.
        {"TrueType", false, FontType::Raster},
    };
    for (const auto& [format, outline, type] : cases)
        EXPECT_EQ(FontTypeOf(format, outline), type) << format << " " << outline;
}

// The rules apply in order. A symbol font is fantasy first, then a fixed-pitch one is monospace,
// and only then does the first recognised name in the list decide, so "serif" before "sans-serif"
// gives serif. Names are trimmed and compared ignoring case, and a list with none gives fantasy.
TEST(FontKinds, GenericFamiliesBySymbolPitchAndTheDesktopsFiling) {
    using G = GenericFamily;
    struct Case {
        bool symbol, fixed;
        Names generics;
        G family;
    };
    const std::vector<Case> cases = {
        {false, false, {"DejaVu Serif", "serif", "sans-serif"}, G::Serif},
        {false, false, {"Liberation Sans", "Arimo", "sans-serif"}, G::SansSerif},
        {false, false, {"Comic Neue", "cursive"}, G::Cursive},
        {false, false, {"Impact", " Fantasy "}, G::Fantasy},
        // A symbol font is fantasy even when it is fixed-pitch and filed elsewhere.
        {true, true, {"sans-serif"}, G::Fantasy},
        // Not proportional: monospace, whatever the filing says.
        {false, true, {"sans-serif"}, G::Monospace},
        {false, false, {"Hack", "monospace"}, G::Monospace},
        // Filed nowhere: a font of no known family.
        {false, false, {"Unknown"}, G::Fantasy},
        {false, false, {}, G::Fantasy},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenericFamilyOf(c.symbol, c.fixed, c.generics), c.family)
            << (c.generics.empty() ? "" : c.generics.front());
    // GenericFamilyNamed ignores case and gives no value for a name that is not a generic family.
    EXPECT_EQ(GenericFamilyNamed("SANS-SERIF"), G::SansSerif);
    EXPECT_EQ(GenericFamilyNamed("Arial"), std::nullopt);
}

// Each language adds its charsets and a symbol font adds 2, giving an ascending list without
// repeats. Unknown codes such as "xx" and the region-qualified "ru-ru" add nothing, while "zh-cn"
// and "zh-TW" are known.
TEST(FontKinds, CharsetsFollowTheLanguagesCovered) {
    struct Case {
        Names languages;
        bool symbol;
        std::vector<int> charsets;
    };
    const std::vector<Case> cases = {
        {{"en", "fr", "de"}, false, {0, 1}},
        {{"en", "ru", "el", "pl", "tr"}, false, {0, 1, 161, 162, 204, 238}},
        {{"ja", "ko", "zh-cn", "zh-TW"}, false, {128, 129, 130, 134, 136}},
        {{"he", "ar", "fa", "th", "vi", "lt"}, false, {163, 177, 178, 186, 222}},
        {{}, true, {2}},
        {{"en"}, true, {0, 1, 2}},
        {{"xx", "ru-ru"}, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharsetsOfLanguages(c.languages, c.symbol), c.charsets)
            << (c.languages.empty() ? "" : c.languages.front());
    EXPECT_EQ(CharsetName(0), "ANSI");
    EXPECT_EQ(CharsetName(204), "Cyrillic");
    EXPECT_EQ(CharsetName(255), "OEM/DOS");
    // Numbers with no name, negatives included, give the empty string.
    EXPECT_EQ(CharsetName(3), "");
    EXPECT_EQ(CharsetName(-1), "");
}

// The glyph is one byte that steps up by one, so "z" gives "{". The top byte wraps to "A", and an
// empty glyph gives "B" as though it held "A".
TEST(FontKinds, TheSampleGlyphStepsAndComesBackToA) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A", "B"}, {"", "B"}, {"z", "{"}, {"\xfe", "\xff"}, {"\xff", "A"}, {"\x01", "\x02"}};
    // For the empty glyph, glyph[0] reads the string's terminating null, so the trace prints 0.
    for (const auto& [glyph, next] : cases)
        EXPECT_EQ(NextSampleGlyph(glyph), next) << int(static_cast<unsigned char>(glyph[0]));
}

TEST(FontKinds, CheckingAndUncheckingEditTheNames) {
    // The trailing comma yields an empty last item, which is kept and written back between commas.
    // Single-quoted names are read without quotes and written with double quotes.
    Names names = ReadFontList("Arial, 'Comic Sans MS', arial, serif, ");
    // Checking appends the name, stripped of its quotes on reading and written in double quotes
    // because it holds a space.
    CheckFontName(names, "'Wingdings 2'", true);
    EXPECT_EQ(WriteFontList(names), "Arial, \"Comic Sans MS\", arial, serif, , \"Wingdings 2\"");
    // Unchecking removes every name equal to it, ignoring case; the empty item stays.
    CheckFontName(names, "ARIAL", false);
    EXPECT_EQ(WriteFontList(names), "\"Comic Sans MS\", serif, , \"Wingdings 2\"");
    CheckFontName(names, "\"Comic Sans MS\"", false);
    // Unchecking a name that is not in the list changes nothing.
    CheckFontName(names, "Missing", false);
    EXPECT_EQ(WriteFontList(names), "serif, , \"Wingdings 2\"");
}

// Everything up to and including the size goes to before, with any line height after a slash and
// spaces around that slash. The rest is the family list. Leading blanks are dropped, but a
// trailing one stays with the families, and a value with no size is all families.
TEST(FontKinds, AFontShorthandKeepsAllButItsFamilies) {
    struct Case {
        std::string value, before, families;
    };
    const std::vector<Case> cases = {
        {"bold 12px/1.5 Arial, sans-serif", "bold 12px/1.5", "Arial, sans-serif"},
        {"italic 700 1.2em 'Times New Roman', serif", "italic 700 1.2em",
         "'Times New Roman', serif"},
        {"12px / 1.5 Arial", "12px / 1.5", "Arial"},
        {"12px /1.5 Arial", "12px /1.5", "Arial"},
        {"12px/ 1.5 Arial", "12px/ 1.5", "Arial"},
        {"x-large Georgia", "x-large", "Georgia"},
        {"oblique 10deg 0 mono", "oblique 10deg 0", "mono"},
        {"calc(1em + 2px) \"A B\"", "calc(1em + 2px)", "\"A B\""},
        {"  50% serif ", "50%", "serif "},
        // A size and no family: the families start empty.
        {"bold 12px", "bold 12px", ""},
        // No size: a system font, a bare list, a variable. The whole value is the list.
        {"caption", "", "caption"},
        {"Arial, 700", "", "Arial, 700"},
        {"var(--font)", "", "var(--font)"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const FontShorthandParts parts = SplitFontShorthand(c.value);
        EXPECT_EQ(parts.before, c.before);
        EXPECT_EQ(parts.families, c.families);
    }
    // Checking a family in a shorthand keeps its size and weight.
    FontShorthandParts parts = SplitFontShorthand("bold 12px/1.5 Arial, sans-serif");
    // Round trip: the families part is edited as a name list and put back, and joining puts one
    // space between the two parts.
    Names names = ReadFontList(parts.families);
    CheckFontName(names, "Comic Sans MS", true);
    parts.families = WriteFontList(names);
    EXPECT_EQ(JoinFontShorthand(parts), "bold 12px/1.5 Arial, sans-serif, \"Comic Sans MS\"");
    // An empty part is left out of the join, so no stray space appears.
    EXPECT_EQ(JoinFontShorthand({"bold 12px", ""}), "bold 12px");
    EXPECT_EQ(JoinFontShorthand({"", "Arial"}), "Arial");
}

// Five faces in three generic families. Font9 alone is raster, so hiding raster fonts hides only
// that face.
std::vector<FontFace> Faces() {
    using T = FontType;
    using G = GenericFamily;
    return {{"Arial", T::TrueType, G::SansSerif, {0}},
            {"Arial Black", T::TrueType, G::SansSerif, {0}},
            {"Courier New", T::TrueType, G::Monospace, {0}},
            {"Font9", T::Raster, G::Serif, {0}},
            {"Font10", T::TrueType, G::Serif, {0}}};
}

TEST(FontTreeWalk, FindsCheckedAndNamedNodesInTreeOrder) {
    FontTree tree;
    tree.Build(Faces());
    // Paths are child indexes from the root. They place Font10 one level under Font9, Arial Black
    // under Arial, and Courier New under the fifth heading.
    const FontPath serif{0}, font9{0, 0}, font10{0, 0, 0}, sans{1}, arial{1, 0}, black{1, 0, 0},
        courier{4, 0};
    const std::vector<FontPath> order = tree.Walk();
    ASSERT_EQ(order.size(), 10u); // five headings, five fonts
    EXPECT_EQ(order[1], font9);
    EXPECT_EQ(order[2], font10);
    EXPECT_EQ(tree.NameAt(sans), "sans-serif");
    EXPECT_EQ(tree.NameAt(black), "Arial Black");

    // Marks match node names ignoring case, so "font10" checks Font10 and "serif" checks the serif
    // heading, while "arial black" leaves Arial unchecked.
    tree.SetMarks(ReadFontList("font10, serif, arial black, Courier New"));
    // With no start node the search begins at the top, where the serif heading is checked.
    EXPECT_EQ(tree.FindChecked(std::nullopt, false), serif);
    // Find Next steps over a checked start node; Find First from it stays there.
    EXPECT_EQ(tree.FindChecked(serif, true), font10);
    EXPECT_EQ(tree.FindChecked(font10, false), font10);
    EXPECT_EQ(tree.FindChecked(font10, true), black);
    EXPECT_EQ(tree.FindChecked(black, true), courier);
    // Past the last checked node the search gives no value rather than wrapping.
    EXPECT_EQ(tree.FindChecked(courier, true), std::nullopt);
    // Hidden nodes are not found: without raster fonts Font10 takes Font9's place.
    tree.Filter({false, false, true, true, true});
    EXPECT_EQ(tree.NameAt(font9), "Font10");
    EXPECT_EQ(tree.FindChecked(serif, true), font9);
    EXPECT_EQ(tree.FindChecked(font9, true), black);

    // The name is unquoted and compared ignoring case. The search starts after the given node, so
    // from Font10's own path it is not found again.
    EXPECT_EQ(tree.FindNamed(std::nullopt, "'FONT10'"), font9);
    EXPECT_EQ(tree.FindNamed(font9, "Font10"), std::nullopt);
    EXPECT_EQ(tree.FindNamed(std::nullopt, "Font9"), std::nullopt); // hidden
    EXPECT_EQ(tree.FindNamed(arial, "sans-serif"), std::nullopt);   // after it
    EXPECT_EQ(tree.FindNamed(serif, " Sans-Serif "), sans);
    // A start path outside the tree makes the search run from the top.
    EXPECT_EQ(tree.FindNamed(FontPath{9, 9}, "Arial"), arial); // not in the tree: from the top
}

} // namespace
} // namespace plimo
