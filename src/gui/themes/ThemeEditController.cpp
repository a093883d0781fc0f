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

namespace {

constexpr ThemeKind kKinds[] = {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values};

// The menu shows its entries under the row, leaving one pixel of the row's line free.
constexpr int kMenuGap = 2;

} // namespace

ThemeEditController::ThemeEditController(Session& session, ActionRegistry& actions,
                                         const ThemePages& pages, QWidget* window)
    : QObject(window), m_session(session), m_actions(actions), m_window(window) {
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
        m_trees[Slot(kind)] = {pages.view(kind), pages.model(kind)};
    buildMenus();
    connectCommands();
    connectViews();
}

// --- menus

QMenu* ThemeEditController::newMenu(ThemeKind kind, const char* name) {
    auto* menu = new QMenu(m_window);
    menu->setObjectName(QString::fromLatin1(name));
    m_trees[Slot(kind)].menu = menu;
    return menu;
}

QMenu* ThemeEditController::subMenu(QMenu* parent, const QString& title,
                                    std::initializer_list<std::string_view> ids) {
    auto* menu = new QMenu(title, parent);
    m_actions.fill(menu, ids);
    parent->addMenu(menu);
    return menu;
}

// "Edit Item", "Expand" and "Collapse" are commands of every tree, shared with the project
// tree and the tool bar: each menu has its own entries for them, so that a menu's enabled
// states stay its own and the entries act on the menu's tree only.
QAction* ThemeEditController::mirror(const char* id, QMenu* owner) {
    QAction* source = m_actions.action(id);
    auto* entry = new QAction(owner);
    entry->setObjectName(QString::fromLatin1(id));
    const auto copy = [entry, source] {
        const QString keys = source->shortcut().toString(QKeySequence::NativeText);
        entry->setText(keys.isEmpty() ? source->text() : source->text() + u'\t' + keys);
        entry->setIcon(source->icon());
        entry->setToolTip(source->toolTip());
        entry->setStatusTip(source->statusTip());
    };
    if (source) {
        copy();
        connect(source, &QAction::changed, entry, copy);
    }
    return entry;
}

void ThemeEditController::addExpandEntries(ThemeKind kind, QMenu* menu) {
    Tree& tree = m_trees[Slot(kind)];
    tree.expand = mirror("FullExpand", menu);
    tree.collapse = mirror("FullCollapse", menu);
    menu->addAction(tree.expand);
    menu->addAction(tree.collapse);
    connect(tree.expand, &QAction::triggered, this,
            [this, kind] { run(kind, [this, kind] { ExpandThemeItem(m_session, kind); }); });
    connect(tree.collapse, &QAction::triggered, this,
            [this, kind] { run(kind, [this, kind] { CollapseThemeTree(m_session, kind); }); });
}

void ThemeEditController::buildMenus() {
    for (ThemeKind kind : kKinds) {
        Tree& tree = m_trees[Slot(kind)];
        QMenu* menu = newMenu(kind, kind == ThemeKind::Selectors    ? "SelectorMenu"
                                    : kind == ThemeKind::Properties ? "PropertyMenu"
                                                                    : "ValuePopupMenu");
        tree.editItem = mirror("TreeEditNode", menu);
        connect(tree.editItem, &QAction::triggered, this, [this, kind] {
            QTreeView* view = m_trees[Slot(kind)].view;
            editCaption(kind, m_trees[Slot(kind)].model->nodeAt(view->currentIndex()));
        });
        const int i = Slot(kind);
        auto* change = new QMenu(QStringLiteral("Change"), menu);
        switch (kind) {
        case ThemeKind::Selectors:
            m_add[i] = subMenu(menu, QStringLiteral("Add"),
                               {"AddSelectorGroup", "AddSelector", "-", "AddSelectorTheme"});
            m_delete[i] = subMenu(menu, QStringLiteral("Delete"),
                                  {"DeleteSelectorItem", "DeleteContentSelectorItem"});
            menu->addMenu(change);
            m_itemType[i] = subMenu(change, QStringLiteral("Item Type"),
                                    {"SetAsSelectorGroup", "SetAsSelector"});
            change->addAction(tree.editItem);
            change->addSeparator();
            m_actions.fill(change, {"ChangeSelectorTheme"});
            break;
        case ThemeKind::Properties:
            m_add[i] = subMenu(menu, QStringLiteral("Add"),
                               {"AddGroup", "AddProperty", "AddValue", "-", "AddPropertyTheme"});
            m_delete[i] = subMenu(menu, QStringLiteral("Delete"),
                                  {"DeletePropertyItem", "DeleteContentPropertyItem"});
            menu->addMenu(change);
            m_itemType[i] = subMenu(change, QStringLiteral("Item Type"),
                                    {"SetAsGroup", "SetAsProperty", "SetAsValue"});
            m_values[i] = subMenu(change, QStringLiteral("Values"),
                                  {"LoadValues", "SaveValues", "ClearValues"});
            change->addAction(tree.editItem);
            change->addSeparator();
            m_actions.fill(change, {"ChangePropertyTheme"});
            break;
        case ThemeKind::Values:
            m_add[i] = subMenu(menu, QStringLiteral("Add"), {"SetsAddValue", "-", "AddSetTheme"});
            m_delete[i] =
                subMenu(menu, QStringLiteral("Delete"), {"SetsDeleteItem", "SetsDeleteContent"});
            menu->addMenu(change);
            change->addAction(tree.editItem);
            m_values[i] = subMenu(change, QStringLiteral("Values"),
                                  {"LoadValues", "SaveValues", "ClearValues"});
            change->addSeparator();
            m_actions.fill(change, {"SetsChangeTheme"});
            break;
        }
        m_change[i] = change;
        menu->addSeparator();
        addExpandEntries(kind, menu);
        menu->addSeparator();
        switch (kind) {
        case ThemeKind::Selectors:
            m_actions.fill(menu, {"SaveSelectorTheme", "ReloadSelectorTheme", "PasteSelectors"});
            break;
        case ThemeKind::Properties:
            m_actions.fill(menu, {"SavePropertyTheme", "ReloadPropertyTheme", "-", "PasteValues",
                                  "SaveAsHTMLPage"});
            break;
        case ThemeKind::Values:
            m_actions.fill(menu, {"SaveSetTheme", "SetsReloadTheme"});
            break;
        }
    }
    // The item types of a tree exclude each other.
    for (auto ids :
         {std::initializer_list<std::string_view>{"SetAsSelectorGroup", "SetAsSelector"},
          std::initializer_list<std::string_view>{"SetAsGroup", "SetAsProperty", "SetAsValue"}}) {
        auto* group = new QActionGroup(this);
        for (std::string_view id : ids)
            if (QAction* action = m_actions.action(id)) {
                action->setCheckable(true);
                group->addAction(action);
            }
    }
}

void ThemeEditController::setEnabled(std::string_view id, bool enabled) {
    if (QAction* action = m_actions.action(id))
        action->setEnabled(enabled);
}

void ThemeEditController::setChecked(std::string_view id, bool checked) {
    if (QAction* action = m_actions.action(id))
        action->setChecked(checked);
}

void ThemeEditController::setEnabled(QMenu* menu, bool enabled) {
    if (menu)
        menu->menuAction()->setEnabled(enabled);
}

void ThemeEditController::prepareMenu(ThemeKind kind) {
    const int i = Slot(kind);
    Tree& tree = m_trees[i];
    const ThemeTree& themes = m_session.TreeOf(kind);
    // Unchecking comes first: an exclusive group keeps one checked action at a time.
    const auto check = [this](std::initializer_list<std::pair<std::string_view, bool>> states) {
        for (auto [id, checked] : states)
            if (!checked)
                setChecked(id, false);
        for (auto [id, checked] : states)
            if (checked)
                setChecked(id, true);
    };
    switch (kind) {
    case ThemeKind::Selectors: {
        const SelectorMenuStates s = m_selectorStates =
            SelectorMenuStatesOf(themes, m_selectorStates);
        setEnabled(m_add[i], s.Add);
        setEnabled("AddSelectorTheme", s.AddTheme);
        setEnabled("AddSelectorGroup", s.AddGroup);
        setEnabled("AddSelector", s.AddSelector);
        setEnabled(m_delete[i], s.Delete);
        setEnabled("DeleteSelectorItem", s.DeleteItem);
        setEnabled("DeleteContentSelectorItem", s.DeleteContent);
        setEnabled(m_change[i], s.Change);
        setEnabled(m_itemType[i], s.ItemType);
        setEnabled("SetAsSelectorGroup", s.SetAsGroup);
        setEnabled("SetAsSelector", s.SetAsSelector);
        check({{"SetAsSelectorGroup", s.SetAsGroupChecked},
               {"SetAsSelector", s.SetAsSelectorChecked}});
        setEnabled("ChangeSelectorTheme", s.ChangeTheme);
        setEnabled("SaveSelectorTheme", s.SaveTheme);
        setEnabled("ReloadSelectorTheme", s.ReloadTheme);
        tree.editItem->setEnabled(true);
        tree.expand->setEnabled(true);
        tree.collapse->setEnabled(true);
        break;
    }
    case ThemeKind::Properties: {
        const PropertyMenuStates s = m_propertyStates =
            PropertyMenuStatesOf(themes, m_propertyStates);
        setEnabled(m_add[i], s.Add);
        setEnabled("AddPropertyTheme", s.AddTheme);
        setEnabled("AddGroup", s.AddGroup);
        setEnabled("AddProperty", s.AddProperty);
        setEnabled("AddValue", s.AddValue);
        setEnabled(m_delete[i], s.Delete);
        setEnabled("DeletePropertyItem", s.DeleteItem);
        setEnabled("DeleteContentPropertyItem", s.DeleteContent);
        setEnabled(m_change[i], s.Change);
        setEnabled(m_itemType[i], s.ItemType);
        setEnabled("SetAsGroup", s.SetAsGroup);
        setEnabled("SetAsProperty", s.SetAsProperty);
        setEnabled("SetAsValue", s.SetAsValue);
        check({{"SetAsGroup", s.SetAsGroupChecked},
               {"SetAsProperty", s.SetAsPropertyChecked},
               {"SetAsValue", s.SetAsValueChecked}});
        setEnabled(m_values[i], s.Values);
        setEnabled("LoadValues", s.LoadValues);
        setEnabled("SaveValues", s.SaveValues);
        setEnabled("ClearValues", s.ClearValues);
        setEnabled("ChangePropertyTheme", s.ChangeTheme);
        setEnabled("SavePropertyTheme", s.SaveTheme);
        setEnabled("ReloadPropertyTheme", s.ReloadTheme);
        tree.editItem->setEnabled(true);
        tree.expand->setEnabled(true);
        tree.collapse->setEnabled(true);
        break;
    }
    case ThemeKind::Values: {
        const ValueMenuStates s = m_valueStates = ValueMenuStatesOf(themes, m_valueStates);
        setEnabled(m_add[i], s.Add);
        setEnabled("AddSetTheme", s.AddTheme);
        setEnabled("SetsAddValue", s.AddValue);
        setEnabled(m_delete[i], s.Delete);
        setEnabled("SetsDeleteItem", s.DeleteItem);
        setEnabled("SetsDeleteContent", s.DeleteContent);
        setEnabled(m_change[i], s.Change);
        tree.editItem->setEnabled(s.EditItem);
        setEnabled(m_values[i], s.Values);
        setEnabled("LoadValues", s.LoadValues);
        setEnabled("SaveValues", s.SaveValues);
        setEnabled("ClearValues", s.ClearValues);
        setEnabled("SetsChangeTheme", s.ChangeTheme);
        setEnabled("SaveSetTheme", s.SaveTheme);
        setEnabled("SetsReloadTheme", s.ReloadTheme);
        tree.expand->setEnabled(s.Expand);
        tree.collapse->setEnabled(s.Collapse);
        break;
    }
    }
}

QPoint ThemeEditController::menuPosition(ThemeKind kind, const QPoint& pos) const {
    const Tree& tree = m_trees[Slot(kind)];
    QWidget* viewport = tree.view->viewport();
    const ThemeNode* focused = m_session.TreeOf(kind).Focused();
    const QRect row = focused ? tree.view->visualRect(tree.model->index(focused)) : QRect();
    if (row.isValid() && viewport->rect().intersects(row))
        return viewport->mapToGlobal(QPoint(row.left(), row.bottom() + kMenuGap));
    return viewport->mapToGlobal(pos);
}

// --- commands

void ThemeEditController::on(std::string_view id, ThemeKind kind, std::function<void()> command) {
    if (QAction* action = m_actions.action(id))
        connect(action, &QAction::triggered, this,
                [this, kind, command = std::move(command)] { run(kind, command); });
}

void ThemeEditController::run(ThemeKind kind, const std::function<void()>& command) {
    command();
    followTree(kind);
}

void ThemeEditController::addItem(ThemeKind kind, CheckType type) {
    ThemeNode* added = nullptr;
    run(kind, [&] { added = AddThemeItem(m_session, kind, type); });
    editCaption(kind, added);
}

void ThemeEditController::editCaption(ThemeKind kind, ThemeNode* node) {
    const Tree& tree = m_trees[Slot(kind)];
    const QModelIndex index = tree.model->index(node);
    if (!index.isValid())
        return;
    tree.view->setFocus();
    tree.view->scrollTo(index);
    tree.view->edit(index);
}

bool ThemeEditController::focusedTree(ThemeKind& kind) const {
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
                ThemeKind kind;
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
    for (ThemeKind kind : kKinds) {
        const Tree& tree = m_trees[Slot(kind)];
        tree.view->installEventFilter(this);
        tree.view->viewport()->installEventFilter(this);
        // A second click on the focused item, after a pause, edits its caption too.
        tree.view->setEditTriggers(tree.view->editTriggers() | QAbstractItemView::SelectedClicked);
        // The commands read the expanded marks (the row above an item, collapsing).
        ThemeTreeModel* model = tree.model;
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
        if (!node->HasChildren())
            return true;
        const QModelIndex index = tree.model->index(node);
        if (node->Expanded && !tree.view->isExpanded(index))
            tree.view->expand(index);
        else if (!node->Expanded && tree.view->isExpanded(index))
            tree.view->collapse(index);
        return true;
    });
    ThemeNode* focused = themes.Focused();
    const QModelIndex current = tree.model->index(focused);
    if (tree.model->nodeAt(tree.view->currentIndex()) != focused)
        tree.view->setCurrentIndex(current);
    if (current.isValid())
        tree.view->scrollTo(current);
}

bool ThemeEditController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    auto* request = static_cast<QContextMenuEvent*>(event);
    for (ThemeKind kind : kKinds) {
        const Tree& tree = m_trees[Slot(kind)];
        const bool mouse =
            watched == tree.view->viewport() && request->reason() != QContextMenuEvent::Keyboard;
        const bool keyboard =
            watched == tree.view && request->reason() == QContextMenuEvent::Keyboard;
        if (!mouse && !keyboard)
            continue;
        const QPoint pos = mouse ? request->pos() : tree.view->viewport()->rect().center();
        contextMenuRequested(kind, pos, mouse,
                             mouse && request->modifiers().testFlag(Qt::ControlModifier));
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
    prepareMenu(kind);
    tree.menu->popup(menuPosition(kind, pos));
}

void ThemeEditController::openIconFile(ThemeKind kind, IconLibrary& icons,
                                       const std::function<void(const QUrl&)>& openUrl) {
    ThemeNode* node = m_session.TreeOf(kind).Focused();
    ThemeTreeModel* model = m_trees[Slot(kind)].model;
    if (!node || !model)
        return;
    const int image = model->index(node).data(ThemeTreeModel::ImageIndexRole).toInt();
    // A shipped icon is changed in the user's own copy, which the next start reads first.
    QString file = icons.fileOf(image);
    if (!file.isEmpty()) {
        file = PathText(UserCopyToChange(PathBytes(file)));
        if (file.isEmpty()) {
            m_session.Ui().ShowMessage("Cannot copy the icon into your data folder");
            return;
        }
    } else {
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
