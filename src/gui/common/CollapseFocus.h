#pragma once

class QTreeView;

namespace plimo {

// When a node of the view collapses over its focused item, the collapsed node takes the
// focus: keys such as Alt+Del and Enter must act on a row the user can see.
void FocusCollapsedNodes(QTreeView* view);

} // namespace plimo
