/*
 * Tests TidyOptionTable, which turns the clean-up boxes, code tool settings, format settings, an
 * XML-kind flag and the document text into an ordered list of options for Tidy. Lines flattens a
 * list to "name=value" strings so a whole table can be compared in order at once. ValueOf picks
 * out a single option by name for tests that care about only a few. The text argument matters too:
 * its line ends choose newline and its bytes choose the encodings.
 */
#include "core/code/TidyOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// "name=value" per option; an option that takes input-xml's value reads "name=<input-xml>".
std::vector<std::string> Lines(const std::vector<TidyOption>& options) {
    std::vector<std::string> lines;
    for (const TidyOption& o : options)
        lines.push_back(o.name + "=" + (o.valueOfInputXml ? "<input-xml>" : o.value));
    return lines;
}

// Returns the first option with that name. The marker "(absent)" stands for an option the table
// leaves out, as the indent cases below expect when indenting is off.
std::string ValueOf(const std::vector<TidyOption>& options, const std::string& name) {
    for (const TidyOption& o : options)
        if (o.name == name)
            return o.value;
    return "(absent)";
}

// Vectors compare element by element, so this also fixes the order of the options, not just their
// values.
TEST(TidyOptionTable, InitialStatesGiveTheOptionsInOrder) {
    const std::vector<std::string> expected{"markup=1",
                                            "tidy-mark=0",
                                            "input-xml=0",
                                            "doctype=auto",
                                            "output-xml=0",
                                            "output-xhtml=0",
                                            "output-html=0",
                                            "input-encoding=utf8",
                                            "output-encoding=utf8",
                                            "preserve-entities=1",
                                            "ncr=0",
                                            "quote-ampersand=0",
                                            "clean=1",
                                            "ascii-chars=1",
                                            "word-2000=0",
                                            "bare=1",
                                            "merge-divs=1",
                                            "drop-empty-paras=1",
                                            "hide-comments=0",
                                            "escape-cdata=0",
                                            "fix-bad-comments=1",
                                            "fix-uri=0",
                                            "fix-backslash=0",
                                            "indent-attributes=0",
                                            "wrap=0",
                                            "uppercase-tags=0",
                                            "uppercase-attributes=0",
                                            "force-output=1",
                                            "add-xml-decl=<input-xml>",
                                            "add-xml-space=<input-xml>",
                                            "alt-text=info",
                                            "newline=LF"};
    // "<p>x</p>" is plain ASCII with no line end, so the encodings come out utf8 and newline falls
    // back to LF, as the last two tests show.
    EXPECT_EQ(Lines(TidyOptionTable({}, {}, {}, false, "<p>x</p>")), expected);
}

// Every box is flipped from its default, so a box wired to the wrong option would show up in one
// of the two lists.
TEST(TidyOptionTable, EveryBoxReachesItsOption) {
    CleanOptions clean;
    clean.TypeHTML = clean.TypeXHTML = clean.TypeXML = true;
    clean.DocType = DocTypeChoice::Strict;
    clean.CleanupHTMLviaCSS = clean.CleanFromMSWordStuff = clean.MergeDIVtags = false;
    clean.DropEmptyParagraphs = false;
    clean.DropComments = clean.EscapeCDATA = clean.FixURI = clean.FixBackslash = true;
    CodeToolSettings tools;
    tools.IndentAttributes = true;
    FormatSettings format;
    // These format switches are the ones that reach uppercase-tags and uppercase-attributes, as
    // the first list below checks.
    format.UppercaseSelectors = format.UppercaseProperties = true;
    // xmlKind is false here, so input-xml being 1 comes from the type boxes alone.
    const auto options = TidyOptionTable(clean, tools, format, false, "");
    for (const char* on : {"input-xml", "output-xml", "output-xhtml", "output-html",
                           "hide-comments", "escape-cdata", "fix-uri", "fix-backslash",
                           "indent-attributes", "uppercase-tags", "uppercase-attributes"})
        EXPECT_EQ(ValueOf(options, on), "1") << on;
    for (const char* off : {"clean", "bare", "merge-divs", "drop-empty-paras"})
        EXPECT_EQ(ValueOf(options, off), "0") << off;
    EXPECT_EQ(ValueOf(options, "doctype"), "strict");
}

// Each choice reaches Tidy as the lower-case word of its name.
TEST(TidyOptionTable, DocumentTypeChoices) {
    const std::vector<std::pair<DocTypeChoice, std::string>> cases{
        {DocTypeChoice::Omit, "omit"},
        {DocTypeChoice::Auto, "auto"},
        {DocTypeChoice::Strict, "strict"},
        {DocTypeChoice::Transitional, "transitional"}};
    for (const auto& [choice, word] : cases) {
        CleanOptions clean;
        clean.DocType = choice;
        EXPECT_EQ(ValueOf(TidyOptionTable(clean, {}, {}, false, ""), "doctype"), word);
    }
}

// The text's own line ends choose newline. Text without any, the last case, gets LF.
TEST(TidyOptionTable, TheOutputKeepsTheLineEndsOfTheText) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<p>a</p>\n<p>b</p>\n", "LF"},
        {"<p>a</p>\r\n<p>b</p>\r\n", "CRLF"},
        {"<p>a</p>\r<p>b</p>\r", "CR"},
        {"<p>a</p>", "LF"},
    };
    for (const auto& [text, newline] : cases)
        EXPECT_EQ(ValueOf(TidyOptionTable({}, {}, {}, false, text), "newline"), newline) << text;
}

// The kind forces XML reading only: with default boxes, output-xml stays 0.
TEST(TidyOptionTable, AnXmlKindOfDocumentIsReadAsXmlWhateverTheTypeBox) {
    EXPECT_EQ(ValueOf(TidyOptionTable({}, {}, {}, true, ""), "input-xml"), "1");
    EXPECT_EQ(ValueOf(TidyOptionTable({}, {}, {}, true, ""), "output-xml"), "0");
}

// Indent off leaves both indent and indent-spaces out, whatever autoIndent says. Indent on gives
// "yes", or "auto" with autoIndent, and indent-spaces takes IndentWidth. Wrap, unlike indent, is
// always present: 0 when off, WrapColumn when on. For example, case {true, true, true} expects
// indent=auto, indent-spaces=3 and wrap=72.
TEST(TidyOptionTable, IndentAndWrapFollowTheirButtons) {
    struct Case {
        bool indent, autoIndent, wrap;
        std::string indentValue, spaces, wrapValue;
    };
    const std::vector<Case> cases{
        {false, false, false, "(absent)", "(absent)", "0"},
        {false, true, true, "(absent)", "(absent)", "72"},
        {true, false, false, "yes", "3", "0"},
        {true, true, true, "auto", "3", "72"},
    };
    for (const Case& c : cases) {
        // std::to_string of a bool gives "1" or "0", so each case is labelled by three digits,
        // such as "101".
        SCOPED_TRACE(std::to_string(c.indent) + std::to_string(c.autoIndent) +
                     std::to_string(c.wrap));
        CodeToolSettings tools;
        tools.Indent = c.indent;
        tools.AutoIndent = c.autoIndent;
        tools.Wrap = c.wrap;
        tools.WrapColumn = 72;
        FormatSettings format;
        format.IndentWidth = 3;
        const auto options = TidyOptionTable({}, tools, format, false, "");
        EXPECT_EQ(ValueOf(options, "indent"), c.indentValue);
        EXPECT_EQ(ValueOf(options, "indent-spaces"), c.spaces);
        EXPECT_EQ(ValueOf(options, "wrap"), c.wrapValue);
    }
}

// The box is set, yet no drop-font-tags option appears, and no option name holds a colon.
TEST(TidyOptionTable, NamesTidyDoesNotKnowAreNotPassed) {
    CleanOptions clean;
    clean.DropFONTandCENTERtags = true;
    for (const TidyOption& o : TidyOptionTable(clean, {}, {}, false, "")) {
        EXPECT_EQ(o.name.find(':'), std::string::npos) << o.name;
        EXPECT_NE(o.name, "drop-font-tags");
    }
}

// Well-formed UTF-8, including empty and plain ASCII text, gives utf8. Any broken sequence makes
// both input and output raw, so reading and writing use the same setting.
TEST(TidyOptionTable, UTF8TextIsReadAsUTF8AndOtherBytesRaw) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "utf8"},
        {"plain ascii", "utf8"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "utf8"},
        {"caf\xE9", "raw"},          // Latin-1
        {"\xC3", "raw"},             // cut short
        {"\xC0\xAF", "raw"},         // overlong
        {"\xED\xA0\x80", "raw"},     // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", "raw"}, // past U+10FFFF
    };
    for (const auto& [text, encoding] : cases) {
        const auto options = TidyOptionTable({}, {}, {}, false, text);
        EXPECT_EQ(ValueOf(options, "input-encoding"), encoding) << text;
        EXPECT_EQ(ValueOf(options, "output-encoding"), encoding) << text;
    }
}

} // namespace
} // namespace plimo
