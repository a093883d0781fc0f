#pragma once

#include "core/project/FormatSettings.h"

#include <string>

namespace plimo {

class ProjectItem;

// The whole text of a file as it is saved: a style sheet from its items, a mark-up
// document by rewriting its source with the style parts replaced.
std::string DocumentText(ProjectItem* file, const FormatSettings& format);
std::string XMLDocumentText(ProjectItem* file);
std::string HTMLDocumentText(ProjectItem* file, const FormatSettings& format);

} // namespace plimo
