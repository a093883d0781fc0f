#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plimo {

class IconLookup;
class Project;

// The two theme tool bars: favourite selectors and favourite declarations.
enum class ToolbarKind { Selectors, Properties };

// One entry of a tool bar file: a separator or a check button.
struct ToolbarButton {
    bool Separator = false;
    // A selector, or a declaration written "name: value".
    std::string Caption;
    // The whole line: the short hint before the first "|", the long hint after it.
    std::string Hint;
    // Declaration buttons: the trimmed text before the first ":" and after it.
    std::string Name;
    std::string Value;
    int ImageIndex = -1;
};

// The file in force: the user's copy of "Toolbars/Selectors.txt" (...) when they have one, else
// the shipped file.
std::string ToolbarFilePath(ToolbarKind kind);

// The entries of a tool bar file, in the order of its lines: a blank line is a separator,
// any other line a button. Lines end at CR LF, CR or LF.
std::vector<ToolbarButton> ParseToolbarText(std::string_view text, ToolbarKind kind);

// The picture of a button: a selector's item image, or the image a declaration with that
// name and value would show when no file stands behind its value. -1 when there is none.
int ToolbarButtonImage(const ToolbarButton& button, ToolbarKind kind, IconLookup& icons);

// The buttons of a tool bar file with their pictures; buttons without a picture are left
// out (separators stay). A missing file gives none.
std::vector<ToolbarButton> LoadToolbarButtons(const std::string& path, ToolbarKind kind,
                                              IconLookup& icons);

// Down while the active style holds a visible rule with the button's selector, or the
// active rule a visible declaration of its name (and value, when it has one).
bool ToolbarButtonDown(const Project& project, ToolbarKind kind, const ToolbarButton& button);

} // namespace plimo
