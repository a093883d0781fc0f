#pragma once

#include <string>
#include <vector>

namespace plimo {

class Project;
class ProjectItem;

// What the command line asks for: the first argument decides; when it is a path, every
// argument is one.
enum class StartRequest {
    Nothing,           // no argument
    RemoveIntegration, // ":0": undo the desktop integration and end
    ShowIntegration,   // ":1": start empty and show the integration dialog at the end
    Open,              // folders and files to open
};

struct CommandLine {
    StartRequest request = StartRequest::Nothing;
    std::vector<std::string> paths; // for Open
};

// Reads the arguments that follow the program's name.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

struct OpenedPaths {
    std::vector<ProjectItem*> items;
    // For the status bar: the files that do not exist yet, or empty.
    std::string notice;
};

// Opens the command line's paths in order, as files dropped on the window are added: an
// existing folder as a top-level directory item, the first file in a top-level directory item
// for its folder and each later one beside the item added before it; the last item is
// focused. A path that fails is reported as "Read file error:"path"" and the rest still open.
OpenedPaths OpenCommandLinePaths(Project& project, const std::vector<std::string>& paths);

} // namespace plimo
