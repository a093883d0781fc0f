#pragma once

#include "core/project/TreeBase.h"
#include "core/themes/ThemeNode.h"
#include "core/themes/ThemeTreeObserver.h"

#include <functional>

namespace plimo {

// Where a node goes relative to another: the drop modes' attach modes.
using AttachMode = InsertMode;

// One of the three theme trees (selectors, properties, value sets): themes at the top
// level, groups, selectors or properties and values below them.
class ThemeTree : public TreeBase<ThemeNode, ThemeTreeObserver> {
public:
    explicit ThemeTree(ThemeKind kind) : m_kind(kind) {}

    ThemeKind Kind() const { return m_kind; }

    // Adds a node relative to another; with no node, at the end of the top level.
    ThemeNode* Insert(ThemeNode* relative, AttachMode mode, SpaceData data, CheckType type);
    ThemeNode* AddChild(ThemeNode* parent, SpaceData data, CheckType type) {
        return Insert(parent, AttachMode::LastChild, std::move(data), type);
    }
    void Delete(ThemeNode* node) {
        if (node)
            Destroy(Detach(node));
    }
    void DeleteChildren(ThemeNode* node) { RemoveChildren(node); }
    void Move(ThemeNode* node, ThemeNode* relative, AttachMode mode) {
        MoveNode(node, relative, mode);
    }
    void Clear() {
        SetFocused(nullptr);
        RemoveChildren(nullptr);
    }

    void SetState(ThemeNode* node, CheckState state);
    void SetType(ThemeNode* node, CheckType type);

private:
    ThemeKind m_kind;
};

using ThemeBatchUpdate = BasicBatchUpdate<ThemeTree>;

} // namespace plimo
