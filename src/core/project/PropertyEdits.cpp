/*
 * Edits declarations in a sheet's or page's tree. A RulePlace is resolved to a container through
 * BlockOf and to its matching rules through MatchingRules; SetProperty or UnsetProperty then
 * change property items through the project's tree, and DescribeEdit words the returned counts.
 * Hidden items are skipped in every search, and each added or changed item is passed to
 * RefreshImage. SetProperty always marks the file Modified, UnsetProperty only when it removed
 * something.
 */
#include "core/project/PropertyEdits.h"

#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"

#include <vector>

namespace plimo {

namespace {

// Property names are read without regard to case; custom properties (--name) with it.
bool SameProperty(std::string_view a, std::string_view b) {
    // If either name is custom the match is exact, so "--Gap" and "--gap" differ while "COLOR" and
    // "color" match.
    return a.starts_with("--") || b.starts_with("--") ? a == b : SameText(a, b);
}

std::string MediaQueryOf(std::string_view prelude) {
    std::string_view t = TrimView(prelude);
    constexpr std::string_view kMedia = "@media";
    // A leading "@media" in any case is dropped, so "@media screen" and "screen" give the same
    // query.
    if (t.size() >= kMedia.size() && SameText(t.substr(0, kMedia.size()), kMedia))
        t = TrimView(t.substr(kMedia.size()));
    return CollapseSelectorBlanks(t);
}

// The container the place names: the file, or its @media block of that query (nullptr when
// it has none).
ProjectItem* BlockOf(ProjectItem* file, const std::string& media) {
    if (media.empty())
        return file;
    const std::string query = MediaQueryOf(media);
    for (std::size_t i = 0; i < file->ChildCount(); ++i) {
        ProjectItem* c = file->Child(i);
        // Only visible @media items count; a block's query is compared after the same trimming and
        // blank collapsing as the wanted one.
        if (c->Visible && c->Kind() == ItemKind::Media &&
            SameText(TrimView(c->Name()).substr(0, 6), "@media") &&
            MediaQueryOf(c->Name()) == query)
            return c;
    }
    return nullptr;
}

std::vector<ProjectItem*> MatchingRules(ProjectItem* block, const std::string& selector) {
    std::vector<ProjectItem*> rules;
    // No block means no rules, which SetProperty takes as the need to create them.
    if (!block)
        return rules;
    const std::string wanted = CollapseSelectorBlanks(TrimView(selector));
    for (std::size_t i = 0; i < block->ChildCount(); ++i) {
        ProjectItem* c = block->Child(i);
        if (c->Visible && c->Kind() == ItemKind::Selector &&
            CollapseSelectorBlanks(TrimView(c->Name())) == wanted)
            rules.push_back(c);
    }
    return rules;
}

ProjectItem* AddItem(Project& project, ProjectItem* parent, ItemKind kind, std::string name,
                     std::string value = {}, bool important = false) {
    CSSData data;
    data.Kind = kind;
    data.Name = std::move(name);
    data.Value = std::move(value);
    data.Important = important;
    ProjectItem* item = project.Tree().AddChild(parent, std::move(data));
    project.RefreshImage(item);
    return item;
}

} // namespace

PropertyEditCount SetProperty(Project& project, ProjectItem* file, const RulePlace& place,
                              const std::string& property, const std::string& value) {
    auto [bare, important] = SplitImportantView(value);
    const std::string name(TrimView(property));
    PropertyEditCount count;
    ProjectItem* block = BlockOf(file, place.media);
    std::vector<ProjectItem*> rules = MatchingRules(block, place.selector);
    // A new @media block is made only when there is neither a block nor a matching rule; the new
    // rule's name is stored in the collapsed form MatchingRules compares, so a later call finds
    // it.
    if (rules.empty()) {
        if (!block)
            block = AddItem(project, file, ItemKind::Media,
                            "@media " + std::string(TrimView(place.media)));
        rules.push_back(AddItem(project, block, ItemKind::Selector,
                                CollapseSelectorBlanks(TrimView(place.selector))));
    }
    for (ProjectItem* rule : rules) {
        ProjectItem* last = nullptr;
        // All declarations are scanned so that the last one of that name takes the value; earlier
        // duplicates are left unchanged.
        for (std::size_t i = 0; i < rule->ChildCount(); ++i) {
            ProjectItem* d = rule->Child(i);
            if (d->Visible && d->Kind() == ItemKind::Property && SameProperty(d->Name(), name))
                last = d;
        }
        if (last) {
            last->Data.Value = bare;
            last->Data.Important = important;
            project.RefreshImage(last);
        } else {
            AddItem(project, rule, ItemKind::Property, name, std::string(bare), important);
        }
        // Each matching rule counts once as a rule and once as a declaration, whether its
        // declaration was changed or added.
        ++count.declarations;
        ++count.rules;
    }
    project.SetState(file, FileState::Modified);
    return count;
}

PropertyEditCount UnsetProperty(Project& project, ProjectItem* file, const RulePlace& place,
                                const std::string& property) {
    const std::string name(TrimView(property));
    PropertyEditCount count;
    for (ProjectItem* rule : MatchingRules(BlockOf(file, place.media), place.selector)) {
        int removed = 0;
        // Walks backwards so that Delete does not shift the indexes still to be visited.
        for (std::size_t i = rule->ChildCount(); i-- > 0;) {
            ProjectItem* d = rule->Child(i);
            if (d->Visible && d->Kind() == ItemKind::Property && SameProperty(d->Name(), name)) {
                project.Tree().Delete(d);
                ++removed;
            }
        }
        count.declarations += removed;
        // A rule counts once however many declarations it lost, so two removals from one rule give
        // 2 declarations in 1 rule.
        count.rules += removed > 0 ? 1 : 0;
    }
    if (count.declarations > 0)
        project.SetState(file, FileState::Modified);
    return count;
}

std::string DescribeEdit(const char* verb, const char* preposition, PropertyEditCount count) {
    auto counted = [](int n, const char* word) {
        // Only 1 takes the singular, so 0 gives "0 declarations".
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    return std::string(verb) + " " + counted(count.declarations, "declaration") + " " +
           preposition + " " + counted(count.rules, "rule");
}

} // namespace plimo
