#include "core/project/FileCommands.h"

#include "core/engine/FileChecks.h"
#include "core/project/BackupSwap.h"
#include "core/project/DocumentLoader.h"
#include "core/project/KeptLayout.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ReadStamps.h"
#include "core/project/SafeFile.h"

#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

namespace {

// The item's text as a save writes it: the code view's where it shows the item.
TextProducer TextToSave(Project& project, ProjectItem* item) {
    if (item == project.Focused())
        if (auto text = project.CodeViewTextFor(item))
            return [shown = std::move(*text)](const TextSink& sink) { sink(shown); };
    return [&project, item](const TextSink& sink) { WriteSavedText(project, item, sink); };
}

// Writes the item's text to path (its own file, or a copy elsewhere). With checkDisk, a file
// that another program changed since the project read it is not replaced.
WriteResult WriteItem(Project& project, ProjectItem* item, const std::string& path,
                      bool checkDisk) {
    const std::string own = FileNameOf(item);
    WriteResult result = WriteFileSafely(path, TextToSave(project, item),
                                         checkDisk ? StampAsRead(project, own) : std::nullopt);
    if (result.ok && result.written && path == own)
        RememberWritten(project, own, *result.written);
    return result;
}

// A sheet the file links or imports that holds edits and has no file yet (the one "Exclude
// style" made) is saved with it: the saved file would otherwise link a file that is not
// there. False when one could not be saved.
bool SaveNewSheetsOf(Project& project, ProjectItem* file) {
    for (std::size_t i = 0; i < file->ChildCount(); ++i) {
        ProjectItem* child = file->Child(i);
        if (child->Kind() != ItemKind::StyleSheet || child->Data.State != FileState::Modified ||
            IsLinkOnly(child) || PathExists(FileNameOf(child)))
            continue;
        if (!SaveFileItem(project, child, false))
            return false;
    }
    return true;
}

// Whether a save may make the file at path: only inside the folders the project holds (those
// the user opened and those of the files they named). A link that climbs out of them names
// no place of the user's, and a save must not plant a file there.
bool MayCreate(const ProjectItem* item, const std::string& path) {
    const ProjectItem* top = item;
    while (top->Parent())
        top = top->Parent();
    while (top->PreviousSibling())
        top = top->PreviousSibling();
    for (; top; top = top->NextSibling()) {
        const std::string folder = top->Kind() == ItemKind::Directory ? DirectoryOf(top) : "";
        if (!folder.empty() && path.starts_with(folder))
            return true;
    }
    return false;
}

void SaveTree(Project& project, ProjectItem* item) {
    if (!SaveFileItem(project, item, true))
        return;
    for (std::size_t i = 0; i < item->ChildCount(); ++i)
        SaveTree(project, item->Child(i));
}

// Empties the item and reads it again from its file.
void ReadAgain(Project& project, ProjectItem* item) {
    project.Tree().DeleteChildren(item);
    project.SetState(item, FileState::Modified);
    item->ContentLoaded = false;
    LoadFileItem(project, item);
    item->Expanded = true;
}

enum class AfterChange { Written, ReadAgain, NotSaved };

// The other program's change and the editor's edits cannot both stay: the user chooses.
AfterChange OverwriteChangedFile(Project& project, ProjectItem* item, const std::string& why) {
    const std::optional<ChangedFileAnswer> answer = project.AskChangedOnDisk(
        why + ".\n\nOverwrite it with the editor's text, or reload it and give up the edits?");
    if (!answer) {
        project.ReportError(why + "; it was not saved.");
        return AfterChange::NotSaved;
    }
    if (*answer == ChangedFileAnswer::Reload) {
        // Files read below it would lose their edits unasked: they are saved first.
        for (ProjectItem* below : ModifiedFiles(project))
            if (below != item && item->IsAncestorOf(below) && !SaveFileItem(project, below, true))
                return AfterChange::NotSaved;
        BatchUpdate batch(project.Tree());
        ReadAgain(project, item);
        return AfterChange::ReadAgain;
    }
    if (*answer != ChangedFileAnswer::Overwrite)
        return AfterChange::NotSaved;
    WriteResult again = WriteItem(project, item, FileNameOf(item), false);
    if (!again.ok) {
        project.ReportError(again.error);
        return AfterChange::NotSaved;
    }
    return AfterChange::Written;
}

// A file the user may not write is left as it is; where someone is there to ask, its text
// may go to another file instead (the item stays as it was: its own file is unchanged).
void OfferToSaveElsewhere(Project& project, ProjectItem* item, const std::string& why) {
    const std::optional<SaveElsewhereAnswer> answer =
        project.AskSaveElsewhere(why + ".\n\nSave it elsewhere?", FileNameOf(item));
    if (!answer) {
        project.ReportError(why + "; it was not saved.");
        return;
    }
    if (!answer->path)
        return;
    WriteResult copy = WriteItem(project, item, *answer->path, false);
    if (!copy.ok)
        project.ReportError(copy.error);
}

} // namespace

bool SaveFileItem(Project& project, ProjectItem* item, bool onlyIfChanged) {
    if (!item || !item->IsKind(FileKinds))
        return false;
    if (onlyIfChanged && item->Data.State == FileState::Saved)
        return true;
    // The project holds no content of other files: writing would empty them. A link to
    // another site or to no style sheet file names nothing to write.
    if (item->Kind() == ItemKind::OtherFile || IsLinkOnly(item))
        return true;
    if (!item->ContentLoaded)
        LoadFileItem(project, item);
    if (item->ReadFailed) {
        project.ReportError("\"" + FileNameOf(item) +
                            "\" was not saved: it could not be read, so the editor does not "
                            "hold its content.");
        return false;
    }
    const std::string path = FileNameOf(item);
    if (!PathExists(path) && !MayCreate(item, NormalPath(path))) {
        // An untouched item of a missing file has nothing to lose; edits are told about.
        if (item->Data.State != FileState::Modified)
            return true;
        project.ReportError("\"" + path +
                            "\" was not created: it lies outside the folders of the project.");
        return false;
    }
    if (!SaveNewSheetsOf(project, item))
        return false;
    WriteResult result = WriteItem(project, item, FileNameOf(item), true);
    if (result.problem == WriteResult::Problem::ChangedOnDisk) {
        // A file read again holds no edits: nothing is left unsaved.
        if (AfterChange after = OverwriteChangedFile(project, item, result.error);
            after != AfterChange::Written)
            return after == AfterChange::ReadAgain && !item->ReadFailed;
    } else if (result.problem == WriteResult::Problem::ReadOnly) {
        OfferToSaveElsewhere(project, item, result.error);
        return false;
    } else if (!result.ok) {
        project.ReportError(result.error);
        return false;
    }
    project.SetState(item, FileState::Saved);
    project.RefreshImage(item);
    return true;
}

bool SaveActiveFile(Project& project) {
    ProjectItem* file = project.Active().File;
    return file && SaveFileItem(project, file, false);
}

void SaveAllFromActiveDocument(Project& project) {
    if (ProjectItem* document = FindAncestor(project.Focused(), DocumentKinds))
        SaveTree(project, document);
}

namespace {

// Reading a file again drops the edits of its items and of the files read below it (they go
// with its items): each is asked about first.
bool SaveOrDiscardEditsOf(Project& project, ProjectItem* file, const SaveQuestion& ask) {
    std::vector<ProjectItem*> modified;
    for (ProjectItem* item : ModifiedFiles(project))
        if (item == file || file->IsAncestorOf(item))
            modified.push_back(item);
    return SaveOrDiscard(project, modified, ask);
}

} // namespace

void ReloadActiveFile(Project& project, const SaveQuestion& ask) {
    ProjectItem* file = project.Active().File;
    if (!file)
        return;
    // Reading a file that is gone would empty the item and lose the edits it holds.
    if (const std::string path = FileNameOf(file); !IsFile(path)) {
        project.ReportError("Cannot reload \"" + path + "\": there is no such file.");
        return;
    }
    if (!SaveOrDiscardEditsOf(project, file, ask))
        return;
    BatchUpdate batch(project.Tree());
    project.Focus(file);
    ReadAgain(project, file);
}

void ReloadActiveFileFromBackup(Project& project, const SaveQuestion& ask) {
    ProjectItem* file = project.Active().File;
    if (!file)
        return;
    project.Focus(file);
    const std::string path = FileNameOf(file);
    std::error_code ec;
    if (!fs::exists(path + ".bak", ec))
        return;
    // Saved edits are not lost: they go into the ".bak" copy, which a second use brings back.
    if (!SaveOrDiscardEditsOf(project, file, ask))
        return;
    BatchUpdate batch(project.Tree());
    // The file and its copy change places, so a second use goes back to the newer one.
    const SwapResult swap = SwapWithBackup(path);
    if (!swap.error.empty())
        project.ReportError(swap.error);
    if (swap.swapped)
        ReadAgain(project, file);
}

std::vector<ProjectItem*> ModifiedFiles(const Project& project) {
    std::vector<ProjectItem*> files;
    project.Tree().Walk([&](ProjectItem* item) {
        if (item->IsKind(FileKinds) && item->Data.State == FileState::Modified)
            files.push_back(item);
        return true;
    });
    return files;
}

std::string CloseQuestion(ProjectItem* file) {
    return "Save changes to \"" + FileNameOf(file) + "\"?";
}

bool SaveOrDiscard(Project& project, const std::vector<ProjectItem*>& files,
                   const SaveQuestion& ask) {
    for (ProjectItem* file : files) {
        // Saved along with a file asked about before it (a new sheet with its page).
        if (file->Data.State != FileState::Modified)
            continue;
        project.Focus(file);
        switch (ask(CloseQuestion(file))) {
        case CloseAnswer::Yes:
            if (!SaveFileItem(project, file, false))
                return false;
            break;
        case CloseAnswer::No:
            break;
        case CloseAnswer::Cancel:
            return false;
        }
    }
    return true;
}

bool CloseQuery(Project& project, const SaveQuestion& ask) {
    return SaveOrDiscard(project, ModifiedFiles(project), ask);
}

} // namespace plimo
