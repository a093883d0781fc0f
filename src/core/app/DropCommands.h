#pragma once

#include "core/themes/SpaceData.h"

#include <string>

namespace plimo {

class ProjectItem;
class Session;
class ThemeNode;

// Where the pointer is over the target row when an item is dropped.
enum class DropMode { Above, On, Below, Nowhere };

// The control a drag started in.
enum class DragOrigin { Project, SelectorTree, SpaceTree, ValueTree, FileTree, Other };

// What is being dragged: a project item, a theme item or a file of the Files page.
struct DragSource {
    DragOrigin origin = DragOrigin::Other;
    ProjectItem* item = nullptr; // from the project
    ThemeNode* node = nullptr;   // from a theme tree
    std::string path;            // from the Files page
};

DragSource ProjectDrag(ProjectItem* item);
DragSource ThemeDrag(ThemeKind tree, ThemeNode* node);
DragSource FileDrag(std::string path);
// The drag that starts in a control: its focused item (the Files page passes its path).
DragSource FocusedDrag(Session& session, DragOrigin origin, std::string path = {});

// --- theme trees

// A drag within the same tree is always taken; from the project the selector tree takes a
// rule and the property tree a declaration, dropped on or beside an item.
bool CanDropOnTheme(ThemeKind tree, const DragSource& source, const ThemeNode* target,
                    DropMode mode);
// Within a tree: copies or moves the item or its content, as chosen from the copy/move
// menu. From the project: a rule becomes a selector item, a declaration a property item
// with its value marked. False when the drop is refused.
bool DropOnTheme(Session& session, ThemeKind tree, const DragSource& source, ThemeNode* target,
                 DropMode mode);

// --- the project

bool CanDropOnProject(const DragSource& source, const ProjectItem* target, DropMode mode);
// From a theme tree: the target's text combined with the dragged caption (a menu asks how,
// when there is a choice). Within the project: copied, its content copied or moved, as the
// places decide. From the Files page: the file is added. False when the drop is refused.
bool DropOnProject(Session& session, const DragSource& source, ProjectItem* target, DropMode mode);

// What a drop within the project does.
enum class ProjectDropAction { Copy, CopyContent, Move };
ProjectDropAction ProjectDropActionFor(const ProjectItem* source, const ProjectItem* target,
                                       DropMode mode);

// Brings the theme trees' marks up to date after a drop.
void RefreshThemesAfterDrop(Session& session, bool selectors, bool properties);

} // namespace plimo
