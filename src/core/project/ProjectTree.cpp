#include "core/project/ProjectTree.h"

#include <algorithm>

namespace plimo {

ProjectTree::ProjectTree() {
    m_root.Data.Kind = ItemKind::Directory;
}

ProjectTree::~ProjectTree() {
    for (ProjectItem* c : m_root.m_children)
        Destroy(c);
}

ProjectItem* ProjectTree::NewItem(CSSData&& data) {
    void* memory = m_pool.Allocate();
    auto* item = new (memory) ProjectItem;
    item->Data = std::move(data);
    return item;
}

void ProjectTree::Destroy(ProjectItem* item) {
    for (ProjectItem* c : item->m_children)
        Destroy(c);
    item->~ProjectItem();
    m_pool.Deallocate(item);
}

std::size_t ProjectTree::ChildCountOf(const ProjectItem* parent) const {
    return parent ? parent->ChildCount() : m_root.ChildCount();
}

ProjectItem* ProjectTree::ChildOf(const ProjectItem* parent, std::size_t i) const {
    return parent ? parent->Child(i) : m_root.Child(i);
}

ProjectItem* ProjectTree::Attach(ProjectItem* item, ProjectItem* relative, InsertMode mode) {
    ProjectItem* parent = nullptr;
    std::size_t row = 0;
    if (!relative || mode == InsertMode::LastChild || mode == InsertMode::FirstChild) {
        parent = Container(relative);
        row = mode == InsertMode::FirstChild ? 0 : parent->m_children.size();
    } else {
        parent = relative->m_parent;
        row = std::size_t(relative->Row()) + (mode == InsertMode::After ? 1 : 0);
    }
    for (auto* o : m_observers)
        o->ItemsAboutToBeInserted(Announced(parent), int(row), int(row));
    ProjectItem* raw = item;
    // Rules mostly hold a few declarations: start with room for them.
    if (parent->m_children.capacity() == 0)
        parent->m_children.reserve(4);
    raw->m_parent = parent;
    raw->m_row = int(row);
    parent->m_children.insert(parent->m_children.begin() + std::ptrdiff_t(row), item);
    for (auto* o : m_observers)
        o->ItemsInserted(Announced(parent), int(row), int(row));
    return raw;
}

ProjectItem* ProjectTree::Insert(ProjectItem* relative, InsertMode mode, CSSData&& data) {
    ProjectItem* raw = Attach(NewItem(std::move(data)), relative, mode);
    // Adding a child names the parent; inserting beside an item names the new item.
    StructureChanged(mode == InsertMode::LastChild || mode == InsertMode::FirstChild ? relative
                                                                                     : raw);
    return raw;
}

ProjectItem* ProjectTree::Detach(ProjectItem* item) {
    ProjectItem* parent = item->m_parent;
    int row = item->Row();
    FocusLeaving(item);
    for (auto* o : m_observers)
        o->ItemsAboutToBeRemoved(Announced(parent), row, row);
    parent->m_children.erase(parent->m_children.begin() + row);
    item->m_parent = nullptr;
    for (auto* o : m_observers)
        o->ItemsRemoved(Announced(parent), row, row);
    return item;
}

void ProjectTree::Delete(ProjectItem* item) {
    if (!item)
        return;
    ProjectItem* parent = Announced(item->m_parent);
    Destroy(Detach(item));
    StructureChanged(parent);
}

void ProjectTree::DeleteChildren(ProjectItem* item) {
    ProjectItem* parent = Container(item);
    if (parent->m_children.empty())
        return;
    if (m_focused && m_focused != parent && parent->IsAncestorOf(m_focused))
        SetFocused(Announced(parent));
    int last = int(parent->m_children.size()) - 1;
    for (auto* o : m_observers)
        o->ItemsAboutToBeRemoved(Announced(parent), 0, last);
    auto doomed = std::move(parent->m_children);
    parent->m_children.clear();
    for (auto* o : m_observers)
        o->ItemsRemoved(Announced(parent), 0, last);
    for (ProjectItem* c : doomed)
        Destroy(c);
    StructureChanged(item);
}

void ProjectTree::Move(ProjectItem* item, ProjectItem* relative, InsertMode mode) {
    if (!item || item == relative || (relative && item->IsAncestorOf(relative)))
        return;
    ProjectItem* focused = m_focused;
    ProjectItem* oldParent = Announced(item->m_parent);
    Attach(Detach(item), relative, mode);
    if (focused && item->IsAncestorOf(focused))
        SetFocused(focused);
    StructureChanged(oldParent);
    StructureChanged(item);
}

void ProjectTree::Clear() {
    BatchUpdate batch(*this);
    SetFocused(nullptr);
    DeleteChildren(nullptr);
}

void ProjectTree::NotifyChanged(ProjectItem* item) {
    for (auto* o : m_observers)
        o->ItemChanged(item);
}

void ProjectTree::BeginUpdate() {
    if (m_batchDepth++ == 0)
        for (auto* o : m_observers)
            o->BatchBegun();
}

void ProjectTree::EndUpdate() {
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        for (auto* o : m_observers)
            o->BatchEnded();
}

void ProjectTree::SetFocused(ProjectItem* item) {
    if (item == m_focused)
        return;
    m_focused = item;
    for (auto* o : m_observers)
        o->FocusChanged(item);
}

void ProjectTree::AddObserver(ProjectTreeObserver* observer) {
    m_observers.push_back(observer);
}

void ProjectTree::RemoveObserver(ProjectTreeObserver* observer) {
    std::erase(m_observers, observer);
}

// Inside a batch update the caller marks the file itself.
void ProjectTree::StructureChanged(ProjectItem* item) {
    if (m_batchDepth > 0)
        return;
    for (auto* o : m_observers)
        o->StructureChanged(item);
}

// The focus never rests on an item that is going away: it moves to the removed item's parent.
void ProjectTree::FocusLeaving(ProjectItem* removed) {
    if (m_focused && removed->IsAncestorOf(m_focused))
        SetFocused(Announced(removed->m_parent));
}

} // namespace plimo
