#pragma once

#include "core/project/FileStamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace plimo {

class Project;
class ProjectItem;

// Notes what the file item's file was like as it was read (its text as given), so that a
// later save can tell whether another program changed it meanwhile.
void RememberRead(Project& project, ProjectItem* file, std::string_view text);
// Notes a file as it was just written.
void RememberWritten(Project& project, const std::string& path, const FileStamp& stamp);
// The file as last read or written; nullopt when the project never read it.
std::optional<FileStamp> StampAsRead(Project& project, const std::string& path);

} // namespace plimo
