#pragma once

#include <string>
#include <vector>

namespace plimo {

class Project;
class ProjectItem;

// What the first command-line argument asks for; later arguments are not looked at.
enum class StartRequest {
    Nothing,           // no argument
    RemoveIntegration, // ":0": undo the desktop integration and end
    ShowIntegration,   // ":1": start empty and show the integration dialog at the end
    Open,              // a folder or a file to open
};

struct CommandLine {
    StartRequest request = StartRequest::Nothing;
    std::string path; // for Open
};

// Reads the arguments that follow the program's name.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// Opens the command line's path: an existing folder as a top-level directory item, anything
// else as a file item in a top-level directory item for its folder; the new item is focused.
// Any failure is reported as "Read file error:"path"" and start-up goes on (nullptr).
ProjectItem* OpenCommandLinePath(Project& project, const std::string& path);

} // namespace plimo
