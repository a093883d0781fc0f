#pragma once

namespace plimo {

class ProjectItem;
class Session;

// "Add Directory...": the folder dialog (OK "Add"), starting at the focused item's folder;
// the chosen folder becomes a top-level directory item. nullptr on Cancel.
ProjectItem* AddDirectory(Session& session);

} // namespace plimo
