#include "core/code/TidyLibrary.h"

#include <gtest/gtest.h>
#include <string>

namespace plimo {
namespace {

// Tidy with the options the initial dialog states give.
TidyRun Clean(const std::string& text, bool xmlKind = false) {
    TidyLibrary* tidy = SharedTidy();
    if (!tidy) {
        ADD_FAILURE() << "HTML Tidy cannot be opened as " << TidyLibraryFile();
        return {};
    }
    return tidy->Run(text, TidyOptionTable({}, {}, {}, xmlKind, text));
}

// The text between the first <p> and the next </p>.
std::string Paragraph(const std::string& html) {
    const std::size_t start = html.find("<p>");
    const std::size_t end = html.find("</p>", start);
    if (start == std::string::npos || end == std::string::npos)
        return "(no paragraph in: " + html + ")";
    return html.substr(start + 3, end - start - 3);
}

TEST(TidyLibrary, AMissingOrIncompleteLibraryCannotBeHad) {
    EXPECT_EQ(TidyLibrary::Load("/nonexistent/libtidy.so"), nullptr);
    // A library that opens but lacks Tidy's functions.
    EXPECT_EQ(TidyLibrary::Load("libm.so.6"), nullptr);
}

TEST(TidyLibrary, TheLibraryOfTheRunIsOpenedOnceAndKept) {
    const std::string file = TidyLibraryFile();
    TidyLibrary* first = SharedTidy();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SharedTidy(), first);

    SetTidyLibraryFile("/nonexistent/libtidy.so");
    EXPECT_EQ(SharedTidy(), nullptr);
    EXPECT_EQ(SharedTidy(), nullptr); // tried again, still missing
    SetTidyLibraryFile(file);
    EXPECT_NE(SharedTidy(), nullptr);
}

TEST(TidyLibrary, RepairsMarkupAndReportsWhatItDid) {
    const TidyRun run = Clean("<html><body><p>one<p>two</body></html>");
    EXPECT_EQ(run.status, TidyStatus::Cleaned);
    EXPECT_EQ(run.failure, "");
    EXPECT_NE(run.output.find("<p>one</p>"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("<title>"), std::string::npos) << run.output;
    EXPECT_NE(run.messages.find("inserting missing 'title' element"), std::string::npos)
        << run.messages;
}

TEST(TidyLibrary, CharactersOutsideASCIISurviveTheCleanUp) {
    struct Case {
        std::string name, paragraph;
    };
    const std::vector<Case> cases{
        // "à" is C3 A0: read byte by byte, its A0 would be taken for a no-break space.
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC \xC3\xA0 la \xE4\xB8\x80 \xF0\x9F\x98\x80"},
        {"Latin-1", "caf\xE9 \xA9 \xFC\xDF \xC0"},
        {"Windows-1252", "\x80 \x93quoted\x94"},
        // Entities stay entities: as bytes they would not fit a page of the other encoding.
        {"UTF-8 entities", "&eacute; &euro; &#8364; \xC3\xA9"},
        {"Latin-1 entities", "&eacute; &euro; &#8364; \xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page =
            "<html><head><title>t</title></head><body><p>" + c.paragraph + "</p></body></html>";
        EXPECT_EQ(Paragraph(Clean(page).output), c.paragraph);
    }
}

TEST(TidyLibrary, NothingAfterANulByteIsLost) {
    using namespace std::string_literals;
    const std::string page =
        "<html><head><title>t</title></head><body><p>a\0b</p><p>after</p></body></html>"s;
    EXPECT_NE(Clean(page).output.find("<p>after</p>"), std::string::npos);
}

TEST(TidyLibrary, AnXmlDocumentGetsItsDeclaration) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>";
    EXPECT_EQ(Clean(svg, true).output.rfind("<?xml version=\"1.0\"", 0), 0u)
        << Clean(svg, true).output;
    const std::string html = "<html><head><title>t</title></head><body></body></html>";
    EXPECT_EQ(Clean(html).output.find("<?xml"), std::string::npos);
}

TEST(TidyLibrary, DocumentsThatEndedTheProcessFailInstead) {
    // Asked for an XML declaration, libtidy 5.6 calls exit(2) on a document it reads to
    // nothing ("Panic - tree has lost its integrity").
    for (const std::string text : {"x", "", "&amp;", "</a>", " \r\n", "x</a>&lt;"}) {
        SCOPED_TRACE(text);
        const TidyRun run = Clean(text, true);
        EXPECT_EQ(run.status, TidyStatus::Failed);
        EXPECT_EQ(run.output, "");
        EXPECT_NE(run.failure, "");
    }
    // What holds a node still gets its declaration.
    for (const std::string text : {"<a/>", "<!-- c -->", "x<b>y</b>", "x<!---->"}) {
        SCOPED_TRACE(text);
        const TidyRun run = Clean(text, true);
        EXPECT_EQ(run.status, TidyStatus::Cleaned) << run.failure;
        EXPECT_EQ(run.output.rfind("<?xml", 0), 0u) << run.output;
    }
}

TEST(TidyLibrary, ARunThatMadeNothingOfATextFailsWithTidysReport) {
    TidyLibrary* tidy = SharedTidy();
    ASSERT_NE(tidy, nullptr);
    // Read as XML without a declaration, plain text gives a lone line break.
    const std::vector<TidyOption> options{{"input-xml", "1"}, {"force-output", "1"}};
    const TidyRun run = tidy->Run("just text", options);
    EXPECT_EQ(run.status, TidyStatus::Failed);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.failure.find("made nothing"), std::string::npos) << run.failure;
    EXPECT_NE(run.messages.find("discarding unexpected plain text"), std::string::npos)
        << run.messages;
    // An empty text may well give an empty one.
    EXPECT_EQ(tidy->Run("", options).status, TidyStatus::Cleaned);
}

TEST(TidyLibrary, TheTypographicCleanUpFollowsItsBox) {
    // "bare" (Clean from MS Word stuff) writes a no-break space as a space.
    const std::string page = "<html><head><title>t</title></head><body><p>a\xC2\xA0"
                             "b</p></body></html>";
    TidyLibrary* tidy = SharedTidy();
    ASSERT_NE(tidy, nullptr);
    CleanOptions clean;
    ASSERT_TRUE(clean.CleanFromMSWordStuff);
    EXPECT_EQ(Paragraph(tidy->Run(page, TidyOptionTable(clean, {}, {}, false, page)).output),
              "a b");
    clean.CleanFromMSWordStuff = false;
    EXPECT_EQ(Paragraph(tidy->Run(page, TidyOptionTable(clean, {}, {}, false, page)).output),
              "a&nbsp;b");
}

} // namespace
} // namespace plimo
