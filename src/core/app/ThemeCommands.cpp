/*
 * Runs the menu commands of the theme trees, almost all of them on the focused node. Commands that
 * read or write files first get a path from ChooseInFolder, which keeps asking until the user
 * cancels or picks a theme in the right folder. Only then do they change the tree. Changes of
 * several nodes are wrapped in BeginUpdate/EndUpdate. Most commands end with RefreshThemeTree,
 * which syncs the selector tree or, for any other kind, the property themes. Pasting cuts the
 * clipboard text into captions with CutPieces and adds them below the focused node.
 */
#include "core/app/ThemeCommands.h"

#include "core/app/ThemeKinds.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/FileChecks.h"
#include "core/engine/StringUtils.h"
#include "core/themes/ThemeFiles.h"

#include <cstring>
#include <optional>

namespace plimo {

namespace {

// Any kind but Selectors, value sets included, uses the property theme dialogs.
ThemeDialog OpenDialogOf(ThemeKind kind) {
    return kind == ThemeKind::Selectors ? ThemeDialog::OpenSelectorTheme
                                        : ThemeDialog::OpenPropertyTheme;
}

ThemeDialog SaveDialogOf(ThemeKind kind) {
    return kind == ThemeKind::Selectors ? ThemeDialog::SaveSelectorTheme
                                        : ThemeDialog::SavePropertyTheme;
}

// Whether a theme file dialog's choice must be a theme that exists: commands that read the
// theme at once would otherwise list a theme without a file, or empty an item for nothing.
enum class Choosing { AnyName, ExistingTheme };

// Shows a theme file dialog until Cancel or a theme file directly in the folder of
// folderKind: themes live only there, and a theme is known by its name alone. A name typed
// without the extension gets it.
std::optional<std::string> ChooseInFolder(Session& session, ThemeKind folderKind,
                                          ThemeDialog dialog, const std::string& title,
                                          const std::string& fileName,
                                          Choosing choosing = Choosing::AnyName) {
    const bool saving =
        dialog == ThemeDialog::SaveSelectorTheme || dialog == ThemeDialog::SavePropertyTheme;
    // The folder to browse depends on whether the dialog saves.
    const std::string folder = ThemeFolderToBrowse(folderKind, saving);
    // A choice outside the theme folder, or a missing file when ExistingTheme is asked, reopens
    // the dialog without a message, with the same folder and name. Only a theme that fits or
    // Cancel ends the loop.
    for (;;) {
        std::optional<std::string> path =
            session.Ui().ChooseThemeFile(dialog, title, folder, fileName);
        if (!path)
            return path;
        *path = WithThemeExtension(*path);
        if (IsInThemeFolder(folderKind, *path) && (choosing == Choosing::AnyName || IsFile(*path)))
            return path;
    }
}

// Shows the writer's error when it failed and passes its success on to the caller.
bool Report(Session& session, const WriteResult& result) {
    if (!result.ok)
        session.Ui().ShowMessage(result.error);
    return result.ok;
}

void SetExpanded(ThemeTree& tree, ThemeNode* node, bool expanded) {
    // Notifies the tree only on a real change, and accepts a null node.
    if (node && node->Expanded != expanded) {
        node->Expanded = expanded;
        tree.NotifyChanged(node);
    }
}

// A node counts as visible when every ancestor is expanded. Top-level nodes always are.
bool IsVisible(const ThemeNode* node) {
    for (const ThemeNode* p = node->Parent(); p; p = p->Parent())
        if (!p->Expanded)
            return false;
    return true;
}

// The item shown just above a node, as the tree draws it; nullptr for the first row.
ThemeNode* VisibleAbove(ThemeNode* node) {
    // Example: siblings A and B, where A is expanded with children A1 and A2, and A2 is collapsed
    // with children. The row above B is A2: the descent goes into expanded nodes only.
    if (!IsVisible(node)) {
        // Hidden inside a closed ancestor: that ancestor is the row above.
        ThemeNode* p = node->Parent();
        while (p && !IsVisible(p))
            p = p->Parent();
        return p;
    }
    ThemeNode* above = node->PreviousSibling();
    if (!above)
        return node->Parent();
    while (above->Expanded && above->HasChildren())
        above = above->Child(above->ChildCount() - 1);
    return above;
}

ThemeNode* AddItemBelow(ThemeTree& tree, ThemeNode* parent, CheckType type) {
    // A null parent makes a top-level node. The parent is expanded and the new empty node is
    // focused so its caption can be typed.
    ThemeNode* node = tree.AddChild(parent, SpaceData{}, type);
    SetExpanded(tree, parent, true);
    tree.SetFocused(node);
    return node;
}

// Every space is removed from a piece, not just the ones at its ends. Example with
// ClipboardValues: "red | blue\nx y" gives "red", "blue", "xy".
template <typename IsSeparator>
std::vector<std::string> CutPieces(const std::string& text, IsSeparator isSeparator) {
    std::vector<std::string> pieces;
    std::string piece;
    auto flush = [&] {
        std::string kept;
        for (char c : piece)
            if (c != ' ')
                kept += c;
        // A piece of blanks only (spaces at a line's end) would make an item without text.
        if (!kept.empty())
            pieces.push_back(std::move(kept));
        piece.clear();
    };
    for (char c : text) {
        if (isSeparator(static_cast<unsigned char>(c)))
            flush();
        else
            piece += c;
    }
    flush();
    return pieces;
}

void PastePieces(ThemeTree& tree, const std::vector<std::string>& pieces, CheckType type) {
    ThemeNode* node = tree.Focused();
    if (!node)
        return;
    tree.BeginUpdate();
    // All pieces become children of the focused node, in clipboard order, with the given check
    // type.
    for (const std::string& piece : pieces)
        tree.AddChild(node, SpaceData{-2, piece, {}}, type);
    SetExpanded(tree, node, true);
    tree.EndUpdate();
}

void ExpandBelow(ThemeTree& tree, ThemeNode* node) {
    // Expands each node that has children or carries HasChildrenMark, and recurses into every
    // child either way.
    if (node->HasChildren() || node->HasChildrenMark)
        SetExpanded(tree, node, true);
    node->ForEachChild([&](ThemeNode* child) { ExpandBelow(tree, child); });
}

} // namespace

ThemeNode* AddThemeItem(Session& session, ThemeKind kind, CheckType type) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* focused = tree.Focused();
    if (!focused)
        return nullptr;
    return AddItemBelow(tree, focused, type);
}

void SetThemeItemType(Session& session, ThemeKind kind, CheckType type) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* node = tree.Focused();
    if (!node)
        return;
    node->Data.ImageIndex = -2;
    tree.SetType(node, type);
    RefreshThemeTree(session, kind);
}

void DeleteThemeItem(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    if (ThemeNode* node = tree.Focused())
        tree.Delete(node);
}

void DeleteThemeContent(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    if (ThemeNode* node = tree.Focused())
        tree.DeleteChildren(node);
}

// Works in two steps: a node with children is first emptied, and a later call removes the node
// itself.
void QuickDeleteThemeItem(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* node = tree.Focused();
    if (!node)
        return;
    if (node->HasChildren()) {
        tree.DeleteChildren(node);
        return;
    }
    // The row above is worked out before the delete, while the node is still in the tree, and then
    // takes the focus.
    ThemeNode* above = VisibleAbove(node);
    tree.Delete(node);
    tree.SetFocused(above);
}

ThemeNode* QuicklyAddThemeItem(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* focused = tree.Focused();
    // Without a focus a top-level tri-state theme is added. Under a top-level node the child is
    // tri-state as well.
    if (!focused)
        return AddItemBelow(tree, nullptr, CheckType::TriState);
    if (focused->IsTopLevel())
        return AddItemBelow(tree, focused, CheckType::TriState);
    // Selector trees add check boxes, inside a focused group or else beside the focused node.
    if (kind == ThemeKind::Selectors) {
        if (focused->IsGroup())
            return AddItemBelow(tree, focused, CheckType::CheckBox);
        return AddItemBelow(tree, focused->Parent(), CheckType::CheckBox);
    }
    // Property and value trees add a check box item in a group, a radio value under an item, and a
    // sibling radio value beside a value.
    if (focused->IsGroup())
        return AddItemBelow(tree, focused, CheckType::CheckBox);
    if (focused->IsItem())
        return AddItemBelow(tree, focused, CheckType::RadioButton);
    return AddItemBelow(tree, focused->Parent(), CheckType::RadioButton);
}

void EndCaptionEdit(Session& session, ThemeKind kind, ThemeNode* node, const std::string& text,
                    bool changed) {
    if (!node)
        return;
    ThemeTree& tree = session.TreeOf(kind);
    // The text is trimmed only when it changed. The image reset and the sync run even for an
    // unchanged caption.
    if (changed)
        node->Data.Caption = Trim(text);
    node->Data.ImageIndex = -2;
    tree.NotifyChanged(node);
    RefreshThemeTree(session, kind);
}

ThemeNode* AddTheme(Session& session, ThemeKind kind) {
    std::optional<std::string> path = ChooseInFolder(session, kind, OpenDialogOf(kind), "Add Theme",
                                                     std::string(), Choosing::ExistingTheme);
    if (!path)
        return nullptr;
    ThemeTree& tree = session.TreeOf(kind);
    tree.BeginUpdate();
    ThemeNode* theme =
        tree.AddChild(nullptr, SpaceData{-2, ThemeNameOfPath(*path), {}}, CheckType::TriState);
    // ContentLoaded is set before and again after ReadThemeFile, because the read may change it
    // when the file is missing.
    theme->ContentLoaded = true;
    theme->HasChildrenMark = true;
    tree.NotifyChanged(theme);
    tree.SetFocused(theme);
    ReadThemeFile(tree, theme);
    // Added in this run: it stays a theme of a file even when the file went missing.
    theme->ContentLoaded = true;
    tree.EndUpdate();
    // Value sets are not synced here.
    if (kind != ThemeKind::Values)
        RefreshThemeTree(session, kind);
    return theme;
}

bool ChangeTheme(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* theme = tree.Focused();
    // Only a focused node with ContentLoaded can be changed.
    if (!theme || !theme->ContentLoaded)
        return false;
    std::optional<std::string> path =
        ChooseInFolder(session, kind, OpenDialogOf(kind), "Add Theme", theme->Caption());
    if (!path)
        return false;
    // Only the caption and HasChildrenMark change; the new file is not read here.
    theme->HasChildrenMark = true;
    theme->Data.Caption = ThemeNameOfPath(*path);
    theme->Data.ImageIndex = -2; // the theme's image follows its name
    tree.NotifyChanged(theme);
    tree.SetFocused(theme);
    return true;
}

bool SaveTheme(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* node = tree.Focused();
    if (!node)
        return false;
    std::optional<std::string> path =
        ChooseInFolder(session, kind, SaveDialogOf(kind), "Save Theme", node->Caption() + ".xml");
    if (!path)
        return false;
    // A theme whose file was never read is read first: saving it empty would lose its file.
    if (node->IsTopLevel() && !node->ContentLoaded && !node->HasChildren())
        ReadThemeFile(tree, node);
    // The node takes the chosen file's name before it is written, so the caption matches the file.
    node->Data.Caption = ThemeNameOfPath(*path);
    node->Data.ImageIndex = -2;
    tree.NotifyChanged(node);
    SetExpanded(tree, node, true);
    return Report(session, WriteThemeFile(tree, node));
}

void ReloadTheme(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* node = tree.Focused();
    // In the selector tree a node without ContentLoaded is left as it is.
    if (!node || (kind == ThemeKind::Selectors && !node->ContentLoaded))
        return;
    tree.BeginUpdate();
    tree.DeleteChildren(node);
    ReadThemeFile(tree, node);
    tree.EndUpdate();
    // New items show the project's marks at once, so a check never doubles a rule.
    RefreshThemeTree(session, kind);
}

ThemeTree* ValuesTreeInFocus(Session& session) {
    // nullptr when the focused control is no theme tree or is the selector tree.
    const auto kind = ThemeKindOf(session.Focus());
    if (!kind || kind == ThemeKind::Selectors)
        return nullptr;
    return &session.TreeOf(*kind);
}

bool LoadValues(Session& session) {
    ThemeTree* tree = ValuesTreeInFocus(session);
    ThemeNode* node = tree ? tree->Focused() : nullptr;
    if (!node)
        return false;
    std::optional<std::string> path =
        ChooseInFolder(session, ThemeKind::Values, ThemeDialog::OpenPropertyTheme, "Load Values",
                       std::string(), Choosing::ExistingTheme);
    if (!path)
        return false;
    tree->BeginUpdate();
    // Data.Values holds the name of the value set, and LoadValueSet reads it into the node.
    node->Data.Values = ThemeNameOfPath(*path);
    tree->NotifyChanged(node);
    LoadValueSet(*tree, node);
    tree->EndUpdate();
    RefreshThemeTree(session, tree->Kind());
    return true;
}

bool SaveValues(Session& session) {
    ThemeTree* tree = ValuesTreeInFocus(session);
    ThemeNode* node = tree ? tree->Focused() : nullptr;
    if (!node)
        return false;
    std::optional<std::string> path =
        ChooseInFolder(session, ThemeKind::Values, ThemeDialog::SavePropertyTheme, "Save Theme",
                       node->Data.Values);
    if (!path)
        return false;
    node->Data.Values = ThemeNameOfPath(*path);
    tree->NotifyChanged(node);
    return Report(session, WriteValueSet(node));
}

void ClearValues(Session& session) {
    ThemeTree* tree = ValuesTreeInFocus(session);
    ThemeNode* node = tree ? tree->Focused() : nullptr;
    if (!node)
        return;
    // Only the name is cleared; the tree is not synced.
    node->Data.Values.clear();
    tree->NotifyChanged(node);
}

std::vector<std::string> ClipboardValues(const std::string& text) {
    // Bytes up to 30 and '|' separate values, so lines and bars both split. Example: "a|b" gives
    // "a" and "b".
    return CutPieces(text, [](unsigned char c) { return c <= 30 || c == '|'; });
}

std::vector<std::string> ClipboardSelectors(const std::string& text) {
    return CutPieces(text, [](unsigned char c) {
        // Adds bytes from 192 up and the characters ",;[]|" as separators. Example: "a, b;c[d]"
        // gives "a", "b", "c", "d".
        return c <= 30 || c >= 192 || (c != 0 && std::strchr(",;[]|", c) != nullptr);
    });
}

void PasteValues(Session& session) {
    ThemeTree& tree = session.SpaceTree();
    if (!tree.Focused())
        return;
    // Pieces become radio values below whatever node has the focus.
    PastePieces(tree, ClipboardValues(session.Ui().ClipboardText()), CheckType::RadioButton);
    RefreshThemeTree(session, ThemeKind::Properties);
}

void PasteSelectors(Session& session) {
    ThemeTree& tree = session.SelectorTree();
    if (!tree.Focused())
        return;
    PastePieces(tree, ClipboardSelectors(session.Ui().ClipboardText()), CheckType::CheckBox);
    RefreshThemeTree(session, ThemeKind::Selectors);
}

void ExpandThemeItem(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    ThemeNode* node = tree.Focused();
    if (!node)
        return;
    tree.BeginUpdate();
    ExpandBelow(tree, node);
    tree.EndUpdate();
}

void CollapseThemeTree(Session& session, ThemeKind kind) {
    ThemeTree& tree = session.TreeOf(kind);
    tree.BeginUpdate();
    // Every node is collapsed first, and then the focused node's ancestors are opened again.
    tree.Walk([&](ThemeNode* node) {
        SetExpanded(tree, node, false);
        return true;
    });
    // Scrolling the focused item into view opens its ancestors again.
    if (ThemeNode* focused = tree.Focused())
        for (ThemeNode* p = focused->Parent(); p; p = p->Parent())
            SetExpanded(tree, p, true);
    tree.EndUpdate();
}

void RefreshThemeTree(Session& session, ThemeKind kind) {
    // Value sets go through the property sync as well.
    if (kind == ThemeKind::Selectors)
        SyncSelectorThemes(session);
    else
        SyncPropertyThemes(session);
}

} // namespace plimo
