#include "core/project/ProjectTree.h"

namespace plimo {

ProjectTree::ProjectTree() {
    Container(nullptr)->Data.Kind = ItemKind::Directory;
}

ProjectItem* ProjectTree::Insert(ProjectItem* relative, InsertMode mode, CSSData&& data) {
    ProjectItem* item = NewNode(std::move(data));
    Attach(item, relative, mode);
    // Adding a child names the parent; inserting beside an item names the new item.
    StructureChanged(mode == InsertMode::LastChild || mode == InsertMode::FirstChild ? relative
                                                                                     : item);
    return item;
}

void ProjectTree::Delete(ProjectItem* item) {
    if (!item)
        return;
    ProjectItem* parent = Announced(ParentOf(item));
    Destroy(Detach(item));
    StructureChanged(parent);
}

void ProjectTree::DeleteChildren(ProjectItem* item) {
    if (ChildCountOf(item) == 0)
        return;
    RemoveChildren(item);
    StructureChanged(item);
}

void ProjectTree::Move(ProjectItem* item, ProjectItem* relative, InsertMode mode) {
    ProjectItem* oldParent = item ? Announced(ParentOf(item)) : nullptr;
    if (!MoveNode(item, relative, mode))
        return;
    StructureChanged(oldParent);
    // A new order among the same children changes their parent only (a file item keeps its
    // text); a move to another parent may give a file item a new path, or a rule a new file.
    if (ProjectItem* newParent = Announced(ParentOf(item)); newParent != oldParent) {
        // The style element it was read from is one of its old page's.
        item->StyleElement = 0;
        StructureChanged(item);
    }
}

void ProjectTree::Clear() {
    BatchUpdate batch(*this);
    SetFocused(nullptr);
    DeleteChildren(nullptr);
}

void ProjectTree::StructureChanged(ProjectItem* item) {
    if (InBatch())
        return;
    ForEachObserver([&](ProjectTreeObserver* o) { o->StructureChanged(item); });
}

} // namespace plimo
