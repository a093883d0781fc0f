/*
 * Edits the project tree for the style editor: it makes sure a style container and a selector are
 * active, adds rules and declarations, hides or shows items, and checks which rules or
 * declarations are present. EnsureActiveSelector builds on EnsureActiveStyle, and AddRule also
 * goes through it, so any edit first reads the holding file if it was never read. The adding and
 * setting calls refresh the item's image, focus it and mark it modified, in that order. The
 * presence checks look only at the active items' visible children.
 */
#include "core/project/EditOperations.h"

#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

ProjectItem* EnsureActiveStyle(Project& project) {
    ProjectItem* style = project.Active().Style;
    if (!style) {
        // The new sheet goes under the nearest file or directory holding the focused item; reading
        // that file first makes the sheet an addition to its content.
        ProjectItem* place = FindAncestor(project.Focused(), FileKinds + DirectoryKind);
        LoadBeforeEdit(project, place);
        style = AddFileItem(project, {}, place, InsertMode::LastChild, ItemKind::StyleSheet);
        // Marked loaded so that the LoadBeforeEdit call below does not read the new sheet as a
        // file or parse its template.
        style->ContentLoaded = true;
        // A document that gains a style sheet gains a link to it.
        if (place && place->IsKind(DocumentKinds))
            project.SetState(place, FileState::Modified);
        project.Focus(style);
    }
    // An active sheet that was never read is read now, so edits add to what its file holds.
    LoadBeforeEdit(project, style);
    style->Expanded = true;
    return style;
}

ProjectItem* EnsureActiveSelector(Project& project) {
    if (ProjectItem* rule = project.Active().Selector)
        return rule;
    ProjectItem* style = EnsureActiveStyle(project);
    CSSData data;
    data.Kind = ItemKind::Selector;
    ProjectItem* rule = project.Tree().AddChild(style, std::move(data));
    project.Focus(rule);
    return rule;
}

ProjectItem* AddRule(Project& project, const std::string& selector) {
    ProjectItem* style = EnsureActiveStyle(project);
    CSSData data;
    data.Kind = ItemKind::Selector;
    data.Name = selector;
    ProjectItem* rule = project.Tree().AddChild(style, std::move(data));
    project.RefreshImage(rule);
    project.Focus(rule, true);
    project.MarkModified(rule);
    return rule;
}

// Returns nullptr and changes nothing when no selector is active.
ProjectItem* SetDeclaration(Project& project, const std::string& name, const std::string& value) {
    ProjectItem* rule = project.Active().Selector;
    if (!rule)
        return nullptr;
    ProjectItem* declaration = nullptr;
    // The name match ignores case, and the first match wins.
    for (std::size_t i = 0; i < rule->ChildCount() && !declaration; ++i)
        if (SameText(rule->Child(i)->Name(), name))
            declaration = rule->Child(i);
    if (declaration) {
        // A hidden declaration of that name is reused and shown again, so the rule never gains a
        // second one.
        declaration->Data.Value = value;
        declaration->Visible = true;
        project.RefreshImage(declaration);
    } else {
        CSSData data;
        data.Kind = ItemKind::Property;
        data.Name = name;
        data.Value = value;
        declaration = project.Tree().AddChild(rule, std::move(data));
        project.RefreshImage(declaration);
    }
    project.Focus(declaration);
    project.MarkModified(declaration);
    return declaration;
}

void HideItem(Project& project, ProjectItem* item) {
    if (!item || !item->Visible)
        return;
    item->Visible = false;
    project.Tree().NotifyChanged(item);
}

void ShowItem(Project& project, ProjectItem* item) {
    if (!item || item->Visible)
        return;
    item->Visible = true;
    project.Tree().NotifyChanged(item);
}

bool RulePresent(const Project& project, std::string_view selector) {
    const ProjectItem* style = project.Active().Style;
    if (!style)
        return false;
    bool found = false;
    style->ForEachChild([&](const ProjectItem* c) {
        found = found ||
                (c->Visible && c->Kind() == ItemKind::Selector && SameText(c->Name(), selector));
    });
    return found;
}

bool DeclarationPresent(const Project& project, std::string_view text) {
    const ProjectItem* rule = project.Active().Selector;
    if (!rule)
        return false;
    // Splits at the first colon, so "color: red" gives name "color" and value "red", while "color"
    // alone gives an empty value that matches any value.
    auto colon = text.find(':');
    std::string_view name = TrimView(text.substr(0, colon));
    std::string_view value =
        colon == std::string_view::npos ? std::string_view() : TrimView(text.substr(colon + 1));
    bool found = false;
    rule->ForEachChild([&](const ProjectItem* c) {
        found =
            found || (c->Visible && c->Kind() == ItemKind::Property && SameText(c->Name(), name) &&
                      (value.empty() || SameText(c->Data.Value, value)));
    });
    return found;
}

} // namespace plimo
