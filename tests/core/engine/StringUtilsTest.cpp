/*
 * Tests of the string helpers the readers use. They cover slicing and searching with 1-based
 * positions, where negative counts run from the end, and character sets. They also cover blank
 * collapsing in plain text and in selectors, unquoting, joining, sign comparisons, integer text,
 * paths under the program folder and whole-file reading. Several tables include embedded NULs or
 * high bytes, so the helpers must treat text as bytes rather than as C strings.
 */
#include "core/engine/StringUtils.h"

#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

// Positions in these tables are 1-based, as the readers count them.

TEST(StringUtils, StrFrom) {
    // n counts the characters skipped, so the result starts at position n + 1: "#65" with 1 gives
    // "65".
    struct Case {
        std::string s;
        int n;
        std::string out;
    };
    // A negative n keeps the last -n - 1 characters. For "abc", -2 keeps one ("c") and -4 keeps
    // three, the whole text. Counts beyond the length clamp instead of failing.
    const std::vector<Case> cases = {
        {"#65", 1, "65"},
        {"abc", 0, "abc"},
        {"abc", 2, "c"},
        {"abc", 3, ""},
        {"abc", 10, ""},
        // Negative counts from the end: -1 is empty, -2 the last character.
        {"abc", -1, ""},
        {"abc", -2, "c"},
        {"abc", -4, "abc"},
        {"abc", -10, "abc"},
        {"", 0, ""},
        {"", -1, ""},
        {"", 3, ""},
        {"a\0b"s, 1, "\0b"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s + " / " + std::to_string(c.n));
        EXPECT_EQ(StrFrom(c.s, c.n), c.out);
    }
}

TEST(StringUtils, StrSlice) {
    struct Case {
        std::string s;
        int a;
        int b;
        std::string out;
    };
    // a skips characters as StrFrom's n does, and the slice ends before position b. "abcdef" with
    // 2 and 5 skips "ab" and stops before "e", giving "cd". A negative a skips len + a + 1
    // characters, so -3 skips 4 of 6 and leaves "ef".
    const std::vector<Case> cases = {
        {"(a)", 1, -1, "a"},
        {"(a)", 1, 3, "a"},
        {"abcdef", 0, 3, "ab"},
        {"abcdef", 2, 5, "cd"},
        // A b of 0 or less counts from the end, so 0 reaches past the last character.
        {"abcdef", 0, 0, "abcdef"},
        {"abcdef", 3, 0, "def"},
        {"abcdef", -3, 0, "ef"},
        {"abcdef", -4, -1, "de"},
        {"abc", 1, 10, "bc"},
        {"abc", 2, 3, ""},
        {"abc", 2, 2, ""},
        {"abc", 3, 1, ""},
        {"abc", 10, 20, ""},
        {"", 1, -1, ""},
        {"x", 1, -1, ""},
        {"()", 1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s + " / " + std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(StrSlice(c.s, c.a, c.b), c.out);
    }
}

TEST(StringUtils, StrUntilText) {
    struct Case {
        std::string s;
        int n;
        std::string t;
        std::string out;
    };
    // The search skips n characters and returns what lies before the next occurrence of t. When t
    // never occurs, the result is empty rather than the rest of the text. "ab;cd;" with -4 skips 3
    // characters and reads "cd" up to the second ";".
    const std::vector<Case> cases = {
        {"a=b;c", 0, ";", "a=b"},
        {"a=b;c", 2, ";", "b"},
        {"a;b;c", 2, ";", "b"},
        // An occurrence right at position n + 1 gives the empty string.
        {"a;b;c", 1, ";", ""},
        {"a;b;c", 4, ";", ""},
        {"url(x.png) y", 4, ")", "x.png"},
        {"a*/b*/c", 0, "*/", "a"},
        {"a*/b*/c", 3, "*/", "b"},
        {"ab;cd;", -4, ";", "cd"},
        {"abc", 0, ";", ""},
        {"abc", 1, "c", "b"},
        {"abc", 10, "c", ""},
        {"", 0, ";", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s + " / " + std::to_string(c.n) + " / " + c.t);
        EXPECT_EQ(StrUntilText(c.s, c.n, c.t), c.out);
    }
}

TEST(StringUtils, StrUntilCharsAndStrAfterText) {
    EXPECT_EQ(StrUntilChars("a b;c", 0, CharSet(" ;")), "a");
    EXPECT_EQ(StrUntilChars("a b;c", 2, CharSet(" ;")), "b");
    EXPECT_EQ(StrUntilChars("abc", 0, CharSet(" ;")), "");
    // Here -4 skips 2 of the 5 characters, so the scan starts on ";" and stops at once with
    // nothing.
    EXPECT_EQ(StrUntilChars("ab; c", -4, CharSet(" ;")), "");

    EXPECT_EQ(StrAfterText("a=b=c", "="), "b=c");
    EXPECT_EQ(StrAfterText("abc", "abc"), "");
    // An absent text gives the same empty result as a match at the very end.
    EXPECT_EQ(StrAfterText("abc", "x"), "");
    EXPECT_EQ(StrAfterText("a-->b", "-->"), "b");
}

TEST(StringUtils, TextBetweenAndFromTo) {
    const std::string s = "[abc]";
    const char* p = s.data();
    // TextBetween excludes both end pointers, while TextFromTo includes the first. A null pointer,
    // or an end before the start, gives the empty string.
    EXPECT_EQ(TextBetween(p, p + 4), "abc");
    EXPECT_EQ(TextBetween(p, p + 1), "");
    EXPECT_EQ(TextBetween(p + 4, p), "");
    EXPECT_EQ(TextBetween(nullptr, p + 4), "");
    EXPECT_EQ(TextBetween(p, nullptr), "");
    EXPECT_EQ(TextFromTo(p, p + 4), "[abc");
    EXPECT_EQ(TextFromTo(p, p), "");
    EXPECT_EQ(TextFromTo(p + 4, p), "");
    EXPECT_EQ(TextFromTo(nullptr, p), "");
    EXPECT_EQ(TextFromTo(p, nullptr), "");
}

TEST(StringUtils, PosFrom) {
    struct Case {
        std::string t;
        std::string s;
        int n;
        int out;
    };
    const std::vector<Case> cases = {
        {"", "abc", 1, 0},      {"b", "abcb", 1, 2},    {"b", "abcb", 2, 2}, {"b", "abcb", 3, 4},
        {"b", "abcb", 5, 0},    {"x", "abc", 1, 0},     {"bc", "abc", 1, 2}, {"abcd", "abc", 1, 0},
        {"*/", "/*/ */", 1, 2}, {"*/", "/*/ */", 3, 5}, {"a", "", 1, 0},     {"\0"s, "x\0y"s, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t + " in " + c.s + " from " + std::to_string(c.n));
        EXPECT_EQ(PosFrom(c.t, c.s, c.n), c.out);
    }
}

TEST(StringUtils, FindCharFromAndCharSetOf) {
    const CharSet set(",;");
    EXPECT_EQ(FindCharFrom(set, "a,b;c", 1), 2);
    EXPECT_EQ(FindCharFrom(set, "a,b;c", 2), 2);
    EXPECT_EQ(FindCharFrom(set, "a,b;c", 3), 4);
    EXPECT_EQ(FindCharFrom(set, "a,b;c", 5), 0);
    EXPECT_EQ(FindCharFrom(set, "abc", 1), 0);
    EXPECT_EQ(FindCharFrom(set, "", 1), 0);

    // CharSetOf takes every byte of the string, NUL and 0xff included, which is why the literal
    // needs the s suffix to keep its trailing NUL.
    const CharSet of = CharSetOf("a\xff\0"s);
    EXPECT_TRUE(of.has('a'));
    EXPECT_TRUE(of.has(0xff));
    EXPECT_TRUE(of.has(0));
    EXPECT_FALSE(of.has('b'));
    EXPECT_FALSE(of.has(0x7f));
    // Sets compare by membership, not by the order in which the characters were given.
    EXPECT_EQ(CharSetOf("ba"), CharSet("ab"));
}

TEST(StringUtils, CollapseBlanks) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Each run of codes up to 32 becomes one space and a trailing run is dropped. A string of
    // blanks alone therefore becomes empty, while a leading run stays as one space.
    const std::vector<Case> cases = {
        {" div \t\n p  ", " div p"},
        {"a", "a"},
        {" ", ""},
        {"", ""},
        {"\t\r\n", ""},
        {"h1 ,  h2", "h1 , h2"},
        {"a\r\nb", "a b"},
        // Every code up to 32 is a blank; DEL and high bytes are not.
        {"a\x01\x1f"
         "b",
         "a b"},
        {"a\x7f"
         "b\xa0"
         "c",
         "a\x7f"
         "b\xa0"
         "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        EXPECT_EQ(CollapseBlanks(c.in), c.out);
    }
}

TEST(StringUtils, CollapseSelectorBlanks) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Blanks inside quotes are kept, and a backslash-escaped quote neither opens nor closes a
    // string. Blanks outside quotes still collapse to one space.
    const std::vector<Case> cases = {
        {"h1 ,\r\n  h2", "h1 , h2"},
        // The blanks of an attribute value are part of what it matches.
        {"a[title=\"x  y\"] ,  b", "a[title=\"x  y\"] , b"},
        {"a[title='x \\'  y']  b", "a[title='x \\'  y'] b"},
        // A string left open at a line break keeps the break that ends it.
        {"a:not(:x\"y)  \n  b", "a:not(:x\"y)\nb"},
        {"a\"y  \r\n\r\n b", "a\"y\r\nb"},
        {"a\"y b", "a\"y b"},
        {"a\\\"  b", "a\\\" b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        EXPECT_EQ(CollapseSelectorBlanks(c.in), c.out);
    }
}

TEST(StringUtils, Unquote) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A pair is removed only when the first and last characters are the same quote, ' or ", and
    // the text has at least two characters. Surrounding blanks prevent the match.
    const std::vector<Case> cases = {
        {"'x'", "x"},
        {"\"x\"", "x"},
        {"\"x'", "\"x'"},
        {"'x\"", "'x\""},
        {"\"", "\""},
        {"'", "'"},
        {"\"\"", ""},
        {"''", ""},
        {"", ""},
        {"x", "x"},
        {"'x", "'x"},
        {"`x`", "`x`"},
        // Only one pair goes.
        {"\"'x'\"", "'x'"},
        {"\"a\"b\"", "a\"b"},
        {" 'x' ", " 'x' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Unquote(c.in), c.out);
    }
}

TEST(StringUtils, JoinNonEmpty) {
    struct Case {
        std::string a;
        std::string b;
        std::string sep;
        std::string out;
    };
    // The separator goes in only when both sides are non-empty, and a lone blank counts as
    // non-empty.
    const std::vector<Case> cases = {
        {"a", "b", ", ", "a, b"}, {"", "b", ", ", "b"}, {"a", "", ", ", "a"},
        {"", "", ", ", ""},       {"a", "b", "", "ab"}, {" ", "b", ",", " ,b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + "|" + c.b + "|" + c.sep);
        EXPECT_EQ(JoinNonEmpty(c.a, c.b, c.sep), c.out);
    }
}

TEST(StringUtils, CompareSigns) {
    struct Case {
        std::string a;
        std::string b;
        int text; // ignoring ASCII case
        int str;  // case-sensitive
    };
    // CompareTextSign folds ASCII case, so "ABC" and "ab" differ only by length and give 1.
    // CompareStrSign compares unsigned bytes, so "abc" sorts above "ABC". A NUL is an ordinary
    // byte: "A\0" against "a" ties on the folded first byte, then wins by length.
    const std::vector<Case> cases = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 0, 1},
        {"a", "B", -1, 1},
        {"B", "a", 1, -1},
        {"ab", "abc", -1, -1},
        {"ABC", "ab", 1, -1},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"Zebra", "apple", 1, -1},
        // High bytes compare above ASCII and are not folded.
        {"\x80", "z", 1, 1},
        {"\xc9", "\xe9", -1, -1},
        {"a\0b"s, "a\0c"s, -1, -1},
        {"A\0"s, "a"s, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " vs " + ::testing::PrintToString(c.b));
        EXPECT_EQ(CompareTextSign(c.a, c.b), c.text);
        EXPECT_EQ(CompareTextSign(c.b, c.a), -c.text);
        EXPECT_EQ(CompareStrSign(c.a, c.b), c.str);
        EXPECT_EQ(CompareStrSign(c.b, c.a), -c.str);
    }
}

TEST(StringUtils, SignAndCompareInt) {
    EXPECT_EQ(Sign(-5), -1);
    EXPECT_EQ(Sign(0), 0);
    EXPECT_EQ(Sign(7), 1);
    EXPECT_EQ(Sign(LLONG_MIN), -1);
    EXPECT_EQ(CompareInt(2, 1), 1);
    EXPECT_EQ(CompareInt(1, 2), -1);
    EXPECT_EQ(CompareInt(3, 3), 0);
    // No subtraction: extremes must not overflow into the wrong sign.
    EXPECT_EQ(CompareInt(LLONG_MIN, LLONG_MAX), -1);
    EXPECT_EQ(CompareInt(LLONG_MAX, LLONG_MIN), 1);
}

TEST(StringUtils, IntTexts) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-42), "-42");
    EXPECT_EQ(IntText(INT32_MAX), "2147483647");
    // INT32_MIN and INT64_MIN cannot be negated in their own type, so their digits must come out
    // without that overflow.
    EXPECT_EQ(IntText(INT32_MIN), "-2147483648");
    EXPECT_EQ(Int64Text(INT64_MAX), "9223372036854775807");
    EXPECT_EQ(Int64Text(INT64_MIN), "-9223372036854775808");
}

TEST(StringUtils, ProgramPathTurnsBackslashesIntoSlashes) {
    // The program folder is shared state, so it is saved here and restored at the end for the
    // tests that follow.
    const std::string saved = ProgramFolder();
    SetProgramFolder("/opt/plimo");
    // A missing trailing slash is added, and the later call shows that an existing slash is not
    // doubled.
    EXPECT_EQ(ProgramFolder(), "/opt/plimo/");
    EXPECT_EQ(ProgramPath("Themes\\Selectors\\html.xml"), "/opt/plimo/Themes/Selectors/html.xml");
    EXPECT_EQ(ProgramPath("Icons/a.ico"), "/opt/plimo/Icons/a.ico");
    SetProgramFolder("/opt/plimo/");
    EXPECT_EQ(ProgramPath("x"), "/opt/plimo/x");
    SetProgramFolder(saved);
}

TEST(StringUtils, ReadFileTextWhenThereIsNothingToRead) {
    TempDir dir;
    std::filesystem::create_directories(dir / "folder.css");
    // Each failure, like an empty file, yields the same empty string; no separate error comes
    // back.
    EXPECT_EQ(ReadFileText(dir / "missing.css"), "");
    EXPECT_EQ(ReadFileText(dir / "folder.css"), "");
    EXPECT_EQ(ReadFileText(dir / "missing/inside.css"), "");
    EXPECT_EQ(ReadFileText(""), "");
    EXPECT_EQ(ReadFileText(dir.Write("empty.css", "")), "");
}

// No line-end or code-page conversion, and nothing lost after a NUL.
TEST(StringUtils, ReadFileTextIsByteForByte) {
    TempDir dir;
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    // The contents cover CR, mixed line ends, NUL, 0x1a, a byte order mark and every byte value
    // twice, and each must come back unchanged.
    const std::vector<std::string> contents = {
        "a{b:c}\r\n\0x\0\r\r\n\n\xff\xfe\x1a tail"s,
        "\0"s,
        "\xef\xbb\xbfp{}"s,
        all + all,
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string path = dir.Write("f" + std::to_string(i) + ".css", contents[i]);
        EXPECT_EQ(ReadFileText(path), contents[i]);
    }
}

TEST(StringUtils, ReadFileTextOfBinaryFixture) {
    const std::string path = PLIMO_FIXTURES + "/bad/binary.bin";
    // The expected bytes come from a binary std::ifstream read, independent of ReadFileText. The
    // fixture holds 512 bytes with 9 NULs, so a read that stopped at a NUL would fail the size
    // check.
    std::ifstream in(path, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(expected.size(), 512u);
    const std::string text = ReadFileText(path);
    EXPECT_EQ(text.size(), 512u);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\0'), 9);
}

TEST(StringUtils, ReadFileTextFollowsSymbolicLinks) {
    TempDir dir;
    const std::string target = dir.Write("real.css", "a{}\0b"s);
    std::filesystem::create_symlink(target, dir / "link.css");
    EXPECT_EQ(ReadFileText(dir / "link.css"), "a{}\0b"s);
    std::filesystem::create_symlink(dir / "nowhere.css", dir / "dangling.css");
    // A link to a file that does not exist reads as empty, just like a missing file.
    EXPECT_EQ(ReadFileText(dir / "dangling.css"), "");
}

} // namespace
} // namespace plimo
