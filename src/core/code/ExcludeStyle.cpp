#include "core/code/ExcludeStyle.h"

#include "core/engine/FileChecks.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

namespace {

constexpr KindSet InnerStyleKinds{ItemKind::Property, ItemKind::Selector, ItemKind::Media,
                                  ItemKind::Comment, ItemKind::AtRule};

bool ChildNamed(const ProjectItem* parent, const std::string& name) {
    bool found = false;
    parent->ForEachChild([&](const ProjectItem* c) { found = found || SameText(c->Name(), name); });
    return found;
}

// "style1.css" or the next numbered name that neither an item beside it nor a file in the
// folder has: saving the new sheet must not write over a file of the author's.
std::string FreeSheetName(const ProjectItem* file, const std::string& folder) {
    std::string name = DefaultFileName(ItemKind::StyleSheet);
    while (ChildNamed(file, name) || PathExists(folder + name))
        name = NextNumberedName(name);
    return name;
}

} // namespace

ProjectItem* ExcludeStyle(Project& project, ProjectItem* file) {
    if (!file)
        return nullptr;
    ProjectTree& tree = project.Tree();
    LoadBeforeEdit(project, file);
    const std::string folder = DirectoryOf(file);
    ProjectItem* sheet = nullptr;
    {
        BatchUpdate batch(tree);
        sheet = AddFileItem(project, KeptFromUrlDecoding(folder + FreeSheetName(file, folder)),
                            file, InsertMode::LastChild, ItemKind::StyleSheet);
        // The moved rules are all the sheet holds: a template's rules would change how the
        // page looks.
        sheet->Data.Value.clear();
        sheet->ContentLoaded = true;
        std::vector<ProjectItem*> moving;
        file->ForEachChild([&](ProjectItem* c) {
            if (c->IsKind(InnerStyleKinds))
                moving.push_back(c);
        });
        for (ProjectItem* item : moving)
            tree.Move(item, sheet, InsertMode::LastChild);
        sheet->HasChildrenMark = false;
        sheet->Expanded = true;
    }
    project.SetState(file, FileState::Modified);
    // The moved rules exist nowhere on disk yet: the sheet is unsaved work, and the close
    // question must name it.
    project.SetState(sheet, FileState::Modified);
    project.Focus(sheet);
    return sheet;
}

} // namespace plimo
