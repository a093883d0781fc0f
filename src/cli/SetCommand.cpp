/*
 * Sets or removes one property in the rules of a file that match a selector, and optionally a
 * media query, then writes the resulting text where the destination says. The count of edits goes
 * to standard error, keeping standard output for the text alone. set and unset share the argument
 * reading and the run, differing only in the VALUE word and the edit called.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "core/project/KeptLayout.h"
#include "core/project/Project.h"
#include "core/project/PropertyEdits.h"

#include <iostream>

namespace plimo::cli {

namespace {

// place holds the selector and media query the edit looks for; value stays empty for unset.
struct SetRequest {
    TextDestination destination;
    RulePlace place;
    std::string file;
    std::string property;
    std::string value;
};

// set takes FILE SELECTOR PROPERTY VALUE, unset the same without VALUE.
SetRequest ReadArguments(const std::vector<std::string>& args, bool set) {
    const char* command = set ? "set" : "unset";
    SetRequest request;
    std::vector<std::string> words;
    bool optionsEnded = false;
    // Options are read until "--"; once three words are taken, a word beginning with "-" becomes a
    // word too, so "set a.css p margin -1px" works without "--". "-o", "--in-place" and "--media"
    // are still read as options anywhere before "--".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded) {
            if (ReadDestinationOption(args, i, request.destination))
                continue;
            if (a == "--media") {
                if (i + 1 >= args.size())
                    throw Failure{kUsage, "--media needs a value"};
                request.place.media = args[++i];
                // An empty query is refused, so an empty media means no media was asked for.
                if (request.place.media.empty())
                    throw Failure{kUsage, "--media needs a query"};
                continue;
            }
            // A value may begin with "-" (a negative length): "--" ends the options.
            if (a == "--") {
                optionsEnded = true;
                continue;
            }
            if (a.starts_with("-") && a != "-" && words.size() < 3)
                throw Failure{kUsage, "unknown option " + a};
        }
        words.push_back(a);
    }
    // set needs FILE SELECTOR PROPERTY VALUE, four words, and unset three; any other count is a
    // usage failure.
    const std::size_t wanted = set ? 4 : 3;
    if (words.size() != wanted)
        throw Failure{kUsage, std::string(command) + (set ? " takes FILE SELECTOR PROPERTY VALUE"
                                                          : " takes FILE SELECTOR PROPERTY")};
    CheckDestination(request.destination);
    request.file = words[0];
    request.place.selector = words[1];
    request.property = words[2];
    // A selector of only whitespace names nothing; the same test follows for the property.
    if (request.place.selector.find_first_not_of(" \t\r\n\f") == std::string::npos)
        throw Failure{kUsage, std::string(command) + " needs a SELECTOR"};
    if (request.property.find_first_not_of(" \t\r\n\f") == std::string::npos)
        throw Failure{kUsage, std::string(command) + " needs a PROPERTY"};
    // What would end the declaration or its rule in the written text cannot be a name.
    if (request.property.find_first_of(":;{}") != std::string::npos)
        throw Failure{kUsage, "\"" + request.property + "\" is not a property name"};
    if (set) {
        request.value = words[3];
        // These characters would end the declaration or rule early in the written text.
        if (request.value.find_first_of(";{}") != std::string::npos)
            throw Failure{kUsage, "a VALUE cannot hold \";\", \"{\" or \"}\""};
    }
    if (request.place.selector.find_first_of(";{}") != std::string::npos)
        throw Failure{kUsage, "a SELECTOR cannot hold \";\", \"{\" or \"}\""};
    if (request.place.media.find_first_of(";{}") != std::string::npos)
        throw Failure{kUsage, "a media QUERY cannot hold \";\", \"{\" or \"}\""};
    return request;
}

int Run(const std::vector<std::string>& args, bool set) {
    static Project* volatile kept = nullptr; // freed with the process, as format does
    kept = new Project;
    Project& project = *kept;
    ReportErrorsAsFailures(project);
    const SetRequest request = ReadArguments(args, set);
    ProjectItem* item = OpenFile(project, request.file);
    // Only a sheet or a page can hold the rules; any other kind is refused before editing.
    if (item->Kind() != ItemKind::StyleSheet && item->Kind() != ItemKind::HTMLDocument &&
        item->Kind() != ItemKind::XHTMLDocument)
        throw Failure{kFileError, "cannot change \"" + request.file +
                                      "\": not a style sheet or a page with an inner style"};
    const PropertyEditCount count =
        set ? SetProperty(project, item, request.place, request.property, request.value)
            : UnsetProperty(project, item, request.place, request.property);
    // Written to standard error so standard output carries only the text.
    std::cerr << DescribeEdit(set ? "changed" : "removed", set ? "in" : "from", count) << '\n';
    // Nothing to remove: the file is left alone, and the text still goes where it was asked
    // (a pipeline reads it unchanged).
    const bool nothing = !set && count.declarations == 0;
    // Only the case of an unset that removed nothing and was asked to write in place skips the
    // write.
    if (!(nothing && request.destination.inPlace))
        WriteText(request.destination, request.file, SavedText(project, item));
    // An unset that removed nothing exits with status 1 even when the text was written; a set
    // exits 0 whatever its count.
    return nothing ? kUsage : kOk;
}

} // namespace

int RunSet(const std::vector<std::string>& args) {
    return Run(args, true);
}

int RunUnset(const std::vector<std::string>& args) {
    return Run(args, false);
}

} // namespace plimo::cli
