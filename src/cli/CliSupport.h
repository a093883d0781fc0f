#pragma once

#include <cstddef>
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

} // namespace cli
} // namespace plimo
