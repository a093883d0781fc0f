#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plimo {

class Project;
class ProjectItem;

namespace cli {

constexpr int kOk = 0;
constexpr int kUsage = 1;
constexpr int kFileError = 2;

// Ends a command with an exit status and a one-line message.
struct Failure {
    int status;
    std::string message;
};

// Opens the file as the editor's "Open..." does and reads it; errors become failures.
ProjectItem* OpenFile(Project& project, const std::string& path);
// Errors the project reports (a failed save) end the command.
void ReportErrorsAsFailures(Project& project);
// Throws a failure when standard output could not be written.
void CheckStandardOutput();
// Reads the shorthand option at args[i] ("--shorthands MODE", or "--keep-shorthands" for
// the mode keep) into the project, moving i past its value; false for other arguments.
bool ReadShorthandOption(const std::vector<std::string>& args, std::size_t& i, Project& project);

// Where a command's resulting text goes: "-o OUT", "--in-place" (FILE itself), else
// standard output.
struct TextDestination {
    std::optional<std::string> out;
    bool inPlace = false;
};
// Reads "-o OUT" or "--in-place" at args[i], moving i past its value; false for other
// arguments.
bool ReadDestinationOption(const std::vector<std::string>& args, std::size_t& i,
                           TextDestination& destination);
// Fails when both were given.
void CheckDestination(const TextDestination& destination);
// Writes the text where the destination says; a file is saved safely, keeping the old
// version as ".bak".
void WriteText(const TextDestination& destination, const std::string& file,
               const std::string& text);

} // namespace cli
} // namespace plimo
