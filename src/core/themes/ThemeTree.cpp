#include "core/themes/ThemeTree.h"

#include <algorithm>

namespace plimo {

std::size_t ThemeTree::ChildCountOf(const ThemeNode* parent) const {
    return parent ? parent->ChildCount() : m_root.ChildCount();
}

ThemeNode* ThemeTree::ChildOf(const ThemeNode* parent, std::size_t i) const {
    return parent ? parent->Child(i) : m_root.Child(i);
}

ThemeNode* ThemeTree::Attach(std::unique_ptr<ThemeNode> node, ThemeNode* relative,
                             AttachMode mode) {
    ThemeNode* parent = nullptr;
    std::size_t row = 0;
    if (!relative || mode == AttachMode::LastChild || mode == AttachMode::FirstChild) {
        parent = Container(relative);
        row = mode == AttachMode::FirstChild ? 0 : parent->m_children.size();
    } else {
        parent = relative->m_parent;
        row = std::size_t(relative->Row()) + (mode == AttachMode::After ? 1 : 0);
    }
    for (auto* o : m_observers)
        o->NodesAboutToBeInserted(Announced(parent), int(row), int(row));
    ThemeNode* raw = node.get();
    raw->m_parent = parent;
    parent->m_children.insert(parent->m_children.begin() + std::ptrdiff_t(row), std::move(node));
    for (auto* o : m_observers)
        o->NodesInserted(Announced(parent), int(row), int(row));
    return raw;
}

ThemeNode* ThemeTree::Insert(ThemeNode* relative, AttachMode mode, SpaceData data, CheckType type) {
    auto node = std::make_unique<ThemeNode>();
    node->Data = std::move(data);
    node->Type = type;
    return Attach(std::move(node), relative, mode);
}

std::unique_ptr<ThemeNode> ThemeTree::Detach(ThemeNode* node) {
    ThemeNode* parent = node->m_parent;
    int row = node->Row();
    if (m_focused && node->IsAncestorOf(m_focused))
        SetFocused(Announced(parent));
    for (auto* o : m_observers)
        o->NodesAboutToBeRemoved(Announced(parent), row, row);
    auto owned = std::move(parent->m_children[std::size_t(row)]);
    parent->m_children.erase(parent->m_children.begin() + row);
    owned->m_parent = nullptr;
    for (auto* o : m_observers)
        o->NodesRemoved(Announced(parent), row, row);
    return owned;
}

void ThemeTree::Delete(ThemeNode* node) {
    if (node)
        Detach(node);
}

void ThemeTree::DeleteChildren(ThemeNode* node) {
    ThemeNode* parent = Container(node);
    if (parent->m_children.empty())
        return;
    if (m_focused && m_focused != parent && parent->IsAncestorOf(m_focused))
        SetFocused(Announced(parent));
    int last = int(parent->m_children.size()) - 1;
    for (auto* o : m_observers)
        o->NodesAboutToBeRemoved(Announced(parent), 0, last);
    auto doomed = std::move(parent->m_children);
    parent->m_children.clear();
    for (auto* o : m_observers)
        o->NodesRemoved(Announced(parent), 0, last);
}

void ThemeTree::Move(ThemeNode* node, ThemeNode* relative, AttachMode mode) {
    if (!node || node == relative || (relative && node->IsAncestorOf(relative)))
        return;
    ThemeNode* focused = m_focused;
    Attach(Detach(node), relative, mode);
    if (focused && node->IsAncestorOf(focused))
        SetFocused(focused);
}

void ThemeTree::Clear() {
    SetFocused(nullptr);
    DeleteChildren(nullptr);
}

void ThemeTree::SetState(ThemeNode* node, CheckState state) {
    if (node->State == state)
        return;
    node->State = state;
    NotifyChanged(node);
}

void ThemeTree::SetType(ThemeNode* node, CheckType type) {
    node->Type = type;
    NotifyChanged(node);
}

void ThemeTree::NotifyChanged(ThemeNode* node) {
    for (auto* o : m_observers)
        o->NodeChanged(node);
}

void ThemeTree::BeginUpdate() {
    if (m_batchDepth++ == 0)
        for (auto* o : m_observers)
            o->BatchBegun();
}

void ThemeTree::EndUpdate() {
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        for (auto* o : m_observers)
            o->BatchEnded();
}

void ThemeTree::SetFocused(ThemeNode* node) {
    if (node == m_focused)
        return;
    m_focused = node;
    for (auto* o : m_observers)
        o->FocusChanged(node);
}

void ThemeTree::RemoveObserver(ThemeTreeObserver* observer) {
    std::erase(m_observers, observer);
}

void ThemeTree::WalkBelow(const ThemeNode* parent, const std::function<bool(ThemeNode*)>& f) {
    for (const auto& c : parent->m_children)
        if (f(c.get()))
            WalkBelow(c.get(), f);
}

} // namespace plimo
