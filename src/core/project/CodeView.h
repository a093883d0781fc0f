#pragma once

#include <string>

namespace plimo {

class Project;
class ProjectItem;

enum class Highlighting { Unchanged, CSS, CSSDeclaration, XML, HTML };

struct CodeViewContent {
    std::string text;
    Highlighting highlighting = Highlighting::CSS;
};

// What the code view shows for the focused item.
CodeViewContent CodeViewContentFor(Project& project, ProjectItem* focused);

struct CodeEditResult {
    ProjectItem* focus = nullptr; // the item to focus afterwards (nullptr: unchanged)
    int caretColumn = 0;          // 1-based column for the caret; 0 leaves it alone
};

// Parses the code view's whole text back into the focused item (or, with no item or a
// directory focused, into the active style container).
CodeEditResult CodeEditorChange(Project& project, const std::string& text);

} // namespace plimo
