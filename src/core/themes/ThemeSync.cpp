#include "core/themes/ThemeSync.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/themes/ThemeTreeObserver.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plimo {

namespace themeindex {

unsigned char LowerByte(char c) {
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

bool SameCaption(std::string_view a, std::string_view b) {
    return NoCaseEqual{}(a, b);
}

// How a child is looked up: by caption without case among all children, among selector
// items or among groups; or with case (the document themes of XML and SVG documents).
enum class Match : std::uint8_t { Any, Selector, Group, SelectorExact, GroupExact };
constexpr std::size_t MatchCount = 5;
constexpr std::size_t NoCaseMatches = 3;

bool Accepts(Match m, const ThemeNode* node) {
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

using namespace themeindex;

struct ThemeIndex::Impl : ProjectTreeObserver {
    Impl(ProjectTree& projectTree, ThemeTree& selectorTree, ThemeTree& spaceTree)
        : tree(projectTree), selectors(selectorTree), space(spaceTree) {}

    TreeCache* CacheOf(const ThemeTree& theme) {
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

    static void Note(std::vector<ProjectItem*>& pending, TreeCache& cache, ProjectItem* item) {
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
    TreeCache selectors;
    TreeCache space;
    // Every change of the project's rules and declarations.
    std::uint64_t changes = 1;
    std::vector<ProjectItem*> pendingRules;
    std::vector<ProjectItem*> pendingDeclarations;
    // The selectors of the visible rules of one style container.
    const ProjectItem* rulesOf = nullptr;
    std::uint64_t rulesChanges = 0;
    NoCaseSet rules;
};

namespace {

std::unordered_map<const ThemeTree*, ThemeIndex*>& Registry() {
    static std::unordered_map<const ThemeTree*, ThemeIndex*> registry;
    return registry;
}

// The caches a sync works with: the tree's index, or ones made for this call.
struct Caches {
    explicit Caches(ThemeTree& tree) {
        if (ThemeIndex* found = ThemeIndex::Of(tree)) {
            index = &found->Internals();
            cache = index->CacheOf(tree);
        }
        if (!cache) {
            index = nullptr;
            temporary = std::make_unique<TreeCache>(tree);
            cache = temporary.get();
        }
    }

    ThemeIndex::Impl* index = nullptr;
    TreeCache* cache = nullptr;
    std::unique_ptr<TreeCache> temporary;
    NoCaseSet temporaryRules;
};

bool HasLetterOrStar(std::string_view text) {
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '*')
            return true;
    return false;
}

ThemeNode* FindSelectorTheme(TreeCache& cache, ProjectItem* item) {
    std::string name = DocumentThemeName(item);
    if (ThemeNode* theme = cache.Find(nullptr, name, Match::Group)) {
        if (item->Data.ImageIndex != -1)
            cache.SetImage(theme, item->Data.ImageIndex);
        return theme;
    }
    return cache.Add(nullptr, name, CheckType::TriState, item->Data.ImageIndex);
}

// --- the selector document theme

// Puts the pieces of rule selectors into a document theme.
struct SelectorPieces {
    TreeCache& cache;
    ThemeNode* theme;
    ThemeNode* classes;
    ThemeNode* unions;

    // Texts without a letter (such as ">" or "+") are no selectors to offer.
    ThemeNode* Put(std::string_view text, ThemeNode* under) {
        if (!HasLetterOrStar(text))
            return theme;
        return cache.FindOrAdd(under, text, Match::Selector, CheckType::CheckBox);
    }

    void Piece(std::string_view piece) {
        if (piece.front() == '.' || piece.front() == ':') {
            Put(piece, classes);
            return;
        }
        auto cut = piece.find('.');
        if (cut == std::string_view::npos)
            cut = piece.find(':');
        if (cut == std::string_view::npos) {
            Put(piece, theme);
            return;
        }
        Put(piece.substr(cut), classes);
        Put(piece, Put(piece.substr(0, cut), theme));
    }

    void Contribute(std::string_view selector) {
        if (selector.find(',') != std::string_view::npos)
            Put(selector, unions);
        std::size_t i = 0;
        while (i < selector.size()) {
            while (i < selector.size() && (IsBlank(selector[i]) || selector[i] == ','))
                ++i;
            std::size_t j = i;
            while (j < selector.size() && !IsBlank(selector[j]) && selector[j] != ',')
                ++j;
            if (j > i)
                Piece(selector.substr(i, j - i));
            i = j;
        }
    }
};

SelectorPieces PiecesFor(TreeCache& cache, ThemeNode* theme) {
    return {cache, theme, cache.FindOrAdd(theme, "Classes", Match::Group, CheckType::TriState),
            cache.FindOrAdd(theme, "Unions", Match::Group, CheckType::TriState)};
}

// Rules added or renamed since the last sync go into the document themes that are up to
// date; an @media block added or changed may now be read, so those are built again.
void EnterPendingRules(Caches& c) {
    if (!c.index)
        return;
    TreeCache& cache = *c.cache;
    for (ProjectItem* item : c.index->pendingRules) {
        if (item->Kind() == ItemKind::Media)
            cache.ForgetBuilt();
        ProjectItem* container = item->Parent();
        if (item->Kind() != ItemKind::Selector || !container)
            continue;
        if (ThemeNode* theme = cache.BuiltTheme(container))
            PiecesFor(cache, theme).Contribute(item->Name());
    }
    c.index->pendingRules.clear();
}

void BuildSelectorTheme(Project& project, Caches& c, ProjectItem* container) {
    project.RefreshImage(container);
    TreeCache& cache = *c.cache;
    ThemeNode* theme = FindSelectorTheme(cache, container);
    if (c.index && cache.BuiltTheme(container) == theme)
        return;
    SelectorPieces pieces = PiecesFor(cache, theme);
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        ProjectItem* child = container->Child(i);
        if (child->Kind() == ItemKind::Selector)
            pieces.Contribute(child->Name());
        else if (child->Kind() == ItemKind::Media && child->ContentLoaded)
            BuildSelectorTheme(project, c, child);
    }
    if (c.index)
        cache.MarkBuilt(container, theme);
}

const NoCaseSet& VisibleRules(Caches& c, const ProjectItem* style) {
    auto fill = [style](NoCaseSet& rules) {
        rules.clear();
        style->ForEachChild([&](const ProjectItem* child) {
            if (child->Kind() == ItemKind::Selector && child->Visible)
                rules.insert(child->Name());
        });
    };
    if (!c.index) {
        fill(c.temporaryRules);
        return c.temporaryRules;
    }
    ThemeIndex::Impl& index = *c.index;
    if (index.rulesOf != style || index.rulesChanges != index.changes) {
        fill(index.rules);
        index.rulesOf = style;
        index.rulesChanges = index.changes;
    }
    return index.rules;
}

struct Tally {
    bool checked = false;
    bool unchecked = false;
    void Add(CheckState state) {
        checked = checked || state != CheckState::Unchecked;
        unchecked = unchecked || state != CheckState::Checked;
    }
    void Add(const Tally& other) {
        checked = checked || other.checked;
        unchecked = unchecked || other.unchecked;
    }
    bool Any() const { return checked || unchecked; }
    CheckState State() const {
        return checked && unchecked ? CheckState::Mixed
               : checked            ? CheckState::Checked
                                    : CheckState::Unchecked;
    }
};

// A selector is checked while the style holds a visible rule of it; a group follows all
// the check marks below it (plain items have none).
Tally SelectorMarks(TreeCache& cache, ThemeNode* node, const NoCaseSet* rules) {
    Tally below;
    node->ForEachChild([&](ThemeNode* child) { below.Add(SelectorMarks(cache, child, rules)); });
    switch (node->Type) {
    case CheckType::CheckBox: {
        bool on = rules && rules->find(node->Caption()) != rules->end();
        CheckState state = on ? CheckState::Checked : CheckState::Unchecked;
        cache.SetState(node, state);
        below.Add(state);
        return below;
    }
    case CheckType::TriState:
        if (!below.Any()) {
            below.Add(node->State); // a group without items keeps its state
            return below;
        }
        cache.SetState(node, below.State());
        return below;
    default:
        return below;
    }
}

// --- the property document theme

void AddDeclaration(TreeCache& cache, ThemeNode* theme, const ProjectItem* item) {
    if (item->Kind() != ItemKind::Property || !item->Visible)
        return;
    ThemeNode* property = cache.FindOrAdd(theme, item->Name(), Match::Any, CheckType::CheckBox);
    if (!item->Data.Value.empty())
        cache.FindOrAdd(property, item->Data.Value, Match::Any, CheckType::RadioButton);
}

void AddDeclarations(TreeCache& cache, ThemeNode* theme, const ProjectItem* item) {
    for (std::size_t i = 0; i < item->ChildCount(); ++i) {
        const ProjectItem* child = item->Child(i);
        AddDeclaration(cache, theme, child);
        if (child->ChildCount() > 0)
            AddDeclarations(cache, theme, child);
    }
}

// Declarations added or changed since the last sync go into the document themes of every
// style container above them that are up to date.
void EnterPendingDeclarations(Caches& c) {
    if (!c.index)
        return;
    TreeCache& cache = *c.cache;
    for (ProjectItem* item : c.index->pendingDeclarations)
        for (ProjectItem* above = item; above; above = above->Parent())
            if (above->IsKind(StyleContainerKinds))
                if (ThemeNode* theme = cache.BuiltTheme(above)) {
                    AddDeclaration(cache, theme, item);
                    AddDeclarations(cache, theme, item);
                }
    c.index->pendingDeclarations.clear();
}

void BuildPropertyTheme(Caches& c, ProjectItem* style) {
    TreeCache& cache = *c.cache;
    std::string name = DocumentThemeName(style);
    ThemeNode* theme = cache.Find(nullptr, name, Match::Any);
    if (theme) {
        if (style->Data.ImageIndex != -1)
            cache.SetImage(theme, style->Data.ImageIndex);
    } else {
        theme = cache.Add(nullptr, name, CheckType::TriState, style->Data.ImageIndex);
    }
    if (c.index && cache.BuiltTheme(style) == theme)
        return;
    AddDeclarations(cache, theme, style);
    if (c.index)
        cache.MarkBuilt(style, theme);
}

bool HasValueChild(const ThemeNode* node) {
    bool found = false;
    node->ForEachChild([&](const ThemeNode* child) { found = found || child->IsValue(); });
    return found;
}

ThemeNode* MarkValues(TreeCache& cache, ThemeNode* holder, std::string_view value);

// A value holding values of its own takes over the caption of the one that matches.
bool ValueMatches(TreeCache& cache, ThemeNode* node, std::string_view value) {
    if (node->HasChildren() && HasValueChild(node))
        if (ThemeNode* below = MarkValues(cache, node, value))
            cache.SetCaption(node, below->Caption());
    return SameCaption(node->Caption(), value);
}

// Marks the first value child equal to the value (radio buttons: one per level).
ThemeNode* MarkValues(TreeCache& cache, ThemeNode* holder, std::string_view value) {
    ThemeNode* hit = nullptr;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
        ThemeNode* child = holder->Child(i);
        if (!child->IsValue())
            continue;
        bool mark = ValueMatches(cache, child, value) && !hit;
        if (mark)
            hit = child;
        cache.SetState(child, mark ? CheckState::Checked : CheckState::Unchecked);
    }
    return hit;
}

using Declarations = NoCaseMap<const ProjectItem*>;

// Children before parents: a property follows the rule's declaration of its name, its
// values that declaration's value; a group follows its properties and subgroups.
CheckState PropertyMarks(TreeCache& cache, ThemeNode* node, const Declarations& declarations) {
    switch (node->Type) {
    case CheckType::CheckBox: {
        auto it = declarations.find(node->Caption());
        const ProjectItem* declaration = it == declarations.end() ? nullptr : it->second;
        CheckState state = declaration ? CheckState::Checked : CheckState::Unchecked;
        cache.SetState(node, state);
        MarkValues(cache, node, declaration ? std::string_view(declaration->Data.Value) : "");
        node->ForEachChild([&](ThemeNode* child) {
            if (!child->IsValue())
                PropertyMarks(cache, child, declarations);
        });
        return state;
    }
    case CheckType::TriState: {
        bool anyChecked = false;
        bool anyOther = false;
        node->ForEachChild([&](ThemeNode* child) {
            CheckState state = PropertyMarks(cache, child, declarations);
            if (child->IsItem() || child->IsGroup()) {
                anyChecked = anyChecked || state != CheckState::Unchecked;
                anyOther = anyOther || state != CheckState::Checked;
            }
        });
        CheckState state = !anyChecked ? CheckState::Unchecked
                           : anyOther  ? CheckState::Mixed
                                       : CheckState::Checked;
        cache.SetState(node, state);
        return state;
    }
    case CheckType::None:
        node->ForEachChild([&](ThemeNode* child) { PropertyMarks(cache, child, declarations); });
        return node->State;
    default:
        return node->State;
    }
}

} // namespace

// --- ThemeIndex

ThemeIndex::ThemeIndex(Project& project, ThemeTree& selectors, ThemeTree& space)
    : m_impl(std::make_unique<Impl>(project.Tree(), selectors, space)) {
    project.Tree().AddObserver(m_impl.get());
    selectors.AddObserver(&m_impl->selectors);
    space.AddObserver(&m_impl->space);
    Registry()[&selectors] = this;
    Registry()[&space] = this;
}

// The trees are not touched here: the index goes with the project's hooks, after the trees.
ThemeIndex::~ThemeIndex() {
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

ThemeIndex* ThemeIndex::Of(const ThemeTree& tree) {
    auto it = Registry().find(&tree);
    return it == Registry().end() ? nullptr : it->second;
}

// --- synchronisation

std::string DocumentThemeName(const ProjectItem* item) {
    std::string target = ImportTarget(item->Name());
    return std::string(FileNamePart(target));
}

ThemeNode* SelectorSpaceTheme(ThemeTree& selectors, ProjectItem* item) {
    Caches c(selectors);
    TreeCache::Own own(*c.cache);
    return FindSelectorTheme(*c.cache, item);
}

void SyncSelectorSpace(Project& project, ThemeTree& selectors) {
    Caches c(selectors);
    TreeCache::Own own(*c.cache);
    ThemeBatchUpdate batch(selectors);
    EnterPendingRules(c);
    ProjectItem* style = project.Active().Style;
    if (style && style->ContentLoaded)
        BuildSelectorTheme(project, c, style);
    const NoCaseSet* rules = style ? &VisibleRules(c, style) : nullptr;
    for (std::size_t i = 0; i < selectors.TopLevelCount(); ++i)
        SelectorMarks(*c.cache, selectors.TopLevel(i), rules);
}

void SyncPropertySpace(Project& project, ThemeTree& space) {
    Caches c(space);
    TreeCache::Own own(*c.cache);
    ThemeBatchUpdate batch(space);
    EnterPendingDeclarations(c);
    if (ProjectItem* style = project.Active().Style)
        BuildPropertyTheme(c, style);
    Declarations declarations;
    if (const ProjectItem* rule = project.Active().Selector)
        rule->ForEachChild([&](const ProjectItem* child) {
            if (child->Kind() == ItemKind::Property && child->Visible)
                declarations.emplace(child->Name(), child); // the first of a name counts
        });
    for (std::size_t i = 0; i < space.TopLevelCount(); ++i)
        PropertyMarks(*c.cache, space.TopLevel(i), declarations);
}

void SyncValueSets(ThemeTree& values, const std::string& valueEdit, bool hasActiveProperty) {
    ThemeBatchUpdate batch(values);
    std::vector<ThemeNode*> hits;
    if (hasActiveProperty)
        values.Walk([&](ThemeNode* node) {
            if (node->IsValue() && SameCaption(node->Caption(), valueEdit))
                hits.push_back(node);
            return true;
        });
    std::unordered_set<const ThemeNode*> marked;
    std::unordered_set<const ThemeNode*> mixed;
    for (ThemeNode* hit : hits) {
        marked.insert(hit);
        ThemeNode* below = hit;
        ThemeNode* above = hit->Parent();
        for (; above && above->IsValue(); below = above, above = above->Parent()) {
            if (above->Data.Caption != below->Data.Caption ||
                above->Data.ImageIndex != below->Data.ImageIndex) {
                above->Data.Caption = below->Data.Caption;
                above->Data.ImageIndex = below->Data.ImageIndex;
                values.NotifyChanged(above);
            }
            marked.insert(above);
        }
        if (above && above->IsGroup())
            mixed.insert(above);
    }
    values.Walk([&](ThemeNode* node) {
        if (node->IsGroup())
            values.SetState(node, mixed.count(node) ? CheckState::Mixed : CheckState::Unchecked);
        else if (node->IsValue())
            values.SetState(node, marked.count(node) ? CheckState::Checked : CheckState::Unchecked);
        return true;
    });
}

void AddDocumentStartTag(ThemeTree& selectors, ProjectItem* document, const XMLParser& tag) {
    std::string element = tag.Name();
    if (!document || element.empty())
        return;
    // Mark-up names of XML and SVG documents keep their case; HTML's do not.
    bool exact =
        document->Kind() == ItemKind::XMLDocument || document->Kind() == ItemKind::SVGDocument;
    Match selector = exact ? Match::SelectorExact : Match::Selector;
    Match group = exact ? Match::GroupExact : Match::Group;
    Caches c(selectors);
    TreeCache& cache = *c.cache;
    TreeCache::Own own(cache);
    ThemeNode* theme = FindSelectorTheme(cache, document);
    ThemeNode* classes = cache.FindOrAdd(theme, "Classes", group, CheckType::TriState);
    cache.FindOrAdd(theme, "Unions", group, CheckType::TriState);
    ThemeNode* identifiers = cache.FindOrAdd(theme, "Identifiers", group, CheckType::TriState);
    ThemeNode* item = cache.FindOrAdd(theme, element, selector, CheckType::CheckBox);
    std::string className = tag.AttributeValue("class");
    if (!className.empty()) {
        cache.FindOrAdd(item, element + "." + className, selector, CheckType::CheckBox);
        cache.FindOrAdd(classes, "." + className, selector, CheckType::CheckBox);
    }
    std::string id = tag.AttributeValue("id");
    if (!id.empty())
        cache.FindOrAdd(identifiers, "#" + id, selector, CheckType::CheckBox);
}

} // namespace plimo
