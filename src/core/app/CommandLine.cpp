#include "core/app/CommandLine.h"

#include "core/engine/FileChecks.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"

#include <exception>

namespace plimo {

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return {};
    const std::string& first = arguments.front();
    if (first == ":0")
        return {StartRequest::RemoveIntegration, {}};
    if (first == ":1")
        return {StartRequest::ShowIntegration, {}};
    return {StartRequest::Open, first};
}

ProjectItem* OpenCommandLinePath(Project& project, const std::string& path) {
    try {
        ProjectItem* item = IsFolder(path)
                                ? AddRootDirectory(project, path)
                                : AddFileItem(project, KeptFromUrlDecoding(path), nullptr,
                                              InsertMode::LastChild, ItemKind::StyleSheet);
        project.Focus(item);
        return item;
    } catch (const std::exception&) {
        project.ReportError("Read file error:\"" + path + "\"");
        return nullptr;
    }
}

} // namespace plimo
