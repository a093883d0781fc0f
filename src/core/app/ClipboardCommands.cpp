/*
 * Carries project items through the desktop clipboard by way of SessionUi. Copying writes either
 * CSS text, produced by a StyleWriter with the project's format, or a file list for files and
 * folders. Pasting reads the clipboard once; text is parsed into items below the focused item, and
 * files become file items or a declaration's url value. The project tree's commands ask through
 * Choose dialogs, whose choices are enabled from the focused item or from what the clipboard
 * holds. Cut copies before it deletes, so the clipboard holds the removed items' text.
 */
#include "core/app/ClipboardCommands.h"

#include "core/app/ProjectCommands.h"
#include "core/app/ThemeKinds.h"
#include "core/project/ClipboardUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/StyleTextParser.h"
#include "core/project/StyleWriter.h"

#include <new>
#include <optional>

namespace plimo {

namespace {

// Items of these kinds are copied as filesystem paths, not as CSS text.
constexpr KindSet kPathKinds = FileKinds + DirectoryKind;

// A new writer is built on every copy, so the text follows the project's format settings at the
// moment of copying.
std::string ItemTextOf(Session& session, const ProjectItem* item) {
    return StyleWriter(session.GetProject().Format()).ItemText(item);
}

std::string ContentTextOf(Session& session, const ProjectItem* item) {
    return StyleWriter(session.GetProject().Format()).ContentText(item);
}

// Choice::First means the whole item; every other choice means its content.
void CopyChosen(Session& session, Choice choice) {
    if (choice == Choice::First)
        CopyItem(session);
    else
        CopyContent(session);
}

// The Copy or Cut dialog with the choices of the focused item; nullopt on Cancel or for a
// choice that is not enabled.
std::optional<Choice> AskItemChoice(Session& session, ChoiceDialog dialog) {
    // The enabled choices and the preselected one are derived from the focused item, which may be
    // null.
    ItemChoices choices = ItemChoicesFor(session.GetProject().Focused());
    auto choice = session.Ui().Choose(dialog, choices.firstEnabled, choices.secondEnabled,
                                      choices.preselected);
    // The dialog's answer is checked against the enabled flags, so a disabled choice is never
    // carried out.
    if ((choice == Choice::First && choices.firstEnabled) ||
        (choice == Choice::Second && choices.secondEnabled))
        return choice;
    return std::nullopt;
}

void Refreshed(Session& session) {
    session.RefreshPreviews();
}

} // namespace

// --- file lists

void PutFileList(SessionUi& ui, const std::vector<std::string>& paths) {
    // With no text given, only the file list is written.
    ui.WriteClipboard(std::nullopt, paths);
}

void PutFileListText(SessionUi& ui, std::string_view text) {
    PutFileList(ui, FileListOfText(text));
}

std::vector<std::string> GetFileList(SessionUi& ui) {
    return ui.ReadClipboard().files;
}

// --- copying

void CopyItem(Session& session) {
    ProjectItem* item = session.GetProject().Focused();
    // With nothing focused, an empty string is written, which empties the clipboard text.
    if (!item)
        session.Ui().WriteClipboard(std::string(), {});
    else if (item->IsKind(kPathKinds))
        PutFileList(session.Ui(), {PathOfItem(item)});
    else
        session.Ui().WriteClipboard(ItemTextOf(session, item), {});
}

void CopyContent(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item)
        return;
    if (item->Kind() == ItemKind::Property) {
        std::vector<std::string> files;
        // A file is added beside the text only for a url(...) value that resolves to a non-empty
        // file name.
        if (IsUrlValue(item->Data.Value))
            if (std::string file = FileOfDeclaration(item); !file.empty())
                files.push_back(std::move(file));
        session.Ui().WriteClipboard(ContentTextOf(session, item), files);
        return;
    }
    if (item->Kind() == ItemKind::Directory) {
        std::vector<std::string> paths;
        item->ForEachChild([&](ProjectItem* c) {
            // Only direct, visible children that are files or folders are listed; deeper levels
            // are not.
            if (c->Visible && c->IsKind(kPathKinds))
                paths.push_back(PathOfItem(c));
        });
        PutFileList(session.Ui(), paths);
        return;
    }
    // A file not read yet has no items to write: its content is what its file holds.
    if (item->IsKind(FileKinds) && !item->ContentLoaded)
        LoadFileItem(project, item);
    session.Ui().WriteClipboard(ContentTextOf(session, item), {});
}

// --- the project tree's commands

void CopyProjectItem(Session& session) {
    // With nothing focused neither choice could be taken; the clipboard text is emptied
    // as Copy Item does.
    if (!session.GetProject().Focused()) {
        CopyItem(session);
        return;
    }
    if (auto choice = AskItemChoice(session, ChoiceDialog::Copy))
        CopyChosen(session, *choice);
}

void CutProjectItem(Session& session) {
    if (!session.GetProject().Focused())
        return;
    auto choice = AskItemChoice(session, ChoiceDialog::Cut);
    if (!choice)
        return;
    CopyChosen(session, *choice);
    // The copy above has already run, so the clipboard holds the text of what is deleted here.
    if (*choice == Choice::First)
        DeleteItem(session);
    else
        DeleteContent(session);
    Refreshed(session);
}

Pasted PasteProjectItem(Session& session) {
    ClipboardContent content = session.Ui().ReadClipboard();
    bool textEnabled = content.hasText;
    bool filesEnabled = !content.files.empty();
    // Text is preselected when there is text or when the clipboard holds nothing usable. Files are
    // preselected only when files exist and text does not.
    Choice preselected = textEnabled || !filesEnabled ? Choice::First : Choice::Second;
    auto choice = session.Ui().Choose(ChoiceDialog::Paste, textEnabled, filesEnabled, preselected);
    if (choice == Choice::First && textEnabled)
        return PasteAsText(session, content.text) ? Pasted::Text : Pasted::Nothing;
    if (choice == Choice::Second && filesEnabled)
        return PasteAsFiles(session, content.files);
    return Pasted::Nothing;
}

ProjectItem* PasteAsText(Session& session, const std::string& text) {
    // Parsing nothing adds nothing, yet it would mark the file modified (or, with nothing
    // focused, make a new style sheet).
    if (text.empty())
        return nullptr;
    Project& project = session.GetProject();
    LoadBeforeEdit(project, project.Focused());
    ProjectItem* current = nullptr;
    try {
        // A std::bad_alloc during parsing is reported, and previews are refreshed before returning
        // null, so nothing is focused.
        current = ParseStyleText(project, project.Focused(), text, ParseMode::Normal);
    } catch (const std::bad_alloc&) {
        project.ReportError(kTextTakenInPart);
        Refreshed(session);
        return nullptr;
    }
    // The item is expanded and the tree is notified so the pasted children show at once.
    if (current && current->HasChildren() && !current->Expanded) {
        current->Expanded = true;
        project.Tree().NotifyChanged(current);
    }
    project.Focus(current, true);
    Refreshed(session);
    return current;
}

Pasted PasteAsFiles(Session& session, const std::vector<std::string>& files) {
    Project& project = session.GetProject();
    ProjectItem* focused = project.Focused();
    if (focused && focused->Kind() == ItemKind::Property) {
        // Only the first file counts; an empty list clears the value. The url is built against the
        // declaration's directory.
        focused->Data.Value =
            files.empty() ? std::string() : FileUrlValue(files.front(), DirectoryOf(focused));
        project.RefreshImage(focused);
        project.Tree().NotifyChanged(focused);
        project.MarkModified(focused);
        // Forcing the active items refills the value boxes and the property marks.
        project.Focus(focused, true);
        Refreshed(session);
        return Pasted::FileValue;
    }
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const std::string& file : files)
        paths.push_back(file);
    // AddPaths returns what it added; an empty result means nothing was added.
    bool added = !AddPaths(project, paths, focused).empty();
    Refreshed(session);
    return added ? Pasted::Files : Pasted::Nothing;
}

// --- theme trees

void CopyThemeCaption(Session& session, ThemeKind kind) {
    // Without a focused node, the clipboard is left untouched.
    if (ThemeNode* node = session.TreeOf(kind).Focused())
        session.Ui().WriteClipboard(node->Caption(), {});
}

// --- by the control in focus

bool Copy(Session& session) {
    // The project tree goes through the dialog, and a theme tree copies the caption. Any other
    // focus returns false, leaving the copy to that control.
    if (session.Focus() == FocusArea::Project) {
        CopyProjectItem(session);
        return true;
    }
    if (auto kind = ThemeKindOf(session.Focus())) {
        CopyThemeCaption(session, *kind);
        return true;
    }
    return false;
}

bool Cut(Session& session) {
    // Only the project tree cuts; other focus returns false.
    if (session.Focus() != FocusArea::Project)
        return false;
    CutProjectItem(session);
    return true;
}

bool Paste(Session& session) {
    if (session.Focus() != FocusArea::Project)
        return false;
    PasteProjectItem(session);
    return true;
}

} // namespace plimo
