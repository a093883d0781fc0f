/*
 * Checks that cleaning markup in a separate helper process gives the same output and messages as
 * calling the library in this process, and that a helper which exits, crashes or answers badly
 * comes back as a Failed run. RunTidyApart sends the text and options to the helper as an encoded
 * TidyRequest and decodes a TidyRun from its answer. The last two tests round-trip both encodings
 * and check what the decoder refuses. HelperScope and SetTidyLibraryFile change settings for the
 * whole process, so each test restores them before it ends.
 */
#include "core/code/TidyProcess.h"

#include "core/code/TidyExchange.h"
#include "core/code/TidyOptions.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

using namespace std::string_literals;

// The first three table arguments are left empty, so the options come only from the text and from
// xmlKind, which the XML test needs set to true.
std::vector<TidyOption> Options(const std::string& text, bool xmlKind) {
    return TidyOptionTable({}, {}, {}, xmlKind, text);
}

// Names another helper for the length of a test.
class HelperScope {
public:
    explicit HelperScope(const std::string& file) { SetTidyHelperFile(file); }
    // An ASSERT ends a test by returning, which still runs this destructor, so a broken helper
    // script never reaches the tests after it.
    ~HelperScope() { SetTidyHelperFile({}); }
};

TEST(TidyProcess, TheHelperIsFoundAndCleansAsTheLibraryDoes) {
    ASSERT_FALSE(TidyHelperFile().empty());
    std::unique_ptr<TidyLibrary> library = TidyLibrary::Load(TidyLibraryFile());
    ASSERT_NE(library, nullptr);
    // The third text needs the s suffix, since without it the literal would end at its NUL. The
    // last holds bytes that are not valid UTF-8.
    const std::vector<std::string> texts{
        "<html><body><p>one<p>two</body></html>",
        "<!DOCTYPE "
        "html>\r\n<html><head><title>t</title></head>\r\n<body><p>x</p></body></html>\r\n",
        "<p>a\0b</p><p>after</p>"s,
        "<p>caf\xE9 \x93quoted\x94</p>",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const TidyRun apart = RunTidyApart(text, Options(text, false));
        const TidyRun here = library->Run(text, Options(text, false));
        EXPECT_EQ(apart.status, TidyStatus::Cleaned) << apart.failure;
        // Output and messages must match byte for byte, not just in status.
        EXPECT_EQ(apart.output, here.output);
        EXPECT_EQ(apart.messages, here.messages);
    }
}

TEST(TidyProcess, DocumentsThatEndedTheLibraryFailAndTheCallerGoesOn) {
    // With "input-xml" and "add-xml-decl", libtidy 5.6 calls exit(2) on these.
    for (const std::string text : {"x", "", "&amp;", "</a>"}) {
        SCOPED_TRACE(text);
        // The helper's exit must reach the caller as an ordinary Failed run with no output and a
        // reason.
        const TidyRun run = RunTidyApart(text, Options(text, true));
        EXPECT_EQ(run.status, TidyStatus::Failed);
        EXPECT_EQ(run.output, "");
        EXPECT_FALSE(run.failure.empty());
    }
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>";
    // A well-formed XML document under the same options still cleans, so only the failing inputs
    // fail.
    EXPECT_EQ(RunTidyApart(svg, Options(svg, true)).status, TidyStatus::Cleaned);
}

TEST(TidyProcess, AHelperThatDiesOrTalksNonsenseIsAFailedRun) {
    TempDir dir;
    // Large enough to fill the pipe: a helper that never reads it must not stop the caller
    // (nor raise SIGPIPE in it).
    const std::string large(4 << 20, 'a');
    struct Case {
        std::string name, script, failure, messages;
    };
    const std::vector<Case> cases{
        {"a library that calls exit()",
         "echo 'Fatal error:' >&2; echo 'Panic - tree has lost its integrity' >&2; exit 2",
         "exit status 2", "Panic - tree has lost its integrity"},
        {"a crash", "kill -SEGV $$", "SIGSEGV", ""},
        {"an abort after reading", "cat >/dev/null; kill -ABRT $$", "SIGABRT", ""},
        {"an answer that cannot be read", "cat >/dev/null; printf '17:plimo-tidy-run 1'",
         "no readable answer", ""},
        {"nothing said at all", "exit 0", "no readable answer", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the vector gives each script its own file name.
        const std::string helper = dir.Write("helper-" + std::to_string(&c - cases.data()),
                                             "#!/bin/sh\n" + c.script + "\n");
        // Without execute permission the run would fail before the script ever runs, and the
        // failure text would not match.
        std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
        HelperScope scope(helper);
        // Every script meets both a small input and the large one, and most of them exit without
        // reading it.
        for (const std::string& text : {std::string("<p>x</p>"), large}) {
            const TidyRun run = RunTidyApart(text, Options(text, false));
            EXPECT_EQ(run.status, TidyStatus::Failed);
            EXPECT_EQ(run.output, "");
            EXPECT_NE(run.failure.find(c.failure), std::string::npos) << run.failure;
            // An empty expected text always matches, because find("") returns 0.
            EXPECT_NE(run.messages.find(c.messages), std::string::npos) << run.messages;
        }
    }
}

TEST(TidyProcess, AMissingHelperOrLibraryIsToldApart) {
    {
        HelperScope scope("/nonexistent/plimo-tidy");
        // A helper path that does not exist reads back as an empty name.
        EXPECT_EQ(TidyHelperFile(), "");
        const TidyRun run = RunTidyApart("<p>x</p>", Options("<p>x</p>", false));
        EXPECT_EQ(run.status, TidyStatus::Failed);
        EXPECT_NE(run.failure.find("plimo-tidy"), std::string::npos) << run.failure;
    }
    const std::string file = TidyLibraryFile();
    SetTidyLibraryFile("/nonexistent/libtidy.so");
    const TidyRun run = RunTidyApart("<p>x</p>", Options("<p>x</p>", false));
    // The library path is restored before the expectation so that later tests load the real
    // library. LibraryMissing is kept apart from Failed.
    SetTidyLibraryFile(file);
    EXPECT_EQ(run.status, TidyStatus::LibraryMissing);
}

TEST(TidyExchange, RequestsAndRunsPassEveryByte) {
    // The text and the third option's value contain digit-colon runs that look like field lengths,
    // and the text also holds a NUL, CRLF and byte 0xFF. The second option has an empty value with
    // its flag set, and the third has an empty name.
    const TidyRequest request{"libtidy.so.5deb1",
                              {{"markup", "1"}, {"add-xml-decl", "", true}, {"", "9:x:"}},
                              "a\0b\r\n9:<p>\xFF"s};
    const std::optional<TidyRequest> read = DecodeTidyRequest(EncodeTidyRequest(request));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->libraryFile, request.libraryFile);
    ASSERT_EQ(read->options.size(), 3u);
    EXPECT_EQ(read->options[1].name, "add-xml-decl");
    EXPECT_TRUE(read->options[1].valueOfInputXml);
    EXPECT_EQ(read->options[2].value, "9:x:");
    EXPECT_EQ(read->text, request.text);

    const TidyRun run{TidyStatus::Failed, "out\0put"s, "line 1\n", "why"};
    const std::optional<TidyRun> back = DecodeTidyRun(EncodeTidyRun(run));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, run.status);
    EXPECT_EQ(back->output, run.output);
    EXPECT_EQ(back->messages, run.messages);
    EXPECT_EQ(back->failure, run.failure);
}

TEST(TidyExchange, AnythingButAWholeAnswerIsRefused) {
    const std::string whole = EncodeTidyRun({TidyStatus::Cleaned, "<p>x</p>", "", ""});
    const std::vector<std::string> broken{
        "",
        whole.substr(0, whole.size() - 1),
        whole + "0:",
        "16:plimo-tidy-run 11:30:0:0:0:",                   // no such status
        "16:plimo-tidy-run 11:0-5:x0:0:",                   // a bad length
        "16:plimo-tidy-run 11:099999999999999999999:x0:0:", // a length past the end
        "20:plimo-tidy-request 11:00:0:",                   // the other direction
    };
    for (const std::string& bytes : broken)
        EXPECT_FALSE(DecodeTidyRun(bytes)) << bytes;
    EXPECT_TRUE(DecodeTidyRun(whole));
    // An encoded run is not accepted as a request, even though it decodes as a run.
    EXPECT_FALSE(DecodeTidyRequest(whole));
    EXPECT_FALSE(DecodeTidyRequest("20:plimo-tidy-request 10:1:21:a1:b1:x0:"));
}

} // namespace
} // namespace plimo
