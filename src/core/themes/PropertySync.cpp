/*
 * Brings the property theme tree in line with the active style and rule. SyncPropertySpace first
 * adds declarations that are still pending to the document themes already built for the style
 * containers above them. It then builds or refreshes the active style's document theme from its
 * visible properties and values. Next it collects the active rule's visible properties by name.
 * Finally it walks every top-level theme node and sets check states from that collection. All
 * changes go through one TreeCache inside a single batch update.
 */
#include "core/themes/ThemeIndexCache.h"

namespace plimo {

using namespace themeindex;

namespace {

// --- the property document theme

void AddDeclaration(TreeCache& cache, ThemeNode* theme, const ProjectItem* item) {
    if (item->Kind() != ItemKind::Property || !item->Visible)
        return;
    ThemeNode* property = cache.FindOrAdd(theme, item->Name(), Match::Any, CheckType::CheckBox);
    if (!item->Data.Value.empty())
        cache.FindOrAdd(property, item->Data.Value, Match::Any, CheckType::RadioButton);
}

// Recurses through every descendant, not just direct children; AddDeclaration drops anything that
// is not a visible property.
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
    // Each pending item climbs to the top level, so a nested style container and the containers
    // above it each receive the item and all its descendants.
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
    // An existing theme keeps its image when the style has none (-1).
    if (theme) {
        if (style->Data.ImageIndex != -1)
            cache.SetImage(theme, style->Data.ImageIndex);
    } else {
        theme = cache.Add(nullptr, name, CheckType::TriState, style->Data.ImageIndex);
    }
    // With an index, a theme already built for this style is left alone. Without one, declarations
    // are added again on every sync and the theme is never marked built.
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
    // Nested values are marked first; a nested match renames this holder to the match's caption
    // before the comparison, so a holder "x" with a child "y" matches the value "y".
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
        // ValueMatches runs for every value child, even after a hit, so nested captions are
        // updated everywhere; only the first match is checked and the rest are unchecked.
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
        // With no declaration, the property's values are compared against an empty value.
        MarkValues(cache, node, declaration ? std::string_view(declaration->Data.Value) : "");
        // Non-value children, such as groups below a property, are marked with the same
        // declarations.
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
            // Only item and group children count. For example, one checked and one unchecked gives
            // Mixed, all checked gives Checked, and none counted gives Unchecked.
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
    // Plain nodes pass marking on to their children and keep their own state.
    case CheckType::None:
        node->ForEachChild([&](ThemeNode* child) { PropertyMarks(cache, child, declarations); });
        return node->State;
    // Other types keep their state and their children are not visited.
    default:
        return node->State;
    }
}

} // namespace

void SyncPropertySpace(Project& project, ThemeTree& space, ThemeIndex* index) {
    Caches c(space, index);
    TreeCache::Own own(*c.cache);
    ThemeBatchUpdate batch(space);
    // Pending declarations go in before the active style's theme is built.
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

} // namespace plimo
