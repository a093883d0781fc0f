#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plimo {

class Project;
class ProjectItem;

// Saves a file item; true when it is saved (or found unchanged, or holds nothing to write),
// false when it is not a file item or the save failed or was refused. A failure is reported
// through the project and leaves the state as it was.
bool SaveFileItem(Project& project, ProjectItem* item, bool onlyIfChanged);
// Save: the active file; false when it could not be saved.
bool SaveActiveFile(Project& project);
// Save All and Reload: the active document and the files below it, depth first.
void SaveAllFromActiveDocument(Project& project);

enum class CloseAnswer { Yes, No, Cancel };
// The question about one modified file ("Save changes to ...?"): Yes, No or Cancel.
using SaveQuestion = std::function<CloseAnswer(const std::string&)>;

// Reload: the active file is read again from disk. Its edits, and those of the modified
// files below it, are asked about first; Cancel or a failed save leaves everything as it was.
void ReloadActiveFile(Project& project, const SaveQuestion& ask);
// Reload from ".bak" copy: the file and its ".bak" copy change places, then it is read again;
// edits are asked about first, as for Reload.
void ReloadActiveFileFromBackup(Project& project, const SaveQuestion& ask);

// The modified files the close query asks about, in depth-first order.
std::vector<ProjectItem*> ModifiedFiles(const Project& project);
std::string CloseQuestion(ProjectItem* file);

// Asks about each file in turn (focusing it first): Yes saves it, No gives its edits up,
// Cancel stops. A save that fails stops too (its error is shown), so nothing is lost
// unasked. True when the command that asked may go on.
bool SaveOrDiscard(Project& project, const std::vector<ProjectItem*>& files,
                   const SaveQuestion& ask);
// The close question over every modified file; true when the window may close.
bool CloseQuery(Project& project, const SaveQuestion& ask);

} // namespace plimo
