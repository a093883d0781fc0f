#include "core/engine/StringUtils.h"
#include "core/project/ProjectPaths.h"
#include "core/themes/ThemeIndexCache.h"

namespace plimo {

namespace {

std::unordered_map<const ThemeTree*, ThemeIndex*>& Registry() {
    static std::unordered_map<const ThemeTree*, ThemeIndex*> registry;
    return registry;
}

} // namespace

namespace themeindex {

Caches::Caches(ThemeTree& tree) {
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

ThemeNode* FindSelectorTheme(TreeCache& cache, ProjectItem* item) {
    std::string name = DocumentThemeName(item);
    if (ThemeNode* theme = cache.Find(nullptr, name, Match::Group)) {
        if (item->Data.ImageIndex != -1)
            cache.SetImage(theme, item->Data.ImageIndex);
        return theme;
    }
    return cache.Add(nullptr, name, CheckType::TriState, item->Data.ImageIndex);
}

} // namespace themeindex

using namespace themeindex;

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

} // namespace plimo
