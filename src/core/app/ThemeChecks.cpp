/*
 * Turns a click on a theme item's check mark into edits of the project. CheckThemeNode sends each
 * click to one of three paths by tree kind. The selector and property paths first make sure an
 * active style or rule exists. They then set check states inside BeginUpdate/EndUpdate while a
 * HeldThemeSyncs holds the theme syncs, recurse through groups, and show, hide or add rules and
 * declarations below the active style or rule. Hidden project items count as deleted: checking a
 * name shows them again, and locating skips them. The value path goes through the session's value
 * bar instead.
 */
#include "core/app/ThemeChecks.h"

#include "core/app/ThemeWiring.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"
#include "core/project/ProjectPaths.h"

#include <vector>

namespace plimo {

namespace {

void RefreshPreview(Session& session) {
    session.RefreshPreviews();
}

// Marking a radio button unmarks its sibling values.
void MarkRadio(ThemeTree& tree, ThemeNode* node) {
    // Only siblings that are values are unmarked; groups and items under the same parent keep
    // their state.
    tree.SetState(node, CheckState::Checked);
    ThemeNode* parent = node->Parent();
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i)
        if (ThemeNode* sibling = tree.ChildOf(parent, i); sibling != node && sibling->IsValue())
            tree.SetState(sibling, CheckState::Unchecked);
}

// Looks only at the rule's direct children, comparing names with SameText. Hidden declarations
// count too, and a null rule gives nullptr.
ProjectItem* FirstDeclaration(ProjectItem* rule, std::string_view name) {
    for (std::size_t i = 0; rule && i < rule->ChildCount(); ++i)
        if (ProjectItem* c = rule->Child(i);
            c->Kind() == ItemKind::Property && SameText(c->Name(), name))
            return c;
    return nullptr;
}

ProjectItem* AppendDeclaration(Project& project, ProjectItem* rule, const std::string& name,
                               const std::string& value) {
    CSSData data;
    data.Kind = ItemKind::Property;
    data.Name = name;
    data.Value = value;
    // The new declaration's image is refreshed before it is handed back, and the caller focuses
    // it.
    ProjectItem* declaration = project.Tree().AddChild(rule, std::move(data));
    project.RefreshImage(declaration);
    return declaration;
}

// --- the property tree

void CheckProperty(Session& session, ThemeNode* node) {
    Project& project = session.GetProject();
    ProjectItem* rule = project.Active().Selector;
    // CheckInSpaceTree makes an active rule first, so this return only matters when that fails.
    if (!rule)
        return;
    ProjectItem* declaration = FirstDeclaration(rule, node->Caption());
    // A declaration found here may be hidden. Showing it keeps its old value instead of adding a
    // second declaration with the same name.
    if (declaration) {
        // A deleted declaration comes back with its old value.
        ShowItem(project, declaration);
    } else {
        // The first child that is a value gives the default. Example: property "color" with values
        // "red" and "blue" adds "color: red". A property without values gets an empty value.
        std::string value; // the first value offered, if any
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            if (node->Child(i)->IsValue()) {
                value = node->Child(i)->Caption();
                break;
            }
        declaration = AppendDeclaration(project, rule, node->Caption(), value);
    }
    project.Focus(declaration);
    RefreshPreview(session);
}

// Only declarations are hidden: a nested rule that happens to carry the property's name
// is no declaration of it.
void UncheckProperty(Session& session, ThemeNode* node) {
    Project& project = session.GetProject();
    ProjectItem* rule = project.Active().Selector;
    // Hides every direct declaration with the name, not only the first. The focus moves to the
    // rule before each one is hidden, so it ends on the rule.
    for (std::size_t i = 0; rule && i < rule->ChildCount(); ++i)
        if (ProjectItem* c = rule->Child(i);
            c->Kind() == ItemKind::Property && SameText(c->Name(), node->Caption())) {
            project.Focus(rule);
            HideItem(project, c);
        }
    RefreshPreview(session);
}

void MarkPropertyValue(Session& session, ThemeNode* node) {
    ThemeTree& tree = session.SpaceTree();
    ThemeNode* value = node;
    ThemeNode* owner = node->Parent();
    // A value inside a value hands its caption up the chain.
    for (; owner && owner->IsValue(); value = owner, owner = owner->Parent()) {
        if (owner->Data.Caption != value->Data.Caption) {
            owner->Data.Caption = value->Data.Caption;
            owner->Data.ImageIndex = -2;
            tree.NotifyChanged(owner);
        }
        MarkRadio(tree, owner);
    }
    // A chain that ends at a group or at the root writes nothing to the project.
    if (!owner || !owner->IsItem())
        return;
    Project& project = session.GetProject();
    const std::string& name = owner->Caption();
    const std::string& text = value->Caption();
    ProjectItem* rule = project.Active().Selector;
    if (!rule)
        return;
    // An existing declaration (hidden or not) gets the new text and is shown again. The value box
    // is updated too when the bar is editing the same property.
    if (ProjectItem* declaration = FirstDeclaration(rule, name)) {
        declaration->Data.Value = text;
        project.RefreshImage(declaration);
        ShowItem(project, declaration);
        project.Focus(declaration);
        if (SameText(session.Bar().PropertyEdit, name))
            session.Bar().ValueEdit = text;
    } else {
        project.Focus(AppendDeclaration(project, rule, name, text));
    }
    RefreshPreview(session);
}

// Recurses down the property tree. A group passes the state only to child groups and items whose
// state differs, so values are left alone. An item checks or unchecks its declaration, and a value
// acts only when checked.
void SpaceChecked(Session& session, ThemeNode* node, CheckState state) {
    ThemeTree& tree = session.SpaceTree();
    if (node->IsGroup()) {
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            ThemeNode* child = node->Child(i);
            if ((child->IsGroup() || child->IsItem()) && child->State != state) {
                tree.SetState(child, state);
                SpaceChecked(session, child, state);
            }
        }
    } else if (node->IsItem()) {
        if (state == CheckState::Checked)
            CheckProperty(session, node);
        else
            UncheckProperty(session, node);
    } else if (node->IsValue() && state == CheckState::Checked) {
        MarkPropertyValue(session, node);
    }
}

bool CheckInSpaceTree(Session& session, ThemeNode* node, CheckState state) {
    // Refused: items with no check box, a request for the current state, Mixed, and any request to
    // unmark a value. Example: unchecking a radio button returns false and changes nothing.
    if (node->Type == CheckType::None || state == node->State || state == CheckState::Mixed ||
        (node->IsValue() && state != CheckState::Checked))
        return false;
    Project& project = session.GetProject();
    ThemeTree& tree = session.SpaceTree();
    EnsureActiveSelector(project);
    {
        // The property sync is requested through the holder, not run here. The holder's scope
        // closes only after EndUpdate.
        HeldThemeSyncs held(session);
        tree.BeginUpdate();
        // A value is marked through MarkRadio so its sibling values lose their mark in the same
        // update.
        if (node->IsValue())
            MarkRadio(tree, node);
        else
            tree.SetState(node, state);
        SpaceChecked(session, node, state);
        held.Request(ThemeKind::Properties);
        project.MarkModified(nullptr);
        tree.EndUpdate();
    }
    tree.SetFocused(node);
    return true;
}

// --- the selector tree

// The child of the style that is or holds the item (nullptr when the item is not below it).
ProjectItem* ChildOfStyleHolding(ProjectItem* style, ProjectItem* item) {
    for (; item; item = item->Parent())
        if (item->Parent() == style)
            return item;
    return nullptr;
}

void CheckSelector(Session& session, ThemeNode* node) {
    Project& project = session.GetProject();
    ProjectItem* style = project.Active().Style;
    if (!style)
        return;
    // Collects first and shows afterwards, so showing items does not happen while the style's
    // children are being walked.
    std::vector<ProjectItem*> hidden;
    style->ForEachChild([&](ProjectItem* c) {
        if (c->Kind() == ItemKind::Selector && !c->Visible && SameText(c->Name(), node->Caption()))
            hidden.push_back(c);
    });
    // Every hidden top-level rule with the name comes back, and the last one takes the focus. No
    // new rule is made then.
    if (!hidden.empty()) {
        for (ProjectItem* rule : hidden)
            ShowItem(project, rule);
        project.Focus(hidden.back());
        return;
    }
    CSSData data;
    data.Kind = ItemKind::Selector;
    data.Name = node->Caption();
    // Beside the active rule, at the level of the style's own rules (the active rule may sit
    // in a nested rule or hold the active @media block).
    ProjectItem* beside = ChildOfStyleHolding(style, project.Active().Selector);
    ProjectItem* rule = beside
                            ? project.Tree().Insert(beside, InsertMode::After, std::move(data))
                            : project.Tree().Insert(style, InsertMode::FirstChild, std::move(data));
    // After the new rule is inserted, the active file's ContentLoaded is set to true.
    project.RefreshImage(rule);
    if (ProjectItem* file = project.Active().File)
        file->ContentLoaded = true;
    project.Focus(rule);
}

// Skips hidden siblings in the given direction and returns nullptr past the last one.
ProjectItem* VisibleSibling(ProjectItem* item, bool next) {
    ProjectItem* s = next ? item->NextSibling() : item->PreviousSibling();
    while (s && !s->Visible)
        s = next ? s->NextSibling() : s->PreviousSibling();
    return s;
}

void UncheckSelector(Session& session, ThemeNode* node) {
    Project& project = session.GetProject();
    ProjectItem* style = project.Active().Style;
    if (!style)
        return;
    std::vector<ProjectItem*> rules;
    // Matches top-level rules whether hidden or not. Nested rules with the name are left alone.
    style->ForEachChild([&](ProjectItem* c) {
        if (c->Kind() == ItemKind::Selector && SameText(c->Name(), node->Caption()))
            rules.push_back(c);
    });
    for (ProjectItem* rule : rules) {
        ProjectItem* next = VisibleSibling(rule, true);
        ProjectItem* previous = VisibleSibling(rule, false);
        // The focus is moved before hiding: to the next visible selector, else the previous one,
        // else the rule's parent.
        if (next && next->Kind() == ItemKind::Selector)
            project.Focus(next);
        else if (previous && previous->Kind() == ItemKind::Selector)
            project.Focus(previous);
        else
            project.Focus(rule->Parent());
        HideItem(project, rule);
    }
    // When nothing ends up focused, the style takes the focus.
    if (!project.Focused())
        project.Focus(style);
}

// Declared ahead because PassOn and SelectorChecked call each other.
void SelectorChecked(Session& session, ThemeNode* node, CheckState state, bool passOn);

// Every child takes the state; groups and selectors pass it on below them.
void PassOn(Session& session, ThemeNode* node, CheckState state) {
    ThemeTree& tree = session.SelectorTree();
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        ThemeNode* child = node->Child(i);
        // A child already in the state is skipped together with everything below it.
        if (child->State == state)
            continue;
        tree.SetState(child, state);
        if (child->IsGroup() || child->IsItem())
            SelectorChecked(session, child, state, true);
    }
}

// passOn is false for the item clicked directly. So a clicked selector changes only its own rules,
// while selectors reached through a group, or through a selector reached that way, also pass the
// state to their children.
void SelectorChecked(Session& session, ThemeNode* node, CheckState state, bool passOn) {
    if (node->IsGroup()) {
        PassOn(session, node, state);
        return;
    }
    if (!node->IsItem())
        return;
    if (state == CheckState::Checked)
        CheckSelector(session, node);
    else
        UncheckSelector(session, node);
    if (passOn)
        PassOn(session, node, state);
}

bool CheckInSelectorTree(Session& session, ThemeNode* node, CheckState state) {
    if (!(node->IsGroup() || node->IsItem()) || state == CheckState::Mixed)
        return false;
    Project& project = session.GetProject();
    ThemeTree& tree = session.SelectorTree();
    EnsureActiveStyle(project);
    // A request for the state the item already has is turned into locating its rules. The active
    // style is still ensured before this check.
    if (state == node->State) {
        tree.SetFocused(node);
        LocateThemeItem(session, ThemeKind::Selectors);
        return false;
    }
    {
        HeldThemeSyncs held(session);
        tree.BeginUpdate();
        tree.SetState(node, state);
        SelectorChecked(session, node, state, false);
        held.Request(ThemeKind::Selectors);
        project.MarkModified(nullptr);
        tree.EndUpdate();
    }
    tree.SetFocused(node);
    return true;
}

// --- value sets

bool CheckInValueTree(Session& session, ThemeNode* node, CheckState state) {
    // Only marking a value that is not yet marked is taken. The value is written through the value
    // box by ValueEditChange, not directly to the declaration.
    if (!node->IsValue() || state != CheckState::Checked || node->State == state)
        return false;
    EnsureActiveSelector(session.GetProject());
    MarkRadio(session.ValueTree(), node);
    session.Bar().ValueEdit = node->Caption();
    ValueEditChange(session);
    return true;
}

// Rules of the style with the selector, through nested rules and @media blocks.
void CollectRules(ProjectItem* item, std::string_view selector, std::vector<ProjectItem*>& out) {
    // Descends only through rules and @media blocks. A hidden rule is not collected, but its
    // children are still searched.
    item->ForEachChild([&](ProjectItem* c) {
        if (c->Kind() != ItemKind::Selector && c->Kind() != ItemKind::Media)
            return;
        if (c->Kind() == ItemKind::Selector && c->Visible && SameText(c->Name(), selector))
            out.push_back(c);
        CollectRules(c, selector, out);
    });
}

void CollectDeclarations(ProjectItem* item, std::string_view name, std::vector<ProjectItem*>& out) {
    // Descends through every kind of child, so declarations inside nested rules are found as well.
    item->ForEachChild([&](ProjectItem* c) {
        if (c->Kind() == ItemKind::Property && c->Visible && SameText(c->Name(), name))
            out.push_back(c);
        CollectDeclarations(c, name, out);
    });
}

} // namespace

bool CheckThemeNode(Session& session, ThemeKind kind, ThemeNode* node, CheckState newState) {
    // Clicks that arrive while the themes are being synced are refused, so a sync's own state
    // changes do not edit the project.
    if (!node || session.SyncingThemes())
        return false;
    switch (kind) {
    case ThemeKind::Selectors:
        return CheckInSelectorTree(session, node, newState);
    case ThemeKind::Properties:
        return CheckInSpaceTree(session, node, newState);
    // Every kind other than Selectors and Properties is treated as a value set.
    default:
        return CheckInValueTree(session, node, newState);
    }
}

// Hidden items are deleted ones: they are not located.
void LocateThemeItem(Session& session, ThemeKind kind) {
    Project& project = session.GetProject();
    // Each item found is focused in turn, so the last one keeps the focus. For value sets nothing
    // is collected.
    ThemeNode* node = session.TreeOf(kind).Focused();
    std::vector<ProjectItem*> found;
    if (kind == ThemeKind::Selectors) {
        ProjectItem* style = project.Active().Style;
        if (!node || !node->IsItem() || !node->Checked() || !style)
            return;
        CollectRules(style, node->Caption(), found);
    } else if (kind == ThemeKind::Properties) {
        ProjectItem* rule = project.Active().Selector;
        // A value climbs to its property. Unlike selectors, the property does not need to be
        // checked to be located.
        while (node && node->IsValue())
            node = node->Parent();
        if (!node || !rule)
            return;
        CollectDeclarations(rule, node->Caption(), found);
    }
    for (ProjectItem* item : found)
        project.Focus(item);
}

void ThemeNodeEdited(Session& session, ThemeKind kind, ThemeNode* node) {
    if (node) {
        node->Data.ImageIndex = -2;
        session.TreeOf(kind).NotifyChanged(node);
    }
    // Every kind but Selectors syncs the property themes, the value sets included.
    if (kind == ThemeKind::Selectors)
        SyncSelectorThemes(session);
    else
        SyncPropertyThemes(session);
}

} // namespace plimo
