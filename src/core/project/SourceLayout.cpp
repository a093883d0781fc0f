#include "core/project/SourceLayout.h"

#include "core/project/ProjectTree.h"

#include <algorithm>

namespace plimo {

SourceLayout::SourceLayout(std::string text, const ProjectItem* root) : m_text(std::move(text)) {
    Entry whole;
    whole.item = root;
    whole.kind = root ? root->Kind() : ItemKind::StyleSheet;
    whole.begin = whole.bodyBegin = 0;
    whole.end = whole.bodyEnd = std::uint32_t(m_text.size());
    m_entries.push_back(std::move(whole));
}

std::uint32_t SourceLayout::Add(std::uint32_t parent, const ProjectItem* item, std::size_t begin,
                                std::size_t end) {
    const std::uint32_t index = Size();
    Entry entry;
    entry.item = item;
    entry.name = item->Data.Name;
    entry.value = item->Data.Value;
    entry.kind = item->Data.Kind;
    entry.important = item->Data.Important;
    entry.begin = std::uint32_t(begin);
    entry.end = end == std::string::npos ? kNone : std::uint32_t(end);
    entry.parent = parent;
    m_entries.push_back(std::move(entry));
    Entry& up = m_entries[parent];
    if (up.lastChild == kNone)
        up.firstChild = index;
    else
        m_entries[up.lastChild].nextSibling = index;
    up.lastChild = index;
    return index;
}

void SourceLayout::Finish(std::uint32_t first, std::size_t limit) {
    const auto size = std::uint32_t(std::min(limit, m_text.size()));
    for (std::uint32_t i = first; i < Size(); ++i) {
        Entry& e = m_entries[i];
        if (e.end == kNone)
            e.end = size;
        if (e.bodyBegin != kNone && e.bodyEnd == kNone)
            e.bodyEnd = size;
    }
}

SourceLayouts::SourceLayouts(ProjectTree& tree) : m_tree(tree) {
    m_tree.AddObserver(this);
}

SourceLayouts::~SourceLayouts() {
    m_tree.RemoveObserver(this);
}

const SourceLayout* SourceLayouts::Of(const ProjectItem* file) const {
    for (const auto& [item, layout] : m_layouts)
        if (item == file)
            return layout.get();
    return nullptr;
}

void SourceLayouts::Set(const ProjectItem* file, std::unique_ptr<SourceLayout> layout) {
    Drop(file);
    if (layout)
        m_layouts.emplace_back(file, std::move(layout));
}

void SourceLayouts::Drop(const ProjectItem* file) {
    std::erase_if(m_layouts, [&](const auto& entry) { return entry.first == file; });
}

// An item's memory may serve a new item later: a layout must never outlive its file's item.
void SourceLayouts::ItemsAboutToBeRemoved(ProjectItem* parent, int first, int last) {
    if (m_layouts.empty())
        return;
    for (int row = first; row <= last; ++row) {
        const ProjectItem* gone = m_tree.ChildOf(parent, std::size_t(row));
        std::erase_if(m_layouts,
                      [&](const auto& entry) { return gone->IsAncestorOf(entry.first); });
    }
}

} // namespace plimo
