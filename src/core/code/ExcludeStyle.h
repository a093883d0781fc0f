#pragma once

namespace plimo {

class Project;
class ProjectItem;

// Moves the file's own style items (rules, declarations, @media blocks, comments and
// at-statements), in order, into a new style sheet "styleN.css" added as its last child;
// its linked sheets stay. Marks the file modified, expands and focuses the new sheet and
// returns it; nullptr for no file.
ProjectItem* ExcludeStyle(Project& project, ProjectItem* file);

} // namespace plimo
