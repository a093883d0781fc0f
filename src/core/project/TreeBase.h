#pragma once

#include "core/project/ChildArrays.h"
#include "core/project/ItemPool.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace plimo {

enum class InsertMode { LastChild, FirstChild, Before, After };

template <typename Node, typename Observer> class TreeBase;

// The structure shared by the nodes of the project tree and the theme trees: the parent,
// the ordered children and the node's place among its siblings.
template <typename Node> class TreeNode {
public:
    // The parent; nullptr for a node at the top level.
    Node* Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    std::size_t ChildCount() const { return m_children.size(); }
    Node* Child(std::size_t i) const { return m_children[i]; }
    Node* FirstChild() const { return m_children.empty() ? nullptr : m_children.front(); }
    Node* LastChild() const { return m_children.empty() ? nullptr : m_children.back(); }
    Node* NextSibling() const {
        if (!m_parent)
            return nullptr;
        std::size_t next = std::size_t(Row()) + 1;
        return next < m_parent->m_children.size() ? m_parent->m_children[next] : nullptr;
    }
    Node* PreviousSibling() const {
        int row = Row();
        return m_parent && row > 0 ? m_parent->m_children[std::size_t(row) - 1] : nullptr;
    }
    // Index among the parent's children: remembered, checked, and where a change in front
    // left it stale, set again with those of the stale siblings before it.
    int Row() const {
        if (!m_parent)
            return 0;
        const auto& siblings = m_parent->m_children;
        if (std::size_t(m_row) < siblings.size() && siblings[std::size_t(m_row)] == Self())
            return m_row;
        // Rows before RightRows() are right, so this node lies after them.
        for (std::size_t i = siblings.RightRows(); i < siblings.size(); ++i) {
            const TreeNode* sibling = siblings[i];
            sibling->m_row = int(i);
            if (sibling == this) {
                siblings.SetRightRows(i + 1);
                return m_row;
            }
        }
        siblings.SetRightRows(siblings.size());
        return m_row = -1;
    }
    bool IsAncestorOf(const Node* node) const {
        for (const TreeNode* n = node; n; n = n->m_parent)
            if (n == this)
                return true;
        return false;
    }
    template <typename F> void ForEachChild(F&& f) const {
        for (Node* c : m_children)
            f(c);
    }

protected:
    TreeNode() = default;
    ~TreeNode() = default;

private:
    template <typename, typename> friend class TreeBase;
    const Node* Self() const { return static_cast<const Node*>(this); }

    Node* m_parent = nullptr; // the hidden root for top-level nodes
    // Owned through the tree's pool; the row goes into its padding (a node's links in 24 bytes).
    [[no_unique_address]] ChildList<Node> m_children;
    mutable int m_row = 0;
};

// A tree of nodes kept in a pool: insertion, removal, moves, the focused node, batch
// updates and the observers that views and indexes attach. Observers get BatchBegun,
// BatchEnded, ItemsAboutToBeInserted, ItemsInserted, ItemsAboutToBeRemoved, ItemsRemoved,
// ItemChanged and FocusChanged; a parent of nullptr stands for the top level.
template <typename Node, typename Observer> class TreeBase {
public:
    TreeBase(const TreeBase&) = delete;
    TreeBase& operator=(const TreeBase&) = delete;

    std::size_t TopLevelCount() const { return m_root.m_children.size(); }
    Node* TopLevel(std::size_t i) const { return m_root.m_children[i]; }
    bool Empty() const { return m_root.m_children.empty(); }
    std::size_t ChildCountOf(const Node* parent) const {
        return parent ? parent->ChildCount() : m_root.ChildCount();
    }
    Node* ChildOf(const Node* parent, std::size_t i) const {
        return parent ? parent->Child(i) : m_root.Child(i);
    }

    Node* Focused() const { return m_focused; }
    void SetFocused(Node* node) {
        if (node == m_focused)
            return;
        m_focused = node;
        for (auto* o : m_observers)
            o->FocusChanged(node);
    }

    // Bulk changes run between these so that views refresh once; they nest.
    void BeginUpdate() {
        if (m_batchDepth++ == 0)
            for (auto* o : m_observers)
                o->BatchBegun();
    }
    void EndUpdate() {
        if (m_batchDepth > 0 && --m_batchDepth == 0)
            for (auto* o : m_observers)
                o->BatchEnded();
    }
    bool InBatch() const { return m_batchDepth > 0; }

    // A change of a node's record, made by the caller.
    void NotifyChanged(Node* node) {
        for (auto* o : m_observers)
            o->ItemChanged(node);
    }

    void AddObserver(Observer* observer) { m_observers.push_back(observer); }
    void RemoveObserver(Observer* observer) { std::erase(m_observers, observer); }

    // Depth first over every node; f returns false to skip a node's children.
    template <typename F> void Walk(F&& f) const { WalkBelow(&m_root, f); }

protected:
    TreeBase() = default;
    ~TreeBase() {
        for (Node* c : m_root.m_children)
            Destroy(c);
        m_root.m_children.Release(m_arrays);
    }

    template <typename... Args> Node* NewNode(Args&&... args) {
        return new (m_pool.Allocate()) Node(std::forward<Args>(args)...);
    }
    void Destroy(Node* node) {
        for (Node* c : node->m_children)
            Destroy(c);
        node->m_children.Release(m_arrays);
        node->~Node();
        m_pool.Deallocate(node);
    }

    Node* Container(Node* node) { return node ? node : &m_root; }
    Node* Announced(Node* parent) { return parent == &m_root ? nullptr : parent; }
    Node* ParentOf(Node* node) { return node->m_parent; }
    template <typename F> void ForEachObserver(F&& f) {
        for (auto* o : m_observers)
            f(o);
    }

    // Places a new node; one that finds no room (memory is short) goes back to the pool
    // before anything is announced.
    Node* Attach(Node* node, Node* relative, InsertMode mode) {
        try {
            TargetOf(relative, mode)->m_children.Reserve(m_arrays);
        } catch (...) {
            Destroy(node);
            throw;
        }
        return Place(node, relative, mode);
    }

    // Takes a node out of the tree; the focus never rests on a node that goes.
    Node* Detach(Node* node) {
        Node* parent = node->m_parent;
        int row = node->Row();
        if (m_focused && node->IsAncestorOf(m_focused))
            SetFocused(Announced(parent));
        for (auto* o : m_observers)
            o->ItemsAboutToBeRemoved(Announced(parent), row, row);
        SetRows(parent, parent->m_children.Erase(m_arrays, std::size_t(row)));
        node->m_parent = nullptr;
        for (auto* o : m_observers)
            o->ItemsRemoved(Announced(parent), row, row);
        return node;
    }

    void RemoveChildren(Node* node) {
        Node* parent = Container(node);
        if (parent->m_children.empty())
            return;
        if (m_focused && m_focused != parent && parent->IsAncestorOf(m_focused))
            SetFocused(Announced(parent));
        int last = int(parent->m_children.size()) - 1;
        for (auto* o : m_observers)
            o->ItemsAboutToBeRemoved(Announced(parent), 0, last);
        ChildList<Node> doomed;
        parent->m_children.MoveTo(doomed);
        for (auto* o : m_observers)
            o->ItemsRemoved(Announced(parent), 0, last);
        for (Node* c : doomed)
            Destroy(c);
        doomed.Release(m_arrays);
    }

    // Moves a node (with its subtree); refused into itself or below itself.
    bool MoveNode(Node* node, Node* relative, InsertMode mode) {
        if (!node || node == relative || (relative && node->IsAncestorOf(relative)))
            return false;
        Node* focused = m_focused;
        // Room first: a node taken out must find its place again. After the erase the list
        // it left has room for one more as well.
        TargetOf(relative, mode)->m_children.Reserve(m_arrays);
        Place(Detach(node), relative, mode);
        if (focused && node->IsAncestorOf(focused))
            SetFocused(focused);
        return true;
    }

private:
    // The node that a new node goes below.
    Node* TargetOf(Node* relative, InsertMode mode) {
        if (!relative || mode == InsertMode::LastChild || mode == InsertMode::FirstChild)
            return Container(relative);
        return relative->m_parent;
    }

    // Needs the room that Reserve made in the target's list.
    Node* Place(Node* node, Node* relative, InsertMode mode) {
        Node* parent = TargetOf(relative, mode);
        std::size_t row = 0;
        if (!relative || mode == InsertMode::LastChild || mode == InsertMode::FirstChild)
            row = mode == InsertMode::FirstChild ? 0 : parent->m_children.size();
        else
            row = std::size_t(relative->Row()) + (mode == InsertMode::After ? 1 : 0);
        for (auto* o : m_observers)
            o->ItemsAboutToBeInserted(Announced(parent), int(row), int(row));
        node->m_parent = parent;
        node->m_row = int(row);
        SetRows(parent, parent->m_children.Insert(row, node));
        for (auto* o : m_observers)
            o->ItemsInserted(Announced(parent), int(row), int(row));
        return node;
    }

    // Sets the rows of a short list's children from the given one on; a long list's are
    // set as they are asked for.
    static void SetRows(Node* parent, std::size_t from) {
        const auto& children = parent->m_children;
        for (std::size_t i = from; i < children.size(); ++i)
            children[i]->m_row = int(i);
    }

    template <typename F> static void WalkBelow(const Node* parent, F& f) {
        for (Node* c : parent->m_children)
            if (f(c))
                WalkBelow(c, f);
    }

    // Nodes come from a pool: a large sheet makes hundreds of thousands of them.
    ItemPool<Node> m_pool;
    ChildArrays<Node> m_arrays;
    Node m_root;
    Node* m_focused = nullptr;
    int m_batchDepth = 0;
    std::vector<Observer*> m_observers;
};

// Keeps a batch update of a tree open for its scope.
template <typename Tree> class BasicBatchUpdate {
public:
    explicit BasicBatchUpdate(Tree& tree) : m_tree(tree) { m_tree.BeginUpdate(); }
    ~BasicBatchUpdate() { m_tree.EndUpdate(); }
    BasicBatchUpdate(const BasicBatchUpdate&) = delete;
    BasicBatchUpdate& operator=(const BasicBatchUpdate&) = delete;

private:
    Tree& m_tree;
};

} // namespace plimo
