#include "core/pickers/FontFamilies.h"

#include "core/pickers/FontTree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

using Names = std::vector<std::string>;

TEST(FontFamilies, ValuesReadIntoNamesAndWriteBack) {
    struct Case {
        std::string value;
        Names names;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"Arial, 'Comic Sans MS', serif",
         {"Arial", "Comic Sans MS", "serif"},
         "Arial, \"Comic Sans MS\", serif"},
        {"Arial, \"Times New Roman\", serif",
         {"Arial", "Times New Roman", "serif"},
         "Arial, \"Times New Roman\", serif"},
        // A trailing comma and blank give an empty last name, written back as it was.
        {"Arial, ", {"Arial", ""}, "Arial, "},
        // A part empty before trimming is skipped.
        {"Arial,,serif", {"Arial", "serif"}, "Arial, serif"},
        {",Arial", {"Arial"}, "Arial"},
        {"", {}, ""},
        // Duplicates are kept; a lone quote or mismatched quotes stay.
        {"a, A", {"a", "A"}, "a, A"},
        {"\", 'x\"", {"\"", "'x\""}, "\", 'x\""},
        {"  Courier New  ", {"Courier New"}, "\"Courier New\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReadFontList(c.value), c.names);
        EXPECT_EQ(WriteFontList(c.names), c.written);
    }
}

TEST(FontFamilies, StemsAreWhatAFamilyShares) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Arial Black", "Arial"},
        {"Arial", "Arial"},
        {"Courier New", "Courier"},
        {"MS Serif", "MS"},
        {"Wingdings 2", "Wingdings"},
        {"Font10", "Font"},
        {"DejaVu Sans", "DejaVu"},
        {"dejavu sans", "de"},
        {"Noto_Sans", "Noto"},
        {"LiberationMono", "Liberation"},
        {"ArialBlack", "Arial"},
        {"FooBar", "Foo"},
        {"AbCde", "Ab"},
        {"FooBa", "FooBa"},
        // The small letter must not be the last character; nor may the capital come first.
        {"FooB", "FooB"},
        {"ABc", "ABc"},
        {"", ""},
        {" Leading", " Leading"},
        {"1Font", "1Font"}};
    for (const auto& [name, stem] : cases)
        EXPECT_EQ(FontStem(name), stem) << name;
}

TEST(FontFamilies, NamesSortWithTheirTrailingNumbers) {
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"Font9", "Font10", -1},
        {"Wingdings 2", "Wingdings 3", -1},
        {"Font010", "Font9", 1},
        {"Font01", "Font1", 0},
        {"Arial", "arial", -1},
        {"Zapf", "arial", -1}, // capitals first
        {"Font9", "FontA", -1},
        {"Arial", "Arial Black", -1},
        {"A99999999999999999999", "A100000000000000000000", -1}};
    for (const auto& [a, b, sign] : cases) {
        EXPECT_EQ(CompareFontNames(a, b), sign) << a << " vs " << b;
        EXPECT_EQ(CompareFontNames(b, a), -sign) << b << " vs " << a;
    }
}

TEST(FontFamilies, FontPropertiesAreFontAndFontFamily) {
    for (const auto& [name, fits] : std::vector<std::pair<std::string, bool>>{
             {"font", true}, {" Font-Family ", true}, {"font-size", false}, {"fonts", false}})
        EXPECT_EQ(IsFontProperty(name), fits) << name;
}

// A fixed list of fake fonts, so that nothing depends on this machine's.
std::vector<FontFace> FakeFonts() {
    using T = FontType;
    using G = GenericFamily;
    return {
        {"Arial Black", T::TrueType, G::SansSerif, {0}},
        {"Arial", T::TrueType, G::SansSerif, {0}},
        {"Arial", T::TrueType, G::SansSerif, {204}}, // the same face in another charset
        {"Arial Narrow", T::OpenType, G::SansSerif, {0}},
        {"@Arial", T::TrueType, G::SansSerif, {128}},
        {"", T::TrueType, G::SansSerif, {0}},
        {"Font10", T::Raster, G::Serif, {0}},
        {"Font9", T::Raster, G::Serif, {0}},
        {"MS Gothic", T::Vector, G::Serif, {128}},
        {"MS Serif", T::Vector, G::Serif, {0}},
        {"courier", T::Raster, G::Monospace, {0}},
        {"Courier New", T::TrueType, G::Monospace, {0, 161}},
        {"Wingdings 3", T::TrueType, G::Fantasy, {2}},
        {"Wingdings 2", T::TrueType, G::Fantasy, {2}},
    };
}

// Heading: head [member member], ... (hidden nodes in parentheses, checked ones with *).
std::string Shape(const FontTree& tree) {
    std::string out;
    auto node = [](const FontNode& n) {
        std::string s = n.Face.Name + (n.Checked ? "*" : "");
        return n.Visible ? s : "(" + s + ")";
    };
    for (const FontHeading& heading : tree.Headings()) {
        out += std::string(GenericFamilyNames[std::size_t(heading.Family)]) +
               (heading.Checked ? "*" : "") + ":";
        for (const FontNode& head : heading.Heads) {
            out += " " + node(head);
            if (!head.Members.empty()) {
                out += " [";
                for (std::size_t i = 0; i < head.Members.size(); ++i)
                    out += (i ? " " : "") + node(head.Members[i]);
                out += "]";
            }
        }
        out += "\n";
    }
    return out;
}

TEST(FontTree, SortsAndGroupsFontsByStemUnderTheirFamilies) {
    FontTree tree;
    tree.Build(FakeFonts());
    EXPECT_EQ(Shape(tree), "serif: Font9 [Font10] MS Gothic [MS Serif]\n"
                           "sans-serif: Arial [Arial Black Arial Narrow]\n"
                           "cursive:\n"
                           "fantasy: Wingdings 2 [Wingdings 3]\n"
                           "monospace: Courier New courier\n");
    const FontNode& arial = tree.Headings()[1].Heads[0];
    EXPECT_EQ(arial.Face.Charsets, (std::vector<int>{0, 204}));
}

TEST(FontTree, FiltersExchangeHeadsAndMembers) {
    FontTree tree;
    tree.Build(FakeFonts());
    struct Step {
        FontFilter filter;
        std::string sansSerif, serif;
    };
    const std::vector<Step> steps = {
        // Without TrueType the hidden head Arial gives its place to Arial Narrow.
        {{false, true, true, false, true},
         "sans-serif: Arial Narrow [(Arial Black) (Arial)]",
         "serif: Font9 [Font10] MS Gothic [MS Serif]"},
        // Shown again, each lower name takes the head in turn, so Arial ends there.
        {{},
         "sans-serif: Arial [Arial Narrow Arial Black]",
         "serif: Font9 [Font10] MS Gothic [MS Serif]"},
        // Default fonts only, without TrueType: headings stay, the unknown fonts go, and the
        // known MS Serif takes its hidden head's place.
        {{true, true, true, false, true},
         "sans-serif: (Arial) [(Arial Narrow) (Arial Black)]",
         "serif: (Font9) [(Font10)] MS Serif [(MS Gothic)]"},
        {{true, true, true, true, true},
         "sans-serif: Arial [(Arial Narrow) (Arial Black)]",
         "serif: (Font9) [(Font10)] MS Serif [(MS Gothic)]"},
        // Everything again: MS Gothic's lower name takes the head back.
        {{},
         "sans-serif: Arial [Arial Narrow Arial Black]",
         "serif: Font9 [Font10] MS Gothic [MS Serif]"},
    };
    for (const Step& step : steps) {
        tree.Filter(step.filter);
        const std::string shape = Shape(tree);
        EXPECT_NE(shape.find(step.sansSerif + "\n"), std::string::npos) << shape;
        EXPECT_NE(shape.find(step.serif + "\n"), std::string::npos) << shape;
    }
}

TEST(FontTree, MarksFollowTheValuesNames) {
    FontTree tree;
    tree.Build(FakeFonts());
    tree.SetMarks(ReadFontList("arial, 'Wingdings 3', SERIF"));
    const std::string shape = Shape(tree);
    EXPECT_NE(shape.find("serif*: Font9"), std::string::npos) << shape;
    EXPECT_NE(shape.find("sans-serif: Arial* [Arial Black Arial Narrow]"), std::string::npos)
        << shape;
    EXPECT_NE(shape.find("fantasy: Wingdings 2 [Wingdings 3*]"), std::string::npos) << shape;
    tree.SetMarks({});
    EXPECT_EQ(Shape(tree).find('*'), std::string::npos);
}

} // namespace
} // namespace plimo
