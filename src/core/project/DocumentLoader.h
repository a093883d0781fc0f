#pragma once

#include <optional>
#include <string>

namespace plimo {

class Project;
class ProjectItem;
class SharedText;

// Reads a file item's content once (nothing before start-up has finished).
void LoadFileItem(Project& project, ProjectItem* item);
void LoadStyleSheet(Project& project, ProjectItem* item);
// Reads a whole sheet's text into its item (taking over the reference); with the setting to
// keep each file's layout, the text is the layout the sheet is saved in.
void ParseSheet(Project& project, ProjectItem* item, SharedText* text);
// Reads the file item that holds the place (the place itself when it is one) if it was never
// read, so that an edit there adds to what the file holds instead of standing for it.
void LoadBeforeEdit(Project& project, ProjectItem* place);
// Without text the document is read from its file; with text (the code view's) it is
// read from that and the document is marked modified.
void LoadXMLDocument(Project& project, ProjectItem* item,
                     std::optional<std::string> text = std::nullopt);
void LoadHTMLDocument(Project& project, ProjectItem* item,
                      std::optional<std::string> text = std::nullopt);

} // namespace plimo
