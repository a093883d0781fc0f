/*
 * Turns typing in the value bar's selector, property and value boxes into project edits, and
 * switches pages for the tool buttons. Each edit first makes sure there is an active rule or
 * declaration, creating one from the boxes' texts when there is none. It then writes the box's
 * text into that item, refreshes its image and the previews, and marks the project modified. The
 * page switches sync the page's tree before the input focus moves into it.
 */
#include "core/app/ValueBarEdits.h"

#include "core/app/ThemeWiring.h"
#include "core/project/EditOperations.h"

namespace plimo {

namespace {

void RefreshPreview(Session& session) {
    session.RefreshPreviews();
}

// The active rule; a new one named after the selector box when there is none.
ProjectItem* EnsureBarRule(Session& session) {
    Project& project = session.GetProject();
    if (ProjectItem* rule = project.Active().Selector)
        return rule;
    ProjectItem* style = EnsureActiveStyle(project);
    CSSData data;
    data.Kind = ItemKind::Selector;
    data.Name = session.Bar().SelectorEdit;
    ProjectItem* rule = project.Tree().AddChild(style, std::move(data));
    // The image follows the caption, so it is refreshed once the new rule has its name.
    project.RefreshImage(rule);
    project.Focus(rule);
    // The rule returned is the one that focusing has made active; callers test it for nullptr.
    return project.Active().Selector;
}

// The active declaration; a new one in the active rule when there is none. It is named
// after the property box even when only a value is typed: a declaration without a name
// would be written as ": value".
ProjectItem* EnsureBarDeclaration(Session& session, const std::string& value) {
    Project& project = session.GetProject();
    if (ProjectItem* declaration = project.Active().Property)
        return declaration;
    ProjectItem* rule = EnsureBarRule(session);
    if (!rule)
        return nullptr;
    CSSData data;
    data.Kind = ItemKind::Property;
    data.Name = session.Bar().PropertyEdit;
    // The value comes with the new declaration, so ValueEditChange finds it already set;
    // PropertyEditChange passes an empty one.
    data.Value = value;
    project.Focus(project.Tree().AddChild(rule, std::move(data)));
    return project.Active().Property;
}

void FocusFirstNode(ThemeTree& tree) {
    // Only a tree with no focused item and at least one item gets its first top-level item
    // focused.
    if (!tree.Focused() && !tree.Empty())
        tree.SetFocused(tree.TopLevel(0));
}

} // namespace

void SelectorEditChange(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* rule = EnsureBarRule(session);
    if (!rule)
        return;
    // A rule created just above already has this name; setting it again is harmless.
    rule->Data.Name = session.Bar().SelectorEdit;
    project.RefreshImage(rule);
    RefreshPreview(session);
    project.MarkModified(nullptr);
}

void PropertyEditChange(Session& session) {
    Project& project = session.GetProject();
    // A declaration made from the name box starts with an empty value.
    ProjectItem* declaration = EnsureBarDeclaration(session, {});
    if (!declaration)
        return;
    declaration->Data.Name = session.Bar().PropertyEdit;
    project.RefreshImage(declaration);
    RefreshPreview(session);
    project.MarkModified(nullptr);
}

void ValueEditChange(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* declaration = EnsureBarDeclaration(session, session.Bar().ValueEdit);
    if (!declaration)
        return;
    declaration->Data.Value = session.Bar().ValueEdit;
    project.RefreshImage(declaration);
    RefreshPreview(session);
    // Only a value edit moves the value-set marks, because they follow the value box.
    SyncValueThemes(session);
    project.MarkModified(nullptr);
}

void ShowSelectorsPage(Session& session) {
    session.SetPage(MainPage::Selectors);
    SyncSelectorThemes(session);
}

void ShowPropertiesPage(Session& session) {
    session.SetPage(MainPage::Properties);
    SyncPropertyThemes(session);
}

void SelectorToolButtonClick(Session& session) {
    // This sync runs even when the Selectors page is already showing; the property button syncs
    // only through a page change.
    SyncSelectorThemes(session);
    if (session.Page() != MainPage::Selectors)
        ShowSelectorsPage(session);
    FocusFirstNode(session.SelectorTree());
    session.SetFocusArea(FocusArea::SelectorTree);
}

void PropertyToolButtonClick(Session& session) {
    if (session.Page() != MainPage::Properties)
        ShowPropertiesPage(session);
    FocusFirstNode(session.SpaceTree());
    session.SetFocusArea(FocusArea::SpaceTree);
}

} // namespace plimo
