/*
 * Turns the program's arguments into a start request and opens the paths it names in the project.
 * ReadCommandLine only classifies the arguments, while OpenCommandLinePaths adds the items,
 * focuses each one in turn and collects a notice for paths that do not exist yet.
 */
#include "core/app/CommandLine.h"

#include "core/engine/FileChecks.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"

#include <exception>

namespace plimo {

// Only the first argument is checked for ":0" or ":1"; the rest are then ignored. For example,
// {":1", "a.css"} gives ShowIntegration with no paths.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return {};
    const std::string& first = arguments.front();
    if (first == ":0")
        return {StartRequest::RemoveIntegration, {}};
    if (first == ":1")
        return {StartRequest::ShowIntegration, {}};
    return {StartRequest::Open, arguments};
}

OpenedPaths OpenCommandLinePaths(Project& project, const std::vector<std::string>& paths) {
    OpenedPaths opened;
    ProjectItem* target = nullptr;
    for (const std::string& path : paths) {
        try {
            // target starts as null for the first file and then becomes the previous item's
            // parent, so the next file goes in as the last child of that same parent.
            ProjectItem* item = IsFolder(path)
                                    ? AddRootDirectory(project, path)
                                    : AddFileItem(project, KeptFromUrlDecoding(path), target,
                                                  InsertMode::LastChild, ItemKind::StyleSheet);
            target = item->Parent();
            // Each opened item is focused in turn, so the last one that opens keeps the focus.
            project.Focus(item);
            opened.items.push_back(item);
            // A new file is fine, but the user should know that a mistyped name is not there.
            if (!PathExists(path))
                opened.notice += std::string(opened.notice.empty() ? "" : " ") + "\"" + path +
                                 "\" does not exist; it will be created when saved.";
        } catch (const std::exception&) {
            // Catching here keeps one bad path from stopping the rest; the failed path adds no
            // item.
            project.ReportError("Read file error:\"" + path + "\"");
        }
    }
    return opened;
}

} // namespace plimo
