/*
 * Notes which items of a subtree are expanded, as a tree of kind, name and row counted from first,
 * and applies such a note to children read again. Items neither open nor holding open items are
 * left out, and children that match no entry keep their state.
 */
#include "core/project/OpenItems.h"

#include "core/project/ProjectItem.h"

#include <algorithm>

namespace plimo {

std::vector<OpenItem> OpenItemsBelow(const ProjectItem* parent, std::size_t first,
                                     std::size_t end) {
    std::vector<OpenItem> open;
    end = std::min(end, parent->ChildCount());
    for (std::size_t row = first; row < end; ++row) {
        const ProjectItem* child = parent->Child(row);
        // Below is noted over all of the child's rows, so a closed child with an open descendant
        // still enters the list.
        std::vector<OpenItem> below = OpenItemsBelow(child);
        if (child->Expanded || !below.empty())
            open.push_back({child->Kind(), child->Name().str(), row - first, child->Expanded,
                            std::move(below)});
    }
    return open;
}

void ReopenBelow(ProjectItem* parent, const std::vector<OpenItem>& open, std::size_t first,
                 std::size_t end) {
    if (open.empty())
        return;
    end = std::min(end, parent->ChildCount());
    // Zero when first lies past end, so no row is touched.
    const std::size_t count = end > first ? end - first : 0;
    const auto child = [&](std::size_t row) { return parent->Child(first + row); };
    std::vector<const OpenItem*> match(count, nullptr);
    std::vector<bool> used(open.size(), false);
    for (std::size_t i = 0; i < open.size(); ++i)
        for (std::size_t row = 0; row < count && !used[i]; ++row) {
            const ProjectItem* c = child(row);
            // Each child takes at most one entry and each entry at most one child: the first
            // unclaimed child of its kind and name in row order.
            if (!match[row] && c->Kind() == open[i].kind && c->Name() == open[i].name) {
                match[row] = &open[i];
                used[i] = true;
            }
        }
    for (std::size_t i = 0; i < open.size(); ++i) {
        const std::size_t row = open[i].row;
        // An entry whose name matched no child falls back to the child of its kind at its noted
        // row, if no entry has claimed that row.
        if (!used[i] && row < count && !match[row] && child(row)->Kind() == open[i].kind)
            match[row] = &open[i];
    }
    for (std::size_t row = 0; row < count; ++row)
        if (match[row]) {
            child(row)->Expanded = match[row]->expanded;
            ReopenBelow(child(row), match[row]->below);
        }
}

} // namespace plimo
