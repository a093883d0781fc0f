#pragma once

#include <string>
#include <string_view>

namespace plimo {

class Project;
class ProjectItem;

// The Delete menu's bulk removals from a mark-up text, in menu order.
enum class StripKind { Scripts, Controls, Objects, Comments, Classes, Images, Markup };

struct StripResult {
    std::string text; // the text with the parts removed
    int count = 0;    // how many were removed (0: nothing changed)
};

// One walk of the tag scanner over the text, removing the parts of the kind. Comments
// here are the text's "<!" tags only; the items of the project are DeleteCommentItems'.
StripResult StripText(StripKind kind, const std::string& text);

// "Deleted 3 script(s)" and so on: what the code view's hint reports.
std::string StripReport(StripKind kind, int count);

// Removes the item when it is a comment item, else the comment items below it at every
// depth, passing over the files below it (their comments are theirs). Marks the file
// modified when anything went; returns how many items went.
int DeleteCommentItems(Project& project, ProjectItem* item);

// Whether the Delete menu offers the kind for the focused item (nullptr: none).
bool StripEnabledFor(const ProjectItem* focused, StripKind kind);

} // namespace plimo
