#pragma once

#include "core/project/FormatSettings.h"

#include <functional>
#include <string>
#include <string_view>

namespace plimo {

class Project;
class ProjectItem;
class SourceLayout;

// The text of a style sheet in the layout it was read with: every item as it was read is
// written as the bytes it was read from; an edited item is written in the editor's layout
// where it stands (a changed value keeps the author's name, colon and "!important"); a new
// one takes the blanks of its neighbours; a deleted one goes with the blanks before it.
std::string KeptLayoutText(const ProjectItem* file, const SourceLayout& layout,
                           const FormatSettings& format, std::string_view lineBreak);

// The text a save writes for a file item: in its own layout when the file was read so and
// the setting asks for it, else the whole file in the editor's layout.
std::string SavedText(Project& project, ProjectItem* file);
void WriteSavedText(Project& project, ProjectItem* file,
                    const std::function<void(std::string_view)>& sink);

} // namespace plimo
