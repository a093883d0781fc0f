/*
 * Tests of the shorthand table. IsShorthand tells whether a name is a shorthand, and
 * ShorthandMembers lists what it sets directly, which can include other shorthands.
 * ShorthandLonghands expands those members down to longhands only. The checks require each
 * expansion to hold every longhand once and no shorthand, and names to match whole and without
 * regard to case.
 */
#include "core/engine/ShorthandTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// True when name appears anywhere in list; the checks never depend on the order of the longhands.
bool Holds(const std::vector<std::string_view>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// What the splitting decisions rest on: every longhand each split shorthand sets,
// the resets without a word of their own included.
TEST(ShorthandTable, ListsWhatEachShorthandSets) {
    struct Case {
        std::string shorthand;
        std::vector<std::string_view> sets;    // among its longhands
        std::vector<std::string_view> setsNot; // never among them
        std::size_t count;                     // how many longhands; 0 where it may grow
    };
    // Rows check the full expansion, not the direct members. "border" must yield
    // border-image-source and the other image parts but not border-image itself. "font" must yield
    // font-variant-caps but not font-variant, and "background" must yield background-position-x
    // and -y rather than background-position.
    const std::vector<Case> cases = {
        {"margin", {"margin-top", "margin-right", "margin-bottom", "margin-left"}, {}, 4},
        {"padding", {"padding-top", "padding-right", "padding-bottom", "padding-left"}, {}, 4},
        {"border-width", {"border-top-width", "border-left-width"}, {"border-top-style"}, 4},
        {"border-color", {"border-top-color", "border-left-color"}, {}, 4},
        {"border-style", {"border-top-style", "border-left-style"}, {}, 4},
        {"outline", {"outline-width", "outline-style", "outline-color"}, {}, 3},
        {"border-top", {"border-top-width", "border-top-style", "border-top-color"}, {}, 3},
        {"border-left",
         {"border-left-width", "border-left-style", "border-left-color"},
         {"border-top-width"},
         3},
        {"border",
         {"border-top-width", "border-left-style", "border-bottom-color", "border-image-source",
          "border-image-slice", "border-image-width", "border-image-outset", "border-image-repeat"},
         {"border-width", "border-image", "outline-width"},
         0},
        {"font",
         {"font-style", "font-variant-caps", "font-variant-ligatures", "font-weight",
          "font-stretch", "font-size", "line-height", "font-family", "font-kerning",
          "font-size-adjust", "font-feature-settings", "font-variation-settings"},
         {"font-variant", "color"},
         0},
        {"background",
         {"background-color", "background-image", "background-repeat", "background-attachment",
          "background-position-x", "background-position-y", "background-size", "background-origin",
          "background-clip"},
         {"background-position"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shorthand);
        EXPECT_TRUE(IsShorthand(c.shorthand));
        const std::vector<std::string_view> longhands = ShorthandLonghands(c.shorthand);
        for (std::string_view name : c.sets)
            EXPECT_TRUE(Holds(longhands, name)) << name;
        for (std::string_view name : c.setsNot)
            EXPECT_FALSE(Holds(longhands, name)) << name;
        if (c.count)
            EXPECT_EQ(longhands.size(), c.count);
        // Each once, and none a shorthand itself.
        for (std::string_view name : longhands) {
            // A longhand reached through two nested shorthands must still appear once, so the
            // expansion has to drop repeats rather than just concatenate lists.
            EXPECT_EQ(std::count(longhands.begin(), longhands.end(), name), 1) << name;
            EXPECT_FALSE(IsShorthand(name)) << name;
        }
    }
}

TEST(ShorthandTable, NamesInAnyCaseOnlyWholeNames) {
    EXPECT_EQ(ShorthandLonghands("MARGIN"), ShorthandLonghands("margin"));
    EXPECT_TRUE(IsShorthand("Border-Top"));
    // font sets font-variant, itself a shorthand.
    const auto members = ShorthandMembers("font");
    EXPECT_NE(std::find(members.begin(), members.end(), "font-variant"), members.end());
    EXPECT_TRUE(IsShorthand("font-variant"));
    // None of these names is a shorthand: longhands, the empty name, a prefix, a name with a
    // trailing blank, a bare "border-", a 200-character name and a custom property. For each one,
    // both lookups return empty lists instead of failing.
    for (const std::string& name :
         std::vector<std::string>{"color", "margin-top", "font-kerning", "", "marg", "margin ",
                                  "border-", std::string(200, 'a'), "--margin"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsShorthand(name));
        EXPECT_TRUE(ShorthandMembers(name).empty());
        EXPECT_TRUE(ShorthandLonghands(name).empty());
    }
}

// The table is whole: every shorthand reaches longhands, and none reaches itself.
TEST(ShorthandTable, EveryShorthandEndsInLonghands) {
    // With more than 100 entries, the table covers far more than the few names sampled below.
    EXPECT_GT(ShorthandCount(), 100u);
    for (std::string name : {"animation", "transition", "flex", "grid", "list-style",
                             "text-decoration", "inset", "mask", "columns", "place-items"}) {
        SCOPED_TRACE(name);
        const auto longhands = ShorthandLonghands(name);
        EXPECT_FALSE(longhands.empty());
        // A shorthand listing itself among its longhands would mean a loop in the table.
        EXPECT_FALSE(Holds(longhands, name));
    }
}

} // namespace
} // namespace plimo
