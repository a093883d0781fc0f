#pragma once

// What the theme synchronisation keeps between calls, shared by the files that sync the
// selector tree, the property tree and the index itself. Not for use outside core/themes.

#include "core/project/Project.h"
#include "core/themes/ThemeSync.h"
#include "core/themes/ThemeTreeObserver.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plimo {

namespace themeindex {

inline unsigned char LowerByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

// Captions are hashed and compared without regard to ASCII case, so that a lookup takes the
// caption as it is, without a lower-cased copy each time. The hashes are not declared
// noexcept so that the tables keep each entry's hash rather than working it out again on
// every probe.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : s) {
            h ^= LowerByte(c);
            h *= 1099511628211ull;
        }
        return std::size_t(h);
    }
};

struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (LowerByte(a[i]) != LowerByte(b[i]))
                return false;
        return true;
    }
};

struct ExactHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <typename T> using NoCaseMap = std::unordered_map<std::string, T, NoCaseHash, NoCaseEqual>;
using NoCaseSet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;
using ExactMap = std::unordered_map<std::string, ThemeNode*, ExactHash, std::equal_to<>>;

inline bool SameCaption(std::string_view a, std::string_view b) {
    return NoCaseEqual{}(a, b);
}

// How a child is looked up: by caption without case among all children, among selector
// items or among groups; or with case (the document themes of XML and SVG documents).
enum class Match : std::uint8_t { Any, Selector, Group, SelectorExact, GroupExact };
constexpr std::size_t MatchCount = 5;
constexpr std::size_t NoCaseMatches = 3;

inline bool Accepts(Match m, const ThemeNode* node) {
    switch (m) {
    case Match::Any:
        return true;
    case Match::Selector:
    case Match::SelectorExact:
        return node->Type == CheckType::CheckBox;
    default:
        return node->Type == CheckType::TriState;
    }
}

// The children of one node by caption, one map per kind of lookup.
struct ChildIndex {
    std::array<NoCaseMap<ThemeNode*>, NoCaseMatches> noCase;
    std::array<ExactMap, MatchCount - NoCaseMatches> exact;
    std::array<bool, MatchCount> built{};

    void Enter(Match m, ThemeNode* node) {
        auto slot = std::size_t(m);
        if (slot < NoCaseMatches)
            noCase[slot].emplace(node->Caption(), node); // the first of a caption counts
        else
            exact[slot - NoCaseMatches].emplace(node->Caption(), node);
    }
    ThemeNode* Lookup(Match m, std::string_view caption) const {
        auto slot = std::size_t(m);
        if (slot < NoCaseMatches) {
            auto it = noCase[slot].find(caption);
            return it == noCase[slot].end() ? nullptr : it->second;
        }
        const ExactMap& map = exact[slot - NoCaseMatches];
        auto it = map.find(caption);
        return it == map.end() ? nullptr : it->second;
    }
};

// What the index keeps for one theme tree. Changes the synchronisation makes itself are
// entered as they are made; a change by anyone else drops everything, to be built again
// on the next lookup.
class TreeCache : public ThemeTreeObserver {
public:
    explicit TreeCache(ThemeTree& tree) : m_tree(tree) {}

    ThemeTree& Tree() { return m_tree; }

    ThemeNode* Find(ThemeNode* parent, std::string_view caption, Match m) {
        return IndexOf(parent, m).Lookup(m, caption);
    }

    ThemeNode* Add(ThemeNode* parent, std::string_view caption, CheckType type, int image = -2) {
        SpaceData data;
        data.Caption = std::string(caption);
        data.ImageIndex = image;
        ThemeNode* node = nullptr;
        {
            Own own(*this);
            node = m_tree.AddChild(parent, std::move(data), type);
        }
        if (auto it = m_children.find(parent); it != m_children.end())
            for (std::size_t slot = 0; slot < MatchCount; ++slot)
                if (it->second.built[slot] && Accepts(Match(slot), node))
                    it->second.Enter(Match(slot), node);
        return node;
    }

    ThemeNode* FindOrAdd(ThemeNode* parent, std::string_view caption, Match m, CheckType type) {
        if (ThemeNode* node = Find(parent, caption, m))
            return node;
        return Add(parent, caption, type);
    }

    void SetState(ThemeNode* node, CheckState state) {
        Own own(*this);
        m_tree.SetState(node, state);
    }

    void SetImage(ThemeNode* node, int image) {
        if (node->Data.ImageIndex == image)
            return;
        node->Data.ImageIndex = image;
        Own own(*this);
        m_tree.NotifyChanged(node);
    }

    // A value that takes over the caption of the value below it that matched.
    void SetCaption(ThemeNode* node, const std::string& caption, int image = -2) {
        if (node->Data.Caption == caption && node->Data.ImageIndex == image)
            return;
        if (node->Data.Caption != caption)
            m_children.erase(node->Parent());
        node->Data.Caption = caption;
        node->Data.ImageIndex = image;
        Own own(*this);
        m_tree.NotifyChanged(node);
    }

    // The document theme of a container when it is up to date (then nobody else has
    // touched the tree since, so the node is alive).
    ThemeNode* BuiltTheme(const ProjectItem* container) const {
        auto it = m_built.find(container);
        return it == m_built.end() || it->second.epoch != m_epoch ? nullptr : it->second.theme;
    }
    void MarkBuilt(const ProjectItem* container, ThemeNode* theme) {
        // Marks of containers long gone would only pile up.
        if (m_built.size() > 4096)
            m_built.clear();
        m_built[container] = {theme, m_epoch};
    }
    void ForgetBuilt() { m_built.clear(); }
    bool HasBuilt() const { return !m_built.empty(); }
    // Marks of removed containers must go: a new item may take the same place in memory.
    template <typename F> void ForgetBuiltIf(F&& removed) {
        std::erase_if(m_built, [&](const auto& entry) { return removed(entry.first); });
    }

    // Scope of the synchronisation's own changes.
    struct Own {
        explicit Own(TreeCache& cache) : c(cache) { ++c.m_own; }
        ~Own() { --c.m_own; }
        Own(const Own&) = delete;
        Own& operator=(const Own&) = delete;
        TreeCache& c;
    };

    void ItemsInserted(ThemeNode*, int, int) override {
        if (m_own == 0)
            Forget();
    }
    // Pointers to removed nodes must never be kept, whoever removes them.
    void ItemsAboutToBeRemoved(ThemeNode*, int, int) override { Forget(); }
    void ItemChanged(ThemeNode*) override {
        if (m_own == 0)
            Forget();
    }

private:
    void Forget() {
        m_children.clear();
        ++m_epoch;
    }

    ChildIndex& IndexOf(ThemeNode* parent, Match m) {
        ChildIndex& index = m_children[parent];
        auto slot = std::size_t(m);
        if (!index.built[slot]) {
            index.built[slot] = true;
            std::size_t count = m_tree.ChildCountOf(parent);
            for (std::size_t i = 0; i < count; ++i)
                if (ThemeNode* child = m_tree.ChildOf(parent, i); Accepts(m, child))
                    index.Enter(m, child);
        }
        return index;
    }

    struct Built {
        ThemeNode* theme;
        std::uint64_t epoch;
    };

    ThemeTree& m_tree;
    std::unordered_map<const ThemeNode*, ChildIndex> m_children;
    std::unordered_map<const ProjectItem*, Built> m_built;
    std::uint64_t m_epoch = 0;
    int m_own = 0;
};

} // namespace themeindex

struct ThemeIndex::Impl : ProjectTreeObserver {
    Impl(ProjectTree& projectTree, ThemeTree& selectorTree, ThemeTree& spaceTree)
        : tree(projectTree), selectors(selectorTree), space(spaceTree) {}

    themeindex::TreeCache* CacheOf(const ThemeTree& theme) {
        if (&theme == &selectors.Tree())
            return &selectors;
        if (&theme == &space.Tree())
            return &space;
        return nullptr;
    }

    // Items added or changed since the last sync of each tree, to be entered into the
    // document themes that are up to date. Past a few hundred (a file read, a paste) the
    // themes are built again instead.
    static constexpr std::size_t PendingLimit = 512;

    static void Note(std::vector<ProjectItem*>& pending, themeindex::TreeCache& cache,
                     ProjectItem* item) {
        if (pending.size() >= PendingLimit) {
            pending.clear();
            cache.ForgetBuilt();
        }
        pending.push_back(item);
    }

    void Touch(ProjectItem* item) {
        ++changes;
        // Declarations and anything that may hold them; only rules and blocks for selectors.
        Note(pendingDeclarations, space, item);
        if (item->Kind() == ItemKind::Selector || item->Kind() == ItemKind::Media)
            Note(pendingRules, selectors, item);
    }

    void ItemsInserted(ProjectItem* parent, int first, int last) override {
        for (int i = first; i <= last; ++i)
            Touch(tree.ChildOf(parent, std::size_t(i)));
    }
    // Names, values and visibility of rules and declarations; a file's state or a
    // container's image does not matter here.
    void ItemChanged(ProjectItem* item) override {
        if (item->Kind() == ItemKind::Property || item->Kind() == ItemKind::Selector)
            Touch(item);
    }
    // Removed items leave nothing to enter, but pointers to them must go.
    void ItemsAboutToBeRemoved(ProjectItem* parent, int first, int last) override {
        ++changes;
        if (pendingRules.empty() && pendingDeclarations.empty() && !selectors.HasBuilt() &&
            !space.HasBuilt())
            return;
        std::unordered_set<const ProjectItem*> removed;
        for (int i = first; i <= last; ++i)
            removed.insert(tree.ChildOf(parent, std::size_t(i)));
        auto goes = [&](const ProjectItem* item) {
            for (const ProjectItem* a = item; a; a = a->Parent())
                if (a->Parent() == parent)
                    return removed.count(a) > 0;
            return false;
        };
        std::erase_if(pendingRules, goes);
        std::erase_if(pendingDeclarations, goes);
        selectors.ForgetBuiltIf(goes);
        space.ForgetBuiltIf(goes);
    }
    void ItemsRemoved(ProjectItem*, int, int) override { ++changes; }

    ProjectTree& tree;
    themeindex::TreeCache selectors;
    themeindex::TreeCache space;
    // Every change of the project's rules and declarations.
    std::uint64_t changes = 1;
    std::vector<ProjectItem*> pendingRules;
    std::vector<ProjectItem*> pendingDeclarations;
    // The selectors of the visible rules of one style container.
    const ProjectItem* rulesOf = nullptr;
    std::uint64_t rulesChanges = 0;
    themeindex::NoCaseSet rules;
};

namespace themeindex {

// The caches a sync works with: the tree's index, or ones made for this call.
struct Caches {
    Caches(ThemeTree& tree, ThemeIndex* index);

    ThemeIndex::Impl* index = nullptr;
    TreeCache* cache = nullptr;
    std::unique_ptr<TreeCache> temporary;
    NoCaseSet temporaryRules;
};

// The document theme of a file or @media item, its image kept up to date.
ThemeNode* FindSelectorTheme(TreeCache& cache, ProjectItem* item);

} // namespace themeindex

} // namespace plimo
