#pragma once

#include "core/app/Session.h"

namespace plimo {

// The project tree's commands that move, sort, open and close items. Each acts on the
// focused project item.
void MoveProjectItemUp(Session& session);
void MoveProjectItemDown(Session& session);
// Sorts the focused item's children; comments keep their places and nothing crosses them.
void SortItem(Session& session);
void FullExpandProjectItem(Session& session);
void FullCollapseProjectItem(Session& session);

} // namespace plimo
