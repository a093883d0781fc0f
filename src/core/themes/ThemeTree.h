#pragma once

#include "core/themes/ThemeNode.h"
#include "core/themes/ThemeTreeObserver.h"

#include <functional>
#include <vector>

namespace plimo {

enum class AttachMode { LastChild, FirstChild, Before, After };

// One of the three theme trees (selectors, properties, value sets): themes at the top
// level, groups, selectors or properties and values below them.
class ThemeTree {
public:
    explicit ThemeTree(ThemeKind kind) : m_kind(kind) {}
    ThemeTree(const ThemeTree&) = delete;
    ThemeTree& operator=(const ThemeTree&) = delete;

    ThemeKind Kind() const { return m_kind; }

    std::size_t TopLevelCount() const { return m_root.ChildCount(); }
    ThemeNode* TopLevel(std::size_t i) const { return m_root.Child(i); }
    bool Empty() const { return m_root.ChildCount() == 0; }
    std::size_t ChildCountOf(const ThemeNode* parent) const;
    ThemeNode* ChildOf(const ThemeNode* parent, std::size_t i) const;

    // Adds a node relative to another; with no node, at the end of the top level.
    ThemeNode* Insert(ThemeNode* relative, AttachMode mode, SpaceData data, CheckType type);
    ThemeNode* AddChild(ThemeNode* parent, SpaceData data, CheckType type) {
        return Insert(parent, AttachMode::LastChild, std::move(data), type);
    }
    void Delete(ThemeNode* node);
    void DeleteChildren(ThemeNode* node);
    void Move(ThemeNode* node, ThemeNode* relative, AttachMode mode);
    void Clear();

    void SetState(ThemeNode* node, CheckState state);
    void SetType(ThemeNode* node, CheckType type);
    // Announces a change of a node's record made by the caller.
    void NotifyChanged(ThemeNode* node);

    void BeginUpdate();
    void EndUpdate();

    ThemeNode* Focused() const { return m_focused; }
    void SetFocused(ThemeNode* node);

    void AddObserver(ThemeTreeObserver* observer) { m_observers.push_back(observer); }
    void RemoveObserver(ThemeTreeObserver* observer);

    // Depth first over every node; f returns false to skip a node's children.
    void Walk(const std::function<bool(ThemeNode*)>& f) const { WalkBelow(&m_root, f); }

private:
    static void WalkBelow(const ThemeNode* parent, const std::function<bool(ThemeNode*)>& f);
    ThemeNode* Container(ThemeNode* node) { return node ? node : &m_root; }
    ThemeNode* Announced(ThemeNode* parent) { return parent == &m_root ? nullptr : parent; }
    std::unique_ptr<ThemeNode> Detach(ThemeNode* node);
    ThemeNode* Attach(std::unique_ptr<ThemeNode> node, ThemeNode* relative, AttachMode mode);

    ThemeKind m_kind;
    ThemeNode m_root;
    ThemeNode* m_focused = nullptr;
    int m_batchDepth = 0;
    std::vector<ThemeTreeObserver*> m_observers;
};

} // namespace plimo
