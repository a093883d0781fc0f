/*
 * Locates a node among its parent's children and walks to its siblings and ancestors through the
 * parent links. Each sibling step costs a linear search in Row.
 */
#include "core/themes/ThemeNode.h"

namespace plimo {

int ThemeNode::Row() const {
    // Top-level nodes answer 0 without a search; a node missing from its parent's list gets -1.
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return int(i);
    return -1;
}

ThemeNode* ThemeNode::NextSibling() const {
    if (!m_parent)
        return nullptr;
    std::size_t next = std::size_t(Row()) + 1;
    return next < m_parent->m_children.size() ? m_parent->m_children[next].get() : nullptr;
}

ThemeNode* ThemeNode::PreviousSibling() const {
    if (!m_parent)
        return nullptr;
    int row = Row();
    return row > 0 ? m_parent->m_children[std::size_t(row) - 1].get() : nullptr;
}

// A node counts as its own ancestor, because the walk starts at node itself.
bool ThemeNode::IsAncestorOf(const ThemeNode* node) const {
    for (; node; node = node->m_parent)
        if (node == this)
            return true;
    return false;
}

ThemeNode* ThemeNode::TopLevel() {
    ThemeNode* node = this;
    while (node->Parent())
        node = node->Parent();
    return node;
}

} // namespace plimo
