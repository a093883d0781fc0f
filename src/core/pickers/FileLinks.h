#pragma once

#include <string>
#include <string_view>

namespace plimo {

class ProjectItem;

// How a file on disk and a url() value of a style sheet turn into each other.

// The path of file relative to the folder of the style sheet sheetFile, with "/" between
// folders; a file beside the sheet gives its bare name.
std::string UrlPathOf(std::string_view file, std::string_view sheetFile);
// url("path") for a file, relative to the style sheet sheetFile.
std::string GetURL(std::string_view file, std::string_view sheetFile);

// The absolute path of the file a declaration's url() value names, against the folder of
// the item; empty for other items, a value without url() and a link to another site.
std::string FileOfValue(const ProjectItem* item);

// Copying a file next to the active file ("Copy into CSS location").
enum class CopyRefusal { None, NoActiveFile, NotAFile, TargetExists };
struct CopyPlan {
    CopyRefusal refusal = CopyRefusal::None;
    std::string target; // the active file's folder plus the source's name
};
// activeFile: the full path of the project's active file (empty when none).
CopyPlan PlanCopyIntoFolder(std::string_view source, std::string_view activeFile);
// The message that tells the user why a copy was refused (empty for None).
std::string CopyRefusalText(const CopyPlan& plan);
// Copies without ever overwriting: a target that appeared meanwhile makes it fail.
// Empty on success, else the system's reason.
std::string CopyFileNoOverwrite(const std::string& source, const std::string& target);

} // namespace plimo
