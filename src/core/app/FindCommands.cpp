/*
 * Looks up the focused project item in the tree the main page shows and selects the match,
 * returning a FindResult that says what the widgets still have to do. FindInSpace picks a searcher
 * by page. The selector and property searchers put the looked-up text in the search box, flatten
 * their tree with WalkOrder and scan forward from StartOf. Finish then opens the match's
 * ancestors, focuses it and fills the result. Value sets go through FindChecked; color, font, file
 * and code targets are only named. Remember keeps new, non-empty text in the box's history.
 */
#include "core/app/FindCommands.h"

#include "core/app/ThemeKinds.h"
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"

#include <algorithm>

namespace plimo {

namespace {

// Every node of the tree, depth first in display order, closed branches included.
std::vector<ThemeNode*> WalkOrder(const ThemeTree& tree) {
    std::vector<ThemeNode*> order;
    tree.Walk([&](ThemeNode* node) {
        order.push_back(node);
        return true;
    });
    return order;
}

// Where a walk begins: the focused node, or the first one when there is none or fromStart;
// with next, one node further on.
std::size_t StartOf(const std::vector<ThemeNode*>& order, const ThemeNode* focused, bool next,
                    bool fromStart) {
    std::size_t start = 0;
    if (focused && !fromStart) {
        auto at = std::find(order.begin(), order.end(), focused);
        // A focused node missing from the walk counts as none, so the search starts at the first
        // node.
        start = at == order.end() ? 0 : std::size_t(at - order.begin());
    }
    // With next the start may equal order.size(): a focused node that is last of 5 gives 5, and
    // the scan finds nothing.
    return next ? start + 1 : start;
}

// The nearest ancestor that is not a value item: the property a value belongs to.
const ThemeNode* PropertyNodeOf(const ThemeNode* value) {
    const ThemeNode* node = value->Parent();
    while (node && node->IsValue())
        node = node->Parent();
    return node;
}

void SetExpanded(ThemeTree& tree, ThemeNode* node) {
    if (node && !node->Expanded) {
        node->Expanded = true;
        tree.NotifyChanged(node);
    }
}

// Selects the match (or clears the selection); bringing it into view opens its ancestors.
void Select(ThemeTree& tree, ThemeNode* node) {
    // Every ancestor up to the root is opened so the match is visible; with nullptr nothing opens
    // and the focus is cleared.
    if (node)
        for (ThemeNode* p = node->Parent(); p; p = p->Parent())
            SetExpanded(tree, p);
    tree.SetFocused(node);
}

// The focus area of a searched theme tree; the other targets are not theme trees.

FindResult Finish(Session& session, ThemeKind kind, ThemeNode* found, bool expand) {
    ThemeTree& tree = session.TreeOf(kind);
    Select(tree, found);
    if (expand)
        SetExpanded(tree, found);
    FindResult result;
    result.target = FactsOf(kind).findTarget;
    result.found = found;
    result.expand = expand;
    return result;
}

// The text the Selectors page looks for; nullopt when the focused item has none.
std::optional<std::string> SelectorText(Session& session, bool next) {
    const ProjectItem* focused = session.GetProject().Focused();
    if (!focused)
        return std::nullopt;
    // On a property item the active rule's name is searched; with no active rule there is no
    // search.
    if (focused->Kind() == ItemKind::Property) {
        const ProjectItem* rule = session.Active().Selector;
        return rule ? std::optional<std::string>(rule->Name()) : std::nullopt;
    }
    // File items are only taken by Find Next, and their own name is searched.
    if (focused->Kind() == ItemKind::Selector || (next && focused->IsKind(FileKinds)))
        return focused->Name();
    return std::nullopt;
}

FindResult FindSelector(Session& session, SearchBox& box, bool next, bool fromStart) {
    auto text = SelectorText(session, next);
    if (!text)
        return {};
    box.text = *text;
    ThemeTree& tree = session.SelectorTree();
    auto order = WalkOrder(tree);
    ThemeNode* found = nullptr;
    for (std::size_t i = StartOf(order, tree.Focused(), next, fromStart);
         i < order.size() && !found; ++i)
        if (SameText(order[i]->Caption(), *text))
            found = order[i];
    // A failed scan still finishes, with nullptr, so the old selection is cleared.
    return Finish(session, ThemeKind::Selectors, found, false);
}

// A property found by its name gives way to its value item, when one below it has the
// declaration's value: the value is what the user stands on.
FindResult FindProperty(Session& session, SearchBox& box, bool next, bool fromStart) {
    const ProjectItem* focused = session.GetProject().Focused();
    // Only a property item, or a file item on Find Next, is searched; otherwise the result targets
    // nothing.
    if (!focused ||
        !(focused->Kind() == ItemKind::Property || (next && focused->IsKind(FileKinds))))
        return {};
    const std::string& name = focused->Name();
    const std::string& value = focused->Data.Value;
    box.text = name;

    // A value node matches when its caption is the declaration's value and its property, the
    // nearest non-value ancestor, carries the name.
    auto isValue = [&](const ThemeNode* node) {
        if (!node->IsValue() || !SameText(node->Caption(), value))
            return false;
        const ThemeNode* property = PropertyNodeOf(node);
        return property && SameText(property->Caption(), name);
    };
    auto isNamed = [&](const ThemeNode* node) {
        // Value nodes and nodes whose Type is CheckType::None never match by name.
        return node->Type != CheckType::None && !node->IsValue() && SameText(node->Caption(), name);
    };

    ThemeTree& tree = session.SpaceTree();
    auto order = WalkOrder(tree);
    // Example: order [A, B, C] with B named and C a matching value below B: A is skipped, B is
    // opened and C is focused.
    for (std::size_t i = StartOf(order, tree.Focused(), next, fromStart); i < order.size(); ++i) {
        ThemeNode* node = order[i];
        if (isValue(node))
            return Finish(session, ThemeKind::Properties, node, false);
        if (!isNamed(node))
            continue;
        // Depth-first order keeps a subtree contiguous, so the scan stops at the first node
        // outside it.
        for (std::size_t j = i + 1; j < order.size() && node->IsAncestorOf(order[j]); ++j)
            if (isValue(order[j])) {
                SetExpanded(tree, node);
                return Finish(session, ThemeKind::Properties, order[j], false);
            }
        // With no matching value below it, the named node itself is the match, opened through
        // expand.
        return Finish(session, ThemeKind::Properties, node, true);
    }
    return Finish(session, ThemeKind::Properties, nullptr, false);
}

FindResult FindValue(Session& session, bool next, bool fromStart) {
    ThemeTree& tree = session.ValueTree();
    auto order = WalkOrder(tree);
    // The checked marks are copied into a vector parallel to order, so FindChecked works on
    // indices alone.
    std::vector<bool> checked;
    checked.reserve(order.size());
    for (const ThemeNode* node : order)
        checked.push_back(node->Checked());
    std::optional<std::size_t> focused;
    if (auto at = std::find(order.begin(), order.end(), tree.Focused()); at != order.end())
        focused = std::size_t(at - order.begin());
    auto found = FindChecked(checked, focused, next, fromStart);
    return Finish(session, ThemeKind::Values, found ? order[*found] : nullptr, false);
}

FindResult FindInValues(Session& session, bool next, bool fromStart) {
    FindResult result;
    // Only the value sets are searched here; the other pickers only get a target and walk their
    // own nodes.
    switch (session.SubPage()) {
    case ValuesPage::Sets:
        return FindValue(session, next, fromStart);
    case ValuesPage::Colors:
        result.target = FindTarget::ColorTree;
        break;
    case ValuesPage::Fonts:
        result.target = FindTarget::FontTree;
        break;
    case ValuesPage::Files:
        result.target = FindTarget::FileTree;
        break;
    }
    return result;
}

void Remember(SearchBox& box) {
    // Empty text is never stored, and text already present under SameText is not added twice.
    if (box.text.empty())
        return;
    bool known = std::any_of(box.history.begin(), box.history.end(),
                             [&](const std::string& t) { return SameText(t, box.text); });
    if (!known)
        box.history.push_back(box.text);
}

} // namespace

FindResult FindInSpace(Session& session, SearchBox& box, bool next, bool fromStart,
                       bool focusTree) {
    FindResult result;
    switch (session.Page()) {
    case MainPage::Selectors:
        result = FindSelector(session, box, next, fromStart);
        break;
    case MainPage::Properties:
        result = FindProperty(session, box, next, fromStart);
        break;
    case MainPage::Values:
        result = FindInValues(session, next, fromStart);
        break;
    case MainPage::Code:
        result.target = FindTarget::CodeView;
        break;
    case MainPage::Preview:
        break;
    }
    // The searchers may have replaced the box's text; the code page keeps what the user typed.
    result.searchText = box.text;
    result.fromStart = fromStart;
    result.focusTree = focusTree;
    // Only a target that belongs to a theme kind moves the focus area.
    if (focusTree) {
        if (auto kind = ThemeKindOf(result.target))
            session.SetFocusArea(FactsOf(*kind).focus);
    }
    Remember(box);
    return result;
}

std::optional<std::size_t> FindChecked(const std::vector<bool>& checkedInDisplayOrder,
                                       std::optional<std::size_t> focused, bool next,
                                       bool fromStart) {
    // Example: checked [no, yes, yes], focused 1: Find Next starts at 1, steps to 2 because 1 is
    // checked, and returns 2; Find First returns 1.
    std::size_t start = focused && !fromStart ? *focused : 0;
    // Unlike StartOf, next steps over the start only when it is checked.
    if (next && start < checkedInDisplayOrder.size() && checkedInDisplayOrder[start])
        ++start;
    for (std::size_t i = start; i < checkedInDisplayOrder.size(); ++i)
        if (checkedInDisplayOrder[i])
            return i;
    return std::nullopt;
}

} // namespace plimo
