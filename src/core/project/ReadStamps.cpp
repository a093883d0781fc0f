/*
 * Keeps the project's map from file path to FileStamp: reads and writes record a stamp under the
 * file's path, and StampAsRead looks it up for the check before a save.
 */
#include "core/project/ReadStamps.h"

#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

void RememberRead(Project& project, ProjectItem* file, std::string_view text) {
    const std::string path = FileNameOf(file);
    // When no stamp can be taken, the old entry is erased so that a stale stamp is never compared
    // later.
    if (std::optional<FileStamp> stamp = StampOf(path, HashOfText(text)))
        project.FileStamps()[path] = *stamp;
    else
        project.FileStamps().erase(path);
}

void RememberWritten(Project& project, const std::string& path, const FileStamp& stamp) {
    project.FileStamps()[path] = stamp;
}

std::optional<FileStamp> StampAsRead(Project& project, const std::string& path) {
    const auto& stamps = project.FileStamps();
    if (auto found = stamps.find(path); found != stamps.end())
        return found->second;
    return std::nullopt;
}

} // namespace plimo
