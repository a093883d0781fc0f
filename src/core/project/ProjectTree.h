#pragma once

#include "core/project/ProjectItem.h"
#include "core/project/ProjectTreeObserver.h"
#include "core/project/TreeBase.h"

namespace plimo {

// The project tree: directories, files and their style content. Owns every item; all
// structural changes go through it so that views and the modified marks follow.
class ProjectTree : public TreeBase<ProjectItem, ProjectTreeObserver> {
public:
    ProjectTree();

    // Adds an item relative to another; with no item, at the end of the top level.
    ProjectItem* Insert(ProjectItem* relative, InsertMode mode, CSSData&& data);
    ProjectItem* Insert(ProjectItem* relative, InsertMode mode, const CSSData& data) {
        return Insert(relative, mode, CSSData(data));
    }
    ProjectItem* AddChild(ProjectItem* parent, CSSData&& data) {
        return Insert(parent, InsertMode::LastChild, std::move(data));
    }
    ProjectItem* AddChild(ProjectItem* parent, const CSSData& data) {
        return Insert(parent, InsertMode::LastChild, CSSData(data));
    }
    void Delete(ProjectItem* item);
    void DeleteChildren(ProjectItem* item);
    // Moves an item (with its children) relative to another item.
    void Move(ProjectItem* item, ProjectItem* relative, InsertMode mode);
    void Clear();

private:
    // Outside a batch update, names the item whose file changed; inside, the caller marks it.
    void StructureChanged(ProjectItem* item);
};

using BatchUpdate = BasicBatchUpdate<ProjectTree>;

} // namespace plimo
