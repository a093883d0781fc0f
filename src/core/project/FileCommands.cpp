#include "core/project/FileCommands.h"

#include "core/engine/FileChecks.h"
#include "core/project/DocumentLoader.h"
#include "core/project/KeptLayout.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SafeFile.h"

#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

namespace {

WriteResult WriteItem(Project& project, ProjectItem* item) {
    const std::string path = FileNameOf(item);
    if (item == project.Focused())
        if (auto text = project.CodeViewTextFor(item))
            return WriteFileSafely(path, *text);
    return WriteFileSafely(path,
                           [&](const TextSink& sink) { WriteSavedText(project, item, sink); });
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
    WriteResult result = WriteItem(project, item);
    if (!result.ok) {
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
    fs::rename(path, path + ".temp", ec);
    if (ec) {
        project.ReportError("Cannot restore \"" + path + "\": " + ec.message());
        return;
    }
    fs::rename(path + ".bak", path, ec);
    if (ec) {
        std::error_code ignored;
        fs::rename(path + ".temp", path, ignored);
        project.ReportError("Cannot restore \"" + path + "\": " + ec.message());
        return;
    }
    fs::rename(path + ".temp", path + ".bak", ec);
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
