/*
 * Runs the tidy command. Each option is written straight into the session's clean options, code
 * tool settings or project format as it is read. ReadArguments therefore needs the session before
 * the file is opened, and a later option overwrites an earlier one that sets the same box. RunTidy
 * accepts only document kinds. It focuses the item and passes its code view text to
 * CleanSourceCode. If no text comes back, it fails with a file error. Otherwise the cleaned text
 * is written to the destination.
 */
#include "CliSupport.h"
#include "CliUi.h"
#include "Commands.h"
#include "core/app/CodeCommands.h"
#include "core/app/Session.h"
#include "core/project/CodeView.h"

#include <charconv>
#include <iostream>

namespace plimo::cli {

namespace {

// std::from_chars must consume the whole text. "12px", "+5", " 7", an empty text and an
// overflowing number all fail. So does any value outside low..high, both ends included. For
// example, "--indent 65" fails with "--indent takes a number from 0 to 64".
int ParseNumber(const std::string& option, const std::string& text, int low, int high) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw Failure{kUsage, option + " takes a number from " + std::to_string(low) + " to " +
                                  std::to_string(high)};
    return value;
}

// Matches exactly and case-sensitively, so "Auto" is refused.
DocTypeChoice ParseDocType(const std::string& text) {
    if (text == "omit")
        return DocTypeChoice::Omit;
    if (text == "auto")
        return DocTypeChoice::Auto;
    if (text == "strict")
        return DocTypeChoice::Strict;
    if (text == "transitional")
        return DocTypeChoice::Transitional;
    throw Failure{kUsage, "--doctype takes omit, auto, strict or transitional"};
}

// The switches that set one box of the Clear Options dialog or of the code tool bar.
bool* SwitchedBox(const std::string& a, Session& session) {
    // The table holds addresses inside the session's own settings, so the returned pointer is
    // valid as long as the session is. nullptr means a is not one of these switches.
    CleanOptions& clean = session.Code().Clean;
    CodeToolSettings& tools = session.Code().Tools;
    FormatSettings& format = session.GetProject().Format();
    const std::pair<const char*, bool*> switches[] = {
        {"--html", &clean.TypeHTML},
        {"--xhtml", &clean.TypeXHTML},
        {"--xml", &clean.TypeXML},
        {"--auto-indent", &tools.AutoIndent},
        {"--indent-attributes", &tools.IndentAttributes},
        {"--drop-comments", &clean.DropComments},
        {"--escape-cdata", &clean.EscapeCDATA},
        {"--upper-tags", &format.UppercaseSelectors},
        {"--upper-attributes", &format.UppercaseProperties},
        {"--fix-uri", &clean.FixURI},
        {"--fix-backslash", &clean.FixBackslash},
    };
    for (const auto& [name, box] : switches)
        if (a == name)
            return box;
    return nullptr;
}

// The boxes that are on at first, turned off.
bool* ClearedBox(const std::string& a, Session& session) {
    // Uses the same lookup as SwitchedBox. The caller writes false through the pointer it returns.
    CleanOptions& clean = session.Code().Clean;
    const std::pair<const char*, bool*> switches[] = {
        {"--no-clean", &clean.CleanupHTMLviaCSS},
        {"--no-bare", &clean.CleanFromMSWordStuff},
        {"--no-merge-divs", &clean.MergeDIVtags},
        {"--no-drop-empty-paras", &clean.DropEmptyParagraphs},
    };
    for (const auto& [name, box] : switches)
        if (a == name)
            return box;
    return nullptr;
}

struct TidyRequest {
    TextDestination destination;
    std::string file;
};

TidyRequest ReadArguments(const std::vector<std::string>& args, Session& session) {
    TidyRequest request;
    CodeToolSettings& tools = session.Code().Tools;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it again. Whatever follows is taken, even "-o". An option left last on the line
        // fails with "needs a value".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw Failure{kUsage, a + " needs a value"};
            return args[++i];
        };
        // Destination options are tried first, so -o and --in-place never reach the switch tables.
        if (ReadDestinationOption(args, i, request.destination))
            continue;
        // The known switches are tried before the generic dash test below, so they are not
        // reported as unknown options.
        if (bool* box = SwitchedBox(a, session)) {
            *box = true;
        } else if (bool* cleared = ClearedBox(a, session)) {
            *cleared = false;
        } else if (a == "--doctype") {
            session.Code().Clean.DocType = ParseDocType(value());
        } else if (a == "--indent") {
            // --indent turns indenting on and sets the width in one step. A width of 0 is accepted
            // and still turns indenting on.
            tools.Indent = true;
            session.GetProject().Format().IndentWidth = ParseNumber(a, value(), 0, 64);
        } else if (a == "--wrap") {
            // Likewise, "--wrap 0" passes the range check and still sets Wrap.
            tools.Wrap = true;
            tools.WrapColumn = ParseNumber(a, value(), 0, 100000);
        } else if (a.starts_with("-") && a != "-") {
            throw Failure{kUsage, "unknown option " + a};
        } else if (request.file.empty()) {
            request.file = a;
        } else {
            throw Failure{kUsage, "tidy takes one FILE"};
        }
    }
    if (request.file.empty())
        throw Failure{kUsage, "tidy needs a FILE"};
    CheckDestination(request.destination);
    return request;
}

} // namespace

int RunTidy(const std::vector<std::string>& args) {
    CliUi ui(kFileError);
    Session session(ui);
    Project& project = session.GetProject();
    // Arguments are parsed before OpenFile, so every setting is already in the session when
    // CleanSourceCode runs.
    TidyRequest request = ReadArguments(args, session);
    ProjectItem* item = OpenFile(project, request.file);
    // The kind check comes before Focus, so a style sheet is refused without changing the focus.
    if (!item->IsKind(DocumentKinds))
        throw Failure{kUsage, "cannot tidy \"" + request.file +
                                  "\": not an HTML, XHTML, XML or SVG document"};
    project.Focus(item);
    CleanOutcome outcome = CleanSourceCode(session, CodeViewContentFor(project, item).text);
    // Per the usage text, this file error status is the one for when HTML Tidy could not be
    // opened.
    if (!outcome.text)
        throw Failure{kFileError, "cannot tidy \"" + request.file + "\""};
    // Tidy's report on the mark-up, as Tidy itself gives it.
    std::cerr << outcome.messages;
    // Because of the throw above, nothing is written, and with --in-place nothing is saved, unless
    // cleaning produced text.
    WriteText(request.destination, request.file, *outcome.text);
    return kOk;
}

} // namespace plimo::cli
