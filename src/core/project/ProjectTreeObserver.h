#pragma once

namespace plimo {

class ProjectItem;

// What a view of the project tree hears. A parent of nullptr stands for the root.
class ProjectTreeObserver {
public:
    virtual ~ProjectTreeObserver() = default;
    virtual void BatchBegun() {}
    virtual void BatchEnded() {}
    virtual void ItemsAboutToBeInserted(ProjectItem* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void ItemsInserted(ProjectItem* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void ItemsAboutToBeRemoved(ProjectItem* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void ItemsRemoved(ProjectItem* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void ItemChanged(ProjectItem* /*item*/) {}
    // A structural change outside a batch update; names the item whose file changed.
    virtual void StructureChanged(ProjectItem* /*item*/) {}
    virtual void FocusChanged(ProjectItem* /*focused*/) {}
};

} // namespace plimo
