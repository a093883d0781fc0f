#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plimo {

class ProjectItem;

// The plain pieces of the item clipboard: file lists made of text, the file a declaration
// names, and the url() value a file becomes.

// The lines of a text as a list of paths: CR LF, LF and CR all end a line; blank lines
// are dropped.
std::vector<std::string> FileListOfText(std::string_view text);

// True for a value that, trimmed, begins with "url" in any case.
bool IsUrlValue(std::string_view value);

// The file a declaration's url(...) value names, made absolute against the folder of the
// item; empty for any other item or value.
std::string FileOfDeclaration(const ProjectItem* item);

// The full path of a file or directory item, without a trailing separator.
std::string PathOfItem(ProjectItem* item);

// The url("...") value for a file, its path relative to the folder (absolute, normal,
// ending in a separator) written with "/".
std::string FileUrlValue(std::string_view file, std::string_view folder);

} // namespace plimo
