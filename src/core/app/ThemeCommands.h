#pragma once

#include "core/app/Session.h"

#include <string>
#include <vector>

namespace plimo {

// The editing commands of the three theme trees. Each works on the focused item of the
// tree named by its ThemeKind and does nothing without one (except where noted); none
// asks for confirmation and none changes the project.

// Add Group / Selector / Property / Value, and "Value" of the Sets menu: a new last child
// of the focused item of the given kind, with an empty caption, focused. Returns it so the
// widget opens its caption editor at once; nullptr without a focused item.
ThemeNode* AddThemeItem(Session& session, ThemeKind kind, CheckType type);

// Set As Group / Selector / Property / Value: the focused item takes the type; its
// children stay.
void SetThemeItemType(Session& session, ThemeKind kind, CheckType type);

// Delete Item (the focused item with its subtree) and Delete Content (its children).
void DeleteThemeItem(Session& session, ThemeKind kind);
void DeleteThemeContent(Session& session, ThemeKind kind);
// Alt+Del: the children when there are any, else the item itself; the visible item just
// above it is focused then.
void QuickDeleteThemeItem(Session& session, ThemeKind kind);
// Alt+Ins: a child (or sibling) whose kind follows from the focused item, focused, with no
// caption editor. Works without a focused item too (a top-level group).
ThemeNode* QuicklyAddThemeItem(Session& session, ThemeKind kind);

// The end of the in-place caption editor: when the text was changed it becomes the
// caption, trimmed of blanks; in any case the image is worked out anew and the tree's
// check marks are brought up to date.
void EndCaptionEdit(Session& session, ThemeKind kind, ThemeNode* node, const std::string& text,
                    bool changed);

// Add Theme: asks for a file in the kind's folder and appends it as a new top-level theme,
// read at once and focused. Returns the new theme, nullptr on Cancel.
ThemeNode* AddTheme(Session& session, ThemeKind kind);
// Change Theme (a focused theme of a file): renames it after a file chosen in the kind's
// folder; its items stay until Reload Theme. False on Cancel.
bool ChangeTheme(Session& session, ThemeKind kind);
// Save Theme: writes the focused item and its subtree as a theme named after a file
// chosen in the kind's folder (the item takes that name). False on Cancel or when the
// write failed (the user has been told).
bool SaveTheme(Session& session, ThemeKind kind);
// Reload Theme: the focused item's children are read again from the file named by its
// caption (selector trees: themes of files only).
void ReloadTheme(Session& session, ThemeKind kind);

// The theme tree that has the input focus among those whose items carry value sets
// (properties and value sets); nullptr when the focus is elsewhere.
ThemeTree* ValuesTreeInFocus(Session& session);
// Load Values, Save Values and Clear Values act on the focused item of ValuesTreeInFocus.
// Load Values: the item's children become the value set chosen in the Values folder.
bool LoadValues(Session& session);
// Save Values: the item's children are written as the value set chosen (the item takes
// its name). False on Cancel or a failed write (the user has been told).
bool SaveValues(Session& session);
// Clear Values: the item no longer names a value set; its children stay.
void ClearValues(Session& session);

// The pieces of a clipboard text that become values / selectors.
std::vector<std::string> ClipboardValues(const std::string& text);
std::vector<std::string> ClipboardSelectors(const std::string& text);
// Paste Values (property tree) and Paste Selectors (selector tree): one new item per piece
// of the clipboard text below the focused item, which is then expanded.
void PasteValues(Session& session);
void PasteSelectors(Session& session);

// Expand: the focused item and everything below it. Collapse: every item of the tree, the
// focused item staying in view (its ancestors stay open).
void ExpandThemeItem(Session& session, ThemeKind kind);
void CollapseThemeTree(Session& session, ThemeKind kind);

// Brings the check marks of a tree up to date with the project after an edit (selector
// tree: SyncSelectorSpace; property and value trees: SyncPropertySpace).
void RefreshThemeTree(Session& session, ThemeKind kind);

} // namespace plimo
