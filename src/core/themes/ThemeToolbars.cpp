/*
 * Turns a toolbar list file into buttons, gives each button an icon, and tells whether a button
 * shows pressed for the project. Text goes through SplitLines, then ButtonOf on each trimmed line,
 * inside ParseToolbarText; LoadToolbarButtons then drops any non-separator button that gets no
 * icon. For the properties kind, the caption before "|" is split at its first colon into name and
 * value, while selector buttons use the whole caption.
 */
#include "core/themes/ThemeToolbars.h"

#include "core/engine/CSSColors.h"
#include "core/engine/StringUtils.h"
#include "core/engine/UserData.h"
#include "core/project/EditOperations.h"
#include "core/project/ItemImages.h"
#include "core/project/ProjectTree.h"

namespace plimo {

namespace {

// Lines end at CR LF, CR or LF: a list edited on any desktop reads the same.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one line end, so "a\r\nb" gives "a" and "b" with no empty line between
        // them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The piece after the last break is always added, so text that ends in a newline yields a
    // trailing empty line, which ButtonOf turns into a separator.
    lines.push_back(text.substr(start));
    return lines;
}

ToolbarButton ButtonOf(std::string_view line, ToolbarKind kind) {
    ToolbarButton button;
    // A line that is empty after the caller's trim, including one of only blanks, becomes a
    // separator captioned "-".
    if (line.empty()) {
        button.Separator = true;
        button.Caption = "-";
        return button;
    }
    button.Hint = std::string(line);
    // A blank before the "|" is no part of the selector or value.
    button.Caption = Trim(line.substr(0, line.find('|')));
    if (kind == ToolbarKind::Properties) {
        const std::string_view caption(button.Caption);
        const auto colon = caption.find(':');
        // "color: red | hint" gives Name "color" and Value "red"; with no colon, "color" gives
        // Name "color" and an empty Value.
        button.Name = Trim(caption.substr(0, colon));
        if (colon != std::string_view::npos)
            button.Value = Trim(caption.substr(colon + 1));
    }
    return button;
}

} // namespace

std::string ToolbarFilePath(ToolbarKind kind) {
    return DataPathToRead(kind == ToolbarKind::Selectors ? "Toolbars/Selectors.txt"
                                                         : "Toolbars/Properties.txt");
}

std::vector<ToolbarButton> ParseToolbarText(std::string_view text, ToolbarKind kind) {
    std::vector<ToolbarButton> buttons;
    // Without this, SplitLines would return one empty piece, and an empty file would give a lone
    // separator.
    if (text.empty())
        return buttons;
    for (std::string_view line : SplitLines(text))
        buttons.push_back(ButtonOf(TrimView(line), kind));
    return buttons;
}

int ToolbarButtonImage(const ToolbarButton& button, ToolbarKind kind, IconLookup& icons) {
    if (button.Separator)
        return -1;
    return kind == ToolbarKind::Selectors ? SelectorImageIndex(button.Caption, icons)
                                          : DeclarationImageIndex(button.Name, button.Value, icons);
}

std::vector<ToolbarButton> LoadToolbarButtons(const std::string& path, ToolbarKind kind,
                                              IconLookup& icons) {
    std::vector<ToolbarButton> shown;
    for (ToolbarButton& button : ParseToolbarText(ReadFileText(path), kind)) {
        if (!button.Separator) {
            button.ImageIndex = ToolbarButtonImage(button, kind, icons);
            // Buttons whose image lookup returns below zero are left out; separators are always
            // kept.
            if (button.ImageIndex < 0)
                continue;
        }
        shown.push_back(std::move(button));
    }
    return shown;
}

bool ToolbarButtonDown(const Project& project, ToolbarKind kind, const ToolbarButton& button) {
    if (button.Separator)
        return false;
    if (kind == ToolbarKind::Selectors)
        return RulePresent(project, button.Caption);
    // A name-only button checks the bare name; otherwise it checks name and value joined by ": ".
    return DeclarationPresent(project, button.Value.empty() ? button.Name
                                                            : button.Name + ": " + button.Value);
}

} // namespace plimo
