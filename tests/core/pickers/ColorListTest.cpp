/*
 * Tests the color picker's list model. Build fills a fixed set of groups with two special items
 * among them, and CellText renders the table cells. ItemText and RewriteColorValue write a color
 * in a chosen format, SynchroniseMarks and FindMarked check and walk the items equal to a value,
 * and HeaderClick cycles sorting. The WhiteWindow fixture swaps the system color source so System
 * items have a known white. Several tests build the list while that fixture lives, because system
 * items keep the color they had when built. Find, Marked and Names flatten the two-level tree into
 * names so whole results compare with one assertion.
 */
#include "core/pickers/ColorList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// Window and Highlight white, everything else from the built-in table.
struct WhiteWindow {
    // Installs a source that answers white for indices 5 and 14 and the built-in color for every
    // other index; a list must be built while this object lives for its System items to see the
    // override.
    WhiteWindow() {
        SetSystemColorSource([](int index) {
            return index == 5 || index == 14 ? RGB(255, 255, 255) : DefaultSystemColor(index);
        });
    }
    // Resetting to an empty function on destruction keeps the override from leaking into later
    // tests in the same process.
    ~WhiteWindow() { SetSystemColorSource({}); }
};

// With an empty group this matches a top-level item by name, otherwise a child of the named group;
// a missing item throws, so a wrong case fails loudly instead of yielding a dangling reference.
const ColorItem& Find(const ColorList& list, const std::string& group, const std::string& name) {
    for (const ColorItem& top : list.TopLevel()) {
        if (top.Name == name && group.empty())
            return top;
        if (top.Name == group)
            for (const ColorItem& child : top.Children)
                if (child.Name == name)
                    return child;
    }
    throw std::runtime_error("no item " + group + "/" + name);
}

// Top-level marks are recorded by name and child marks as group/name, in display order, so a case
// can state the complete set of marks as one vector.
std::vector<std::string> Marked(const ColorList& list) {
    std::vector<std::string> names;
    for (const ColorItem& top : list.TopLevel()) {
        if (top.Checked)
            names.push_back(top.Name);
        for (const ColorItem& child : top.Children)
            if (child.Checked)
                names.push_back(top.Name + "/" + child.Name);
    }
    return names;
}

// Child names of one group, used to compare a sorted list against a copy of the list as built.
std::vector<std::string> Names(const ColorItem& group) {
    std::vector<std::string> names;
    for (const ColorItem& child : group.Children)
        names.push_back(child.Name);
    return names;
}

TEST(ColorList, BuildsTheGroupsAndTwoSpecialItemsInOrder) {
    ColorList list;
    list.Build();
    const auto& top = list.TopLevel();
    // The two special items sit between Keyword and System and have no children; the four groups
    // carry the expected child counts.
    const std::vector<std::pair<std::string, std::size_t>> want = {
        {"Keyword", 17}, {"transparent", 0}, {"inherit", 0},
        {"System", 28},  {"Verbal", 138},    {"Grayscale", 101}};
    ASSERT_EQ(top.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(top[i].Name, want[i].first);
        EXPECT_EQ(top[i].Children.size(), want[i].second) << want[i].first;
    }
    // Orders run from 1 through every color in the order the list was built in.
    int order = 0;
    for (const ColorItem& item : top) {
        // Special items take no number in the ordering and show empty cells.
        if (item.Kind == ColorItemKind::Special) {
            EXPECT_EQ(item.Order, 0);
            EXPECT_EQ(ColorList::CellText(item, 1), "");
        }
        for (const ColorItem& child : item.Children)
            EXPECT_EQ(child.Order, ++order) << child.Name;
    }
    // The last order equals the number of children, 17 + 28 + 138 + 101 = 284, so no child was
    // skipped or numbered twice.
    EXPECT_EQ(order, 17 + 28 + 138 + 101);
    EXPECT_EQ(top[0].Children.front().Name, "aqua");
    EXPECT_EQ(top[3].Children.front().Name, "ActiveBorder");
    EXPECT_EQ(top[4].Children.front().Name, "Aliceblue");
    // Grayscale runs from light to dark, 100% first and 0% last, across its 101 children.
    EXPECT_EQ(top[5].Children.front().Name, "100%");
    EXPECT_EQ(top[5].Children.back().Name, "0%");
}

TEST(ColorList, HeadingsShowNoNumbers) {
    ColorList list;
    list.Build();
    int headings = 0;
    for (const ColorItem& item : list.TopLevel())
        if (item.Kind == ColorItemKind::Group) {
            ++headings;
            EXPECT_EQ(item.Order, 0);
            // Column 0 is left out because it holds the heading's name; only the number columns
            // must be blank.
            for (int column = 1; column < ColorColumnCount; ++column)
                EXPECT_EQ(ColorList::CellText(item, column), "");
        }
    EXPECT_EQ(headings, 4);
}

TEST(ColorList, GrayLevelsRoundHalvesToEven) {
    ColorList list;
    list.Build();
    // Each level is the percentage of 255 rounded with halves to even: 50% gives 127.5 and so 128,
    // 30% gives 76.5 and so 76, 70% gives 178.5 and so 178, and 49% gives 124.95 and so 125.
    const std::vector<std::pair<std::string, int>> levels = {
        {"100%", 255}, {"90%", 230}, {"70%", 178}, {"50%", 128}, {"49%", 125},
        {"30%", 76},   {"10%", 26},  {"1%", 3},    {"0%", 0}};
    for (const auto& [name, level] : levels) {
        SCOPED_TRACE(name);
        const ColorItem& item = Find(list, "Grayscale", name);
        EXPECT_EQ(item.Value, RGB(level, level, level));
        EXPECT_EQ(ColorList::CellText(item, 1), std::to_string(level));
    }
}

TEST(ColorList, CellsShowChannelsAndTheScaledHueLightnessSaturation) {
    ColorList list;
    list.Build();
    const ColorItem& red = Find(list, "Keyword", "red");
    // After the name come the three channels, then three scaled columns whose values top out at
    // 240 here, each compared as text.
    const std::vector<std::string> want = {"red", "255", "0", "0", "160", "120", "240"};
    for (int column = 0; column < ColorColumnCount; ++column)
        EXPECT_EQ(ColorList::CellText(red, column), want[std::size_t(column)]) << column;
}

TEST(ColorList, CheckedItemWritesByKindAndFormat) {
    WhiteWindow window;
    ColorList list;
    list.Build();
    struct Case {
        std::string group, name;
        ColorFormat format;
        std::string text;
    };
    // The decimal text expected for ButtonFace comes from the built-in entry at index 15, which
    // WhiteWindow leaves unchanged.
    const std::string face = ColorToDecimal(DefaultSystemColor(15));
    // Keyword format writes a name only where one matches, else hex: Aqua becomes aqua, but
    // Aliceblue becomes #F0F8FF, and gray 49% (125, hex 7D) becomes #7D7D7D. System items keep
    // their name under Keyword and give their color under other formats. Hex shortens to three
    // digits when each pair repeats, as #FFF.
    const std::vector<Case> cases = {
        {"Verbal", "Aliceblue", ColorFormat::Keyword, "#F0F8FF"},
        {"Verbal", "Aqua", ColorFormat::Keyword, "aqua"},
        {"Verbal", "Darkred", ColorFormat::Decimal, "rgb(139,0,0)"},
        {"Keyword", "red", ColorFormat::Percentage, "rgb(100%,0%,0%)"},
        {"Keyword", "orange", ColorFormat::Hexadecimal, "#FFA500"},
        {"Grayscale", "50%", ColorFormat::Keyword, "gray"},
        {"Grayscale", "100%", ColorFormat::Keyword, "white"},
        {"Grayscale", "49%", ColorFormat::Keyword, "#7D7D7D"},
        {"System", "ButtonFace", ColorFormat::Keyword, "ButtonFace"},
        {"System", "ButtonFace", ColorFormat::Decimal, face},
        {"System", "Window", ColorFormat::Hexadecimal, "#FFF"},
        {"System", "Window", ColorFormat::Keyword, "Window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::string(ColorFormatNames[std::size_t(c.format)]));
        EXPECT_EQ(ItemText(Find(list, c.group, c.name), c.format), c.text);
    }
    // Whatever the format, walked by index through ColorFormatNames, the special items write their
    // own name.
    for (std::size_t f = 0; f < ColorFormatNames.size(); ++f) {
        EXPECT_EQ(ItemText(Find(list, "", "inherit"), ColorFormat(f)), "inherit");
        EXPECT_EQ(ItemText(Find(list, "", "transparent"), ColorFormat(f)), "transparent");
    }
}

// Build runs inside the fixture's scope and the check after it ends, so Window still reads white
// only if Build stored the color rather than asking the source again.
TEST(ColorList, SystemItemsKeepTheColorTheyWereBuiltWith) {
    ColorList list;
    {
        WhiteWindow window;
        list.Build();
    }
    EXPECT_EQ(ItemText(Find(list, "System", "Window"), ColorFormat::Decimal), "rgb(255,255,255)");
}

TEST(ColorList, RewritingTheValueFollowsTheFormatBox) {
    WhiteWindow window;
    struct Case {
        std::string value;
        ColorFormat format;
        std::optional<std::string> text;
    };
    // Alpha turns the output into rgba, the 80 alpha byte showing as 0.5, while Keyword keeps
    // eight-digit hex because no name carries transparency. darkred is not among the names Keyword
    // writes, so it stays hex. Input that parses as no color gives nullopt.
    const std::vector<Case> cases = {
        {"#f00", ColorFormat::Percentage, "rgb(100%,0%,0%)"},
        {"#f00", ColorFormat::Keyword, "red"},
        {"rgb(100%,0%,0%)", ColorFormat::Hexadecimal, "#F00"},
        {"darkred", ColorFormat::Keyword, "#8B0000"},
        {"hsl(0 100% 50%)", ColorFormat::Keyword, "red"},
        {"hsl(0 100% 50% / .5)", ColorFormat::Decimal, "rgba(255,0,0,0.5)"},
        {"#ff000080", ColorFormat::Percentage, "rgba(100%,0%,0%,0.5)"},
        {"#ff000080", ColorFormat::Keyword, "#FF000080"},
        // A system value is rewritten with its present color, not its name.
        {"Window", ColorFormat::Keyword, "white"},
        {"Window", ColorFormat::Hexadecimal, "#FFF"},
        // The keywords that are not colors stay themselves in every form.
        {"inherit", ColorFormat::Hexadecimal, "inherit"},
        {"currentColor", ColorFormat::Decimal, "currentcolor"},
        {"transparent", ColorFormat::Percentage, "transparent"},
        // Nothing turns an empty or other value into a color.
        {"", ColorFormat::Hexadecimal, std::nullopt},
        {"10px", ColorFormat::Keyword, std::nullopt},
        {"rgb(var(--c))", ColorFormat::Decimal, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + " " + std::string(ColorFormatNames[std::size_t(c.format)]));
        EXPECT_EQ(RewriteColorValue(c.value, c.format), c.text);
    }
}

TEST(ColorList, MarksEveryItemEqualToTheValue) {
    WhiteWindow window;
    ColorList list;
    list.Build();
    struct Case {
        std::string value;
        std::vector<std::string> marked;
    };
    // Marks compare colors, not text: red, #FF0000 and hsl(0 100% 50%) all mark the same two
    // items. Under WhiteWindow, white and Window mark every white item, including four System
    // entries.
    const std::vector<Case> cases = {
        {"red", {"Keyword/red", "Verbal/Red"}},
        {"#FF0000", {"Keyword/red", "Verbal/Red"}},
        {"hsl(0 100% 50%)", {"Keyword/red", "Verbal/Red"}},
        {"rebeccapurple", {}},
        {"darkred", {"Verbal/Darkred"}},
        {"gray", {"Keyword/gray", "Verbal/Gray", "Grayscale/50%"}},
        {"white",
         {"Keyword/white", "System/ButtonHighlight", "System/HighlightText",
          "System/ThreeDHighlight", "System/Window", "Verbal/White", "Grayscale/100%"}},
        {"Window",
         {"Keyword/white", "System/ButtonHighlight", "System/HighlightText",
          "System/ThreeDHighlight", "System/Window", "Verbal/White", "Grayscale/100%"}},
        {"transparent", {"transparent"}},
        {"inherit", {"inherit"}},
        // A color seen through is none of the opaque items.
        {"rgba(255,0,0,.5)", {}},
        {"", {}},
        {"10px", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        list.SynchroniseMarks(c.value);
        EXPECT_EQ(Marked(list), c.marked);
    }
    // FirstChecked gives (top-level index, child index) of the first mark in display order; for
    // gray that is Keyword's child 4.
    list.SynchroniseMarks("gray");
    EXPECT_EQ(list.FirstChecked(), (std::pair{0, 4}));
    // none matches no item, so every mark is cleared and FirstChecked has nothing to return.
    list.SynchroniseMarks("none");
    EXPECT_EQ(list.FirstChecked(), std::nullopt);
}

TEST(ColorList, FindFirstAndNextWalkTheMarksInDisplayOrder) {
    WhiteWindow window;
    ColorList list;
    list.Build();
    list.SynchroniseMarks("white"); // white, four system names, White, 100%
    using At = std::optional<std::pair<int, int>>;
    // Positions are (top-level index, child index); full is Grayscale's first child, 100%.
    const At white{{0, 15}}, buttonHighlight{{3, 5}}, highlightText{{3, 11}};
    const At verbalWhite{{4, 134}}, full{{5, 0}};
    struct Case {
        At start;
        bool next;
        At found;
    };
    // With next false a marked start is returned itself, otherwise the search runs forward from
    // it; with next true it begins after the start. A missing or unknown start means the top, and
    // past the last mark the result is nullopt.
    const std::vector<Case> cases = {
        {std::nullopt, false, white},   // Find First from the top
        {white, false, white},          // a marked start is found itself
        {white, true, buttonHighlight}, // Find Next steps over it
        {buttonHighlight, true, highlightText},
        {{{0, 0}}, false, white}, // from an unmarked item on
        {verbalWhite, true, full},
        {full, true, std::nullopt}, // nothing after the last mark
        {{{99, 99}}, false, white}, // an unknown start is the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindMarked(c.start, c.next), c.found);
}

TEST(ColorList, HeaderClicksSortAscendingDescendingAndBackToTheOrderOfBuilding) {
    ColorList list;
    list.Build();
    // A copy taken before any sort is the reference for the order of building, which the third
    // click must restore.
    const ColorList built = list;
    const auto verbal = [&]() -> const ColorItem& { return list.TopLevel()[4]; };

    list.HeaderClick(4); // H ascending
    EXPECT_EQ(list.SortColumn(), 4);
    // Equal hues must keep building order, so ties are checked against Order.
    for (std::size_t i = 1; i < verbal().Children.size(); ++i) {
        const ColorItem& a = verbal().Children[i - 1];
        const ColorItem& b = verbal().Children[i];
        EXPECT_TRUE(a.Hsl.hue < b.Hsl.hue || (a.Hsl.hue == b.Hsl.hue && a.Order < b.Order))
            << a.Name << " before " << b.Name;
    }
    list.HeaderClick(4); // H descending
    EXPECT_TRUE(list.Descending());
    EXPECT_GE(verbal().Children.front().Hsl.hue, verbal().Children.back().Hsl.hue);
    // A third click on the same column clears the sort, and SortColumn reads -1.
    list.HeaderClick(4); // the order the list was built in again
    EXPECT_EQ(list.SortColumn(), -1);
    for (std::size_t g = 0; g < list.TopLevel().size(); ++g)
        EXPECT_EQ(Names(list.TopLevel()[g]), Names(built.TopLevel()[g]));

    // The headings and the special items keep their places whatever the sort.
    list.HeaderClick(0);
    std::vector<std::string> top;
    // Sorting reorders only children, so the top-level names keep building order.
    for (const ColorItem& item : list.TopLevel())
        top.push_back(item.Name);
    EXPECT_EQ(top, (std::vector<std::string>{"Keyword", "transparent", "inherit", "System",
                                             "Verbal", "Grayscale"}));
    // By name, ignoring case; the gray levels by their lightness.
    EXPECT_EQ(list.TopLevel()[3].Children.front().Name, "ActiveBorder");
    EXPECT_EQ(list.TopLevel()[5].Children.front().Name, "0%");
    EXPECT_EQ(list.TopLevel()[5].Children.back().Name, "100%");
    // A different column starts ascending again, whatever the direction was on the previous one.
    list.HeaderClick(1); // another column starts ascending again
    EXPECT_EQ(list.SortColumn(), 1);
    EXPECT_FALSE(list.Descending());
    EXPECT_EQ(list.TopLevel()[0].Children.front().Name, "aqua"); // red 0, first built
}

TEST(ColorList, ColorPropertiesEndInColor) {
    // IsColorProperty trims blanks, ignores case and accepts a name only if it ends in color:
    // accent-color passes, while colors and colo do not.
    const std::vector<std::pair<std::string, bool>> cases = {{"color", true},
                                                             {"background-color", true},
                                                             {" Border-Top-COLOR ", true},
                                                             {"colors", false},
                                                             {"background", false},
                                                             {"", false},
                                                             {"accent-color", true},
                                                             {"colo", false}};
    for (const auto& [name, fits] : cases)
        EXPECT_EQ(IsColorProperty(name), fits) << name;
}

} // namespace
} // namespace plimo
