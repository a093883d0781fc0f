#pragma once

#include "core/project/ItemPool.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectTreeObserver.h"

#include <vector>

namespace plimo {

enum class InsertMode { LastChild, FirstChild, Before, After };

// The project tree: directories, files and their style content. Owns every item; all
// structural changes go through it so that views and the modified marks follow.
class ProjectTree {
public:
    ProjectTree();
    ~ProjectTree();
    ProjectTree(const ProjectTree&) = delete;
    ProjectTree& operator=(const ProjectTree&) = delete;

    // Top-level items.
    std::size_t TopLevelCount() const { return m_root.m_children.size(); }
    ProjectItem* TopLevel(std::size_t i) const { return m_root.Child(i); }
    bool Empty() const { return m_root.m_children.empty(); }
    // Children of an item, or the top level for nullptr.
    std::size_t ChildCountOf(const ProjectItem* parent) const;
    ProjectItem* ChildOf(const ProjectItem* parent, std::size_t i) const;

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

    // Changes of an item's record are announced by the caller through this.
    void NotifyChanged(ProjectItem* item);

    // Bulk changes run between these so that views refresh once; they nest.
    void BeginUpdate();
    void EndUpdate();
    bool InBatch() const { return m_batchDepth > 0; }

    ProjectItem* Focused() const { return m_focused; }
    void SetFocused(ProjectItem* item);

    void AddObserver(ProjectTreeObserver* observer);
    void RemoveObserver(ProjectTreeObserver* observer);

    // Depth-first walk over every item; f returns false to skip an item's children.
    template <typename F> void Walk(F&& f) const { WalkBelow(&m_root, f); }

private:
    template <typename F> static void WalkBelow(const ProjectItem* parent, F& f) {
        for (ProjectItem* c : parent->m_children)
            if (f(c))
                WalkBelow(c, f);
    }
    ProjectItem* Container(ProjectItem* item) { return item ? item : &m_root; }
    ProjectItem* Announced(ProjectItem* parent) { return parent == &m_root ? nullptr : parent; }
    ProjectItem* Detach(ProjectItem* item);
    ProjectItem* Attach(ProjectItem* item, ProjectItem* relative, InsertMode mode);
    ProjectItem* NewItem(CSSData&& data);
    void Destroy(ProjectItem* item);
    void StructureChanged(ProjectItem* item);
    void FocusLeaving(ProjectItem* removed);

    // Items come from a pool: a large sheet makes hundreds of thousands of them.
    ItemPool<ProjectItem> m_pool;
    ProjectItem m_root;
    ProjectItem* m_focused = nullptr;
    int m_batchDepth = 0;
    std::vector<ProjectTreeObserver*> m_observers;
};

// Helper that keeps a batch update open for its scope.
class BatchUpdate {
public:
    explicit BatchUpdate(ProjectTree& tree) : m_tree(tree) { m_tree.BeginUpdate(); }
    ~BatchUpdate() { m_tree.EndUpdate(); }
    BatchUpdate(const BatchUpdate&) = delete;
    BatchUpdate& operator=(const BatchUpdate&) = delete;

private:
    ProjectTree& m_tree;
};

} // namespace plimo
