// plimo-cli: the editor's loading, writing and color reading, headless.
#include "CliSupport.h"
#include "Commands.h"
#include "Usage.h"
#include "core/app/ProgramLocation.h"
#include "core/engine/MappedFile.h"
#include "core/engine/StringUtils.h"
#include "core/project/SafeFile.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace plimo::cli;

// Prints the message after the tool's name and returns the failure's status as the exit status.
// Usage failures add the hint to try --help. The exception is a message containing "is not a
// color", which the usage text lists as refused input rather than misuse.
int Fail(const Failure& f) {
    std::cerr << "plimo-cli: " << f.message << '\n';
    if (f.status == kUsage && f.message.find("is not a color") == std::string::npos)
        std::cerr << "Try 'plimo-cli --help'.\n";
    return f.status;
}

int Dispatch(std::vector<std::string> args) {
    if (args.empty())
        throw Failure{kUsage, "no command given"};
    // The command is copied rather than referenced, because the erase that follows would leave a
    // reference to front() dangling.
    const std::string command = args.front();
    args.erase(args.begin());
    // Per-command help is checked first, so "tidy --help" prints tidy's text even alongside
    // arguments that would fail. An unknown command has no usage text and goes on to the checks
    // below.
    if (const auto usage = CommandUsage(command); usage && AsksForHelp(args)) {
        std::cout << *usage;
        CheckStandardOutput();
        return kOk;
    }
    // Given as the command itself, --help or -h prints the whole usage, and any arguments after it
    // are ignored.
    if (command == "--help" || command == "-h") {
        std::cout << kHelp;
        CheckStandardOutput();
        return kOk;
    }
    if (command == "--version") {
        std::cout << "plimo-cli " << PLIMO_VERSION << '\n';
        CheckStandardOutput();
        return kOk;
    }
    if (command == "tree")
        return RunTree(args);
    if (command == "format")
        return RunFormat(args);
    if (command == "color")
        return RunColor(args);
    if (command == "tidy")
        return RunTidy(args);
    if (command == "strip")
        return RunStrip(args);
    if (command == "set")
        return RunSet(args);
    if (command == "unset")
        return RunUnset(args);
    if (command == "extract")
        return RunExtract(args);
    if (command == "options")
        return RunOptions(args);
    // Dispatch compares command words exactly, so "Tree" lands here.
    throw Failure{kUsage, "unknown command '" + command + "'"};
}

} // namespace

int main(int argc, char** argv) {
    // The data folder is derived from the executable's path before any command runs.
    plimo::SetProgramFolder(plimo::DataFolderFor(plimo::ExecutablePath(argv[0])));
    // Each command is done in a moment: large sheets are read through a mapping.
    plimo::AllowMappedReads(true);
    // Another program may cut a file short while it is read: the command fails, leaving
    // nothing of a save half done.
    plimo::GuardMappedReads("plimo-cli: a file was cut short by another program while it "
                            "was read; the command was stopped\n",
                            plimo::cli::kFileError, &plimo::RemoveUnfinishedSaveFiles);
    try {
        return Dispatch(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Failure& f) {
        return Fail(f);
    } catch (const std::exception& e) {
        return Fail({kFileError, e.what()});
    }
}
