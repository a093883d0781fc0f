#pragma once

namespace plimo {

class Project;
class ProjectItem;

// Moves the file's own style items (rules, declarations, @media blocks, comments and
// at-statements), in order, into a new style sheet "styleN.css" added as its last child;
// its linked sheets stay, and so do the items of a page's style elements that carry more
// than type and media (a title, an id or a class), in their elements. Marks the file modified,
// expands and focuses the new sheet and returns it; nullptr for no file.
ProjectItem* ExcludeStyle(Project& project, ProjectItem* file);

} // namespace plimo
