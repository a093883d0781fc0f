#pragma once

#include "core/app/Session.h"
#include "core/project/FileCommands.h"

#include <optional>
#include <string>

namespace plimo {

class Project;
class ProjectItem;

// The project tree's editing commands. Each acts on the focused project item; a command
// whose item (focused item, active file, active rule) is missing does nothing, and Cancel in
// any of its dialogs leaves the project as it was.

// The value-bar box that takes the input focus after a command (None: the focus stays).
enum class ValueBox { None, Selector, Property, Value };

// What Change leaves for the widgets: the box that takes the focus and, for a declaration,
// the value picker page chosen (the session's Values sub-page is set to it as well; a page
// the window lacks gives the Sets page).
struct ChangeResult {
    ValueBox box = ValueBox::None;
    std::optional<ValuesPage> picker;
};

// The enabled choices of the Delete, Cut and Copy dialogs for the focused item: "Item" while
// an item is focused, "Contents" when it is a declaration or has children; the first enabled
// choice is preselected.
struct ItemChoices {
    bool firstEnabled = false;
    bool secondEnabled = false;
    Choice preselected = Choice::First;
};
ItemChoices ItemChoicesFor(const ProjectItem* focused);

// The value picker page for a declaration: Files for background-image or a url value, Fonts
// for font and font-family, Colors for names ending in "color", else Sets.
ValuesPage PickerPageFor(const std::string& property, const std::string& value);

// --- adding
// The media dialog (OK "Add"); the new @media block, or nullptr.
ProjectItem* AddMedia(Session& session);
// Selects the nearest media block or file and shows the Values page for the selector box.
ValueBox AddSelector(Session& session);
// Selects the nearest rule, media block or file and shows the Values page for the property box.
ValueBox AddProperty(Session& session);
// Shows the Values page for the value box; a declaration with a value typed already gives way
// to its rule, so that the next value starts a new declaration.
ValueBox AddValue(Session& session);
// The comment dialog (OK "Add"); the new comment, or nullptr.
ProjectItem* AddComment(Session& session);
// Adds the item that naturally follows the focused one (a declaration, a rule, a style sheet
// or a top-level folder); the new item, or nullptr.
ProjectItem* QuicklyAddItem(Session& session);

// --- changing
// Change ("Edit"), by the focused item's kind.
ChangeResult Change(Session& session);
// The media dialog (OK "Change") over the focused @media block.
void MediaEdit(Session& session);
// The folder dialog (OK "Change") for the nearest directory item of the focused item.
void ReplaceDirectory(Session& session);
// The file dialog "Change File" for the active file.
void ReplaceFile(Session& session);
// Turns the focused style sheet item into an @import text and back.
void SwitchImport(Session& session);
// Turns the focused declaration's "! important" flag over.
void SwitchImportant(Session& session);

// --- deleting
// The Delete dialog: "Delete Item" or "Delete Contents".
void Delete(Session& session);
// Hides a focused declaration or rule, deletes any other item; the next visible item takes
// the focus.
void DeleteItem(Session& session);
// Clears a focused declaration's value and deletes the focused item's children.
void DeleteContent(Session& session);
// "Delete Content / Item" in the project tree: the children when there are any, else the item.
void QuickDeleteProjectItem(Session& session);
// The Clear dialog, then the question about each modified file (as when the window closes);
// every item of the project goes unless one of them is cancelled or fails to save.
void ClearProject(Session& session);
// Reload: the active file is read again once its edits are saved or given up.
void ReloadFile(Session& session);
void ReloadFileFromBackup(Session& session);
// The session's "Save changes to ...?" question.
SaveQuestion SaveQuestionOf(Session& session);
// Moves the active file to the trash; its item stays, so the next save writes it again.
void RemoveFileToTrash(Session& session);

} // namespace plimo
