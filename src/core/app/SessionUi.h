#pragma once

#include "core/project/FileCommands.h"
#include "core/project/ProjectListener.h"

#include <optional>
#include <string>
#include <vector>

namespace plimo {

// The two-choice dialogs: "Item" or "Contents".
enum class ChoiceDialog { Delete, Cut, Copy, Paste };
enum class Choice { First, Second };

// The theme file dialogs; each is confined to its kind's folder.
enum class ThemeDialog {
    OpenSelectorTheme,
    SaveSelectorTheme,
    OpenPropertyTheme,
    SavePropertyTheme
};

// The menus shown when an item is dropped.
enum class DropMenu { CopyMove, Selector, Value };

// What the desktop's clipboard holds, in the two forms the program reads: text (bytes) and
// a list of files (full paths).
// What became of a file sent to the desktop's trash.
struct TrashResult {
    bool moved = false;
    std::string place; // moved: the file's path inside the trash; else why it stayed
};

struct ClipboardContent {
    std::string text;
    bool hasText = false;
    std::vector<std::string> files;
};

// Everything that asks the user goes through here: the widgets answer with real dialogs,
// tests with a script. Every question may be cancelled (nullopt / false).
class SessionUi {
public:
    virtual ~SessionUi() = default;

    // "Confirm"-style question with OK and Cancel (e.g. "Clear Project?").
    virtual bool Confirm(const std::string& caption, const std::string& text) = 0;
    // A two-choice dialog with the enabled choices and the one preselected.
    virtual std::optional<Choice> Choose(ChoiceDialog dialog, bool firstEnabled, bool secondEnabled,
                                         Choice preselected) = 0;
    // The media dialog: the box's text on OK.
    virtual std::optional<std::string> AskMedia(const std::string& initial,
                                                const std::string& okCaption) = 0;
    // The comment dialog: the box's text on OK (MakeComment is applied by the caller).
    virtual std::optional<std::string> AskComment(const std::string& initial,
                                                  const std::string& okCaption) = 0;
    // A one-line text query.
    virtual std::optional<std::string>
    AskText(const std::string& caption, const std::string& prompt, const std::string& initial) = 0;
    // A theme file dialog opened in folder with a file name; the chosen path.
    virtual std::optional<std::string> ChooseThemeFile(ThemeDialog dialog, const std::string& title,
                                                       const std::string& folder,
                                                       const std::string& fileName) = 0;
    // The folder dialog (Add Directory, Replace Directory): the chosen folder.
    virtual std::optional<std::string> ChooseFolder(const std::string& start,
                                                    const std::string& okCaption) = 0;
    // The open dialog for one project file (Replace File): the chosen path.
    virtual std::optional<std::string> ChooseProjectFile(const std::string& title,
                                                         const std::string& folder,
                                                         const std::string& fileName) = 0;
    // A drop menu: the caption of the item chosen (nullopt when closed without a choice).
    // For the copy/move menu, disabled captions are listed.
    virtual std::optional<std::string> ChooseDropItem(DropMenu menu,
                                                      const std::vector<std::string>& disabled) = 0;
    // "Save changes to ...?" about a modified file, with Yes, No and Cancel.
    virtual CloseAnswer AskSaveChanges(const std::string& question) = 0;
    // A message for the user (an error the operating system reported, a refused action).
    virtual void ShowMessage(const std::string& text) = 0;
    // A line telling what a command did, shown without stopping the user (the status bar).
    virtual void ShowNotice(const std::string& /*text*/) {}
    // The desktop's clipboard, both forms at once.
    virtual ClipboardContent ReadClipboard() = 0;
    // Replaces the clipboard's whole content in one go: the text when given (an empty text
    // too) and the files when there are any; neither leaves the clipboard empty.
    virtual void WriteClipboard(const std::optional<std::string>& text,
                                const std::vector<std::string>& files) = 0;
    // The clipboard's text alone; empty when it holds none.
    virtual std::string ClipboardText() { return ReadClipboard().text; }
    // Moves a file to the desktop's trash (that of the file's volume); a file that cannot go
    // there stays where it is.
    virtual TrashResult MoveToTrash(const std::string& path) = 0;
    // A file to be saved was changed on disk by another program since it was read:
    // overwrite it, reload it (giving the edits up) or cancel. Where no one is there to
    // answer (nullopt), the save is refused with a message.
    virtual std::optional<ChangedFileAnswer> AskChangedOnDisk(const std::string& /*question*/) {
        return std::nullopt;
    }
    // A file to be saved may not be written (the message says so): where to save its text
    // instead (no path when the user declines). Where no one is there to answer (nullopt),
    // the refusal is shown as a message.
    virtual std::optional<SaveElsewhereAnswer> AskSaveElsewhere(const std::string& /*message*/,
                                                                const std::string& /*path*/) {
        return std::nullopt;
    }
};

} // namespace plimo
