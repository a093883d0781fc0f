#include "CliSupport.h"
#include "Commands.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/SafeFile.h"

#include <charconv>
#include <iostream>
#include <optional>

namespace plimo::cli {

namespace {

int ParseIndent(const std::string& text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 64)
        throw Failure{kUsage, "--indent takes a number from 0 to 64"};
    return value;
}

struct FormatRequest {
    std::optional<std::string> out;
    bool inPlace = false;
    std::string file;
};

FormatRequest ReadArguments(const std::vector<std::string>& args, Project& project) {
    FormatSettings& format = project.Format();
    FormatRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw Failure{kUsage, a + " needs a value"};
            return args[++i];
        };
        if (ReadShorthandOption(args, i, project))
            continue;
        if (a == "--compact")
            format.CompactMode = true;
        else if (a == "--indent")
            format.IndentWidth = ParseIndent(value());
        else if (a == "--upper-selectors")
            format.UppercaseSelectors = true;
        else if (a == "--upper-properties")
            format.UppercaseProperties = true;
        else if (a == "-o")
            request.out = value();
        else if (a == "--in-place")
            request.inPlace = true;
        else if (a.starts_with("-") && a != "-")
            throw Failure{kUsage, "unknown option " + a};
        else if (request.file.empty())
            request.file = a;
        else
            throw Failure{kUsage, "format takes one FILE"};
    }
    if (request.file.empty())
        throw Failure{kUsage, "format needs a FILE"};
    if (request.out && request.inPlace)
        throw Failure{kUsage, "-o and --in-place exclude each other"};
    return request;
}

} // namespace

int RunFormat(const std::vector<std::string>& args) {
    // The process ends once the text is out: freeing a large sheet's items one by one would
    // cost a twentieth of the run, so the system takes the project back with the rest.
    // The pointer stays reachable (volatile: the store is not optimised away), so a leak
    // checker sees it kept, not lost.
    static Project* volatile kept = nullptr;
    kept = new Project;
    Project& project = *kept;
    // The formatter writes the whole file in the editor's layout, shorthands as asked.
    project.Format().KeepLayout = false;
    ReportErrorsAsFailures(project);
    FormatRequest request = ReadArguments(args, project);
    ProjectItem* item = OpenFile(project, request.file);
    if (item->Kind() == ItemKind::OtherFile)
        throw Failure{kFileError,
                      "cannot format \"" + request.file + "\": not a style sheet or document"};
    if (request.inPlace) {
        SaveFileItem(project, item, false);
        return kOk;
    }
    auto produce = [&](const TextSink& sink) { WriteDocumentText(item, project.Format(), sink); };
    if (request.out) {
        WriteResult result = WriteFileSafely(*request.out, produce);
        if (!result.ok)
            throw Failure{kFileError, result.error};
        return kOk;
    }
    produce([](std::string_view piece) {
        std::cout.write(piece.data(), std::streamsize(piece.size()));
    });
    CheckStandardOutput();
    return kOk;
}

} // namespace plimo::cli
