/*
 * Keeps the selector document themes in step with the project's style sheets and marks which
 * selectors the active style uses. Rule selectors are split into pieces and filed as check-box
 * nodes below a document theme and under its "Classes" and "Unions" groups. Rules queued in the
 * index's pending list are added to themes already built, and with an index a theme marked built
 * is not built again. SyncSelectorSpace runs the steps in order: it enters pending rules, builds
 * the active style's theme, then sets every check box from the style's visible rules and lets each
 * group follow the boxes below it. Start tags of documents add element, class and identifier nodes
 * in the same way.
 */
#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/themes/ThemeIndexCache.h"

namespace plimo {

using namespace themeindex;

namespace {

// True for any ASCII letter or '*', so ">", "+", "~" or a bare number give false.
bool HasLetterOrStar(std::string_view text) {
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '*')
            return true;
    return false;
}

// --- the selector document theme

// Puts the pieces of rule selectors into a document theme.
struct SelectorPieces {
    // The theme the pieces go into, and its "Classes" and "Unions" groups as PiecesFor finds or
    // adds them.
    TreeCache& cache;
    ThemeNode* theme;
    ThemeNode* classes;
    ThemeNode* unions;

    // Texts without a letter (such as ">" or "+") are no selectors to offer.
    ThemeNode* Put(std::string_view text, ThemeNode* under) {
        // Returning the theme lets Piece still nest a compound piece: when the prefix has no
        // letter, the whole piece lands directly under the theme.
        if (!HasLetterOrStar(text))
            return theme;
        return cache.FindOrAdd(under, text, Match::Selector, CheckType::CheckBox);
    }

    void Piece(std::string_view piece) {
        // piece is never empty, because Contribute passes only j > i. A piece starting with '.' or
        // ':' is filed only under Classes.
        if (piece.front() == '.' || piece.front() == ':') {
            Put(piece, classes);
            return;
        }
        // The first '.' wins, and only without one is the first ':' the cut: "a:hover.x" gives the
        // prefix "a:hover" and the class ".x".
        auto cut = piece.find('.');
        if (cut == std::string_view::npos)
            cut = piece.find(':');
        if (cut == std::string_view::npos) {
            Put(piece, theme);
            return;
        }
        // For "p.note", ".note" goes under Classes, "p" under the theme, and "p.note" under the
        // "p" node.
        Put(piece.substr(cut), classes);
        Put(piece, Put(piece.substr(0, cut), theme));
    }

    void Contribute(std::string_view selector) {
        // A selector list is kept whole under Unions, and its parts are still split below.
        if (selector.find(',') != std::string_view::npos)
            Put(selector, unions);
        std::size_t i = 0;
        // Splits at blanks and commas: "ul > li, p" gives "ul", ">", "li" and "p", and Put drops
        // ">".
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

// Finds or adds both groups on each call, so a theme lacking them gets them on first use.
SelectorPieces PiecesFor(TreeCache& cache, ThemeNode* theme) {
    return {cache, theme, cache.FindOrAdd(theme, "Classes", Match::Group, CheckType::TriState),
            cache.FindOrAdd(theme, "Unions", Match::Group, CheckType::TriState)};
}

// Rules added or renamed since the last sync go into the document themes that are up to
// date; an @media block added or changed may now be read, so those are built again.
void EnterPendingRules(Caches& c) {
    // Without an index nothing is tracked as built or pending.
    if (!c.index)
        return;
    TreeCache& cache = *c.cache;
    for (ProjectItem* item : c.index->pendingRules) {
        // Forgetting the built marks makes BuildSelectorTheme build each theme again on its next
        // call, so the block's rules are read.
        if (item->Kind() == ItemKind::Media)
            cache.ForgetBuilt();
        ProjectItem* container = item->Parent();
        if (item->Kind() != ItemKind::Selector || !container)
            continue;
        // Themes not yet built are skipped, because they read the rule from the container's
        // children when they are built.
        if (ThemeNode* theme = cache.BuiltTheme(container))
            PiecesFor(cache, theme).Contribute(item->Name());
    }
    // Cleared after the loop, so each pending rule is entered once.
    c.index->pendingRules.clear();
}

void BuildSelectorTheme(Project& project, Caches& c, ProjectItem* container) {
    project.RefreshImage(container);
    TreeCache& cache = *c.cache;
    ThemeNode* theme = FindSelectorTheme(cache, container);
    // Without an index the theme is filled on every call.
    if (c.index && cache.BuiltTheme(container) == theme)
        return;
    SelectorPieces pieces = PiecesFor(cache, theme);
    // Selector children are entered directly; loaded @media children are built through recursion
    // into the theme FindSelectorTheme gives for them.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        ProjectItem* child = container->Child(i);
        if (child->Kind() == ItemKind::Selector)
            pieces.Contribute(child->Name());
        else if (child->Kind() == ItemKind::Media && child->ContentLoaded)
            BuildSelectorTheme(project, c, child);
    }
    // Marked only after all children, nested media included, have been entered.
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
    // Without an index the set is refilled into c.temporaryRules on every call.
    if (!c.index) {
        fill(c.temporaryRules);
        return c.temporaryRules;
    }
    ThemeIndex::Impl& index = *c.index;
    // Refilled only when another style is asked for or the index's change count has moved since
    // the last fill; otherwise the kept set is returned.
    if (index.rulesOf != style || index.rulesChanges != index.changes) {
        fill(index.rules);
        index.rulesOf = style;
        index.rulesChanges = index.changes;
    }
    return index.rules;
}

// checked is set by any Checked or Mixed state, and unchecked by any Unchecked or Mixed one. With
// both set the result is Mixed; with neither set, Any() is false.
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
        // Checked plus Unchecked gives Mixed, Checked alone gives Checked, and an empty tally
        // reads Unchecked.
        return checked && unchecked ? CheckState::Mixed
               : checked            ? CheckState::Checked
                                    : CheckState::Unchecked;
    }
};

// A selector is checked while the style holds a visible rule of it; a group follows all
// the check marks below it (plain items have none).
Tally SelectorMarks(TreeCache& cache, ThemeNode* node, const NoCaseSet* rules) {
    Tally below;
    // Children are marked first, so each group sees the fresh states below it.
    node->ForEachChild([&](ThemeNode* child) { below.Add(SelectorMarks(cache, child, rules)); });
    switch (node->Type) {
    case CheckType::CheckBox: {
        // rules is null when there is no active style, and then every check box is unchecked.
        bool on = rules && rules->find(node->Caption()) != rules->end();
        CheckState state = on ? CheckState::Checked : CheckState::Unchecked;
        cache.SetState(node, state);
        // The box's own state joins its children's. So "div" checked with "div.note" unchecked
        // reports both upward, and the group above becomes Mixed.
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
    // Plain items and radio buttons get no state of their own; they only pass their children's
    // tally up.
    default:
        return below;
    }
}

} // namespace

ThemeNode* SelectorSpaceTheme(ThemeTree& selectors, ProjectItem* item, ThemeIndex* index) {
    Caches c(selectors, index);
    TreeCache::Own own(*c.cache);
    // Only looks the theme up; nothing is built or marked.
    return FindSelectorTheme(*c.cache, item);
}

void SyncSelectorSpace(Project& project, ThemeTree& selectors, ThemeIndex* index) {
    Caches c(selectors, index);
    TreeCache::Own own(*c.cache);
    ThemeBatchUpdate batch(selectors);
    // Pending rules go in first, because a pending @media block clears the built marks and the
    // build below then reads the style again.
    EnterPendingRules(c);
    ProjectItem* style = project.Active().Style;
    if (style && style->ContentLoaded)
        BuildSelectorTheme(project, c, style);
    // Marks are set even when the style's content is not loaded, from whatever visible selector
    // children it has.
    const NoCaseSet* rules = style ? &VisibleRules(c, style) : nullptr;
    for (std::size_t i = 0; i < selectors.TopLevelCount(); ++i)
        SelectorMarks(*c.cache, selectors.TopLevel(i), rules);
}

void AddDocumentStartTag(ThemeTree& selectors, ProjectItem* document, const XMLParser& tag,
                         ThemeIndex* index) {
    std::string element = tag.Name();
    // A missing document or a nameless tag adds nothing.
    if (!document || element.empty())
        return;
    // Mark-up names of XML and SVG documents keep their case; HTML's do not.
    bool exact =
        document->Kind() == ItemKind::XMLDocument || document->Kind() == ItemKind::SVGDocument;
    // exact picks the Match kinds that keep case.
    Match selector = exact ? Match::SelectorExact : Match::Selector;
    Match group = exact ? Match::GroupExact : Match::Group;
    Caches c(selectors, index);
    TreeCache& cache = *c.cache;
    TreeCache::Own own(cache);
    ThemeNode* theme = FindSelectorTheme(cache, document);
    ThemeNode* classes = cache.FindOrAdd(theme, "Classes", group, CheckType::TriState);
    // Unions is made here so that the theme has the same groups as one built from rules.
    cache.FindOrAdd(theme, "Unions", group, CheckType::TriState);
    ThemeNode* identifiers = cache.FindOrAdd(theme, "Identifiers", group, CheckType::TriState);
    // For <p class="note" id="top">, "p" goes under the theme, "p.note" under "p", ".note" under
    // Classes and "#top" under Identifiers.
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
