#include "core/app/ToolbarCommands.h"

#include "core/app/ThemeChecks.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"

namespace plimo {

namespace {

// The first node in tree order that matches; the walk stops once one is found.
template <typename Match> ThemeNode* FindFirst(const ThemeTree& tree, Match&& match) {
    ThemeNode* found = nullptr;
    tree.Walk([&](ThemeNode* node) {
        if (found)
            return false;
        if (match(node))
            found = node;
        return !found;
    });
    return found;
}

// The nearest item above a value that is not itself a value.
const ThemeNode* OwnerOfValue(const ThemeNode* value) {
    const ThemeNode* owner = value->Parent();
    while (owner && owner->IsValue())
        owner = owner->Parent();
    return owner;
}

void RefreshPreview(Session& session) {
    session.RefreshPreviews();
}

// Focuses the node and asks for the check mark. The check may be refused (the node already
// has it); the project is then as the click wants it.
void SetNodeCheck(Session& session, ThemeKind kind, ThemeNode* node, bool checked) {
    ThemeTree& tree = session.TreeOf(kind);
    tree.SetFocused(node);
    CheckThemeNode(session, kind, node, checked ? CheckState::Checked : CheckState::Unchecked);
    tree.SetFocused(node);
}

} // namespace

ThemeNode* FindSelectorButtonNode(const ThemeTree& selectors, std::string_view selector) {
    return FindFirst(selectors, [&](const ThemeNode* node) {
        return (node->IsItem() || node->IsGroup()) && SameText(node->Caption(), selector);
    });
}

ThemeNode* FindDeclarationButtonNode(const ThemeTree& space, std::string_view name,
                                     std::string_view value) {
    return FindFirst(space, [&](const ThemeNode* node) {
        if (node->IsItem() || node->IsGroup())
            return SameText(node->Caption(), name);
        if (!node->IsValue() || !SameText(node->Caption(), value))
            return false;
        const ThemeNode* owner = OwnerOfValue(node);
        return owner && SameText(owner->Caption(), name);
    });
}

ThemeNode* SelectorButtonClick(Session& session, const std::string& selector, bool down) {
    Project& project = session.GetProject();
    // The check marks must tell what the project holds, or the check would be refused.
    SyncSelectorThemes(session);
    ThemeNode* node = FindSelectorButtonNode(session.SelectorTree(), selector);
    if (!node) {
        if (down) {
            AddRule(project, selector);
        } else {
            EnsureActiveStyle(project);
            project.DeriveActiveItems(true);
        }
        // The synchronisation has listed the style's selectors in its document theme.
        node = FindSelectorButtonNode(session.SelectorTree(), selector);
    }
    if (node)
        SetNodeCheck(session, ThemeKind::Selectors, node, down);
    RefreshPreview(session);
    project.MarkModified(nullptr);
    return node;
}

void DeclarationButtonPressed(Session& session) {
    EnsureActiveSelector(session.GetProject());
}

ThemeNode* DeclarationButtonClick(Session& session, const std::string& name,
                                  const std::string& value, bool down) {
    Project& project = session.GetProject();
    ThemeTree& space = session.SpaceTree();
    if (down) {
        // A click that came without a press (the keyboard) still finds a rule.
        EnsureActiveSelector(project);
        if (!value.empty())
            SetDeclaration(project, name, value);
    }
    // The check marks must tell what the project holds, or the check would be refused.
    SyncPropertyThemes(session);
    ThemeNode* node = FindDeclarationButtonNode(space, name, value);
    if (node) {
        if (!node->IsValue()) {
            node->Expanded = true;
            space.NotifyChanged(node);
        }
        SetNodeCheck(session, ThemeKind::Properties, node, down);
    } else if (down) {
        SetDeclaration(project, name, value);
    }
    RefreshPreview(session);
    return node;
}

} // namespace plimo
