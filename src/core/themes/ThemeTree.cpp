/*
 * Creates and updates theme tree nodes: Insert fills a fresh node before attaching it, and the
 * setters notify observers, SetState only when the state really changes.
 */
#include "core/themes/ThemeTree.h"

namespace plimo {

ThemeNode* ThemeTree::Insert(ThemeNode* relative, AttachMode mode, SpaceData data, CheckType type) {
    ThemeNode* node = NewNode();
    node->Data = std::move(data);
    node->Type = type;
    return Attach(node, relative, mode);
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

} // namespace plimo
