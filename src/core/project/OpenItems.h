#pragma once

#include "core/project/CSSData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plimo {

class ProjectItem;

// An item that was open, or holds open items, by its kind, name and place among the items
// noted with it: items read again from a text open where they were.
struct OpenItem {
    ItemKind kind;
    std::string name;
    std::size_t row;
    bool expanded;
    std::vector<OpenItem> below;
};

// The children of parent in rows [first, end) that are open or hold open items; rows are
// counted from first.
std::vector<OpenItem> OpenItemsBelow(const ProjectItem* parent, std::size_t first = 0,
                                     std::size_t end = std::size_t(-1));

// Each open item finds the new child (in rows [first, end)) of its kind and name; one whose
// name changed (the one being typed in) the child of its kind at its place.
void ReopenBelow(ProjectItem* parent, const std::vector<OpenItem>& open, std::size_t first = 0,
                 std::size_t end = std::size_t(-1));

} // namespace plimo
