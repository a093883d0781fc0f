/*
 * Ties the Files page to the project: which declarations it serves, which path it shows, how a
 * file becomes a url() relative to the active style sheet, and how a file is copied beside the
 * active file. With setAsValue, CopyIntoCssLocation hands the copy to SetFileAsValue, which fills
 * the value box, and sometimes the property box, and calls the matching change handler.
 */
#include "core/app/FilePageCommands.h"

#include "core/app/PickerCommands.h"
#include "core/app/ProjectCommands.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/StringUtils.h"
#include "core/pickers/FileLinks.h"
#include "core/pickers/FileMask.h"
#include "core/project/EditOperations.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

bool FitsFilesPage(const ProjectItem& declaration) {
    // The page is chosen from the trimmed property name and the value text; only a Files result
    // counts.
    return PickerPageFor(Trim(declaration.Name().View()), declaration.Data.Value.str()) ==
           ValuesPage::Files;
}

void FocusFileDeclaration(Session& session) {
    FocusFittingItem(session, FitsFilesPage);
}

std::string FileTreeTarget(Session& session, bool& isFile) {
    ProjectItem* focused = session.GetProject().Focused();
    // isFile is written on both paths, so callers need not set it first.
    if (std::string file = FileOfValue(focused); !file.empty()) {
        isFile = true;
        return file;
    }
    isFile = false;
    return DirectoryOf(focused);
}

std::string FileUrlForActiveStyle(Session& session, const std::string& path) {
    ProjectItem* style = EnsureActiveStyle(session.GetProject());
    return GetURL(path, FileNameOf(style));
}

void SetFileAsValue(Session& session, const std::string& path) {
    Project& project = session.GetProject();
    // The value needs a rule to land in, so one is made when none is active.
    if (!project.Active().Selector)
        EnsureActiveSelector(project);
    session.Bar().ValueEdit = FileUrlForActiveStyle(session, path);
    ValueEditChange(session);
    // A property the user already typed is kept; only an empty box gets the image property.
    if (session.Bar().PropertyEdit.empty() && IsImageFileName(FileNamePart(path))) {
        session.Bar().PropertyEdit = "background-image";
        PropertyEditChange(session);
    }
}

bool CopyIntoCssLocation(Session& session, const std::string& source, bool setAsValue) {
    ProjectItem* file = session.Active().File;
    const std::string activeFile = file ? FileNameOf(file) : std::string();
    const CopyPlan plan = PlanCopyIntoFolder(source, activeFile);
    if (plan.refusal != CopyRefusal::None) {
        session.Ui().ShowMessage(CopyRefusalText(plan));
        return false;
    }
    if (std::string error = CopyFileNoOverwrite(source, plan.target); !error.empty()) {
        session.Ui().ShowMessage(error);
        return false;
    }
    if (setAsValue)
        SetFileAsValue(session, plan.target);
    return true;
}

} // namespace plimo
