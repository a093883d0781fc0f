#include "core/app/LayoutCommands.h"

#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"

namespace plimo {

bool FormatActiveFile(Project& project) {
    ProjectItem* file = project.Active().File;
    if (!file || file->Kind() == ItemKind::OtherFile)
        return false;
    LoadBeforeEdit(project, file);
    if (file->ReadFailed)
        return false;
    // Without its layout the file has nothing to keep: its next save writes it whole.
    project.Layouts().Drop(file);
    project.SetState(file, FileState::Modified);
    return true;
}

void SetKeepLayout(Project& project, bool keep) {
    project.Format().KeepLayout = keep;
}

} // namespace plimo
