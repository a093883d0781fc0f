#pragma once

namespace plimo {

class Project;

// Format: the active file is written whole in the editor's layout from now on (compact
// mode, indent width and the case rules apply), as saving does with "Keep each file's
// layout" unchecked. The file is marked modified; false when there is no file to format.
bool FormatActiveFile(Project& project);

// "Keep each file's layout": saving writes what was not edited as it was read. The choice
// counts from the next read of a file (open, reload); a file read while it was off is
// written whole in the editor's layout.
void SetKeepLayout(Project& project, bool keep);

} // namespace plimo
