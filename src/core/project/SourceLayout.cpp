/*
 * Keeps, for one style text, a tree of entries in a single vector, linked by index through parent,
 * first and last child and next sibling, with entry 0 standing for the whole text. A reader notes
 * items with Add and closes the ones left open with Finish. A partial reread calls CutOut, then
 * Add for the new items, then Splice, so the new entries land between the kept ones. Entries are
 * never erased, only retired, so indices held elsewhere stay valid. SourceLayouts keeps one layout
 * per file item and drops it when that item leaves the tree.
 */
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
    // The parent's reference is taken only after push_back, which may reallocate the vector;
    // appending through lastChild keeps children in the order they were added.
    const std::uint32_t index = Size();
    Entry entry;
    entry.item = item;
    entry.name = item->Data.Name;
    entry.value = item->Data.Value;
    entry.kind = item->Data.Kind;
    entry.important = item->Data.Important;
    entry.begin = std::uint32_t(begin);
    // npos marks an item still open; Finish gives it an end later.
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
    // A limit past the text is clamped, so open entries end at most at the text's length.
    const auto size = std::uint32_t(std::min(limit, m_text.size()));
    for (std::uint32_t i = first; i < Size(); ++i) {
        Entry& e = m_entries[i];
        if (e.end == kNone)
            e.end = size;
        if (e.bodyBegin != kNone && e.bodyEnd == kNone)
            e.bodyEnd = size;
    }
}

SourceLayout::Cut SourceLayout::CutOut(std::uint32_t before, std::uint32_t after,
                                       std::string newText) {
    Entry& root = m_entries[0];
    // Taken before the chain is cut below: last is the root's old last child, which Splice needs
    // to restore the kept tail.
    Cut cut{before, after, after == kNone ? kNone : root.lastChild};
    std::uint32_t gone = before == kNone ? root.firstChild : m_entries[before].nextSibling;
    while (gone != kNone && gone != after) {
        const std::uint32_t next = m_entries[gone].nextSibling;
        Retire(gone);
        gone = next;
    }
    // What follows the part keeps its bytes at new places.
    const auto shift = [delta = std::int64_t(newText.size()) -
                                std::int64_t(m_text.size())](std::uint32_t& at) {
        if (at != kNone)
            at = std::uint32_t(std::int64_t(at) + delta);
    };
    std::vector<std::uint32_t> pending;
    // For example, text growing from 100 to 103 bytes moves a kept entry at 60 to 63; every
    // descendant of the kept children shifts too, walked with a stack.
    for (std::uint32_t e = after; e != kNone; e = m_entries[e].nextSibling)
        pending.push_back(e);
    while (!pending.empty()) {
        Entry& e = m_entries[pending.back()];
        pending.pop_back();
        shift(e.begin);
        shift(e.end);
        shift(e.bodyBegin);
        shift(e.bodyEnd);
        for (std::uint32_t c = e.firstChild; c != kNone; c = m_entries[c].nextSibling)
            pending.push_back(c);
    }
    m_text = std::move(newText);
    root.end = root.bodyEnd = std::uint32_t(m_text.size());
    // The chain now ends at before, so the next Add on entry 0 appends right after it.
    if (before == kNone)
        root.firstChild = kNone;
    else
        m_entries[before].nextSibling = kNone;
    root.lastChild = before;
    return cut;
}

void SourceLayout::Splice(const Cut& cut) {
    // With no kept tail, the new items already end the chain.
    if (cut.after == kNone)
        return;
    Entry& root = m_entries[0];
    if (root.lastChild == kNone)
        root.firstChild = cut.after;
    else
        m_entries[root.lastChild].nextSibling = cut.after;
    root.lastChild = cut.last;
}

// An entry of items that went: nothing can match it, and it stands nowhere in the text.
void SourceLayout::Retire(std::uint32_t entry) {
    std::vector<std::uint32_t> pending{entry};
    while (!pending.empty()) {
        Entry& e = m_entries[pending.back()];
        pending.pop_back();
        for (std::uint32_t c = e.firstChild; c != kNone; c = m_entries[c].nextSibling)
            pending.push_back(c);
        // Reset in place rather than erased, so later indices stay put; its item is null, so
        // nothing can match it.
        e = Entry{};
        e.end = e.bodyBegin = e.bodyEnd = 0;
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
    // Dropping first keeps at most one layout per file.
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
    // Runs before the rows go, while ChildOf can still reach them.
    for (int row = first; row <= last; ++row) {
        const ProjectItem* gone = m_tree.ChildOf(parent, std::size_t(row));
        std::erase_if(m_layouts,
                      [&](const auto& entry) { return gone->IsAncestorOf(entry.first); });
    }
}

} // namespace plimo
