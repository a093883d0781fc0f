#pragma once

#include "core/project/ProjectItem.h"

#include <string>
#include <string_view>

// The path rules that turn a chain of project items into file names.
namespace plimo {

ProjectItem* FindAncestor(ProjectItem* item, KindSet kinds);
ItemKind FileKindOfName(std::string_view name);
// The path of a simple «@import "path"» text (separators made native); other texts as given.
std::string ImportTarget(std::string_view text);
// A target on another site: a scheme ("https:", "data:"; one letter is a drive) or "//".
bool IsUrlTarget(std::string_view path);
// A file item that only stands for its link: a URL, a path from a site's root where no root
// is known, or a style sheet whose target has no ".css" extension. It is never read nor
// written; its link is written back as it was read.
bool IsLinkOnly(const ProjectItem* item);
// A link's or an @import's path beginning with "/" (not "//"): on the web it starts at the
// root of the site, not of the disk.
bool IsSiteRootPath(std::string_view path);
// The root of the site that a linking file (a page, a sheet) belongs to: the folder the user
// opened when it holds the file, else the nearest folder above the file that holds an
// index.html (never the disk's root); empty when there is none.
std::string SiteRootOf(const ProjectItem* linker);
// The absolute, normal directory an item lives in, ending in a separator; empty at the root.
std::string DirectoryOf(const ProjectItem* item);
std::string FileNameOf(ProjectItem* item, bool documentsOnly = false);
// The file a declaration's url(...) value names, made absolute against the item's folder;
// empty when the value holds no url().
std::string UrlFileOf(const ProjectItem* declaration);

// Path pieces, with "/" and "\" both taken as separators.
std::string_view DirectoryPart(std::string_view path);   // up to and including the last separator
std::string_view FileNamePart(std::string_view path);    // after the last separator or colon
std::string_view ExtensionOf(std::string_view fileName); // from the last "." of the file name
std::string SlashesToNative(std::string_view path);
std::string NativeToSlashes(std::string_view path);
// The path of target relative to the directory base (both absolute); absolute when no
// relative path can be made.
std::string RelativePath(std::string_view target, std::string_view base);
// Makes a path absolute and normal; a trailing separator is kept.
std::string NormalPath(std::string_view path);
bool IsAbsolutePath(std::string_view path);

} // namespace plimo
