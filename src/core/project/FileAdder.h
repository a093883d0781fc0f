#pragma once

#include "core/project/ProjectTree.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace plimo {

class Project;

// A path that cannot be taken (a bad "%" escape); nothing was added.
class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Adds a file or directory item for path relative to item; throws PathError for a path
// whose URL escapes are broken. The kind only chooses the default name of an empty path.
ProjectItem* AddFileItem(Project& project, std::string path, ProjectItem* item, InsertMode mode,
                         ItemKind kind);
// A file that a document names (a link, an xml-stylesheet, a frame): its item of the given
// kind as last child of the document. It never gets a template (its file is the author's,
// missing or not) and never becomes a directory; a URL is named exactly as written.
// Throws PathError as AddFileItem does.
ProjectItem* AddLinkedFile(Project& project, const std::string& href, ProjectItem* document,
                           ItemKind kind);
// The Name that AddLinkedFile gives the item for href below the document.
std::string LinkedFileName(const std::string& href, const ProjectItem* document);
ProjectItem* AddRootDirectory(Project& project, std::string path);
// Open (start = nullptr) and Add File (start = the focused item): each path in order. The
// paths are real file names (from the dialogs, drops, the clipboard): never URL-decoded.
// Returns the items added; a path that cannot be taken is reported and skipped.
std::vector<ProjectItem*> AddPaths(Project& project, const std::vector<std::string>& paths,
                                   ProjectItem* start);

// "%XX" to the byte, "+" to a blank; throws PathError at a "%" without two hex digits.
std::string UrlDecode(std::string_view path);
// A real file name escaped so that AddFileItem's URL decoding gives it back unchanged.
std::string KeptFromUrlDecoding(const std::string& path);
// "style1.css" -> "style2.css", "style.css" -> "style0.css".
std::string NextNumberedName(std::string_view name);
std::string DefaultFileName(ItemKind kind);

} // namespace plimo
