/*
 * Runs the strip command. ReadArguments takes a kind word, output options and one FILE, and does
 * this before anything is opened. RunStrip then opens the file in a new session and focuses it. It
 * passes the item's code view text to StripCode. StripEnabled and StripCode are given only the
 * session, not the item, so the focus has to be set before either of them runs. The resulting text
 * goes to the chosen destination, and the count report goes to standard error.
 */
#include "CliSupport.h"
#include "CliUi.h"
#include "Commands.h"
#include "core/app/CodeCommands.h"
#include "core/app/Session.h"
#include "core/project/CodeView.h"

#include <iostream>
#include <optional>

namespace plimo::cli {

namespace {

// Compares the word exactly and case-sensitively with the seven kind words. "Scripts" or any other
// spelling gives nullopt, and ReadArguments turns that into a usage failure.
std::optional<StripKind> KindNamed(const std::string& name) {
    const std::pair<const char*, StripKind> kinds[] = {
        {"scripts", StripKind::Scripts}, {"controls", StripKind::Controls},
        {"objects", StripKind::Objects}, {"comments", StripKind::Comments},
        {"classes", StripKind::Classes}, {"images", StripKind::Images},
        {"markup", StripKind::Markup},
    };
    for (const auto& [word, kind] : kinds)
        if (name == word)
            return kind;
    return std::nullopt;
}

struct StripRequest {
    std::optional<StripKind> kind;
    TextDestination destination;
    std::string file;
};

// Positional arguments are read in order: the kind first, then FILE. Destination options may
// appear anywhere among them. A lone "-" counts as positional, not as an option.
StripRequest ReadArguments(const std::vector<std::string>& args) {
    StripRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (ReadDestinationOption(args, i, request.destination))
            continue;
        if (a.starts_with("-") && a != "-")
            throw Failure{kUsage, "unknown option " + a};
        // The first positional argument must be a kind word, so a file name given before the kind
        // fails here.
        if (!request.kind) {
            request.kind = KindNamed(a);
            if (!request.kind)
                throw Failure{kUsage, "strip takes scripts, controls, objects, comments, "
                                      "classes, images or markup, not '" +
                                          a + "'"};
        } else if (request.file.empty()) {
            request.file = a;
        } else {
            throw Failure{kUsage, "strip takes one FILE"};
        }
    }
    // Checking only file also catches a missing kind, because file is filled only after kind is
    // set. So kind is always set on return, and RunStrip dereferences it without a check.
    if (request.file.empty())
        throw Failure{kUsage, "strip needs a kind and a FILE"};
    // This runs after the loop, so the destination options are checked together whatever order
    // they came in.
    CheckDestination(request.destination);
    return request;
}

} // namespace

int RunStrip(const std::vector<std::string>& args) {
    CliUi ui(kFileError);
    Session session(ui);
    Project& project = session.GetProject();
    StripRequest request = ReadArguments(args);
    ProjectItem* item = OpenFile(project, request.file);
    project.Focus(item);
    // Both refusals come from StripEnabled. The message tells a style sheet, where only comments
    // can be stripped, apart from a file that is neither a sheet nor a document.
    if (!StripEnabled(session, *request.kind))
        throw Failure{kUsage, "cannot strip \"" + request.file + "\": " +
                                  (item->Kind() == ItemKind::StyleSheet
                                       ? "a style sheet has only comments to strip"
                                       : "not a style sheet or document")};
    StripOutcome outcome =
        StripCode(session, *request.kind, CodeViewContentFor(project, item).text);
    // Comment items taken out of a style sheet change its text without a tag counted.
    const std::string text =
        outcome.text ? *outcome.text : CodeViewContentFor(project, project.Focused()).text;
    WriteText(request.destination, request.file, text);
    // The report goes to standard error, so standard output carries only the stripped text when no
    // -o is given.
    std::cerr << outcome.report << '\n';
    return kOk;
}

} // namespace plimo::cli
