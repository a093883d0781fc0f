// The clean-up as its helper runs it: HTML Tidy over HTML, XHTML, XML and SVG documents with
// the options the editor passes. Properties: no input ends the process (libtidy calls
// exit() on some; libFuzzer reports that as a finding); a run either hands back a text or
// fails with a reason and no text; a non-empty text never comes back empty; the helper's
// answer reads back as sent, and no bytes read as an answer or a request do harm.

#include "FuzzSupport.h"
#include "core/code/TidyExchange.h"
#include "core/code/TidyLibrary.h"
#include "core/code/TidyOptions.h"

// libtidy 5.6 leaks a few blocks on some broken pages; in the editor they go with the helper's
// process after each run, so only the leaks of our own code are findings here.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libtidy.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    using plimo::fuzz::Fail;
    const std::string raw = fuzz::Text(data, size);
    DecodeTidyRun(raw);
    DecodeTidyRequest(raw);

    static TidyLibrary* tidy = SharedTidy();
    if (!tidy)
        Fail("HTML Tidy cannot be opened as " + TidyLibraryFile());
    // The first byte: bits 0-1 the document's kind (HTML, XHTML, XML, SVG), then the
    // Clear Options boxes and tool bar buttons that change how Tidy reads and writes.
    const unsigned pick = size > 0 ? data[0] : 0;
    const std::string text = size > 0 ? raw.substr(1) : raw;
    const bool xmlKind = (pick & 3) >= 2;
    CleanOptions clean;
    CodeToolSettings tools;
    clean.TypeXML = pick & 4;
    clean.TypeXHTML = pick & 8;
    clean.TypeHTML = pick & 16;
    clean.DocType = DocTypeChoice((pick >> 5) & 3);
    clean.DropComments = clean.EscapeCDATA = pick & 128;
    tools.Indent = tools.Wrap = pick & 128;

    const TidyRun run = tidy->Run(text, TidyOptionTable(clean, tools, {}, xmlKind, text));
    switch (run.status) {
    case TidyStatus::Cleaned:
        if (!run.failure.empty())
            Fail("a cleaned run gives a reason for failing", run.failure);
        if (run.output.empty() && !text.empty())
            Fail("a text came back empty", text);
        break;
    case TidyStatus::Failed:
        if (run.failure.empty() || !run.output.empty())
            Fail("a failed run gives no reason or a text", run.failure, run.output);
        break;
    case TidyStatus::LibraryMissing:
        Fail("an open library is reported missing");
    }
    const std::optional<TidyRun> back = DecodeTidyRun(EncodeTidyRun(run));
    if (!back || back->status != run.status || back->output != run.output ||
        back->messages != run.messages || back->failure != run.failure)
        Fail("the helper's answer does not read back as sent", EncodeTidyRun(run));
    return 0;
}
