#pragma once

#include "core/project/FormatSettings.h"

#include <functional>
#include <string>
#include <string_view>

namespace plimo {

class ProjectItem;

// The whole text of a file as it is saved: a style sheet from its items, a mark-up
// document by rewriting its source with the style parts replaced.
std::string DocumentText(ProjectItem* file, const FormatSettings& format);
// The same text in pieces: a style sheet is written without ever being held whole.
void WriteDocumentText(ProjectItem* file, const FormatSettings& format,
                       const std::function<void(std::string_view)>& sink);
std::string XMLDocumentText(ProjectItem* file);
std::string HTMLDocumentText(ProjectItem* file, const FormatSettings& format);

} // namespace plimo
