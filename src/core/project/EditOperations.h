#pragma once

#include <string>
#include <string_view>

namespace plimo {

class Project;
class ProjectItem;

// The insert operations that the commands, theme trees, drops and pickers use to put
// rules and declarations into the project.

// The active style container; a new style sheet ("style1.css", ...) beside the focused
// item's file or folder when there is none. The result is expanded.
ProjectItem* EnsureActiveStyle(Project& project);
// The active rule; a new anonymous rule in EnsureActiveStyle when there is none.
ProjectItem* EnsureActiveSelector(Project& project);
// A new rule at the end of EnsureActiveStyle, focused with the active items forced.
ProjectItem* AddRule(Project& project, const std::string& selector);
// Sets (or adds) the declaration name in the active rule; nothing without one.
ProjectItem* SetDeclaration(Project& project, const std::string& name, const std::string& value);
void HideItem(Project& project, ProjectItem* item);
void ShowItem(Project& project, ProjectItem* item);

// The active style holds a visible rule with this selector (any case).
bool RulePresent(const Project& project, std::string_view selector);
// "name" or "name: value": the active rule holds a visible declaration of that name (and
// value, when one is given), compared without regard to case.
bool DeclarationPresent(const Project& project, std::string_view text);

} // namespace plimo
