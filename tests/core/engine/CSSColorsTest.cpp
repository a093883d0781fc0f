/*
 * Checks the color tables, the two readers ParseColorText and ColorFromText, the resolving of
 * system colors and the writers against fixed expectations. Table tests pin each row's name and
 * value and require the rows to be sorted ignoring case. Reading tests mostly go through
 * CheckParse, which compares the reported form and expects the caller's fallback whenever the form
 * is None. Tests that replace the global system color source hold a SystemSourceGuard, whose
 * destructor clears the source, so one test's source never reaches later tests. Writer tests check
 * each numeric form, read the written text back, and cover the name-first choice made by
 * ColorToText.
 */
#include "core/engine/CSSColors.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

// Puts the built-in system colors back whatever a test did to the source.
struct SystemSourceGuard {
    // Default construction installs nothing; only the destructor's reset takes effect.
    SystemSourceGuard() = default;
    // Installs the test's source for as long as the guard lives, so every resolve inside that
    // scope goes through it.
    explicit SystemSourceGuard(SystemColorSource source) {
        SetSystemColorSource(std::move(source));
    }
    // An empty source means the built-in defaults; the white check after the guarded block in
    // SystemColorSourceReplacesTheDefaultsUntilCleared depends on this reset.
    ~SystemSourceGuard() { SetSystemColorSource({}); }
};

// ASCII only: subtracting 32 moves 'a'..'z' onto 'A'..'Z', so "rEd" becomes "RED", and bytes
// outside that range, including those above 127, pass unchanged.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return out;
}

// Same ASCII mapping the other way: adding 32 moves 'A'..'Z' onto 'a'..'z', so "ButtonFace"
// becomes "buttonface".
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

// Uses a strict less-than on upper-cased neighbours, so two names that differ only in case count
// as unsorted; a table of zero or one row is sorted. Comparing upper-cased copies puts "a" before
// "B", where raw bytes would put "B" first.
bool SortedIgnoringCase(std::span<const ColorName> table) {
    for (std::size_t i = 1; i < table.size(); ++i)
        if (!(Upper(table[i - 1].Name) < Upper(table[i].Name)))
            return false;
    return true;
}

// Turns a form into a fixed label so that failure messages show the form by name; "?" is returned
// for a value outside the listed enumerators.
const char* FormName(ColorTextForm form) {
    switch (form) {
    case ColorTextForm::None:
        return "None";
    case ColorTextForm::Keyword:
        return "Keyword";
    case ColorTextForm::Hexadecimal:
        return "Hexadecimal";
    case ColorTextForm::Decimal:
        return "Decimal";
    case ColorTextForm::Percentage:
        return "Percentage";
    }
    return "?";
}

// --- Tables ---------------------------------------------------------------------------

TEST(CSSColors, KeywordTableHoldsTheSeventeenBasicColorsSorted) {
    // Expected rows in the exact order the table must have, so row i here is compared with row i
    // of the table.
    const std::vector<std::pair<std::string, Color>> expected = {
        {"aqua", RGB(0x00, 0xFF, 0xFF)},   {"black", RGB(0x00, 0x00, 0x00)},
        {"blue", RGB(0x00, 0x00, 0xFF)},   {"fuchsia", RGB(0xFF, 0x00, 0xFF)},
        {"gray", RGB(0x80, 0x80, 0x80)},   {"green", RGB(0x00, 0x80, 0x00)},
        {"lime", RGB(0x00, 0xFF, 0x00)},   {"maroon", RGB(0x80, 0x00, 0x00)},
        {"navy", RGB(0x00, 0x00, 0x80)},   {"olive", RGB(0x80, 0x80, 0x00)},
        {"orange", RGB(0xFF, 0xA5, 0x00)}, {"purple", RGB(0x80, 0x00, 0x80)},
        {"red", RGB(0xFF, 0x00, 0x00)},    {"silver", RGB(0xC0, 0xC0, 0xC0)},
        {"teal", RGB(0x00, 0x80, 0x80)},   {"white", RGB(0xFF, 0xFF, 0xFF)},
        {"yellow", RGB(0xFF, 0xFF, 0x00)},
    };
    const auto table = KeywordColors();
    // ASSERT rather than EXPECT: with a different size the loop below would index past the shorter
    // table.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(table[i].Name, expected[i].first);
        EXPECT_EQ(table[i].Value, expected[i].second);
    }
    // Order is checked on its own as well, so an entry in the wrong place is reported even when
    // the names match the list.
    EXPECT_TRUE(SortedIgnoringCase(table));
}

TEST(CSSColors, SpecialTableHoldsInheritAndTransparent) {
    // The two specials, in case-insensitive order: inherit first, transparent second.
    const auto table = SpecialColors();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].Name, "inherit");
    EXPECT_EQ(table[0].Value, ColorInherit);
    EXPECT_EQ(table[1].Name, "transparent");
    EXPECT_EQ(table[1].Value, ColorTransparent);
}

TEST(CSSColors, SystemTableBindsEachNameToItsIndexSortedIgnoringCase) {
    // Several names share an index: ThreeDFace and ThreeDLightShadow use 15 like ButtonFace,
    // ThreeDHighlight uses 20 like ButtonHighlight, and ThreeDShadow uses 16 like ButtonShadow.
    // Index 22 has no name here.
    const std::vector<std::pair<std::string, int>> expected = {
        {"ActiveBorder", 10},   {"ActiveCaption", 2},    {"AppWorkspace", 12},
        {"Background", 1},      {"ButtonFace", 15},      {"ButtonHighlight", 20},
        {"ButtonShadow", 16},   {"ButtonText", 18},      {"CaptionText", 9},
        {"GrayText", 17},       {"Highlight", 13},       {"HighlightText", 14},
        {"InactiveBorder", 11}, {"InactiveCaption", 3},  {"InactiveCaptionText", 19},
        {"InfoBackground", 24}, {"InfoText", 23},        {"Menu", 4},
        {"MenuText", 7},        {"Scrollbar", 0},        {"ThreeDDarkShadow", 21},
        {"ThreeDFace", 15},     {"ThreeDHighlight", 20}, {"ThreeDLightShadow", 15},
        {"ThreeDShadow", 16},   {"Window", 5},           {"WindowFrame", 6},
        {"WindowText", 8},
    };
    const auto table = SystemColors();
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(table[i].Name, expected[i].first);
        // Each value must be SystemColor of its index, and IsSystemColor must recognise it, so
        // tagging and detection agree for every row.
        EXPECT_EQ(table[i].Value, SystemColor(expected[i].second));
        EXPECT_TRUE(IsSystemColor(table[i].Value));
    }
    EXPECT_TRUE(SortedIgnoringCase(table));
}

TEST(CSSColors, VerbalTableHasTheExtendedKeywordsWithoutSynonyms) {
    const auto table = VerbalColors();
    // The test requires exactly 138 rows, with the synonyms listed below absent.
    ASSERT_EQ(table.size(), 138u);
    EXPECT_TRUE(SortedIgnoringCase(table));
    for (const ColorName& row : table) {
        SCOPED_TRACE(std::string(row.Name));
        // ASSERT here keeps the substr calls below from running on an empty name.
        ASSERT_FALSE(row.Name.empty());
        // "Aliceblue": first letter upper case, the rest lower case.
        EXPECT_EQ(row.Name.substr(0, 1), Upper(row.Name.substr(0, 1)));
        EXPECT_EQ(row.Name.substr(1), Lower(row.Name.substr(1)));
        // A zero top byte is what these tests treat as a plain color, so no extended keyword can
        // look like a tagged value.
        EXPECT_EQ(row.Value & 0xFF000000, 0u);
    }
    // A linear search that lower-cases only the table side and returns nullptr when no row
    // matches; the argument must already be lower case.
    auto find = [&](std::string_view lower) -> const ColorName* {
        for (const ColorName& row : table)
            if (Lower(row.Name) == lower)
                return &row;
        return nullptr;
    };
    for (const char* synonym : {"cyan", "magenta", "darkgrey", "darkslategrey", "dimgrey", "grey",
                                "lightgrey", "lightslategrey", "slategrey"}) {
        SCOPED_TRACE(synonym);
        EXPECT_EQ(find(synonym), nullptr);
    }
    // Spot checks across the alphabet. The zero beside rebeccapurple is never compared, because
    // only its absence is tested.
    const std::vector<std::pair<std::string, Color>> spots = {
        {"aliceblue", RGB(0xF0, 0xF8, 0xFF)},
        {"crimson", RGB(0xDC, 0x14, 0x3C)},
        {"darkslategray", RGB(0x2F, 0x4F, 0x4F)},
        {"goldenrod", RGB(0xDA, 0xA5, 0x20)},
        {"indigo", RGB(0x4B, 0x00, 0x82)},
        {"lightgoldenrodyellow", RGB(0xFA, 0xFA, 0xD2)},
        {"mediumvioletred", RGB(0xC7, 0x15, 0x85)},
        {"papayawhip", RGB(0xFF, 0xEF, 0xD5)},
        {"rebeccapurple", 0}, // a Level 4 name: not in this table
        {"saddlebrown", RGB(0x8B, 0x45, 0x13)},
        {"yellowgreen", RGB(0x9A, 0xCD, 0x32)},
    };
    for (const auto& [name, value] : spots) {
        SCOPED_TRACE(name);
        const ColorName* row = find(name);
        if (name == "rebeccapurple") {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Value, value);
    }
    // The basic keywords are among the extended ones, with the same values.
    for (const ColorName& keyword : KeywordColors()) {
        SCOPED_TRACE(std::string(keyword.Name));
        // Keyword names are passed as they are, which works because find lower-cases only the
        // table side and the keyword rows are all lower case.
        const ColorName* row = find(keyword.Name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Value, keyword.Value);
    }
}

TEST(CSSColors, EnumerateColorNamesGivesKeywordsThenSystemNames) {
    std::vector<std::string> names;
    EnumerateColorNames([&](std::string_view name) { names.emplace_back(name); });
    // 45 names are 17 keywords plus 28 system names; the specials and the extended keywords are
    // not enumerated.
    ASSERT_EQ(names.size(), 45u);
    std::vector<std::string> expected;
    for (const ColorName& row : KeywordColors())
        expected.emplace_back(row.Name);
    for (const ColorName& row : SystemColors())
        expected.emplace_back(row.Name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.front(), "aqua");
    // The keywords fill indexes 0..16, so index 17 is the first system name.
    EXPECT_EQ(names[17], "ActiveBorder");
    EXPECT_EQ(names.back(), "WindowText");
}

// --- Reading --------------------------------------------------------------------------

struct ParseCase {
    std::string text;
    // Ignored when form is None; CheckParse then expects the fallback instead.
    Color color;
    ColorTextForm form;
};

// None of the cases expects the fallback value 0x12345678, so a rejected text shows up as that
// exact value.
void CheckParse(const std::vector<ParseCase>& cases, bool resolveSystem) {
    const Color fallback = 0x12345678;
    for (const ParseCase& c : cases) {
        // The quotes in the trace make leading and trailing blanks visible in failure output.
        SCOPED_TRACE("\"" + c.text + "\"");
        const ParsedColor parsed = ParseColorText(c.text, resolveSystem, fallback);
        // Compares labels rather than enum values so that a failure prints the form names.
        EXPECT_EQ(FormName(parsed.form), std::string(FormName(c.form)));
        EXPECT_EQ(parsed.color, c.form == ColorTextForm::None ? fallback : c.color);
    }
}

TEST(CSSColors, ParseReadsKeywordsHexadecimalAndFunctionalForms) {
    const Color red = RGB(255, 0, 0);
    // Decimal channels are clamped to 0..255, so 300, 256 and 1000 read as 255 and -5 reads as 0.
    // A percentage is scaled by 255 and rounded: 50% gives 127.5 and reads as 128, 65% gives
    // 165.75 and reads as 166, and 20% gives exactly 51. Keywords are matched in any case after
    // blanks are trimmed.
    CheckParse(
        {
            {"red", red, ColorTextForm::Keyword},
            {"  Red \t\r\n", red, ColorTextForm::Keyword},
            {"RED", red, ColorTextForm::Keyword},
            {"rEd", red, ColorTextForm::Keyword},
            {"orange", RGB(255, 165, 0), ColorTextForm::Keyword},
            {"Yellow", RGB(255, 255, 0), ColorTextForm::Keyword},
            {"aqua", RGB(0, 255, 255), ColorTextForm::Keyword},
            // A NUL byte at an end is a blank like any code below 33.
            {"red\0"s, red, ColorTextForm::Keyword},
            {"#f00", red, ColorTextForm::Hexadecimal},
            {"#F00", red, ColorTextForm::Hexadecimal},
            {"#FF0000", red, ColorTextForm::Hexadecimal},
            {"#ff0000", red, ColorTextForm::Hexadecimal},
            {"#aBc", RGB(0xAA, 0xBB, 0xCC), ColorTextForm::Hexadecimal},
            {"#12aBcD", RGB(0x12, 0xAB, 0xCD), ColorTextForm::Hexadecimal},
            {" #000 ", RGB(0, 0, 0), ColorTextForm::Hexadecimal},
            {"rgb(255,0,0)", red, ColorTextForm::Decimal},
            {"rgb( 255 , 0 , 0 )", red, ColorTextForm::Decimal},
            {"RGB(1,2,3)", RGB(1, 2, 3), ColorTextForm::Decimal},
            {"Rgb(+7,0,0)", RGB(7, 0, 0), ColorTextForm::Decimal},
            {"rgb(300,-5,0)", red, ColorTextForm::Decimal},
            {"rgb(-0,256,1000)", RGB(0, 255, 255), ColorTextForm::Decimal},
            {"rgb(50%,0,0)", RGB(128, 0, 0), ColorTextForm::Percentage},
            {"rgb(100%,0,0)", red, ColorTextForm::Percentage},
            {"rgb(0,0,100%)", RGB(0, 0, 255), ColorTextForm::Percentage},
            {"rgb(100%,65%,0%)", RGB(255, 166, 0), ColorTextForm::Percentage},
            {"rgb(200%,-10%,0%)", RGB(255, 0, 0), ColorTextForm::Percentage},
            {"rgb( 20% , 40% , 60% )", RGB(51, 102, 153), ColorTextForm::Percentage},
            // p / 100 * 255 falls on a half at 10%, 30%, 50%, 70% and 90%: halves go up.
            {"rgb(10%,30%,70%)", RGB(26, 77, 179), ColorTextForm::Percentage},
        },
        false);
}

TEST(CSSColors, ParseClampsHugeIntegersInsteadOfOverflowing) {
    // Each number is far past what a 64-bit integer holds. The expected channels are the clamped
    // ones, 255 for huge positives and 0 for huge negatives, and the form stays Decimal or
    // Percentage.
    CheckParse(
        {
            {"rgb(99999999999999999999,0,0)", RGB(255, 0, 0), ColorTextForm::Decimal},
            {"rgb(0,-99999999999999999999,0)", RGB(0, 0, 0), ColorTextForm::Decimal},
            {"rgb(0,0,18446744073709551616)", RGB(0, 0, 255), ColorTextForm::Decimal},
            {"rgb(0,0,4294967551)", RGB(0, 0, 255), ColorTextForm::Decimal},
            {"rgb(99999999999999999999%,0,0)", RGB(255, 0, 0), ColorTextForm::Percentage},
            {"rgb(0,-99999999999999999999%,0)", RGB(0, 0, 0), ColorTextForm::Percentage},
        },
        false);
}

TEST(CSSColors, ParseRejectsTextsThatAreNotColors) {
    // Among the rejects: hexadecimal with other than 3 or 6 digits, a blank after "#" or before
    // "(", trailing punctuation, names with extra letters, and numbers that are not plain decimal
    // integers.
    const std::vector<std::string> rejected = {
        "",
        "   ",
        "#",
        "#F",
        "#FF",
        "#FF000",
        "#FF00000",
        "#GGG",
        "# F00",
        "#F00;",
        "redd",
        "re d",
        "none",
        "rgb(0,0)",
        "rgb(0)",
        "rgb()",
        "rgb(,,)",
        "rgb(0,,0)",
        "rgb(0,0,0",
        "rgb(0,0,0))",
        "rgb (0,0,0)",
        "rgb(50%%,0,0)",
        "rgb(%,0,0)",
        "rgb(-,0,0)",
        "rgb(0x10,0,0)",
        // Today's forms, broken: these stay no colors (the readable ones are in
        // ModernColorsTest).
        "rgb(0,0,0,0,0)",
        "rgb(0 0 0 /)",
        "rgb(0 0 0 / 1 / 1)",
        "rgb(0, 0 0)",
        "hsl(0 100%)",
        "hsl(10% 100% 50%)",
        "hwb(0, 0%, 0%)",
        "lab(50 0)",
        "lch(50 10 10%)",
        "oklab(0.5 0 0 0)",
        "color(foo 1 0 0)",
        "color(srgb 1 0)",
        "rgb(var(--red) 0 0)",
        "hsl(calc(10deg) 100% 50%)",
        "rgb(1e 0 0)",
        "rgb(inf 0 0)",
        "rgb(. 0 0)",
        "greyish",
        // Bytes above 127 are not blanks.
        "\xA0red",
        "red\xFF",
    };
    // A value no rejected text could produce, so returning it can only mean rejection.
    const Color fallback = 0x12345678;
    for (const std::string& text : rejected) {
        SCOPED_TRACE("\"" + text + "\"");
        const ParsedColor parsed = ParseColorText(text, false, fallback);
        EXPECT_EQ(parsed.form, ColorTextForm::None);
        EXPECT_EQ(parsed.color, fallback);
        // ColorFromText is given its own fallback, ColorInherit, to check the same rejection
        // through the second entry point.
        EXPECT_EQ(ColorFromText(text, ColorInherit), ColorInherit);
    }
}

TEST(CSSColors, ParseReadsSpecialAndSystemNames) {
    // When nothing is resolved, system names give the tagged SystemColor(index), matched in any
    // case. "threedlightshadow" gives 15, the same value as ButtonFace.
    CheckParse(
        {
            {"INHERIT", ColorInherit, ColorTextForm::Keyword},
            {"inherit", ColorInherit, ColorTextForm::Keyword},
            {"Transparent", ColorTransparent, ColorTextForm::Keyword},
            {"window", SystemColor(5), ColorTextForm::Keyword},
            {"WINDOW", SystemColor(5), ColorTextForm::Keyword},
            {"ButtonFace", SystemColor(15), ColorTextForm::Keyword},
            {"threedlightshadow", SystemColor(15), ColorTextForm::Keyword},
            {"scrollbar", SystemColor(0), ColorTextForm::Keyword},
            {"InfoBackground", SystemColor(24), ColorTextForm::Keyword},
        },
        false);
    // Resolving gives the current values; the specials are never resolved.
    CheckParse(
        {
            {"window", RGB(255, 255, 255), ColorTextForm::Keyword},
            {"WindowText", RGB(0, 0, 0), ColorTextForm::Keyword},
            {"inherit", ColorInherit, ColorTextForm::Keyword},
            {"transparent", ColorTransparent, ColorTextForm::Keyword},
            {"red", RGB(255, 0, 0), ColorTextForm::Keyword},
        },
        true);
}

TEST(CSSColors, ParseResolvesSystemNamesThroughTheSource) {
    // The source puts the requested index in the red channel, so the result shows which index was
    // asked for: "window" asks for 5 and "ThreeDShadow" asks for 16.
    SystemSourceGuard guard([](int index) { return RGB(index, 0x11, 0x22); });
    const ParsedColor resolved = ParseColorText("window", true, 0);
    EXPECT_EQ(resolved.color, RGB(5, 0x11, 0x22));
    EXPECT_EQ(resolved.form, ColorTextForm::Keyword);
    EXPECT_EQ(ParseColorText("ThreeDShadow", true, 0).color, RGB(16, 0x11, 0x22));
    // With resolveSystem false the tagged value comes back whatever the source would answer.
    EXPECT_EQ(ParseColorText("window", false, 0).color, SystemColor(5));
    // ColorFromText keeps the tag as well, matching unresolved ParseColorText.
    EXPECT_EQ(ColorFromText("Window", 0), SystemColor(5));
}

// --- System colors --------------------------------------------------------------------

TEST(CSSColors, DefaultSystemColorsLookLikeALightDesktop) {
    EXPECT_EQ(DefaultSystemColor(5), RGB(255, 255, 255));  // window
    EXPECT_EQ(DefaultSystemColor(8), RGB(0, 0, 0));        // window text
    EXPECT_EQ(DefaultSystemColor(14), RGB(255, 255, 255)); // highlight text
    EXPECT_EQ(DefaultSystemColor(18), RGB(0, 0, 0));       // button text
    // ButtonFace must be a light gray: equal channels, from 0xE0 up to but not including 0xFF.
    const Color face = DefaultSystemColor(15);
    EXPECT_EQ(RedOf(face), GreenOf(face));
    EXPECT_EQ(GreenOf(face), BlueOf(face));
    EXPECT_GE(RedOf(face), 0xE0);
    EXPECT_LT(RedOf(face), 0xFF);
    const Color highlight = DefaultSystemColor(13);
    // Highlight must be clearly bluish, with blue more than 64 above red.
    EXPECT_GT(BlueOf(highlight), RedOf(highlight) + 64);
    // Every index is a plain color, readable on its own.
    for (int index = -1; index <= 31; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(DefaultSystemColor(index) & 0xFF000000, 0u);
    }
    // Indexes outside the table give black instead of failing.
    EXPECT_EQ(DefaultSystemColor(-1), RGB(0, 0, 0));
    EXPECT_EQ(DefaultSystemColor(200), RGB(0, 0, 0));
}

TEST(CSSColors, ResolveReplacesOnlySystemColors) {
    // Each index from 0 to 30, named or not, resolves to its default while no source is installed.
    for (int index = 0; index <= 30; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ResolveColor(SystemColor(index)), DefaultSystemColor(index));
    }
    // Both specials and two other values with a nonzero top byte must come back unchanged, as must
    // plain colors.
    for (Color plain : {RGB(0, 0, 0), RGB(1, 2, 3), RGB(255, 255, 255), ColorInherit,
                        ColorTransparent, Color(0x01FF00FF), Color(0xFE000005)}) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(ResolveColor(plain), plain);
    }
}

TEST(CSSColors, SystemColorSourceReplacesTheDefaultsUntilCleared) {
    {
        // The source answers 0 for every index but 5, so index 8 gets the source's 0, which is
        // black.
        SystemSourceGuard guard([](int index) { return index == 5 ? RGB(0x20, 0x20, 0x20) : 0; });
        EXPECT_EQ(ResolveColor(SystemColor(5)), RGB(0x20, 0x20, 0x20));
        EXPECT_EQ(ResolveColor(SystemColor(8)), RGB(0, 0, 0));
        // The writers resolve through the same source: 0x20 is 32, and 32 * 100 / 255 is about
        // 12.5, written as 13%.
        EXPECT_EQ(ColorToHexadecimal(SystemColor(5)), "#202020");
        EXPECT_EQ(ColorToDecimal(SystemColor(5)), "rgb(32,32,32)");
        EXPECT_EQ(ColorToPercentage(SystemColor(5)), "rgb(13%,13%,13%)");
        // ColorToText writes the value only when its third argument skips system names; otherwise
        // the name Window is written.
        EXPECT_EQ(ColorToText(SystemColor(5), ColorTextForm::Decimal, true), "rgb(32,32,32)");
        EXPECT_EQ(ColorToText(SystemColor(5), ColorTextForm::Decimal), "Window");
        // Plain colors and the specials never reach the source.
        EXPECT_EQ(ResolveColor(RGB(5, 0, 0)), RGB(5, 0, 0));
        EXPECT_EQ(ResolveColor(ColorInherit), ColorInherit);
    }
    // The guard's destructor has cleared the source, so index 5 resolves to the default white
    // again.
    EXPECT_EQ(ResolveColor(SystemColor(5)), RGB(255, 255, 255));
}

TEST(CSSColors, ResolvedValueIsAlwaysAPlainColor) {
    // A source answering with a tagged value must not make resolving loop or leak the tag.
    SystemSourceGuard guard([](int index) { return SystemColor(index) | 0x00ABCD00; });
    const Color resolved = ResolveColor(SystemColor(7));
    EXPECT_FALSE(IsSystemColor(resolved));
    EXPECT_EQ(resolved, Color(0x00ABCD07));
    // The low byte is red: 0x00ABCD07 has red 07, green CD and blue AB, which is written as
    // "#07CDAB".
    EXPECT_EQ(ColorToHexadecimal(SystemColor(7)), "#07CDAB");
}

// --- Writing --------------------------------------------------------------------------

TEST(CSSColors, WritersGiveTheThreeNumericForms) {
    struct Case {
        Color color;
        std::string hexadecimal, decimal, percentage;
    };
    // Hexadecimal shortens to three digits only when each channel repeats its digit: AABBCC
    // becomes "#ABC" while AABBCD stays six digits. Percentages round channel * 100 / 255 to whole
    // numbers: 170 gives 66.7 and is written 67%, 3 gives 1.18 and is written 1%, 10 gives 3.9 and
    // is written 4%.
    const std::vector<Case> cases = {
        {RGB(0xAA, 0xBB, 0xCC), "#ABC", "rgb(170,187,204)", "rgb(67%,73%,80%)"},
        {RGB(0xAA, 0xBB, 0xCD), "#AABBCD", "rgb(170,187,205)", "rgb(67%,73%,80%)"},
        {RGB(0xFF, 0xFF, 0xFF), "#FFF", "rgb(255,255,255)", "rgb(100%,100%,100%)"},
        {RGB(0, 0, 0), "#000", "rgb(0,0,0)", "rgb(0%,0%,0%)"},
        {RGB(0xF0, 0xF8, 0xFF), "#F0F8FF", "rgb(240,248,255)", "rgb(94%,97%,100%)"},
        {RGB(0xFF, 0x03, 0x03), "#FF0303", "rgb(255,3,3)", "rgb(100%,1%,1%)"},
        {RGB(0x80, 0x80, 0x80), "#808080", "rgb(128,128,128)", "rgb(50%,50%,50%)"},
        {RGB(0xFF, 0xA5, 0x00), "#FFA500", "rgb(255,165,0)", "rgb(100%,65%,0%)"},
        {RGB(0x01, 0x02, 0x0A), "#01020A", "rgb(1,2,10)", "rgb(0%,1%,4%)"},
        // Only the low three bytes of the specials are written.
        {ColorInherit, "#000", "rgb(0,0,0)", "rgb(0%,0%,0%)"},
        {ColorTransparent, "#FFF", "rgb(255,255,255)", "rgb(100%,100%,100%)"},
        // A system color is written with its current value.
        {SystemColor(5), "#FFF", "rgb(255,255,255)", "rgb(100%,100%,100%)"},
        {SystemColor(8), "#000", "rgb(0,0,0)", "rgb(0%,0%,0%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hexadecimal);
        EXPECT_EQ(ColorToHexadecimal(c.color), c.hexadecimal);
        EXPECT_EQ(ColorToDecimal(c.color), c.decimal);
        EXPECT_EQ(ColorToPercentage(c.color), c.percentage);
    }
}

TEST(CSSColors, WrittenNumericFormsReadBack) {
    // Adding 0x010307 moves red by 7, green by 3 and blue by 1 per step, giving 254 colors across
    // the 24-bit range. Hexadecimal and decimal must read back as the exact color and form.
    for (Color color = 0; color <= 0xFFFFFF; color += 0x010307) {
        SCOPED_TRACE(ColorToHexadecimal(color));
        const ParsedColor hex = ParseColorText(ColorToHexadecimal(color), false, 0);
        EXPECT_EQ(hex.color, color);
        EXPECT_EQ(hex.form, ColorTextForm::Hexadecimal);
        const ParsedColor dec = ParseColorText(ColorToDecimal(color), false, 0);
        EXPECT_EQ(dec.color, color);
        EXPECT_EQ(dec.form, ColorTextForm::Decimal);
    }
    // Whole percentages lose a little: a channel comes back within one step.
    for (int c = 0; c <= 255; ++c) {
        SCOPED_TRACE(c);
        const ParsedColor pct = ParseColorText(ColorToPercentage(RGB(c, 255 - c, c)), false, 0);
        EXPECT_EQ(pct.form, ColorTextForm::Percentage);
        EXPECT_LE(std::abs(RedOf(pct.color) - c), 1);
        EXPECT_LE(std::abs(GreenOf(pct.color) - (255 - c)), 1);
    }
}

TEST(CSSColors, ColorToTextPrefersNamesThenTheFallbackForm) {
    struct Case {
        Color color;
        ColorTextForm fallback;
        bool skipSystem;
        std::string text;
    };
    // From the cases: a basic keyword or a special is written by name, and a system color by name
    // unless skipSystem is set. Any other color is written in the fallback form, with Keyword and
    // None falling back to hexadecimal.
    const std::vector<Case> cases = {
        {RGB(255, 165, 0), ColorTextForm::Decimal, false, "orange"},
        {RGB(255, 165, 0), ColorTextForm::Percentage, true, "orange"},
        {RGB(255, 3, 3), ColorTextForm::Decimal, false, "rgb(255,3,3)"},
        {RGB(255, 3, 3), ColorTextForm::Percentage, false, "rgb(100%,1%,1%)"},
        {RGB(255, 3, 3), ColorTextForm::Hexadecimal, false, "#FF0303"},
        {RGB(255, 3, 3), ColorTextForm::Keyword, false, "#FF0303"},
        {RGB(255, 3, 3), ColorTextForm::None, false, "#FF0303"},
        {RGB(0xAA, 0xBB, 0xCC), ColorTextForm::None, false, "#ABC"},
        {ColorTransparent, ColorTextForm::Decimal, false, "transparent"},
        {ColorInherit, ColorTextForm::Hexadecimal, false, "inherit"},
        {ColorInherit, ColorTextForm::Hexadecimal, true, "inherit"},
        // The extended keywords are never written.
        {RGB(0xF0, 0xF8, 0xFF), ColorTextForm::Hexadecimal, false, "#F0F8FF"},
        {RGB(0xDC, 0x14, 0x3C), ColorTextForm::Decimal, false, "rgb(220,20,60)"},
        // Shared indexes are named after the first row.
        {SystemColor(15), ColorTextForm::Hexadecimal, false, "ButtonFace"},
        {SystemColor(20), ColorTextForm::Hexadecimal, false, "ButtonHighlight"},
        {SystemColor(16), ColorTextForm::Hexadecimal, false, "ButtonShadow"},
        {SystemColor(5), ColorTextForm::Hexadecimal, false, "Window"},
        // Skipping system names writes the current value, named when it has a name.
        {SystemColor(5), ColorTextForm::Hexadecimal, true, "white"},
        {SystemColor(8), ColorTextForm::Decimal, true, "black"},
        {SystemColor(15), ColorTextForm::Decimal, true, ColorToDecimal(DefaultSystemColor(15))},
        // An index without a CSS name is written by value.
        {SystemColor(22), ColorTextForm::Hexadecimal, false,
         ColorToHexadecimal(DefaultSystemColor(22))},
        // A plain color equal to a system color's current value is not a system color.
        {RGB(255, 255, 255), ColorTextForm::Hexadecimal, false, "white"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorToText(c.color, c.fallback, c.skipSystem), c.text);
    }
}

TEST(CSSColors, EveryNameReadsBackAndIsWrittenAgain) {
    // Each basic keyword must read back in lower and upper case and be written back as its own
    // name, even though the fallback form here is hexadecimal.
    for (const ColorName& row : KeywordColors()) {
        SCOPED_TRACE(std::string(row.Name));
        for (const std::string& text : {std::string(row.Name), Upper(row.Name)}) {
            const ParsedColor parsed = ParseColorText(text, false, 0x12345678);
            EXPECT_EQ(parsed.color, row.Value);
            EXPECT_EQ(parsed.form, ColorTextForm::Keyword);
        }
        EXPECT_EQ(ColorToText(row.Value, ColorTextForm::Hexadecimal), row.Name);
    }
    for (const ColorName& row : SpecialColors()) {
        SCOPED_TRACE(std::string(row.Name));
        // The specials are read back from their upper-cased names and are written back by name.
        EXPECT_EQ(ColorFromText(Upper(row.Name), 0), row.Value);
        EXPECT_EQ(ColorToText(row.Value, ColorTextForm::Hexadecimal), row.Name);
    }
    // Names whose index is shared with an earlier row are written as that earlier row's name; all
    // other names are written as themselves.
    const std::vector<std::pair<std::string, std::string>> sharing = {
        {"ThreeDFace", "ButtonFace"},
        {"ThreeDLightShadow", "ButtonFace"},
        {"ThreeDHighlight", "ButtonHighlight"},
        {"ThreeDShadow", "ButtonShadow"},
    };
    for (const ColorName& row : SystemColors()) {
        SCOPED_TRACE(std::string(row.Name));
        for (const std::string& text : {std::string(row.Name), Upper(row.Name), Lower(row.Name)})
            EXPECT_EQ(ColorFromText(text, ColorInherit), row.Value);
        std::string written(row.Name);
        for (const auto& [name, first] : sharing)
            if (name == row.Name)
                written = first;
        // Reads each system name, then writes the tagged value, so only the four sharing names
        // come back changed.
        EXPECT_EQ(ColorToText(ColorFromText(row.Name, ColorInherit), ColorTextForm::Hexadecimal),
                  written);
    }
}

} // namespace
} // namespace plimo
