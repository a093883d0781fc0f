#include "core/code/CaretStatus.h"

#include <gtest/gtest.h>
#include <string>

namespace plimo {
namespace {

// The first two lines hold 10 and 20 characters.
const std::string kThreeLines =
    std::string(10, 'a') + "\r\n" + std::string(20, 'b') + "\r\n" + "font-size: 1em; my_class";

struct ReadOut {
    const char* name;
    std::string text;
    std::size_t anchor, caret;
    const char* status;
    const char* autoFill;
};

class CaretStatusTable : public ::testing::TestWithParam<ReadOut> {};

TEST_P(CaretStatusTable, ReadsOut) {
    const ReadOut& c = GetParam();
    const CaretStatus status = CaretStatusText(c.text, c.anchor, c.caret);
    EXPECT_EQ(status.text, c.status);
    EXPECT_EQ(status.autoFill, c.autoFill);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CaretStatusTable,
    ::testing::Values(
        // Column 5 of line 3: 10 + 2 + 20 + 2 + 4.
        ReadOut{"CaretAfterTwoLines", kThreeLines, 38, 38, "5:3 38", "font-size"},
        // An LF file counts its breaks as two characters all the same.
        ReadOut{"LineFeedsCountTwo", "0123456789\n" + std::string(20, 'b') + "\nabcdefgh", 36, 36,
                "5:3 38", "abcdefgh"},
        ReadOut{"EmptyText", "", 0, 0, "1:1 0", ""},
        ReadOut{"SelectionInOneLine", "xabcx", 1, 4, "(2-5):1  1-4 [3]", "abc"},
        // The caret may stand at either end of the selection.
        ReadOut{"SelectionBackwards", "xabcx", 4, 1, "(2-5):1  1-4 [3]", "abc"},
        ReadOut{"SameColumnOverLines", "ab\r\ncd\r\nef", 1, 9, "2:(1-3) 1-9 [8]", "b\r\ncd\r\ne"},
        ReadOut{"AnyOtherSelection", "ab\r\ncd  ef", 0, 7, "(1:1)-(4:2) (0-7) [7]", ""},
        ReadOut{"AnyOtherFillsTheWordAtTheCaret", "ab\r\ncd ef", 1, 8, "(2:1)-(5:2) (1-8) [7]",
                "ef"},
        // Columns count characters, not the bytes of their UTF-8 form.
        ReadOut{"Utf8Characters", "\xc3\xa9t\xc3\xa9 x", 5, 5, "4:1 3", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool tip names each number of the read-out, in the form the read-out takes.
TEST(CaretStatusText, TipNamesTheNumbersOfEachForm) {
    struct Case {
        std::string text;
        std::size_t anchor, caret;
        const char* tip;
    };
    const Case cases[] = {
        {kThreeLines, 38, 38,
         "Column 5, line 3; offset 38 from the start of the text (a line break counts as two)"},
        {"xabcx", 4, 1,
         "Columns 2 to 5 of line 1; offsets 1 to 4 from the start of the text, 3 characters "
         "selected (a line break counts as two)"},
        {"ab\r\ncd\r\nef", 1, 9,
         "Column 2 of lines 1 to 3; offsets 1 to 9 from the start of the text, 8 characters "
         "selected (a line break counts as two)"},
        {"ab\r\ncd  ef", 0, 7,
         "From column 1, line 1 to column 4, line 2; offsets 0 to 7 from the start of the text, "
         "7 characters selected (a line break counts as two)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(CaretStatusText(c.text, c.anchor, c.caret).tip, c.tip);
    }
}

struct Word {
    const char* name;
    std::string text;
    std::size_t caret;
    const char* word;
};

class WordAtCaretTable : public ::testing::TestWithParam<Word> {};

TEST_P(WordAtCaretTable, FindsTheRun) {
    EXPECT_EQ(WordAtCaret(GetParam().text, GetParam().caret), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordAtCaretTable,
    ::testing::Values(Word{"InsideAHyphenatedName", "a { font-size: 1px }", 8, "font-size"},
                      Word{"AtTheWordsStart", "a { font-size: 1px }", 4, "font-size"},
                      Word{"AtTheWordsEnd", "a { font-size: 1px }", 13, "font-size"},
                      // The underscore breaks a word.
                      Word{"LeftOfUnderscore", "my_class", 1, "my"},
                      Word{"RightOfUnderscore", "my_class", 4, "class"},
                      Word{"TouchingNoWord", "a {  }", 4, ""},
                      Word{"StaysInItsLine", "ab\r\ncd", 2, "ab"},
                      Word{"DigitsAreWordCharacters", "1em2", 2, "1em2"},
                      Word{"CaretPastTheEnd", "abc", 99, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaceAt, BetweenCarriageReturnAndLineFeedIsStillOnTheLine) {
    const TextPlace place = PlaceAt("ab\r\ncd", 3);
    EXPECT_EQ(place.line, 1);
    EXPECT_EQ(place.column, 3);
    EXPECT_EQ(place.offset, 2);
}

TEST(PlaceAt, LoneCarriageReturnEndsALine) {
    const TextPlace place = PlaceAt("ab\rcd", 4);
    EXPECT_EQ(place.line, 2);
    EXPECT_EQ(place.column, 2);
    EXPECT_EQ(place.offset, 5);
}

// A caret moving about a text that is edited meanwhile, as the read-out follows it: counted on
// from the mark kept between read-outs, each place is the one counted from the start.
TEST(PlaceAt, AMarkKeptBetweenReadOutsGivesThePlacesCountedFromTheStart) {
    std::string text = "a {\r\n  x: 1;\r\n}\n\xC3\xA9t\xC3\xA9 {\ry: 2 }\n\nz{}";
    struct Step {
        std::size_t caret;
        std::size_t editAt = std::string::npos; // before the read-out: an insertion there
        const char* inserted = "";
    };
    const std::vector<Step> steps = {
        {0},
        {5},
        {9},
        {16},
        {17},
        {18},
        {19},
        {23},
        {3},
        {30},
        {38},
        {39},
        {99},
        {20, 20, "q"},
        {22, 18, "\n"},
        {24},
        {21, 21, "\xC3\xA9"},
        {26},
        {13, 13, "\r"},
        {14},
        {15, 16, "\r"},
        {40},
        {4, 3, "\r"},
        {41, 0, "/**/"},
        {45},
        // A line feed typed right after a lone carriage return that began the caret's line.
        {40},
        {41, 35, "\n"},
        {44}};
    PlaceMark mark;
    for (const Step& step : steps) {
        if (step.editAt != std::string::npos) {
            text.insert(step.editAt, step.inserted);
            mark.TextChanged(step.editAt);
        }
        SCOPED_TRACE("caret " + std::to_string(step.caret) + " in " + text);
        const TextPlace expected = PlaceAt(text, step.caret);
        const TextPlace counted = PlaceAt(text, step.caret, mark);
        EXPECT_EQ(counted.line, expected.line);
        EXPECT_EQ(counted.column, expected.column);
        EXPECT_EQ(counted.offset, expected.offset);
        EXPECT_EQ(CaretStatusText(text, step.caret, step.caret, mark).text,
                  CaretStatusText(text, step.caret, step.caret).text);
    }
}

} // namespace
} // namespace plimo
