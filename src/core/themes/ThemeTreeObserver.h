#pragma once

namespace plimo {

class ThemeNode;

// What a view or an index of a theme tree hears. A parent of nullptr stands for the top level.
class ThemeTreeObserver {
public:
    virtual ~ThemeTreeObserver() = default;
    virtual void BatchBegun() {}
    virtual void BatchEnded() {}
    virtual void ItemsAboutToBeInserted(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void ItemsInserted(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void ItemsAboutToBeRemoved(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void ItemsRemoved(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    // The record, the check type or the check state of a node changed.
    virtual void ItemChanged(ThemeNode* /*node*/) {}
    virtual void FocusChanged(ThemeNode* /*focused*/) {}
};

} // namespace plimo
