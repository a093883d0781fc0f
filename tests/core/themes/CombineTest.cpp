/*
 * Checks the two text helpers behind the drop menus. PatternOf takes the part of a menu caption
 * between its first "(" and the next ")". CombineTexts fills that pattern with the target text for
 * each capital A and the dragged text for each capital B. The tests also pin the captions, hints,
 * item names and separators of the selector, value and copy/move menu tables, so any change to a
 * table entry must be matched here.
 */
#include "core/themes/Combine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// A ")" is looked for only after the first "(". In "x (A (B) C) y" the search stops at the ")"
// after B, so the pattern is "A (B". A caption with no "(" or no closing ")" gives an empty
// pattern.
TEST(Combine, PatternIsBetweenTheFirstOpeningParenthesisAndTheNextClosingOne) {
    struct Case {
        std::string caption, pattern;
    };
    const std::vector<Case> cases = {
        {"Union (A, B)", "A, B"},  {"(A)", "A"}, {"(B:)", "B:"}, {"()", ""},
        {"no parentheses", ""},    {"(A", ""}, // no closing one
        {"A) then (B)", "B"},                  // a ")" before the first "(" does not count
        {"x (A (B) C) y", "A (B"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(PatternOf(c.caption), c.pattern);
    }
}

// With target "div" and dragged ".note", each of the twelve items must give the text at its own
// index, so the results list follows the menu order. The last two show Replace keeping only B and
// Nothing keeping only A.
TEST(Combine, EachSelectorMenuItemBuildsItsSelector) {
    // A is the target rule's selector, B the dragged selector.
    const std::vector<std::string> results = {
        "div, .note",  ".note, div",  "div.note",    ".notediv",    "div .note", ".note div",
        "div > .note", ".note > div", "div + .note", ".note + div", ".note",     "div",
    };
    ASSERT_EQ(SelectorDropPopupMenuItems.size(), results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto& item = SelectorDropPopupMenuItems[i];
        SCOPED_TRACE(std::string(item.caption));
        EXPECT_EQ(CombineTexts(item.caption, "div", ".note"), results[i]);
        EXPECT_EQ(item.hint, "A is a target item; B is a drag item;");
    }
}

TEST(Combine, EachValueMenuItemBuildsItsValue) {
    struct Case {
        std::string caption, hint, result;
    };
    // With target "1px" and dragged "solid", the comma forms put ", " between the two texts in the
    // order the caption names them.
    const std::vector<Case> cases = {
        {"Replace value (B)", "Replaces target value", "solid"},
        {"Add value (A B)", "Adds drag value the last", "1px solid"},
        {"Insert value (B A)", "Inserts drag value the first", "solid 1px"},
        {"Add value (A, B)", "Adds drag value the last through a comma", "1px, solid"},
        {"Insert value (B, A)", "Inserts drag value the first through a comma", "solid, 1px"},
    };
    ASSERT_EQ(ValueDropPopupMenuItems.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& item = ValueDropPopupMenuItems[i];
        SCOPED_TRACE(cases[i].caption);
        EXPECT_EQ(item.caption, cases[i].caption);
        EXPECT_EQ(item.hint, cases[i].hint);
        EXPECT_EQ(CombineTexts(item.caption, "1px", "solid"), cases[i].result);
    }
}

// When one text is empty, the other is returned whatever the pattern says: "Nothing (A)" with an
// empty A still gives ":hover". With both texts empty the result is empty. With both given, an
// empty pattern gives an empty result.
TEST(Combine, AnEmptyTextGivesTheOther) {
    struct Case {
        std::string caption, a, b, result;
    };
    const std::vector<Case> cases = {
        {"Concatenation (AB)", "", ":hover", ":hover"},
        {"Nothing (A)", "", ":hover", ":hover"},
        {"Replace (B)", "a", "", "a"},
        {"Insert value (B, A)", "", "", ""},
        {"(A)", "normal", "bold", "normal"},
        {"no pattern", "normal", "bold", ""}, // both given and no pattern: nothing is left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption + " / " + c.a + " / " + c.b);
        EXPECT_EQ(CombineTexts(c.caption, c.a, c.b), c.result);
    }
}

// Each pattern character is substituted once, so an A or B that arrives inside a substituted text
// is not replaced again. For example, "a A b B" with A="B" and B="A" gives "a B b A".
TEST(Combine, OnlyCapitalAAndBArePlaceholders) {
    // Lower-case letters and the texts' own "A" and "B" are copied as they are.
    EXPECT_EQ(CombineTexts("x (a A b B)", "B", "A"), "a B b A");
    EXPECT_EQ(CombineTexts("Concatenation (AB)", "A", "B"), "AB");
}

// Separators are checked by item name, not by caption. The copy/move table must hold exactly four
// items, none of them with a separator.
TEST(Combine, MenusAreLaidOutAsTheWidgetsShowThem) {
    std::vector<std::string> captions, separatedAfter;
    for (const auto& item : SelectorDropPopupMenuItems) {
        captions.emplace_back(item.caption);
        if (item.separatorAfter)
            separatedAfter.emplace_back(item.name);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Union (A, B)",
                            "Union (B, A)",
                            "Concatenation (AB)",
                            "Concatenation (BA)",
                            "B is a descendant of A (A B)",
                            "A is a descendant of B (B A)",
                            "B is a child of A (A > B)",
                            "A is a child of B (B > A)",
                            "B is immediately preceded by A  (A + B)", // two blanks
                            "A is immediately preceded by B (B + A)",
                            "Replace (B)",
                            "Nothing (A)",
                        }));
    EXPECT_EQ(separatedAfter, (std::vector<std::string>{"UnionBA", "ConcatenationBA", "BdescA",
                                                        "BchildA", "BpreA"}));

    separatedAfter.clear();
    for (const auto& item : ValueDropPopupMenuItems)
        if (item.separatorAfter)
            separatedAfter.emplace_back(item.name);
    EXPECT_EQ(separatedAfter, (std::vector<std::string>{"ReplaceValue1", "UnionvalueBA1"}));

    struct Entry {
        std::string caption, hint;
    };
    std::vector<Entry> copyMove;
    for (const auto& item : DropPopupMenuItems) {
        copyMove.push_back({std::string(item.caption), std::string(item.hint)});
        EXPECT_FALSE(item.separatorAfter);
    }
    ASSERT_EQ(copyMove.size(), 4u);
    EXPECT_EQ(copyMove[0].caption + "|" + copyMove[0].hint, "Copy|Copies item");
    EXPECT_EQ(copyMove[1].caption + "|" + copyMove[1].hint, "Move|Moves item");
    EXPECT_EQ(copyMove[2].caption + "|" + copyMove[2].hint, "Copy Content|Copies item content");
    EXPECT_EQ(copyMove[3].caption + "|" + copyMove[3].hint, "Move Content|Moves item content");
}

// The pending captions go through CombineTexts like menu captions. "Nothing" keeps the target "a",
// and the union caption with an empty target falls back to the dragged ":hover".
TEST(Combine, PendingCaptionsKeepOrRenameTheTarget) {
    EXPECT_EQ(CombineTexts(NothingCaption, "a", ":hover"), "a");
    EXPECT_EQ(PatternOf(RenameCaption), RenamePattern);
    EXPECT_EQ(CombineTexts(UnionABCaption, "", ":hover"), ":hover");
}

} // namespace
} // namespace plimo
