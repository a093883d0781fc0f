#pragma once

#include "core/project/CSSData.h"
#include "core/project/ProjectTreeObserver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plimo {

class ProjectItem;
class ProjectTree;

// Where each item of a style text stood in the text as it was read, and what the item held
// then. The writer that keeps a file's layout copies the bytes of whatever is unchanged.
class SourceLayout {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Entry {
        const ProjectItem* item = nullptr;
        ItemString name;
        ItemString value;
        ItemKind kind = ItemKind::Property;
        bool important = false;
        // A nameless rule made for declarations outside any rule: it has no braces.
        bool implicit = false;
        // A block that stands for a whole piece of text (a page's style element for some
        // media): its content is all of its text.
        bool headerless = false;
        // The item's text, and a block's content (after its "{", at its "}").
        std::uint32_t begin = 0;
        std::uint32_t end = kNone;
        std::uint32_t bodyBegin = kNone;
        std::uint32_t bodyEnd = kNone;
        std::uint32_t parent = kNone;
        std::uint32_t firstChild = kNone;
        std::uint32_t lastChild = kNone;
        std::uint32_t nextSibling = kNone;
    };

    // The text as read; the root entry (0) stands for the item it was read into.
    SourceLayout(std::string text, const ProjectItem* root);

    const std::string& Text() const { return m_text; }
    const Entry& At(std::uint32_t i) const { return m_entries[i]; }
    Entry& At(std::uint32_t i) { return m_entries[i]; }
    std::uint32_t Size() const { return std::uint32_t(m_entries.size()); }

    // Notes an item made below the item of entry parent; returns its entry.
    std::uint32_t Add(std::uint32_t parent, const ProjectItem* item, std::size_t begin,
                      std::size_t end);
    // Blocks noted from entry first on and left open end where their text (limit) ends.
    void Finish(std::uint32_t first = 1, std::size_t limit = std::string::npos);

    // Where the first broken piece of the text begins (a string, "(" or comment left open),
    // whose reading may depend on text after it; npos when there is none. Until the text was
    // read whole it is taken to be at the start.
    std::size_t FirstBrokenPiece() const { return m_firstBroken; }
    void SetFirstBrokenPiece(std::size_t at) { m_firstBroken = at; }

    // A part of the text read again: the text becomes newText; the root's children after
    // before and up to after (kNone: from the first, to the last) go with what is below them;
    // after and the children from it on keep their bytes, moved by the change in length.
    // The items read from the new part are then noted with Add and linked with Splice.
    struct Cut {
        std::uint32_t before = kNone;
        std::uint32_t after = kNone;
        std::uint32_t last = kNone; // the root's last child when children are kept after
    };
    Cut CutOut(std::uint32_t before, std::uint32_t after, std::string newText);
    void Splice(const Cut& cut);

private:
    void Retire(std::uint32_t entry);

    std::string m_text;
    std::vector<Entry> m_entries;
    std::size_t m_firstBroken = 0;
};

// The layouts of the files read from disk, each dropped when its item goes.
class SourceLayouts : public ProjectTreeObserver {
public:
    explicit SourceLayouts(ProjectTree& tree);
    ~SourceLayouts() override;
    SourceLayouts(const SourceLayouts&) = delete;
    SourceLayouts& operator=(const SourceLayouts&) = delete;

    const SourceLayout* Of(const ProjectItem* file) const;
    SourceLayout* Of(const ProjectItem* file) {
        return const_cast<SourceLayout*>(std::as_const(*this).Of(file));
    }
    void Set(const ProjectItem* file, std::unique_ptr<SourceLayout> layout);
    void Drop(const ProjectItem* file);

private:
    void ItemsAboutToBeRemoved(ProjectItem* parent, int first, int last) override;

    ProjectTree& m_tree;
    std::vector<std::pair<const ProjectItem*, std::unique_ptr<SourceLayout>>> m_layouts;
};

} // namespace plimo
