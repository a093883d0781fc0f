/*
 * Connects the registered actions to the core theme commands and keeps the three tree views in
 * step with the session's trees. Each command runs through run(), which calls followTree
 * afterwards, so the view takes over the expanded marks and the focused item that the core command
 * left. In the other direction, the views' expanded and collapsed signals write those marks back
 * into the nodes. Context menu events are caught by the event filter on each view and its
 * viewport. They go to contextMenuRequested, which either emits iconFileRequested (with Ctrl) or
 * prepares and pops up the tree's menu.
 */
#include "gui/themes/ThemeEditController.h"

#include "core/app/Session.h"
#include "core/app/ThemeCommands.h"
#include "core/app/ThemeExportCommand.h"
#include "core/app/ThemeKinds.h"
#include "core/engine/StringUtils.h"
#include "core/engine/UserData.h"
#include "core/themes/IconFiles.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/CollapseFocus.h"
#include "gui/common/IconLibrary.h"
#include "gui/common/PathText.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ThemeTreeModel.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>
#include <QTreeView>
#include <QUrl>

namespace plimo {

ThemeEditController::ThemeEditController(Session& session, ActionRegistry& actions,
                                         const ThemePages& pages, QWidget* window)
    : QObject(window), m_session(session), m_actions(actions), m_window(window) {
    // m_trees must hold each view and model before buildMenus, which stores its menus in the same
    // Tree entries, and before connectViews, which reads them.
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
        m_trees[Slot(kind)] = {pages.view(kind), pages.model(kind)};
    buildMenus();
    connectCommands();
    connectViews();
}

// --- commands

void ThemeEditController::on(std::string_view id, ThemeKind kind, std::function<void()> command) {
    // An id the registry does not know connects nothing, so that command does nothing without any
    // message.
    if (QAction* action = m_actions.action(id))
        connect(action, &QAction::triggered, this,
                [this, kind, command = std::move(command)] { run(kind, command); });
}

void ThemeEditController::run(ThemeKind kind, const std::function<void()>& command) {
    // The core command changes the session's tree first; the view follows it only afterwards.
    command();
    followTree(kind);
}

void ThemeEditController::addItem(ThemeKind kind, CheckType type) {
    ThemeNode* added = nullptr;
    // The lambda captures added by reference, so after run the controller holds the node that the
    // command returned.
    run(kind, [&] { added = AddThemeItem(m_session, kind, type); });
    // When the command returns no node the model has no valid index for, editCaption returns
    // without opening an editor.
    editCaption(kind, added);
}

void ThemeEditController::editCaption(ThemeKind kind, ThemeNode* node) {
    const Tree& tree = m_trees[Slot(kind)];
    const QModelIndex index = tree.model->index(node);
    if (!index.isValid())
        return;
    // Focusing and scrolling come first, so the editor opens on a visible row of a focused view.
    tree.view->setFocus();
    tree.view->scrollTo(index);
    tree.view->edit(index);
}

bool ThemeEditController::focusedTree(ThemeKind& kind) const {
    // When no theme tree has the focus, kind is left as it was and false is returned.
    const auto focused = ThemeKindOf(m_session.Focus());
    if (focused)
        kind = *focused;
    return focused.has_value();
}

void ThemeEditController::connectCommands() {
    Session& s = m_session;
    constexpr ThemeKind sel = ThemeKind::Selectors;
    constexpr ThemeKind prop = ThemeKind::Properties;
    constexpr ThemeKind sets = ThemeKind::Values;
    const auto add = [this](std::string_view id, ThemeKind kind, CheckType type) {
        // These entries go through addItem rather than on(), so the new item's caption editor
        // opens straight after the add.
        if (QAction* action = m_actions.action(id))
            connect(action, &QAction::triggered, this, [this, kind, type] { addItem(kind, type); });
    };
    add("AddSelectorGroup", sel, CheckType::TriState);
    add("AddSelector", sel, CheckType::CheckBox);
    add("AddGroup", prop, CheckType::TriState);
    add("AddProperty", prop, CheckType::CheckBox);
    add("AddValue", prop, CheckType::RadioButton);
    add("SetsAddValue", sets, CheckType::RadioButton);

    on("AddSelectorTheme", sel, [&s] { AddTheme(s, sel); });
    on("AddPropertyTheme", prop, [&s] { AddTheme(s, prop); });
    on("AddSetTheme", sets, [&s] { AddTheme(s, sets); });
    on("DeleteSelectorItem", sel, [&s] { DeleteThemeItem(s, sel); });
    on("DeletePropertyItem", prop, [&s] { DeleteThemeItem(s, prop); });
    on("SetsDeleteItem", sets, [&s] { DeleteThemeItem(s, sets); });
    on("DeleteContentSelectorItem", sel, [&s] { DeleteThemeContent(s, sel); });
    on("DeleteContentPropertyItem", prop, [&s] { DeleteThemeContent(s, prop); });
    on("SetsDeleteContent", sets, [&s] { DeleteThemeContent(s, sets); });
    on("SetAsSelectorGroup", sel, [&s] { SetThemeItemType(s, sel, CheckType::TriState); });
    on("SetAsSelector", sel, [&s] { SetThemeItemType(s, sel, CheckType::CheckBox); });
    on("SetAsGroup", prop, [&s] { SetThemeItemType(s, prop, CheckType::TriState); });
    on("SetAsProperty", prop, [&s] { SetThemeItemType(s, prop, CheckType::CheckBox); });
    on("SetAsValue", prop, [&s] { SetThemeItemType(s, prop, CheckType::RadioButton); });
    on("ChangeSelectorTheme", sel, [&s] { ChangeTheme(s, sel); });
    on("ChangePropertyTheme", prop, [&s] { ChangeTheme(s, prop); });
    on("SetsChangeTheme", sets, [&s] { ChangeTheme(s, sets); });
    on("SaveSelectorTheme", sel, [&s] { SaveTheme(s, sel); });
    on("SavePropertyTheme", prop, [&s] { SaveTheme(s, prop); });
    on("SaveSetTheme", sets, [&s] { SaveTheme(s, sets); });
    on("ReloadSelectorTheme", sel, [&s] { ReloadTheme(s, sel); });
    on("ReloadPropertyTheme", prop, [&s] { ReloadTheme(s, prop); });
    on("SetsReloadTheme", sets, [&s] { ReloadTheme(s, sets); });
    on("PasteSelectors", sel, [&s] { PasteSelectors(s); });
    on("PasteValues", prop, [&s] { PasteValues(s); });
    on("SaveAsHTMLPage", prop, [&s] { SaveAsHTMLPage(s); });

    // The value commands and the keys act in whichever theme tree has the focus; in the
    // project tree the same keys are the project's.
    const auto inFocusedTree = [this](std::string_view id, std::function<void(ThemeKind)> command) {
        if (QAction* action = m_actions.action(id))
            connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
                // kind is set only when focusedTree returns true, and it is read only in that
                // case.
                ThemeKind kind;
                // With no theme tree focused the trigger does nothing here.
                if (focusedTree(kind))
                    run(kind, [&] { command(kind); });
            });
    };
    inFocusedTree("LoadValues", [&s](ThemeKind) { LoadValues(s); });
    inFocusedTree("SaveValues", [&s](ThemeKind) { SaveValues(s); });
    inFocusedTree("ClearValues", [&s](ThemeKind) { ClearValues(s); });
    inFocusedTree("QuicklyAddItem", [&s](ThemeKind kind) { QuicklyAddThemeItem(s, kind); });
    inFocusedTree("QuickDeleteAction", [&s](ThemeKind kind) { QuickDeleteThemeItem(s, kind); });
    inFocusedTree("FullExpand", [&s](ThemeKind kind) { ExpandThemeItem(s, kind); });
    inFocusedTree("FullCollapse", [&s](ThemeKind kind) { CollapseThemeTree(s, kind); });
}

// --- views

void ThemeEditController::connectViews() {
    for (ThemeKind kind : AllThemeKinds) {
        const Tree& tree = m_trees[Slot(kind)];
        // Mouse context menu events reach the viewport and keyboard ones reach the view, so
        // eventFilter watches both and tells the cases apart by the watched object.
        tree.view->installEventFilter(this);
        tree.view->viewport()->installEventFilter(this);
        // A second click on the focused item, after a pause, edits its caption too.
        tree.view->setEditTriggers(tree.view->editTriggers() | QAbstractItemView::SelectedClicked);
        // The commands read the expanded marks (the row above an item, collapsing).
        ThemeTreeModel* model = tree.model;
        // When followTree calls expand or collapse, this signal sets the same mark again, so the
        // node and the view stay in agreement and nothing loops back.
        connect(tree.view, &QTreeView::expanded, this, [model](const QModelIndex& index) {
            if (ThemeNode* node = model->nodeAt(index))
                node->Expanded = true;
        });
        connect(tree.view, &QTreeView::collapsed, this, [model](const QModelIndex& index) {
            if (ThemeNode* node = model->nodeAt(index))
                node->Expanded = false;
        });
        FocusCollapsedNodes(tree.view);
    }
}

void ThemeEditController::followTree(ThemeKind kind) {
    const Tree& tree = m_trees[Slot(kind)];
    ThemeTree& themes = m_session.TreeOf(kind);
    themes.Walk([&](ThemeNode* node) {
        // Leaves cannot be expanded, so they are skipped.
        if (!node->HasChildren())
            return true;
        const QModelIndex index = tree.model->index(node);
        // expand and collapse are called only when the view differs from the mark, so rows already
        // in the right state emit no further signals.
        if (node->Expanded && !tree.view->isExpanded(index))
            tree.view->expand(index);
        else if (!node->Expanded && tree.view->isExpanded(index))
            tree.view->collapse(index);
        return true;
    });
    ThemeNode* focused = themes.Focused();
    const QModelIndex current = tree.model->index(focused);
    // The current index is reset only when it points at another node, which avoids a needless
    // current-changed signal.
    if (tree.model->nodeAt(tree.view->currentIndex()) != focused)
        tree.view->setCurrentIndex(current);
    if (current.isValid())
        tree.view->scrollTo(current);
}

bool ThemeEditController::eventFilter(QObject* watched, QEvent* event) {
    // Every event other than a context menu request passes through untouched.
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    auto* request = static_cast<QContextMenuEvent*>(event);
    for (ThemeKind kind : AllThemeKinds) {
        const Tree& tree = m_trees[Slot(kind)];
        const bool mouse =
            watched == tree.view->viewport() && request->reason() != QContextMenuEvent::Keyboard;
        const bool keyboard =
            watched == tree.view && request->reason() == QContextMenuEvent::Keyboard;
        if (!mouse && !keyboard)
            continue;
        // A keyboard request has no pointer position, so the menu is placed from the viewport's
        // center. For a 400×300 viewport, rect() spans 0..399 by 0..299, and center() gives (199,
        // 149).
        const QPoint pos = mouse ? request->pos() : tree.view->viewport()->rect().center();
        // Ctrl counts only for mouse requests, so the menu key never opens the icon file.
        contextMenuRequested(kind, pos, mouse,
                             mouse && request->modifiers().testFlag(Qt::ControlModifier));
        // Accepting the event and returning true keeps the view's own context menu handling from
        // running as well.
        request->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ThemeEditController::contextMenuRequested(ThemeKind kind, const QPoint& pos, bool mouse,
                                               bool ctrl) {
    const Tree& tree = m_trees[Slot(kind)];
    // A right click focuses the item under it first, as a left click would.
    const QModelIndex index = mouse ? tree.view->indexAt(pos) : QModelIndex();
    if (index.isValid() && index != tree.view->currentIndex())
        tree.view->setCurrentIndex(index);
    tree.view->setFocus(Qt::MouseFocusReason);
    if (ctrl) {
        emit iconFileRequested(kind);
        return;
    }
    // The states are set before popup, so the menu shows them for the item that was focused just
    // above.
    prepareMenu(kind);
    tree.menu->popup(menuPosition(kind, pos));
}

void ThemeEditController::openIconFile(ThemeKind kind, IconLibrary& icons,
                                       const std::function<void(const QUrl&)>& openUrl) {
    ThemeNode* node = m_session.TreeOf(kind).Focused();
    ThemeTreeModel* model = m_trees[Slot(kind)].model;
    if (!node || !model)
        return;
    // The model's image index selects the shipped icon file; fileOf returns an empty string when
    // there is none.
    const int image = model->index(node).data(ThemeTreeModel::ImageIndexRole).toInt();
    // A shipped icon is changed in the user's own copy, which the next start reads first.
    QString file = icons.fileOf(image);
    if (!file.isEmpty()) {
        // An empty path back from UserCopyToChange means the copy failed.
        file = PathText(UserCopyToChange(PathBytes(file)));
        if (file.isEmpty()) {
            m_session.Ui().ShowMessage("Cannot copy the icon into your data folder");
            return;
        }
    } else {
        // With no icon file, a new file is made in the user's writable Icons folder from the blank
        // icon, with the item's caption passed along; a non-empty error means it failed.
        const IconFileResult made = NewIconFileFor(DataPathToWrite("Icons"), node->Caption(),
                                                   ProgramPath("Icons/nothing.ico"));
        if (!made.error.empty()) {
            m_session.Ui().ShowMessage(made.error);
            return;
        }
        file = PathText(made.path);
    }
    // A file URL hands the path to the desktop; nothing runs through a shell.
    openUrl(QUrl::fromLocalFile(file));
}

} // namespace plimo
