/*
 * Sets up the theme index and finds the document themes of project items. The constructor ties the
 * index's Impl to the project tree and each TreeCache to its theme tree, so that changes made
 * elsewhere drop the cached lookups.
 */
#include "core/engine/StringUtils.h"
#include "core/project/ProjectPaths.h"
#include "core/themes/ThemeIndexCache.h"

namespace plimo {

namespace themeindex {

Caches::Caches(ThemeTree& tree, ThemeIndex* found) {
    if (found) {
        index = &found->Internals();
        cache = index->CacheOf(tree);
    }
    // When there is no index, or the index does not keep this tree, a TreeCache is made for this
    // call only, owned by temporary, and index is left null.
    if (!cache) {
        index = nullptr;
        temporary = std::make_unique<TreeCache>(tree);
        cache = temporary.get();
    }
}

ThemeNode* FindSelectorTheme(TreeCache& cache, ProjectItem* item) {
    std::string name = DocumentThemeName(item);
    if (ThemeNode* theme = cache.Find(nullptr, name, Match::Group)) {
        // An item image of -1 leaves the theme's image as it is.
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
}

// The trees are not touched here: the session destroys the index after the trees.
ThemeIndex::~ThemeIndex() = default;

// --- synchronisation

std::string DocumentThemeName(const ProjectItem* item) {
    std::string target = ImportTarget(item->Name());
    return std::string(FileNamePart(target));
}

} // namespace plimo
