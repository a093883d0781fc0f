#pragma once

namespace plimo {

class ThemeNode;

// What a view of a theme tree hears. A parent of nullptr stands for the top level.
class ThemeTreeObserver {
public:
    virtual ~ThemeTreeObserver() = default;
    virtual void BatchBegun() {}
    virtual void BatchEnded() {}
    virtual void NodesAboutToBeInserted(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void NodesInserted(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void NodesAboutToBeRemoved(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void NodesRemoved(ThemeNode* /*parent*/, int /*first*/, int /*last*/) {}
    // The record, the check type or the check state of a node changed.
    virtual void NodeChanged(ThemeNode* /*node*/) {}
    virtual void FocusChanged(ThemeNode* /*focused*/) {}
};

} // namespace plimo
