#pragma once

#include "core/project/CSSData.h"

#include <vector>

namespace plimo {

// One node of the project tree: its record, its marks and its children. The tree
// (ProjectTree) is the only place that changes the structure.
class ProjectItem {
public:
    CSSData Data;
    // Hidden items stay in the tree but are neither shown nor written.
    bool Visible = true;
    // Set once a file item's file has been read into the tree.
    bool ContentLoaded = false;
    // Shows an expand button before the content has been read.
    bool HasChildrenMark = false;
    bool Expanded = false;

    ItemKind Kind() const { return Data.Kind; }
    const std::string& Name() const { return Data.Name; }
    bool IsKind(KindSet kinds) const { return kinds.Has(Data.Kind); }

    // The parent item; nullptr for an item at the top level.
    ProjectItem* Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    std::size_t ChildCount() const { return m_children.size(); }
    ProjectItem* Child(std::size_t i) const { return m_children[i]; }
    ProjectItem* FirstChild() const { return m_children.empty() ? nullptr : Child(0); }
    ProjectItem* LastChild() const { return m_children.empty() ? nullptr : m_children.back(); }
    ProjectItem* NextSibling() const;
    ProjectItem* PreviousSibling() const;
    // Index among the parent's children.
    int Row() const;
    bool HasChildren() const { return !m_children.empty() || HasChildrenMark; }
    bool IsAncestorOf(const ProjectItem* item) const;

    template <typename F> void ForEachChild(F&& f) const {
        for (ProjectItem* c : m_children)
            f(c);
    }

private:
    friend class ProjectTree;
    ProjectItem* m_parent = nullptr;      // the hidden root for top-level items
    std::vector<ProjectItem*> m_children; // owned through the tree's item pool
    mutable int m_row = 0;
};

} // namespace plimo
