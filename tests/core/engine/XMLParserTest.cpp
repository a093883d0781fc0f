/*
 * Checks XMLParser, a forward scanner that moves from tag to tag with Next. For the current tag it
 * keeps the kind, the names, the attributes and the text up to the next "<". The accessors read
 * only that current tag, so every case calls Next first, and a fresh parser reports kind None with
 * empty results. Each Next replaces the attributes, but the name compare chosen with
 * SetNameCompare stays in force. DecodeEntities is a static helper that the text forms reuse, and
 * the inner-text marks record two tags so that InnerText can return what lies between them.
 */
#include "core/engine/XMLParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

// Only the five named entities shown are decoded, and their case must match exactly, so "&apos;"
// and "&LT;" stay as they are. A numeric entity decodes when its value is 1 to 255 and ";" follows
// the digits at once. For example, "&#x41;" is 0x41 = 65, which gives "A", while "&#0;", "&#256;"
// and "&#65 ;" come out unchanged. Decoded output is never scanned again, so "&amp;lt;" gives
// "&lt;".
TEST(XMLParserTest, DecodeEntities) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"no entities here", "no entities here"},
        {"", ""},
        {"&lt;&gt;&quot;&amp;", "<>\"&"},
        {"&amp;lt;", "&lt;"}, // one pass only
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&#X41;", "A"},
        {"&#$41;", "A"},
        {"&#0x41;", "A"},
        {"&#0X41;", "A"},
        {"&# 65;", "A"},
        {"&#+65;", "A"},
        {"&#1;&#255;", "\x01\xff"},
        {"&#0;", "&#0;"},
        {"&#256;", "&#256;"},
        {"&#-65;", "&#-65;"},
        {"&#65 ;", "&#65 ;"},
        {"&#;", "&#;"},
        {"&#0x;", "&#0x;"},
        {"&#x4G;", "&#x4G;"},
        {"&#99999999999999999999999;", "&#99999999999999999999999;"},
        {"&apos;", "&apos;"},
        {"&LT;", "&LT;"},
        {"a & b", "a & b"},
        {"x &y z; w", "x &y z; w"},
        {"&lt;b&gt; & tail", "<b> & tail"},
        {"&lt;&gt", "<&gt"},
        // The name runs to the next ";", so a stray "&" swallows the entity after it.
        {"a&b&lt;c", "a&b&lt;c"},
        // A NUL is an ordinary byte: nothing after it may be lost.
        {"a\0&lt;b\0&#66;c"s, "a\0<b\0Bc"s},
        {"&#0;\0&amp;"s, "&#0;\0&"s},
    };
    // One test walks all the cases, so SCOPED_TRACE prints the input next to any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(XMLParser::DecodeEntities(c.in), c.out);
    }
}

// Name is the qualified name up to its last colon, so "a:b:c" gives "a:b", and with no colon the
// two names match. The name stops at the first blank, tab, NUL or other non-name byte such as "!".
// TagBody drops only the outer "<" and ">", so an unclosed "<p" at the end still yields a tag with
// body "p". A "/" just before ">" makes the tag Empty, even when a "/" also follows "<".
TEST(XMLParserTest, KindsAndNames) {
    struct Case {
        std::string source;
        TagKind kind;
        std::string name;
        std::string qualifiedName;
        std::string tag;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"<p>", TagKind::Start, "p", "p", "<p>", "p"},
        {"<xsl:theme>", TagKind::Start, "xsl", "xsl:theme", "<xsl:theme>", "xsl:theme"},
        {"<a:b:c x=1>", TagKind::Start, "a:b", "a:b:c", "<a:b:c x=1>", "a:b:c x=1"},
        {"<p\tclass=a>", TagKind::Start, "p", "p", "<p\tclass=a>", "p\tclass=a"},
        {"<p!x>", TagKind::Start, "p", "p", "<p!x>", "p!x"},
        {"<p\0x>"s, TagKind::Start, "p", "p", "<p\0x>"s, "p\0x"s},
        {"<br/>", TagKind::Empty, "br", "br", "<br/>", "br/"},
        {"<br />", TagKind::Empty, "br", "br", "<br />", "br /"},
        {"</p/>", TagKind::Empty, "/p", "/p", "</p/>", "/p/"}, // "/" before ">" wins
        {"</p>", TagKind::End, "p", "p", "</p>", "/p"},
        {"<?xml version=\"1.0\"?>", TagKind::Instruction, "xml", "xml", "<?xml version=\"1.0\"?>",
         "?xml version=\"1.0\"?"},
        {"<!-- x -->", TagKind::Declaration, "--", "--", "<!-- x -->", "!-- x --"},
        {"<!DOCTYPE html>", TagKind::Declaration, "DOCTYPE", "DOCTYPE", "<!DOCTYPE html>",
         "!DOCTYPE html"},
        {"<p", TagKind::Start, "p", "p", "<p", "p"},
        {"<", TagKind::Start, "", "", "<", ""},
        {"<br/", TagKind::Empty, "br", "br", "<br/", "br/"},
        // Text before the first "<" belongs to the first tag; its second character sets the kind.
        {"ab<p>", TagKind::Start, "b<p", "b<p", "ab<p>", "b<p"},
        {"x/y<p>", TagKind::End, "y<p", "y<p", "x/y<p>", "/y<p"},
        {"/>", TagKind::Empty, "", "", "/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        XMLParser parser(c.source);
        ASSERT_TRUE(parser.Next());
        EXPECT_EQ(parser.Kind(), c.kind);
        EXPECT_EQ(parser.Name(), c.name);
        EXPECT_EQ(parser.QualifiedName(), c.qualifiedName);
        EXPECT_EQ(parser.Tag(), c.tag);
        EXPECT_EQ(parser.TagBody(), c.body);
        // Each source holds a single tag, so a second Next has nothing to return.
        EXPECT_FALSE(parser.Next());
    }
}

// Values are taken unquoted or between matching quotes, and they are not decoded, so "&amp; "
// comes back as written. Lookup ignores case by default, so "A=1" is found under "a". When a name
// repeats, lookup returns the first value: "b=2 a=1 a=3" gives "1", while AttributeName still
// lists all three names. A token without "=", such as "checked", is not counted.
TEST(XMLParserTest, Attributes) {
    struct Case {
        std::string tag;
        std::string lookup;
        std::string value;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"<p a=1>", "a", "1", {"a"}},
        {"<p a='1'>", "a", "1", {"a"}},
        {"<p a=\"1\">", "a", "1", {"a"}},
        // A blank before "=" makes "a" a plain token and the "=" starts an empty name.
        {"<p a = 1>", "a", "", {""}},
        {"<p A=1>", "a", "1", {"A"}},
        {"<p a=\"&amp; \">", "a", "&amp; ", {"a"}},
        {"<p title='it\"s'>", "title", "it\"s", {"title"}},
        {"<p a='1'b=2>", "b", "2", {"a", "b"}},
        {"<p b=2 a=1 a=3>", "a", "1", {"b", "a", "a"}},
        {"<p a=1 checked b='2'>", "b", "2", {"a", "b"}},
        {"<p a=>", "a", "", {"a"}},
        {"<p a=\"x>\">", "a", "x", {"a"}}, // the tag ends at the first ">"
        {"<img src=x.png/>", "src", "x.png", {"src"}},
        {"<?xml version=\"1.0\"?>", "version", "1.0", {"version"}},
        {"<p x=1>", "y", "", {"x"}},
        {"<p>", "p", "", {}},
        // A NUL is a blank between tokens and an ordinary byte inside quotes.
        {"<p\0a=1\0b='\0'>"s, "b", "\0"s, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        XMLParser parser(c.tag);
        ASSERT_TRUE(parser.Next());
        EXPECT_EQ(parser.AttributeValue(c.lookup), c.value);
        // ASSERT stops the case before the loop could index past the end of c.names.
        ASSERT_EQ(parser.AttributeCount(), int(c.names.size()));
        for (int i = 0; i < parser.AttributeCount(); ++i)
            EXPECT_EQ(parser.AttributeName(i), c.names[std::size_t(i)]);
        // An index outside 0 to AttributeCount()-1, on either side, gives an empty name.
        EXPECT_EQ(parser.AttributeName(-1), "");
        EXPECT_EQ(parser.AttributeName(parser.AttributeCount()), "");
    }
}

// ExactCompare makes lookups case-sensitive, and the choice outlives Next: under the default
// compare, "A" would have found "2" on the second tag.
TEST(XMLParserTest, ExactNameCompareAndAttributesPerTag) {
    XMLParser parser("<p A=1><q a=2>");
    ASSERT_TRUE(parser.Next());
    parser.SetNameCompare(XMLParser::ExactCompare);
    EXPECT_EQ(parser.AttributeValue("a"), "");
    EXPECT_EQ(parser.AttributeValue("A"), "1");
    // The next tag's attributes replace those of the previous one.
    ASSERT_TRUE(parser.Next());
    EXPECT_EQ(parser.AttributeCount(), 1);
    EXPECT_EQ(parser.AttributeValue("a"), "2");
    EXPECT_EQ(parser.AttributeValue("A"), "");
}

// Each step's Tag plus its RawText covers the source from one tag to the next, so joining
// TagWithText over all the steps rebuilds the source byte for byte. Only "<" starts a tag. A ">"
// inside text stays text, an unclosed "<q" at the end is still a tag, and text before the first
// "<", or a source with no "<" at all, becomes part of the first tag.
TEST(XMLParserTest, WalksTagsWithTheirText) {
    struct Step {
        TagKind kind;
        std::string tag;
        std::string raw;
    };
    struct Case {
        std::string source;
        std::vector<Step> steps;
    };
    // An empty source yields one Start tag made of a single blank, so the rebuilt text for that
    // case is " " instead of the empty source.
    const std::vector<Case> cases = {
        {"<p>a</p>", {{TagKind::Start, "<p>", "a"}, {TagKind::End, "</p>", ""}}},
        {"<p>\n  <b>x</b>\n</p>\n",
         {{TagKind::Start, "<p>", "\n  "},
          {TagKind::Start, "<b>", "x"},
          {TagKind::End, "</b>", "\n"},
          {TagKind::End, "</p>", "\n"}}},
        // No comment syntax: the comment ends at its first ">", the rest is text.
        {"<!-- a > b -->c<p>",
         {{TagKind::Declaration, "<!-- a >", " b -->c"}, {TagKind::Start, "<p>", ""}}},
        {"lead<p>x", {{TagKind::Start, "lead<p>", "x"}}},
        {"plain text, no tags", {{TagKind::Start, "plain text, no tags", ""}}},
        {"", {{TagKind::Start, " ", ""}}},
        {"<p>a > b<q", {{TagKind::Start, "<p>", "a > b"}, {TagKind::Start, "<q", ""}}},
        {"<p>\0<\0>\0"s, {{TagKind::Start, "<p>", "\0"s}, {TagKind::Start, "<\0>"s, "\0"s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        XMLParser parser(c.source);
        EXPECT_EQ(parser.Kind(), TagKind::None);
        std::string rebuilt;
        for (const Step& step : c.steps) {
            ASSERT_TRUE(parser.Next());
            EXPECT_EQ(parser.Kind(), step.kind);
            EXPECT_EQ(parser.Tag(), step.tag);
            EXPECT_EQ(parser.RawText(), step.raw);
            rebuilt += parser.TagWithText();
        }
        // Next keeps returning false once the source is used up, not only on the first call past
        // the end.
        EXPECT_FALSE(parser.Next());
        EXPECT_FALSE(parser.Next());
        // Tags with their text put back together give the whole source.
        EXPECT_EQ(rebuilt, c.source.empty() ? " " : c.source);
    }
}

// TrimmedText strips blanks, CR, LF and NUL from both ends and then decodes. The "&#32;x&#32;"
// case shows the order: nothing is trimmed, then decoding gives " x ". TagWithText is Tag followed
// by RawText, not by the decoded form.
TEST(XMLParserTest, TextForms) {
    struct Case {
        std::string source;
        std::string raw;
        std::string decoded;
        std::string trimmed;
        std::string withTag;
    };
    const std::vector<Case> cases = {
        {"<p>  a &amp; b \r\n</p>", "  a &amp; b \r\n", "  a & b \r\n", "a & b",
         "<p>  a &amp; b \r\n"},
        // Trimming comes before decoding, so encoded blanks survive it.
        {"<p>&#32;x&#32;</p>", "&#32;x&#32;", " x ", " x ", "<p>&#32;x&#32;"},
        {"<p>a\0&lt;\0b</p>"s, "a\0&lt;\0b"s, "a\0<\0b"s, "a\0<\0b"s, "<p>a\0&lt;\0b"s},
        {"<p>\0 x \0</p>"s, "\0 x \0"s, "\0 x \0"s, "x", "<p>\0 x \0"s},
        {"<p></p>", "", "", "", "<p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        XMLParser parser(c.source);
        ASSERT_TRUE(parser.Next());
        EXPECT_EQ(parser.RawText(), c.raw);
        EXPECT_EQ(parser.DecodedText(), c.decoded);
        EXPECT_EQ(parser.TrimmedText(), c.trimmed);
        EXPECT_EQ(parser.TagWithText(), c.withTag);
    }
}

// InnerText is the source from the end of the tag marked by MarkInnerStart to the start of the tag
// marked by MarkInnerEnd, so the style tags' own markup is left out. Before any mark is set,
// InnerText is empty.
TEST(XMLParserTest, InnerTextBetweenTwoMarks) {
    const std::string source = "<html><style type=text/css>\n p { color: red }\n</style> tail";
    XMLParser parser(source);
    EXPECT_EQ(parser.InnerText(), "");
    std::string inner;
    while (parser.Next()) {
        if (parser.Kind() == TagKind::Start && parser.Name() == "style")
            parser.MarkInnerStart();
        if (parser.Kind() == TagKind::End && parser.Name() == "style") {
            parser.MarkInnerEnd();
            inner = parser.InnerText();
        }
    }
    EXPECT_EQ(inner, "\n p { color: red }\n");

    // Marks around nested tags keep them; marks on one tag give nothing.
    XMLParser nested("<div><b>x</b> y</div>");
    ASSERT_TRUE(nested.Next());
    nested.MarkInnerStart();
    nested.MarkInnerEnd();
    EXPECT_EQ(nested.InnerText(), "");
    while (nested.Next())
        nested.MarkInnerEnd();
    EXPECT_EQ(nested.InnerText(), "<b>x</b> y");
}

// Before Next, every accessor gives empty text or zero, even though the source holds a tag with an
// attribute.
TEST(XMLParserTest, NothingBeforeTheFirstTag) {
    XMLParser parser("<p a=1>x");
    EXPECT_EQ(parser.Kind(), TagKind::None);
    EXPECT_EQ(parser.Name(), "");
    EXPECT_EQ(parser.Tag(), "");
    EXPECT_EQ(parser.RawText(), "");
    EXPECT_EQ(parser.TagWithText(), "");
    EXPECT_EQ(parser.AttributeCount(), 0);
    EXPECT_EQ(parser.AttributeValue("a"), "");
}

} // namespace
} // namespace plimo
