#pragma once

namespace plimo {

class ProjectItem;

// The items derived from the focused project item.
struct ActiveItems {
    ProjectItem* Directory = nullptr;
    ProjectItem* File = nullptr;
    ProjectItem* Document = nullptr;
    ProjectItem* Style = nullptr;
    ProjectItem* Selector = nullptr;
    ProjectItem* Property = nullptr;
};

} // namespace plimo
