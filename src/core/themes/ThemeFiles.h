#pragma once

#include "core/project/SafeFile.h"
#include "core/themes/ThemeTree.h"

#include <string>
#include <vector>

namespace plimo {

// The theme files, value sets and theme lists below the program's "Themes" folder.

// "Themes/Selectors/", "Themes/Properties/" or "Themes/Values/" where the user's themes of
// the kind are written: below the user's data folder, else below the program folder.
std::string ThemeFolder(ThemeKind kind);
// The same folder below the program's shipped data.
std::string ShippedThemeFolder(ThemeKind kind);
// The folder a theme file dialog opens in: for saving the user's (made when missing), for
// opening the user's when it exists, else the shipped one.
std::string ThemeFolderToBrowse(ThemeKind kind, bool saving);
// The file a theme is read from: the user's copy of name + ".xml", else the shipped one.
std::string ThemeFilePath(ThemeKind kind, const std::string& name);
// The path a file of the kind's folder is written to, its folders made; "" when they
// cannot be.
std::string PrepareThemeFileToWrite(ThemeKind kind, const std::string& fileName);
// Whether a theme or value set name keeps its file inside the kind's folder: names come from
// theme files and lists that travel between users, and ".." or a leading "/" in one would
// read or write a file elsewhere.
bool IsThemeNameInFolder(const std::string& name);
// The theme name of a picked path: the file name without folder and extension.
std::string ThemeNameOfPath(const std::string& path);
// True when the path lies directly in the kind's folder, the user's or the shipped one (the
// dialogs accept only those).
bool IsInThemeFolder(ThemeKind kind, const std::string& path);
// The extension of theme files, and the pattern the theme file dialogs show.
inline constexpr const char* ThemeFileExtension = ".xml";
inline constexpr const char* ThemeFilePattern = "*.xml";
// A path chosen in a theme file dialog with ".xml" added when its name does not end in it,
// so that the theme's name and its file agree (ThemeFilePath of its ThemeNameOfPath).
std::string WithThemeExtension(const std::string& path);
// The kind's list file in force: "selectors.init", "properties.init" or "values.init" in
// the user's folder when they have one, else in the shipped folder.
std::string ThemeListPath(ThemeKind kind);

// Creates the top-level theme nodes of the tree's kind from its list file, or from the
// folder's "*.xml" files when there is no list. Selector and property themes are created
// with an expand button, to be read later; value sets are read at once.
void ReadThemeList(ThemeTree& tree);
// Adds the theme's items below its top-level node; false when the file does not exist
// (the node then stays empty and without the ContentLoaded mark).
bool ReadThemeFile(ThemeTree& tree, ThemeNode* theme);
// Replaces a node's children by the items of the value set its Values names (value sets
// naming themselves, directly or through others, are read once).
void LoadValueSet(ThemeTree& tree, ThemeNode* node);

// Writes a node and its subtree as a theme named after its caption (through a temporary
// file, so a failed write never leaves a truncated theme).
WriteResult WriteThemeFile(const ThemeTree& tree, const ThemeNode* node);
// Writes a node's children as the value set its Values names.
WriteResult WriteValueSet(const ThemeNode* node);
// Rewrites the list file of the tree's kind, when it exists, may be written and its text
// changed: the themes with the ContentLoaded mark (selectors, properties), or every
// top-level node (value sets, only when valueSetsRead). It goes to the user's folder.
WriteResult WriteThemeList(const ThemeTree& tree, bool valueSetsRead);
// At the end of a run: selector list, property list, value-set list; the first failure
// ends the rest silently.
void WriteThemeLists(const ThemeTree& selectors, const ThemeTree& properties,
                     const ThemeTree& values, bool valueSetsRead);

// The text of a theme file / list file, as written.
std::string ThemeFileText(ThemeKind kind, const std::string& name, const ThemeNode* node,
                          bool childrenOnly);
std::string ThemeListText(ThemeKind kind, const std::vector<std::string>& names);
std::string EscapeCaption(const std::string& caption);

} // namespace plimo
