#pragma once

#include <optional>
#include <string>

namespace plimo {

class Project;
class ProjectItem;
class XMLParser;

// Reads a file item's content once (nothing before start-up has finished).
void LoadFileItem(Project& project, ProjectItem* item);
void LoadStyleSheet(Project& project, ProjectItem* item);
// Without text the document is read from its file; with text (the code view's) it is
// read from that and the document is marked modified.
void LoadXMLDocument(Project& project, ProjectItem* item,
                     std::optional<std::string> text = std::nullopt);
void LoadHTMLDocument(Project& project, ProjectItem* item,
                      std::optional<std::string> text = std::nullopt);

// A style block the project takes in (and the writer replaces): type absent, empty or text/css.
bool IsCssStyleBlock(const XMLParser& styleTag);

} // namespace plimo
