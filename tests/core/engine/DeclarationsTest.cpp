#include "core/engine/Declarations.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

TEST(Declarations, SplitDeclaration) {
    struct Case {
        std::string text;
        std::string name;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"color:red", "color", "red"},
        {" color : red ", "color", "red"},
        {"\tcolor\r\n:\r\n red\t", "color", "red"},
        {"color:", "color", ""},
        // Only the first ":" splits.
        {"background:url(http://x/a.png)", "background", "url(http://x/a.png)"},
        {"a:b:c", "a", "b:c"},
        {"--x: a : b", "--x", "a : b"},
        {"color", "color", ""},
        {"  color  ", "color", ""},
        // Nothing before the ":": the whole text is the name, except for ":" alone.
        {":red", ":red", ""},
        {" : red ", ": red", ""},
        {":", "", ""},
        {" : ", "", ""},
        {"", "", ""},
        {"  ", "", ""},
        {"font-family:Fo\0o"s, "font-family", "Fo\0o"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        NameValue nv = SplitDeclaration(c.text);
        EXPECT_EQ(nv.name, c.name);
        EXPECT_EQ(nv.value, c.value);
        // The view form used by the loaders agrees.
        auto [name, value] = SplitDeclarationView(c.text);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
    }
}

TEST(Declarations, SplitImportant) {
    struct Case {
        std::string value;
        std::string out;
        bool important;
    };
    const std::vector<Case> cases = {
        {"red ! important", "red", true},
        {"1 !important", "1", true},
        {" red !important ", "red", true},
        {"red!important", "red", true},
        {"red !   important", "red", true},
        {"!important", "", true},
        {"a b ! important", "a b", true},
        // Exact case, a whole word at the end, and a "!" before it.
        {"1 !IMPORTANT", "1 !IMPORTANT", false},
        {"1 !Important", "1 !Important", false},
        {"1 ! important2", "1 ! important2", false},
        {"important", "important", false},
        {"red important", "red important", false},
        {"  red  ", "red", false},
        {"", "", false},
        {"!", "!", false},
        {"url(important.png)", "url(important.png)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ValueImportance vi = SplitImportant(c.value);
        EXPECT_EQ(vi.value, c.out);
        EXPECT_EQ(vi.important, c.important);
        auto [value, important] = SplitImportantView(c.value);
        EXPECT_EQ(value, c.out);
        EXPECT_EQ(important, c.important);
    }
}

// The flag is read from the end of the value: the same word earlier in it (a file name, a
// string) must not hide a trailing "!important" and leave the flag inside the value.
TEST(Declarations, SplitImportantWhenTheWordAlsoOccursEarlier) {
    struct Case {
        std::string value;
        std::string out;
        bool important;
    };
    const std::vector<Case> cases = {
        {"url(important.png) !important", "url(important.png)", true},
        {"\"important\" !important", "\"important\"", true},
        {"url(important.png) ! important", "url(important.png)", true},
        {"url(important.png) !IMPORTANT", "url(important.png) !IMPORTANT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ValueImportance vi = SplitImportant(c.value);
        EXPECT_EQ(vi.value, c.out);
        EXPECT_EQ(vi.important, c.important);
    }
}

TEST(Declarations, MakeComment) {
    struct Case {
        std::string text;
        std::string comment;
    };
    const std::vector<Case> cases = {
        {"note", "/*note*/"},
        {"  note \r\n", "/*note*/"},
        {"", "/**/"},
        {"/* note */", "/* note */"},
        {"/* note", "/* note*/"},
        {"note */", "/*note */"},
        // A "*/" inside would end the comment early: it is broken, and the comment closed.
        {"/*/", "/* /*/"},
        {"/**/", "/**/"},
        {"*/", "/**/"},
        {"a */ b", "/*a * / b*/"},
        {"/* a */ b */", "/* a * / b */"},
        {"x */ h1 { color: red } /*", "/*x * / h1 { color: red } /**/"},
        {"a **/ b", "/*a ** / b*/"},
        {"<!-- x", "<!-- x-->"},
        {"<!-- x -->", "<!-- x -->"},
        {" <!--x--> ", "<!--x-->"},
        // An HTML marker that does not start the text is comment text.
        {"a --> b", "/*a --> b*/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(MakeComment(c.text), c.comment);
    }
}

// What the writer writes for a comment item: it reads back as that one comment.
TEST(Declarations, SealedComment) {
    struct Case {
        std::string name;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"/* note */", "/* note */"},
        {"/**/", "/**/"},
        // Read to the end of the text without its closer.
        {"/* open", "/* open*/"},
        {"/*", "/**/"},
        // Closed on its opening "*" as this program reads it, open in a browser.
        {"/*/", "/* /*/"},
        {"/*/ }", "/* / }*/"},
        {"/*** x ***/", "/*** x ***/"},
        // Made some other way with a closer inside.
        {"/* a */ b */", "/* a * / b */"},
        {"/* a */", "/* a */"},
        {"<!-- x -->", "<!-- x -->"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = SealedComment(c.name);
        EXPECT_EQ(written, c.written);
        if (written.starts_with("/*")) {
            // One comment, closed at the very end, even counting the opening "*".
            EXPECT_EQ(written.find("*/", 1), written.size() - 2);
        }
    }
}

TEST(Declarations, SplitFunction) {
    struct Case {
        std::string text;
        std::optional<FunctionCall> call;
    };
    const std::vector<Case> cases = {
        {"url(\"a.png\")", FunctionCall{"url", "\"a.png\""}},
        {" rgb( 1, 2, 3 ) ", FunctionCall{"rgb", "1, 2, 3"}},
        {"f()", FunctionCall{"f", ""}},
        // The arguments run to the last ")".
        {"calc(1px + (2px * 3))", FunctionCall{"calc", "1px + (2px * 3)"}},
        {"f(a) g(b)", FunctionCall{"f", "a) g(b"}},
        {"(a)", FunctionCall{"", "a"}},
        {"url(data:image/png;base64,AA==)", FunctionCall{"url", "data:image/png;base64,AA=="}},
        {"f(a", std::nullopt},
        {"f)a(", std::nullopt},
        {"fa", std::nullopt},
        {")", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<FunctionCall> call = SplitFunction(c.text);
        ASSERT_EQ(call.has_value(), c.call.has_value());
        if (call) {
            EXPECT_EQ(call->name, c.call->name);
            EXPECT_EQ(call->arguments, c.call->arguments);
        }
    }
}

TEST(Declarations, UrlOf) {
    struct Case {
        std::string value;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"url(\"a.png\")", "a.png"},
        {"url('a.png')", "a.png"},
        {"url(a.png)", "a.png"},
        {"URL(a.png)", "a.png"},
        {"Url( img/a b.png )", "img/a b.png"},
        {" url (a.png) ", "a.png"},
        {"url(data:image/png;base64,AA==)", "data:image/png;base64,AA=="},
        // One pair of double quotes, then one pair of apostrophes.
        {"url(\"'a'\")", "a"},
        {"url('\"a\"')", "\"a\""},
        {"url(\"\"a\"\")", "\"a\""},
        {"url(\"a.png)", "\"a.png"},
        {"url(\"a.png')", "\"a.png'"},
        {"url(\")", "\""},
        {"url()", ""},
        {"url(\"\")", ""},
        {"rgb(1,2,3)", ""},
        {"myurl(a.png)", ""},
        {"url", ""},
        {"a.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UrlOf(c.value), c.url);
    }
}

} // namespace
} // namespace plimo
