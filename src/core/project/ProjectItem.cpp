/*
 * Answers where a node sits among its siblings from the parent's child list. Row finds the node's
 * index and caches it in m_row, and both sibling lookups build on Row. IsAncestorOf walks parent
 * links upward.
 */
#include "core/project/ProjectItem.h"

namespace plimo {

int ProjectItem::Row() const {
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    // The cached row is used only while that slot still holds this node; otherwise a linear search
    // refreshes it, and -1 means the parent does not list the node.
    if (m_row >= 0 && std::size_t(m_row) < siblings.size() && siblings[std::size_t(m_row)] == this)
        return m_row;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this)
            return m_row = int(i);
    return -1;
}

ProjectItem* ProjectItem::NextSibling() const {
    if (!m_parent)
        return nullptr;
    std::size_t next = std::size_t(Row()) + 1;
    return next < m_parent->m_children.size() ? m_parent->m_children[next] : nullptr;
}

ProjectItem* ProjectItem::PreviousSibling() const {
    if (!m_parent)
        return nullptr;
    int row = Row();
    return row > 0 ? m_parent->m_children[std::size_t(row) - 1] : nullptr;
}

bool ProjectItem::IsAncestorOf(const ProjectItem* item) const {
    // The walk starts at item itself, so a node counts as its own ancestor.
    for (; item; item = item->m_parent)
        if (item == this)
            return true;
    return false;
}

} // namespace plimo
