#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plimo {

class Project;
class ProjectItem;

// Saves a file item; false when the item is not a file item. A failed write is reported
// through the project and leaves the state as it was.
bool SaveFileItem(Project& project, ProjectItem* item, bool onlyIfChanged);
// Save: the active file.
void SaveActiveFile(Project& project);
// Save All and Reload: the active document and the files below it, depth first.
void SaveAllFromActiveDocument(Project& project);
// Reload: the active file is read again from disk.
void ReloadActiveFile(Project& project);
// Reload from ".bak" copy: the file and its ".bak" copy change places, then it is read again.
void ReloadActiveFileFromBackup(Project& project);

// The modified files the close query asks about, in depth-first order.
std::vector<ProjectItem*> ModifiedFiles(const Project& project);
std::string CloseQuestion(ProjectItem* file);

enum class CloseAnswer { Yes, No, Cancel };
// Asks about each modified file in turn (focusing it first): Yes saves it, No goes on,
// Cancel stops. True when the window may close.
bool CloseQuery(Project& project, const std::function<CloseAnswer(const std::string&)>& ask);

} // namespace plimo
