/*
 * Decides and carries out drag-and-drop between the project tree, the theme trees and the file
 * tree. A drag is captured as a DragSource (its origin plus an item, a node or a path). The
 * CanDropOn functions check a place without changing anything, and the DropOn functions check
 * again and then act, after Normalise has made target and mode agree. Copies are taken whole
 * before insertion, and PlaceSeries keeps several placed items in order. After a change the theme
 * trees are resynced and the previews refreshed; SyncingGuard keeps the theme trees from acting on
 * the project while a drop sets marks.
 */
#include "core/app/DropCommands.h"

#include "core/app/Session.h"
#include "core/app/ThemeKinds.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/ProjectPaths.h"
#include "core/themes/Combine.h"

#include <optional>
#include <vector>

namespace plimo {

namespace {

// ---------------------------------------------------------------- modes and kinds

AttachMode ThemeAttachMode(DropMode mode) {
    // Every mode other than Above and Below, including a drop onto the item, makes the new item
    // the last child.
    switch (mode) {
    case DropMode::Above:
        return AttachMode::Before;
    case DropMode::Below:
        return AttachMode::After;
    default:
        return AttachMode::LastChild;
    }
}

InsertMode ProjectInsertMode(DropMode mode) {
    switch (mode) {
    case DropMode::Above:
        return InsertMode::Before;
    case DropMode::Below:
        return InsertMode::After;
    default:
        return InsertMode::LastChild;
    }
}

bool Beside(DropMode mode) {
    return mode == DropMode::Above || mode == DropMode::Below;
}

// Dropped on empty space there is no target; without a target there is no place.
template <typename T> void Normalise(T*& target, DropMode& mode) {
    // Afterwards target is null exactly when mode is Nowhere: Nowhere with target X drops X, and
    // On with no target becomes Nowhere.
    if (mode == DropMode::Nowhere)
        target = nullptr;
    else if (!target)
        mode = DropMode::Nowhere;
}

bool Is(const ProjectItem* item, KindSet kinds) {
    // A null item never matches.
    return item && item->IsKind(kinds);
}

bool ParentIs(const ProjectItem* item, KindSet kinds) {
    return item && Is(item->Parent(), kinds);
}

// PageKinds are the file kinds that hold rules here; RuleHolders adds selectors and media, which
// hold rules or declarations as well.
constexpr KindSet PageKinds{ItemKind::StyleSheet, ItemKind::XHTMLDocument, ItemKind::HTMLDocument};
constexpr KindSet RuleHolders{ItemKind::Selector, ItemKind::Media, ItemKind::StyleSheet,
                              ItemKind::XHTMLDocument, ItemKind::HTMLDocument};
constexpr KindSet SheetsAndMedia{ItemKind::Media, ItemKind::StyleSheet};

// Where an item dragged within the project may go, by its kind.
bool ProjectPlaceFits(const ProjectItem* dragged, const ProjectItem* target, DropMode mode) {
    // target must not be null. For example, a property may go beside a property, or beside a
    // comment whose parent is a rule, or onto a rule; onto a style sheet it does not fit. Kinds
    // not listed fit anywhere.
    bool beside = Beside(mode);
    bool comment = target->Kind() == ItemKind::Comment;
    switch (dragged->Kind()) {
    case ItemKind::Property:
        return beside ? Is(target, PropertyKind) || (comment && ParentIs(target, RuleKind))
                      : Is(target, RuleKind);
    case ItemKind::Selector:
        return beside ? Is(target, RuleKind) ||
                            (comment && ParentIs(target, PageKinds + KindSet{ItemKind::Media}))
                      : Is(target, RuleHolders);
    case ItemKind::StyleSheet:
    case ItemKind::XHTMLDocument:
    case ItemKind::HTMLDocument:
        return beside ? Is(target, PageKinds + DirectoryKind)
                      : Is(target, RuleHolders + DirectoryKind);
    case ItemKind::Directory:
        return beside && Is(target, DirectoryKind);
    case ItemKind::Comment:
        // A comment fits beside anything, and into any rule holder.
        return beside || Is(target, RuleHolders);
    default:
        return true;
    }
}

// ---------------------------------------------------------------- copies of theme items

// Copies are taken whole before anything is inserted, so a copy dropped inside its own
// source holds the subtree as it was, once.
struct ThemeCopy {
    SpaceData data;
    CheckType type = CheckType::None;
    std::vector<ThemeCopy> children;
};

// The copy recurses through the whole subtree, keeping each node's data, check type and child
// order.
ThemeCopy CopyOf(const ThemeNode* node) {
    ThemeCopy copy{node->Data, node->Type, {}};
    node->ForEachChild([&](const ThemeNode* child) { copy.children.push_back(CopyOf(child)); });
    return copy;
}

ThemeNode* InsertCopy(ThemeTree& tree, const ThemeCopy& copy, ThemeNode* relative,
                      AttachMode mode) {
    // The top node goes at the given place, and each child is added as a last child in order, so
    // the copy has the same shape as its source.
    ThemeNode* node = tree.Insert(relative, mode, copy.data, copy.type);
    for (const auto& child : copy.children)
        InsertCopy(tree, child, node, AttachMode::LastChild);
    return node;
}

// Places a series of items at the target: all as its last children, or the first before
// or after it and each further one right after the previous one.
template <typename Item, typename Mode, typename Place>
Item* PlaceSeries(std::size_t count, Item* target, Mode mode, Mode lastChild, Mode after,
                  Place place) {
    // Returns the first placed item, or null when count is 0. With After and target T, three items
    // come out as T, c0, c1, c2; with Before, as c0, c1, c2, T, since each one after the first
    // goes after the one before it.
    Item* first = nullptr;
    Item* previous = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        Item* placed =
            previous && mode != lastChild ? place(i, previous, after) : place(i, target, mode);
        if (!first)
            first = placed;
        previous = placed;
    }
    return first;
}

// ---------------------------------------------------------------- copies of project items

struct ProjectCopy {
    CSSData data;
    bool contentLoaded = false;
    bool hasChildrenMark = false;
    std::vector<ProjectCopy> children;
};

// Hidden items count as deleted and are left out of copies.
ProjectCopy CopyOf(const ProjectItem* item) {
    // Only kind, image index, name, value and the important flag are copied from the data; any
    // other field starts at its default.
    ProjectCopy copy;
    copy.data.Kind = item->Kind();
    copy.data.ImageIndex = item->Data.ImageIndex;
    copy.data.Name = item->Data.Name;
    copy.data.Value = item->Data.Value;
    // A copied declaration stays what it was: "! important" goes with it.
    copy.data.Important = item->Data.Important;
    // A copied file keeps its content, so it is not read again on top of it.
    copy.contentLoaded = item->ContentLoaded;
    copy.hasChildrenMark = item->HasChildrenMark;
    item->ForEachChild([&](const ProjectItem* child) {
        // Only visible children are copied, level by level.
        if (child->Visible)
            copy.children.push_back(CopyOf(child));
    });
    return copy;
}

ProjectItem* InsertCopy(ProjectTree& tree, const ProjectCopy& copy, ProjectItem* relative,
                        InsertMode mode) {
    ProjectItem* item = tree.Insert(relative, mode, copy.data);
    // The loaded and has-children flags are set again after Insert, so the copy keeps its state.
    item->ContentLoaded = copy.contentLoaded;
    item->HasChildrenMark = copy.hasChildrenMark;
    for (const auto& child : copy.children)
        InsertCopy(tree, child, item, InsertMode::LastChild);
    return item;
}

std::vector<ProjectCopy> VisibleChildCopies(const ProjectItem* item) {
    // All copies are taken before anything is inserted, as a copy-content drop needs.
    std::vector<ProjectCopy> copies;
    item->ForEachChild([&](const ProjectItem* child) {
        if (child->Visible)
            copies.push_back(CopyOf(child));
    });
    return copies;
}

// ---------------------------------------------------------------- drops on theme trees

// While the drop sets marks, the theme trees do not act on the project.
class SyncingGuard {
public:
    // The earlier syncing state is restored on exit, so nested guards leave it as they found it.
    explicit SyncingGuard(Session& session) : m_session(session), m_was(session.SyncingThemes()) {
        session.SetSyncingThemes(true);
    }
    ~SyncingGuard() { m_session.SetSyncingThemes(m_was); }
    SyncingGuard(const SyncingGuard&) = delete;
    SyncingGuard& operator=(const SyncingGuard&) = delete;

private:
    Session& m_session;
    bool m_was;
};

void RefreshTree(Session& session, ThemeKind kind) {
    // The values tree refreshes no theme here.
    if (kind == ThemeKind::Selectors)
        RefreshThemesAfterDrop(session, true, false);
    else if (kind == ThemeKind::Properties)
        RefreshThemesAfterDrop(session, false, true);
}

void DropWithinTheme(Session& session, ThemeTree& tree, ThemeNode* source, ThemeNode* target,
                     DropMode mode) {
    // Nothing may move into itself.
    bool moveDisabled = target && source->IsAncestorOf(target);
    std::vector<std::string> disabled;
    if (moveDisabled)
        disabled = {std::string(MoveCaption), std::string(MoveContentCaption)};
    auto choice = session.Ui().ChooseDropItem(DropMenu::CopyMove, disabled);
    if (!choice)
        return;
    AttachMode attach = ThemeAttachMode(mode);
    // Every choice, even one that does nothing, runs between BeginUpdate and EndUpdate.
    tree.BeginUpdate();
    if (*choice == CopyCaption) {
        // With no target, a copy does nothing, while a move deletes the source: dropping on empty
        // space removes it.
        if (target)
            tree.SetFocused(InsertCopy(tree, CopyOf(source), target, attach));
    } else if (*choice == CopyContentCaption) {
        std::vector<ThemeCopy> copies;
        source->ForEachChild([&](const ThemeNode* child) { copies.push_back(CopyOf(child)); });
        if (target) {
            ThemeNode* first =
                PlaceSeries(copies.size(), target, attach, AttachMode::LastChild, AttachMode::After,
                            [&](std::size_t i, ThemeNode* at, AttachMode how) {
                                return InsertCopy(tree, copies[i], at, how);
                            });
            if (first)
                tree.SetFocused(first);
        }
    } else if (*choice == MoveCaption && !moveDisabled) {
        if (target)
            tree.Move(source, target, attach);
        else
            tree.Delete(source);
    } else if (*choice == MoveContentCaption && !moveDisabled && target) {
        // Children are collected first because each move changes the source's child list.
        std::vector<ThemeNode*> children;
        source->ForEachChild([&](ThemeNode* child) { children.push_back(child); });
        PlaceSeries(children.size(), target, attach, AttachMode::LastChild, AttachMode::After,
                    [&](std::size_t i, ThemeNode* at, AttachMode how) {
                        tree.Move(children[i], at, how);
                        // The moved node is returned so that the next one goes after it.
                        return children[i];
                    });
        tree.SetFocused(target);
    }
    tree.EndUpdate();
}

// Marks the value child that equals the value, adding it when there is none.
void MarkValues(ThemeTree& tree, ThemeNode* property, const std::string& value) {
    // Each value child is checked only when it matches the value by SameText and is unchecked
    // otherwise; when several match, the last one is the one focused.
    ThemeNode* marked = nullptr;
    property->ForEachChild([&](ThemeNode* child) {
        if (!child->IsValue())
            return;
        bool match = !value.empty() && SameText(child->Caption(), value);
        tree.SetState(child, match ? CheckState::Checked : CheckState::Unchecked);
        if (match)
            marked = child;
    });
    // An empty value makes no value item, as the document themes do.
    if (!marked && !value.empty()) {
        marked = tree.AddChild(property, SpaceData{-2, value, {}}, CheckType::RadioButton);
        tree.SetState(marked, CheckState::Checked);
    }
    if (marked)
        tree.SetFocused(marked);
}

bool IsPropertyNamed(const ThemeNode* node, const std::string& name) {
    return node && node->IsItem() && SameText(node->Caption(), name);
}

// Dropping "color: red" onto the property "color" marks "red", adding it when it is missing.
// Beside a value of a property with that name, a new value sibling is made; beside anything else,
// or onto a property with another name, a new property is made and its value marked.
void DropDeclarationOnSpace(Session& session, ThemeTree& tree, const ProjectItem* declaration,
                            ThemeNode* target, DropMode mode) {
    const std::string& name = declaration->Data.Name;
    const std::string& value = declaration->Data.Value;
    // The guard lasts until the function returns, so EndUpdate's effects also run with syncing on.
    SyncingGuard guard(session);
    tree.BeginUpdate();
    ThemeNode* property = nullptr;
    if (Beside(mode)) {
        if (IsPropertyNamed(target->Parent(), name)) {
            if (!value.empty())
                tree.SetFocused(tree.Insert(target, ThemeAttachMode(mode), SpaceData{-2, value, {}},
                                            CheckType::RadioButton));
        } else {
            property = tree.Insert(target, ThemeAttachMode(mode), SpaceData{-2, name, {}},
                                   CheckType::CheckBox);
        }
    } else if (IsPropertyNamed(target, name)) {
        MarkValues(tree, target, value);
    } else {
        property = tree.AddChild(target, SpaceData{-2, name, {}}, CheckType::CheckBox);
    }
    if (property)
        MarkValues(tree, property, value);
    tree.EndUpdate();
}

// ---------------------------------------------------------------- drops on the project

// The target's text combined with the dragged theme item's caption.
void DropThemeItemOnProject(Session& session, ThemeNode* dragged, DragOrigin origin,
                            ProjectItem* target) {
    // The menu caption decides the change: the rename pattern replaces a property's name, and any
    // other caption combines the old text with the dragged caption through CombineTexts.
    Project& project = session.GetProject();
    std::optional<std::string> caption;
    if (origin == DragOrigin::SelectorTree) {
        // An empty selector simply takes the dragged one.
        if (Trim(target->Name()).empty())
            caption = std::string(UnionABCaption);
        else
            caption = session.Ui().ChooseDropItem(DropMenu::Selector, {});
    } else if (dragged->IsValue()) {
        caption = session.Ui().ChooseDropItem(DropMenu::Value, {});
    } else {
        caption = std::string(RenameCaption);
    }
    // A menu closed without a choice leaves the target as it was.
    if (caption) {
        const std::string& b = dragged->Caption();
        CSSData& data = target->Data;
        if (target->Kind() == ItemKind::Property) {
            if (PatternOf(*caption) == RenamePattern)
                data.Name = b;
            else
                data.Value = CombineTexts(*caption, data.Value, b);
        } else {
            // A selector of blanks counts as empty: the rule takes the dragged selector.
            std::string a = Trim(data.Name).empty() ? std::string() : data.Name.str();
            data.Name = CombineTexts(*caption, a, b);
        }
    }
    // The target is marked modified, focused and refreshed even when no choice was made.
    project.MarkModified(target);
    project.RefreshImage(target);
    project.Focus(target);
    session.SetFocusArea(FocusArea::Project);
    RefreshThemesAfterDrop(session, true, true);
    session.RefreshPreviews();
}

void AfterProjectChange(Session& session) {
    // Only the property themes are resynced after a change within the project or a file drop.
    RefreshThemesAfterDrop(session, false, true);
    session.RefreshPreviews();
}

void DropWithinProject(Session& session, ProjectItem* source, ProjectItem* target, DropMode mode) {
    Project& project = session.GetProject();
    ProjectTree& tree = project.Tree();
    InsertMode insert = ProjectInsertMode(mode);
    ProjectItem* focus = nullptr;
    // The action is decided before any change, from the places of the source and the target as
    // they are now.
    ProjectDropAction action = ProjectDropActionFor(source, target, mode);
    // Both files are read first: the content copied, and the file it lands in.
    if (action == ProjectDropAction::CopyContent)
        LoadBeforeEdit(project, source);
    // Beside the target, the file that receives the item is reached through the target's parent.
    LoadBeforeEdit(project, insert == InsertMode::LastChild ? target : target->Parent());
    // The old file is found before the move, since afterwards the source's ancestors are those of
    // its new place.
    ProjectItem* oldFile = FindAncestor(source->Parent(), FileKinds);
    {
        BatchUpdate batch(tree);
        switch (action) {
        case ProjectDropAction::Copy:
            focus = InsertCopy(tree, CopyOf(source), target, insert);
            break;
        case ProjectDropAction::CopyContent: {
            auto copies = VisibleChildCopies(source);
            focus =
                PlaceSeries(copies.size(), target, insert, InsertMode::LastChild, InsertMode::After,
                            [&](std::size_t i, ProjectItem* at, InsertMode how) {
                                return InsertCopy(tree, copies[i], at, how);
                            });
            break;
        }
        case ProjectDropAction::Move:
            tree.Move(source, target, insert);
            break;
        }
    }
    // Inside the batch the tree leaves the modified marks to us.
    if (action == ProjectDropAction::Move) {
        // After a move, the file the item left is marked modified, and the moved item is marked
        // modified at its new place.
        if (oldFile)
            project.SetState(oldFile, FileState::Modified);
        project.MarkModified(source);
    } else if (focus) {
        project.MarkModified(focus);
        project.Focus(focus);
    }
    AfterProjectChange(session);
}

bool DropFileOnProject(Session& session, const std::string& path, ProjectItem* target,
                       DropMode mode) {
    Project& project = session.GetProject();
    ProjectItem* added = nullptr;
    // Only PathError is caught and reported, returning false with nothing added; any other
    // exception passes on to the caller.
    try {
        InsertMode insert = ProjectInsertMode(mode);
        LoadBeforeEdit(project, insert == InsertMode::LastChild ? target : target->Parent());
        added = AddFileItem(project, path, target, insert, ItemKind::StyleSheet);
    } catch (const PathError& e) {
        project.ReportError(e.what());
        return false;
    }
    project.MarkModified(added);
    project.Focus(added);
    session.SetFocusArea(FocusArea::Project);
    AfterProjectChange(session);
    return true;
}

} // namespace

// ---------------------------------------------------------------- sources

DragSource ProjectDrag(ProjectItem* item) {
    DragSource source;
    source.origin = DragOrigin::Project;
    source.item = item;
    return source;
}

DragSource ThemeDrag(ThemeKind tree, ThemeNode* node) {
    // Any tree other than selectors or properties counts as the values tree.
    DragSource source;
    source.origin = tree == ThemeKind::Selectors    ? DragOrigin::SelectorTree
                    : tree == ThemeKind::Properties ? DragOrigin::SpaceTree
                                                    : DragOrigin::ValueTree;
    source.node = node;
    return source;
}

DragSource FileDrag(std::string path) {
    DragSource source;
    source.origin = DragOrigin::FileTree;
    source.path = std::move(path);
    return source;
}

// Builds the source from whatever is focused now; an origin of another kind gives an empty
// DragSource.
DragSource FocusedDrag(Session& session, DragOrigin origin, std::string path) {
    if (origin == DragOrigin::Project)
        return ProjectDrag(session.GetProject().Focused());
    if (auto kind = ThemeKindOf(origin))
        return ThemeDrag(*kind, session.TreeOf(*kind).Focused());
    if (origin == DragOrigin::FileTree)
        return FileDrag(std::move(path));
    return {};
}

// ---------------------------------------------------------------- theme trees

bool CanDropOnTheme(ThemeKind tree, const DragSource& source, const ThemeNode* target,
                    DropMode mode) {
    // A drag within the same theme tree is always allowed, even onto empty space, which is why
    // this test comes before Normalise.
    if (ThemeKindOf(source.origin) == tree)
        return true;
    Normalise(target, mode);
    if (source.origin != DragOrigin::Project || !source.item)
        return false;
    // From the project, only a selector onto the selectors tree or a property onto the properties
    // tree fits, and only at a target.
    if (mode == DropMode::Nowhere)
        return false;
    switch (tree) {
    case ThemeKind::Selectors:
        return source.item->Kind() == ItemKind::Selector;
    case ThemeKind::Properties:
        return source.item->Kind() == ItemKind::Property;
    default:
        return false;
    }
}

bool DropOnTheme(Session& session, ThemeKind kind, const DragSource& source, ThemeNode* target,
                 DropMode mode) {
    Normalise(target, mode);
    if (!CanDropOnTheme(kind, source, target, mode))
        return false;
    ThemeTree& tree = session.TreeOf(kind);
    if (source.origin != DragOrigin::Project) {
        if (!source.node)
            return false;
        DropWithinTheme(session, tree, source.node, target, mode);
    } else if (kind == ThemeKind::Selectors) {
        // A project selector becomes a new check-box node named after it, placed by the mode.
        tree.Insert(target, ThemeAttachMode(mode), SpaceData{-2, source.item->Name(), {}},
                    CheckType::CheckBox);
    } else {
        DropDeclarationOnSpace(session, tree, source.item, target, mode);
    }
    // Every accepted drop ends by resyncing that kind of tree.
    RefreshTree(session, kind);
    return true;
}

// ---------------------------------------------------------------- the project

bool CanDropOnProject(const DragSource& source, const ProjectItem* target, DropMode mode) {
    Normalise(target, mode);
    switch (source.origin) {
    case DragOrigin::FileTree:
        // A file may be dropped onto empty space, or onto a file or directory item.
        return !target || Is(target, FileKinds + DirectoryKind);
    case DragOrigin::SelectorTree:
        // Theme items go only onto the item itself: a selector node onto a rule, and a property or
        // value node onto a property.
        return mode == DropMode::On && source.node && source.node->IsItem() && Is(target, RuleKind);
    case DragOrigin::SpaceTree:
    case DragOrigin::ValueTree:
        return mode == DropMode::On && source.node &&
               (source.node->IsItem() || source.node->IsValue()) && Is(target, PropertyKind);
    case DragOrigin::Project:
        // An item never goes into its own subtree, and the place must fit its kind.
        return source.item && target && !source.item->IsAncestorOf(target) &&
               ProjectPlaceFits(source.item, target, mode);
    default:
        return false;
    }
}

bool DropOnProject(Session& session, const DragSource& source, ProjectItem* target, DropMode mode) {
    Normalise(target, mode);
    if (!CanDropOnProject(source, target, mode))
        return false;
    switch (source.origin) {
    case DragOrigin::FileTree:
        return DropFileOnProject(session, source.path, target, mode);
    case DragOrigin::Project:
        DropWithinProject(session, source.item, target, mode);
        return true;
    // The remaining origins are the theme trees, whose node changes the target's text.
    default:
        DropThemeItemOnProject(session, source.node, source.origin, target);
        return true;
    }
}

ProjectDropAction ProjectDropActionFor(const ProjectItem* source, const ProjectItem* target,
                                       DropMode mode) {
    // Beside an item with the same parent is a reorder (move); beside an item elsewhere is a copy.
    // Onto the item, a rule onto a rule or a sheet or media onto a sheet or media copies the
    // visible content, so a selector dropped onto another gets copies of its declarations at the
    // end.
    if (Beside(mode))
        return source->Parent() == target->Parent() ? ProjectDropAction::Move
                                                    : ProjectDropAction::Copy;
    if ((Is(source, RuleKind) && Is(target, RuleKind)) ||
        (Is(source, SheetsAndMedia) && Is(target, SheetsAndMedia)))
        return ProjectDropAction::CopyContent;
    return ProjectDropAction::Copy;
}

void RefreshThemesAfterDrop(Session& session, bool selectors, bool properties) {
    // Each flag resyncs its own set of theme trees.
    if (selectors)
        SyncSelectorThemes(session);
    if (properties)
        SyncPropertyThemes(session);
}

} // namespace plimo
