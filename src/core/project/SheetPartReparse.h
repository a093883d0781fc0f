#pragma once

#include <string>

namespace plimo {

class Project;
class ProjectItem;

// How a style sheet's new text (typed in the code view) was taken.
enum class PartReparse {
    Unchanged, // the text is the one last read: nothing to read again
    Part,      // only the top-level items the change touched were read again
    Refused,   // the change cannot be read apart from the rest: the whole text must be
};

// Reads again only the top-level rules, blocks and statements of the sheet whose text the
// change touched, when the sheet's items still stand for the text it was last read from (its
// layout) and the changed piece reads the same alone as inside the whole text: it closes
// every block, string, "(" and comment it opens. Otherwise the sheet is left as it is.
PartReparse ReparseChangedPart(Project& project, ProjectItem* sheet, const std::string& text);

} // namespace plimo
