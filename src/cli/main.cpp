// plimo-cli: the editor's loading and writing, headless.
#include "TreePrinter.h"
#include "core/app/ProgramLocation.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SafeFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace plimo;

constexpr int kOk = 0;
constexpr int kUsage = 1;
constexpr int kFileError = 2;

constexpr const char* kHelp = R"(Usage: plimo-cli COMMAND [OPTIONS] FILE

Commands:
  tree FILE       Load FILE (a style sheet or an HTML, XHTML, XML or SVG document)
                  and print its project tree, one item a line.
  format FILE     Load FILE and write it back as the editor saves it.

Options of format:
  --compact            no line breaks or optional blanks inside rules
  --indent N           spaces before each declaration (default 4)
  --upper-selectors    element names in upper case (default lower)
  --upper-properties   property and attribute names in upper case (default lower)
  -o OUT               write to OUT instead of standard output
  --in-place           save FILE itself, keeping the old version as FILE.bak

  --help               show this help
  --version            show the version

Exit status: 0 success, 1 usage error, 2 a file could not be read or written.
)";

struct Failure {
    int status;
    std::string message;
};

int Fail(const Failure& f) {
    std::cerr << "plimo-cli: " << f.message << '\n';
    if (f.status == kUsage)
        std::cerr << "Try 'plimo-cli --help'.\n";
    return f.status;
}

// Opens the file as "Open..." does and reads it.
ProjectItem* OpenFile(Project& project, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw Failure{kFileError, "\"" + path + "\" is a folder, not a file"};
    if (!std::filesystem::is_regular_file(path, ec))
        throw Failure{kFileError, "cannot read \"" + path + "\": no such file"};
    std::string absolute = std::filesystem::absolute(path, ec).string();
    std::vector<ProjectItem*> added = AddPaths(project, {absolute}, nullptr);
    if (added.empty())
        throw Failure{kFileError, "cannot open \"" + path + "\""};
    LoadFileItem(project, added.front());
    if (added.front()->Data.State != FileState::Loaded)
        throw Failure{kFileError, "cannot read \"" + path + "\""};
    return added.front();
}

void ReportErrorsAsFailures(Project& project) {
    project.ShowError = [](const std::string& message) { throw Failure{kFileError, message}; };
}

int RunTree(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw Failure{kUsage, "tree takes one FILE"};
    Project project;
    ReportErrorsAsFailures(project);
    OpenFile(project, args[0]);
    PrintTree(project.Tree(), std::cout);
    std::cout.flush();
    if (!std::cout)
        throw Failure{kFileError, "cannot write to standard output"};
    return kOk;
}

int ParseIndent(const std::string& text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 64)
        throw Failure{kUsage, "--indent takes a number from 0 to 64"};
    return value;
}

int RunFormat(const std::vector<std::string>& args) {
    Project project;
    ReportErrorsAsFailures(project);
    FormatSettings& format = project.Format();
    std::optional<std::string> out;
    bool inPlace = false;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw Failure{kUsage, a + " needs a value"};
            return args[++i];
        };
        if (a == "--compact")
            format.CompactMode = true;
        else if (a == "--indent")
            format.IndentWidth = ParseIndent(value());
        else if (a == "--upper-selectors")
            format.UppercaseSelectors = true;
        else if (a == "--upper-properties")
            format.UppercaseProperties = true;
        else if (a == "-o")
            out = value();
        else if (a == "--in-place")
            inPlace = true;
        else if (a.starts_with("-") && a != "-")
            throw Failure{kUsage, "unknown option " + a};
        else if (file.empty())
            file = a;
        else
            throw Failure{kUsage, "format takes one FILE"};
    }
    if (file.empty())
        throw Failure{kUsage, "format needs a FILE"};
    if (out && inPlace)
        throw Failure{kUsage, "-o and --in-place exclude each other"};

    ProjectItem* item = OpenFile(project, file);
    if (item->Kind() == ItemKind::OtherFile)
        throw Failure{kFileError, "cannot format \"" + file + "\": not a style sheet or document"};
    if (inPlace) {
        SaveFileItem(project, item, false);
        return kOk;
    }
    auto produce = [&](const TextSink& sink) { WriteDocumentText(item, format, sink); };
    if (out) {
        WriteResult result = WriteFileSafely(*out, produce);
        if (!result.ok)
            throw Failure{kFileError, result.error};
        return kOk;
    }
    produce([](std::string_view piece) {
        std::cout.write(piece.data(), std::streamsize(piece.size()));
    });
    std::cout.flush();
    if (!std::cout)
        throw Failure{kFileError, "cannot write to standard output"};
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    plimo::SetProgramFolder(plimo::DataFolderFor(plimo::ExecutablePath(argv[0])));
    try {
        if (args.empty())
            throw Failure{kUsage, "no command given"};
        const std::string command = args.front();
        args.erase(args.begin());
        if (command == "--help" || command == "-h") {
            std::cout << kHelp;
            return kOk;
        }
        if (command == "--version") {
            std::cout << "plimo-cli " << PLIMO_VERSION << '\n';
            return kOk;
        }
        if (command == "tree")
            return RunTree(args);
        if (command == "format")
            return RunFormat(args);
        throw Failure{kUsage, "unknown command '" + command + "'"};
    } catch (const Failure& f) {
        return Fail(f);
    } catch (const std::exception& e) {
        return Fail({kFileError, e.what()});
    }
}
