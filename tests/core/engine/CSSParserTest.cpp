/*
 * Feeds CSS texts to CSSParser and compares the sequence of (kind, text) tokens with expected
 * lists. Tokens drives the Next/Kind/Token loop, caps the number of tokens to catch a loop that
 * never finishes, and checks that Next stays false afterwards; Check runs named cases through it.
 * The cases cover token kinds, comments, HTML markers, punctuation kept inside strings,
 * parentheses and escapes, unmatched openers, NUL bytes, malformed fixture files and a long run of
 * unmatched parentheses. One test parses a buffer in place and checks that the buffer is left
 * unchanged.
 */
#include "core/engine/CSSParser.h"

#include "core/engine/StringUtils.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

// Holds one parser token so that whole sequences can be compared with ==; the defaulted operator
// compares kind, then text.
struct Tok {
    CSSTokenKind kind;
    std::string text;
    bool operator==(const Tok&) const = default;

    // gtest finds this friend through argument-dependent lookup when printing failures. The array
    // is indexed by the enumerator value, so it must follow CSSTokenKind's order.
    friend void PrintTo(const Tok& t, std::ostream* os) {
        static const char* const names[] = {"BlockStart", "Statement", "LastStatement",
                                            "BlockEnd",   "Comment",   "Marker"};
        *os << names[static_cast<int>(t.kind)] << ' ' << ::testing::PrintToString(t.text);
    }
};

// Shorthands for building expected tokens, one per kind.
Tok Start(std::string t) {
    return {CSSTokenKind::BlockStart, std::move(t)};
}
Tok Stmt(std::string t) {
    return {CSSTokenKind::Statement, std::move(t)};
}
Tok Last(std::string t) {
    return {CSSTokenKind::LastStatement, std::move(t)};
}
// Every expected BlockEnd carries empty text.
Tok End() {
    return {CSSTokenKind::BlockEnd, ""};
}
Tok Comment(std::string t) {
    return {CSSTokenKind::Comment, std::move(t)};
}
Tok Marker(std::string t) {
    return {CSSTokenKind::Marker, std::move(t)};
}

// Every token of a text. A tokenizer that never finishes is caught by the cap: each token
// but the last consumes at least one character.
std::vector<Tok> Tokens(const std::string& text) {
    CSSParser parser(text);
    std::vector<Tok> out;
    while (parser.Next()) {
        // Token() is copied into a std::string so that the stored tokens stay valid after the
        // parser is gone.
        out.push_back({parser.Kind(), std::string(parser.Token())});
        // The cap allows one token more than the text has characters: for "" the single End is
        // allowed and a second token would fail.
        if (out.size() > text.size() + 1) {
            ADD_FAILURE() << "the tokenizer does not finish";
            break;
        }
    }
    // Once finished it stays finished.
    EXPECT_FALSE(parser.Next());
    return out;
}

struct Case {
    std::string name;
    std::string text;
    std::vector<Tok> tokens;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The trace holds the case name and the printed text, so a failure points to its case.
        SCOPED_TRACE(c.name + ": " + ::testing::PrintToString(c.text));
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(CSSParser, TokenKinds) {
    // The expectations show these rules: ";" ends a Statement, and a statement closed by "}" is a
    // LastStatement whose brace gives no BlockEnd of its own. Any other "}" is a BlockEnd and "{"
    // gives a BlockStart with the prelude. Running out of text after ";" or "}" adds one more
    // BlockEnd, while text that ends inside a statement stops with its LastStatement.
    Check({
        {"empty text", "", {End()}},
        {"blanks only", " \t\r\n ", {End()}},
        {"one rule", "a{color:red}", {Start("a"), Last("color:red"), End()}},
        {"statements",
         "a { color : red ; margin:0; }",
         {Start("a"), Stmt("color : red"), Stmt("margin:0"), End(), End()}},
        {"last statement at the end", "color: red", {Last("color: red")}},
        {"statement then end", "color: red;", {Stmt("color: red"), End()}},
        {"blanks before a brace", "a{x:1 \r\n\t }", {Start("a"), Last("x:1"), End()}},
        {"only blanks before a brace", "a{x:1; \r\n\t }", {Start("a"), Stmt("x:1"), End(), End()}},
        {"empty rule", "a {}", {Start("a"), End(), End()}},
        {"stray braces", "}}", {End(), End(), End()}},
        {"empty statements", ";;", {Stmt(""), Stmt(""), End()}},
        {"tokens are trimmed, not collapsed",
         "  h1 ,\r\n  h2  {  }",
         {Start("h1 ,\r\n  h2"), End(), End()}},
        {"at-rules",
         "@import url(a.css) screen; @media print { p{} }",
         {Stmt("@import url(a.css) screen"), Start("@media print"), Start("p"), End(), End(),
          End()}},
        {"no nesting", "a{b{c:d}}", {Start("a"), Start("b"), Last("c:d"), End(), End()}},
        {"unclosed rule", "a{b:c", {Start("a"), Last("b:c")}},
        {"last statement before a brace then more",
         "a{b:c}d{e:f;}",
         {Start("a"), Last("b:c"), Start("d"), Stmt("e:f"), End(), End()}},
    });
}

TEST(CSSParser, Comments) {
    Check({
        // The comment comes first; the text around it is then read as one piece.
        {"comment inside a prelude",
         "p /* note */ { color:red }",
         {Comment("/* note */"), Start("p"), Last("color:red"), End()}},
        {"comment inside a declaration",
         "a{color: /* c */ red;}",
         {Start("a"), Comment("/* c */"), Stmt("color:  red"), End(), End()}},
        {"comments glue their neighbours",
         "a/*1*/b/*2*/c;",
         {Comment("/*1*/"), Comment("/*2*/"), Stmt("abc"), End()}},
        {"comment next to a function",
         "background: url(a.png) /* bg */ no-repeat;",
         {Comment("/* bg */"), Stmt("background: url(a.png)  no-repeat"), End()}},
        {"comment before a closing brace",
         "a{b:c/*x*/}",
         {Start("a"), Comment("/*x*/"), Last("b:c"), End()}},
        {"punctuation inside a comment",
         "/* a{b;c} --> <!-- */ d;",
         {Comment("/* a{b;c} --> <!-- */"), Stmt("d"), End()}},
        {"trailing comment", "a{}/*end*/", {Start("a"), End(), Comment("/*end*/"), End()}},
        // The "*" of the opening "/*" may close it.
        {"slash star slash", "/*/ a{}", {Comment("/*/"), Start("a"), End(), End()}},
        {"empty comment", "/**/", {Comment("/**/"), End()}},
        {"stars before the close", "/* x **/a;", {Comment("/* x **/"), Stmt("a"), End()}},
        {"a slash alone is no comment", "a/b;c*/d", {Stmt("a/b"), Last("c*/d")}},
        {"unclosed comment runs to the end",
         "a{} /* never closed\np{x:y}\n",
         {Start("a"), End(), Comment("/* never closed\np{x:y}"), End()}},
        {"unclosed comment after text", "a /*", {Comment("/*"), Last("a")}},
        {"opening star only", "x/*/", {Comment("/*/"), Last("x")}},
        // Joined, a CR and an LF would be one CR LF line break, which the text never had.
        {"comment between a carriage return and a line feed",
         "\"7\r/**/\n:x{}",
         {Comment("/**/"), Start("\"7\r \n:x"), End(), End()}},
        {"comment between line feed and carriage return",
         "a\n/**/\rb;",
         {Comment("/**/"), Stmt("a\n\rb"), End()}},
    });
}

// A sheet read in place may be a file's private mapping, where each page written is copied:
// a comment with only blanks before it must leave the text alone.
TEST(CSSParser, CommentsAfterBlanksLeaveTheTextAsItIs) {
    std::string text = "a{\n  /* c */\n  b:c;\n\t/**/d:e}\n\n/* x */\np{q:r}";
    // A copy to compare with once every token has been read.
    const std::string before = text;
    // InPlace tokenizes the caller's own string instead of a private copy, so any rewrite would
    // show up in text.
    CSSParser parser(CSSParser::InPlace{}, text);
    std::vector<Tok> tokens;
    while (parser.Next())
        tokens.push_back({parser.Kind(), std::string(parser.Token())});
    const std::vector<Tok> expected = {Start("a"),      Comment("/* c */"), Stmt("b:c"),
                                       Comment("/**/"), Last("d:e"),        Comment("/* x */"),
                                       Start("p"),      Last("q:r"),        End()};
    EXPECT_EQ(tokens, expected);
    EXPECT_EQ(text, before);
}

TEST(CSSParser, HtmlMarkers) {
    // "<!--" and "-->" found where a statement may begin come out as Marker tokens with empty
    // text. The near misses "<!-" and "->", and "--" inside a name, stay ordinary text.
    Check({
        {"markers around a style block",
         "<!-- a{b:c} -->",
         {Marker(""), Start("a"), Last("b:c"), Marker(""), End()}},
        // Markers stand between statements; inside one they are text, kept with it.
        {"text before a marker", "x <!--y-->z", {Last("x <!--y-->z")}},
        {"marker inside a declaration name",
         "a{color-->: #0864d1}",
         {Start("a"), Last("color-->: #0864d1"), End()}},
        {"marker after a statement",
         "a{b:c} x; -->",
         {Start("a"), Last("b:c"), Stmt("x"), Marker(""), End()}},
        {"almost markers",
         "a<b;c--d;e->f;<!-g",
         {Stmt("a<b"), Stmt("c--d"), Stmt("e->f"), Last("<!-g")}},
        {"custom property", "a{--x:1}", {Start("a"), Last("--x:1"), End()}},
        {"markers inside a string stay",
         "a{content:\"<!--\";b:'-->'}",
         {Start("a"), Stmt("content:\"<!--\""), Last("b:'-->'"), End()}},
    });
}

// A ";", "{" or "}" inside a string, a balanced parenthesised argument or after a backslash
// does not end a token, so the text goes back to disk as it came.
TEST(CSSParser, PunctuationKeptInOnePiece) {
    // Each case puts ";", "{" or "}" where it must not split a token, and expects the token text
    // byte for byte, quotes and backslashes included.
    Check({
        {"semicolon inside url(data:)",
         "a{background:url(data:image/png;base64,iVBO==) no-repeat;color:red}",
         {Start("a"), Stmt("background:url(data:image/png;base64,iVBO==) no-repeat"),
          Last("color:red"), End()}},
        {"quoted url with a semicolon",
         "a{b:url(\"x;y.png\")}",
         {Start("a"), Last("b:url(\"x;y.png\")"), End()}},
        {"braces inside a content string",
         "a::before{content:\"{\";x:\"}\"}",
         {Start("a::before"), Stmt("content:\"{\""), Last("x:\"}\""), End()}},
        {"apostrophes",
         "q{quotes:'{' '}';b:c}",
         {Start("q"), Stmt("quotes:'{' '}'"), Last("b:c"), End()}},
        {"other quote inside a string",
         "a{content:\"it's;\";b:'say \"}\"'}",
         {Start("a"), Stmt("content:\"it's;\""), Last("b:'say \"}\"'"), End()}},
        {"escaped quote inside a string",
         "a{content:\"a\\\";b\";c:d}",
         {Start("a"), Stmt("content:\"a\\\";b\""), Last("c:d"), End()}},
        {"escaped line break continues a string",
         "a{content:\"x\\\n;y\";c:d}",
         {Start("a"), Stmt("content:\"x\\\n;y\""), Last("c:d"), End()}},
        {"comment inside a string is text",
         "a{content:\"/* no */\"}",
         {Start("a"), Last("content:\"/* no */\""), End()}},
        {"escaped semicolon and brace",
         ".a\\;b{x:1}.c\\}d\\{e{y:2}",
         {Start(".a\\;b"), Last("x:1"), Start(".c\\}d\\{e"), Last("y:2"), End()}},
        {"escaped backslash ends the escape",
         "a{content:\\\\;b:c}",
         {Start("a"), Stmt("content:\\\\"), Last("b:c"), End()}},
        {"escaped quote is no string",
         "a{content:\\\";b:c}",
         {Start("a"), Stmt("content:\\\""), Last("b:c"), End()}},
        {"backslash at the end", "a\\", {Last("a\\")}},
        // An escaped blank is a character of the name; a line break is never escaped.
        {"escaped blank before a brace", ".a\\ {x:1}", {Start(".a\\ "), Last("x:1"), End()}},
        {"escaped control byte in an open string",
         "\"\\\\\\\x03{\n\"",
         {Start("\"\\\\\\\x03"), Last("\"")}},
        {"escaped backslash before a blank", "a\\\\ ;", {Stmt("a\\\\"), End()}},
        {"backslash before a line break", "a\\\n{}", {Start("a\\"), End(), End()}},
        {"nested parentheses", "x:f(a(b;c)d;e);y", {Stmt("x:f(a(b;c)d;e)"), Last("y")}},
        {"parenthesis inside a string inside parentheses",
         "a:url(\")\");b",
         {Stmt("a:url(\")\")"), Last("b")}},
        {"braces inside parentheses", "a:f({});b", {Stmt("a:f({})"), Last("b")}},
        // Counted, the comment's "(" would match the last ")" and leave the first one
        // unmatched; the comment cut out would then leave "(()", read another way when
        // written.
        {"parenthesis inside a comment counts for nothing", "(/*(*/();)", {Last("(/*(*/();)")}},
        {"comment with a parenthesis inside parentheses",
         "a:f(1 /* ) */ 2);b",
         {Stmt("a:f(1 /* ) */ 2)"), Last("b")}},
    });
}

// Broken input: what cannot be kept in one piece is read as ordinary characters, so one
// broken declaration does not swallow the rest of the sheet.
TEST(CSSParser, UnmatchedOpenersAreOrdinary) {
    // An opener without a match protects nothing: the ";" after "a:b(" still ends the statement. A
    // string cut by a line feed, carriage return or form feed, or never closed, stops shielding
    // punctuation at that point.
    Check({
        {"unmatched parenthesis", "x{a:b(;c:d}", {Start("x"), Stmt("a:b("), Last("c:d"), End()}},
        {"unmatched parenthesis then a balanced one",
         "a:f(;b:g(1;2);c",
         {Stmt("a:f("), Stmt("b:g(1;2)"), Last("c")}},
        {"closing parenthesis alone", "a:b);c", {Stmt("a:b)"), Last("c")}},
        {"unmatched parenthesis before a comment",
         "a(/*c*/;b",
         {Comment("/*c*/"), Stmt("a("), Last("b")}},
        {"comment left open inside parentheses", "a:f(/* ) ;b", {Comment("/* ) ;b"), Last("a:f(")}},
        {"unclosed string before a line break",
         "x{content:\"abc\nb:c;d:e}",
         {Start("x"), Stmt("content:\"abc\nb:c"), Last("d:e"), End()}},
        {"unclosed string before a carriage return",
         "x{content:'abc\rb:c;d:e}",
         {Start("x"), Stmt("content:'abc\rb:c"), Last("d:e"), End()}},
        {"unclosed string before a form feed",
         "x{content:'abc\fb:c;d:e}",
         {Start("x"), Stmt("content:'abc\fb:c"), Last("d:e"), End()}},
        {"unclosed string at the end", "a:\"b;c", {Stmt("a:\"b"), Last("c")}},
        {"unclosed string inside parentheses", "a:f(\"x);b", {Stmt("a:f(\"x)"), Last("b")}},
    });
}

// A NUL is an ordinary byte: nothing after it may be lost.
TEST(CSSParser, NulBytesAreKept) {
    // The "s literals keep the embedded NUL inside the std::string; a plain string literal would
    // end at it.
    Check({
        {"NUL inside a value",
         "a{font-family:Fo\0o;b:c}"s,
         {Start("a"), Stmt("font-family:Fo\0o"s), Last("b:c"), End()}},
        {"NUL inside a comment", "/*x\0y*/a;"s, {Comment("/*x\0y*/"s), Stmt("a"), End()}},
        {"NUL inside a selector", "a\0b{}"s, {Start("a\0b"s), End(), End()}},
    });
}

TEST(CSSParser, MalformedFixtures) {
    // The bad/ fixtures are read whole with ReadFileText and tokenized like the inline texts, with
    // every expected token written out.
    const std::string bad = PLIMO_FIXTURES + "/bad/";
    Check({
        {"unclosed-string.css",
         ReadFileText(bad + "unclosed-string.css"),
         {Start(".note::before"), Stmt("content: \"abc\n  color: red"), End(), Start(".next"),
          Stmt("color: blue"), End(), End()}},
        {"unclosed-comment.css",
         ReadFileText(bad + "unclosed-comment.css"),
         {Start("body"), Stmt("margin: 0"), Stmt("color: #222"), End(),
          Comment("/* never closed\np {\n  color: red;\n}\n"
                  "more text that is still part of the comment"),
          End()}},
        {"nul-byte.css",
         ReadFileText(bad + "nul-byte.css"),
         {Start("h1"), Stmt("font-size: 2em"), End(),
          Comment("/* a comment with a NUL \0 byte in it */"s), Start(".a"), Stmt("color: red"),
          End(), Start(".b"), Stmt("font-family: Fo\0o, serif"s), Stmt("margin: 0"), End(),
          Start(".c"), Stmt("color: blue"), End(), End()}},
    });
}

// Unmatched parentheses must not make every "(" rescan the rest of the text.
TEST(CSSParser, ManyUnmatchedParenthesesFinish) {
    // 200,000 copies of "a(" make 400,000 characters with no ")". The whole run must end up in one
    // Statement together with "x", followed by the LastStatement "y".
    std::string opened;
    for (int i = 0; i < 200000; ++i)
        opened += "a(";
    const std::vector<Tok> tokens = Tokens(opened + "x;y");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, CSSTokenKind::Statement);
    // EXPECT_TRUE rather than EXPECT_EQ, so that a failure prints only the length instead of two
    // strings of about 400,000 characters.
    EXPECT_TRUE(tokens[0].text == opened + "x")
        << "statement of " << tokens[0].text.size() << " characters";
    EXPECT_EQ(tokens[1], Last("y"));
}

} // namespace
} // namespace plimo
