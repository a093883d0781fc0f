#pragma once

#include "core/project/FormatSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace plimo {

class ProjectItem;
class SourceLayout;

// The text of an HTML page in the layout it was read with: its mark-up as read, each style
// element's rules edited in place, a deleted link or an emptied element taken out with the
// blanks before it, and new links and style elements put in where the whole-page writer
// puts them, indented as their neighbours. Nothing when the layout no longer fits the page's
// source.
std::optional<std::string> KeptPageText(const ProjectItem* page, const SourceLayout& layout,
                                        const FormatSettings& format, std::string_view lineBreak);

} // namespace plimo
