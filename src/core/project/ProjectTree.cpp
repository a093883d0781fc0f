#include "core/project/ProjectTree.h"

#include <algorithm>

namespace plimo {

ProjectTree::ProjectTree() { m_root.Data.Kind = ItemKind::Directory; }

std::size_t ProjectTree::ChildCountOf(const ProjectItem* parent) const {
    return parent ? parent->ChildCount() : m_root.ChildCount();
}

ProjectItem* ProjectTree::ChildOf(const ProjectItem* parent, std::size_t i) const {
    return parent ? parent->Child(i) : m_root.Child(i);
}

ProjectItem* ProjectTree::Attach(std::unique_ptr<ProjectItem> item, ProjectItem* relative,
                                 InsertMode mode) {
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
    ProjectItem* raw = item.get();
    raw->m_parent = parent;
    raw->m_row = int(row);
    parent->m_children.insert(parent->m_children.begin() + std::ptrdiff_t(row), std::move(item));
    for (auto* o : m_observers)
        o->ItemsInserted(Announced(parent), int(row), int(row));
    return raw;
}

ProjectItem* ProjectTree::Insert(ProjectItem* relative, InsertMode mode, CSSData data) {
    auto item = std::make_unique<ProjectItem>();
    item->Data = std::move(data);
    ProjectItem* raw = Attach(std::move(item), relative, mode);
    // Adding a child names the parent; inserting beside an item names the new item.
    StructureChanged(mode == InsertMode::LastChild || mode == InsertMode::FirstChild
                         ? relative
                         : raw);
    return raw;
}

std::unique_ptr<ProjectItem> ProjectTree::Detach(ProjectItem* item) {
    ProjectItem* parent = item->m_parent;
    int row = item->Row();
    FocusLeaving(item);
    for (auto* o : m_observers)
        o->ItemsAboutToBeRemoved(Announced(parent), row, row);
    auto owned = std::move(parent->m_children[std::size_t(row)]);
    parent->m_children.erase(parent->m_children.begin() + row);
    owned->m_parent = nullptr;
    for (auto* o : m_observers)
        o->ItemsRemoved(Announced(parent), row, row);
    return owned;
}

void ProjectTree::Delete(ProjectItem* item) {
    if (!item)
        return;
    ProjectItem* parent = Announced(item->m_parent);
    Detach(item);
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
    doomed.clear();
    StructureChanged(item);
}

void ProjectTree::Move(ProjectItem* item, ProjectItem* relative, InsertMode mode) {
    if (!item || item == relative || (relative && item->IsAncestorOf(relative)))
        return;
    ProjectItem* focused = m_focused;
    ProjectItem* oldParent = Announced(item->m_parent);
    auto owned = Detach(item);
    Attach(std::move(owned), relative, mode);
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

void ProjectTree::AddObserver(ProjectTreeObserver* observer) { m_observers.push_back(observer); }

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
