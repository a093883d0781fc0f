#include "core/engine/UniParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

// What one search reports: its result and the four views of the scanner after it.
struct Step {
    bool found;
    std::string token;
    std::string delimiter;
    std::string withDelimiter;
    std::string rest;
};

void ExpectStep(const UniParser& p, bool found, const Step& want) {
    EXPECT_EQ(found, want.found);
    EXPECT_EQ(p.Token(), want.token);
    EXPECT_EQ(p.Delimiter(), want.delimiter);
    EXPECT_EQ(p.TokenWithDelimiter(), want.withDelimiter);
    EXPECT_EQ(p.Rest(), want.rest);
}

TEST(UniParser, SkipToCharSteps) {
    struct Case {
        std::string text;
        char ch;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        // The empty text: every search fails with nothing to show.
        {"", ';', {{false, "", "", "", ""}, {false, "", "", "", ""}}},
        {"a;", ';', {{true, "a", ";", "a;", ""}, {false, "", "", "", ""}, {false, "", "", "", ""}}},
        // A failed search still yields the rest of the text; the next one yields nothing.
        {"a;b",
         ';',
         {{true, "a", ";", "a;", "b"}, {false, "b", "", "b", ""}, {false, "", "", "", ""}}},
        {";;", ';', {{true, "", ";", ";", ";"}, {true, "", ";", ";", ""}, {false, "", "", "", ""}}},
        {"abc", ';', {{false, "abc", "", "abc", ""}}},
        // A NUL is an ordinary byte, not the end of the text.
        {"a\0b;c\0"s,
         ';',
         {{true, "a\0b"s, ";", "a\0b;"s, "c\0"s}, {false, "c\0"s, "", "c\0"s, ""}}},
        {"x\0y"s, '\0', {{true, "x", "\0"s, "x\0"s, "y"}, {false, "y", "", "y", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        UniParser p(c.text);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("search " + std::to_string(i + 1));
            bool found = p.SkipToChar(c.ch);
            ExpectStep(p, found, c.steps[i]);
        }
    }
}

TEST(UniParser, SkipToTextSteps) {
    struct Case {
        std::string text;
        std::string delimiter;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"x */ y", "*/", {{true, "x ", "*/", "x */", " y"}, {false, " y", "", " y", ""}}},
        // The match starts at the second "*" of "**/".
        {"x **/ y", "*/", {{true, "x *", "*/", "x **/", " y"}}},
        // A delimiter cut off by the end of the text is not found.
        {"ab*", "*/", {{false, "ab*", "", "ab*", ""}}},
        {"-->", "-->", {{true, "", "-->", "-->", ""}, {false, "", "", "", ""}}},
        {"a-->b-->", "-->", {{true, "a", "-->", "a-->", "b-->"}, {true, "b", "-->", "b-->", ""}}},
        // Case matters.
        {"aENDb", "end", {{false, "aENDb", "", "aENDb", ""}}},
        // An empty delimiter steps one character per search, so a loop over it ends.
        {"ab", "", {{true, "", "a", "a", "b"}, {true, "", "b", "b", ""}, {false, "", "", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.delimiter);
        UniParser p(c.text);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("search " + std::to_string(i + 1));
            bool found = p.SkipToText(c.delimiter);
            ExpectStep(p, found, c.steps[i]);
        }
    }
}

TEST(UniParser, SkipToCharsStopsAtAnyOfTheSet) {
    UniParser p("a,b;c");
    const CharSet set(",;");
    ASSERT_TRUE(p.SkipToChars(set));
    EXPECT_EQ(p.Token(), "a");
    EXPECT_EQ(p.Delimiter(), ",");
    ASSERT_TRUE(p.SkipToChars(set));
    EXPECT_EQ(p.Token(), "b");
    EXPECT_EQ(p.Delimiter(), ";");
    EXPECT_FALSE(p.SkipToChars(set));
    EXPECT_EQ(p.Token(), "c");
    EXPECT_FALSE(p.SkipToChars(set));
    EXPECT_EQ(p.Token(), "");
}

// The readers' pattern: take pieces until the search fails; the failing search gives the last.
TEST(UniParser, ListScanWithTrimmedTokens) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"a, b ,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {"a, \t\r\n ,c", {"a", "", "c"}},
        {" x ", {"x"}},
        {"", {""}},
        {"a,", {"a", ""}},
        {"\x01"
         "a\x1f,\x20",
         {"a", ""}},
        // Only codes up to 32 are blanks; DEL and high bytes stay.
        {"\x7f"
         "a\xa0",
         {"\x7f"
          "a\xa0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        UniParser p(c.text);
        std::vector<std::string> pieces;
        bool more = true;
        while (more && pieces.size() <= c.text.size()) {
            more = p.SkipToChar(',');
            pieces.push_back(p.TrimmedToken());
        }
        EXPECT_EQ(pieces, c.pieces);
    }
}

// Trimming a blank token must not reach into the neighbouring tokens.
TEST(UniParser, TrimmedTokenStaysInsideTheToken) {
    UniParser p("ab ; ;cd");
    ASSERT_TRUE(p.SkipToChar(';'));
    EXPECT_EQ(p.TrimmedToken(), "ab");
    ASSERT_TRUE(p.SkipToChar(';'));
    EXPECT_EQ(p.TrimmedToken(), "");
    EXPECT_EQ(p.Token(), " ");
    EXPECT_FALSE(p.SkipToChar(';'));
    EXPECT_EQ(p.TrimmedToken(), "cd");
}

TEST(UniParser, RestFollowsTheLastDelimiter) {
    UniParser p("key=value;x");
    EXPECT_EQ(p.Rest(), "key=value;x");
    ASSERT_TRUE(p.SkipToChar('='));
    EXPECT_EQ(p.Rest(), "value;x");
    ASSERT_TRUE(p.SkipToChar(';'));
    EXPECT_EQ(p.Rest(), "x");
    EXPECT_FALSE(p.SkipToChar(';'));
    EXPECT_EQ(p.Rest(), "");
}

TEST(UniParser, ResetStartsOver) {
    UniParser p("a;b");
    ASSERT_TRUE(p.SkipToChar(';'));
    EXPECT_FALSE(p.SkipToChar(';'));
    EXPECT_FALSE(p.SkipToChar(';'));
    p.Reset();
    EXPECT_EQ(p.Token(), "");
    EXPECT_EQ(p.Rest(), "a;b");
    ASSERT_TRUE(p.SkipToChar(';'));
    EXPECT_EQ(p.Token(), "a");
    EXPECT_FALSE(p.SkipToChar(';'));
    EXPECT_EQ(p.Token(), "b");
}

// Different searches can be mixed; each starts where the previous delimiter ended.
TEST(UniParser, MixedSearchesKeepTheirPlace) {
    UniParser p("/* c */ a: b; d");
    ASSERT_TRUE(p.SkipToText("/*"));
    EXPECT_EQ(p.Token(), "");
    ASSERT_TRUE(p.SkipToText("*/"));
    EXPECT_EQ(p.Token(), " c ");
    ASSERT_TRUE(p.SkipToChar(':'));
    EXPECT_EQ(p.TrimmedToken(), "a");
    ASSERT_TRUE(p.SkipToChars(CharSet(";}")));
    EXPECT_EQ(p.TrimmedToken(), "b");
    EXPECT_EQ(p.Rest(), " d");
}

} // namespace
} // namespace plimo
