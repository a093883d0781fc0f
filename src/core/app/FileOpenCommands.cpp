/*
 * Picks a folder through the UI, starting at the focused item's folder, and adds it as a top-level
 * directory.
 */
#include "core/app/FileOpenCommands.h"

#include "core/app/Session.h"
#include "core/project/FileAdder.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

ProjectItem* AddDirectory(Session& session) {
    Project& project = session.GetProject();
    const auto folder = session.Ui().ChooseFolder(DirectoryOf(project.Focused()), "Add");
    // Cancel adds nothing and leaves the focus where it was.
    if (!folder)
        return nullptr;
    ProjectItem* item = AddRootDirectory(project, *folder);
    session.SetFocusArea(FocusArea::Project);
    return item;
}

} // namespace plimo
