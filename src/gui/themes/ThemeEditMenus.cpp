/*
 * Builds each theme tree's context menu once and sets its entries' states every time it opens.
 * Each menu holds Add, Delete and Change submenus filled from registry actions, mirrored Edit
 * Item, Expand and Collapse entries, and the tree's save and reload entries. The submenus are kept
 * in m_add, m_delete, m_change, m_itemType and m_values. prepareMenu reads them to enable or
 * disable whole submenus from the state structs the core computes for the focused item, and stores
 * those structs for the next time. menuPosition then places the popup under the focused row.
 */
#include "core/app/Session.h"
#include "core/app/ThemeCommands.h"
#include "core/app/ThemeKinds.h"
#include "gui/common/ActionRegistry.h"
#include "gui/themes/ThemeEditController.h"
#include "gui/themes/ThemeTreeModel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTreeView>

// The theme trees' context menus: built once, their entries enabled and checked for the
// tree and item they open on.
namespace plimo {

namespace {

// The menu shows its entries under the row, leaving one pixel of the row's line free.
constexpr int kMenuGap = 2;

} // namespace

QMenu* ThemeEditController::newMenu(ThemeKind kind, const char* name) {
    // The menu is parented to the window, so Qt deletes it with the window. Its object name is
    // what lets it be found as SelectorMenu, PropertyMenu or ValuePopupMenu.
    auto* menu = new QMenu(m_window);
    menu->setObjectName(QString::fromLatin1(name));
    m_trees[Slot(kind)].menu = menu;
    return menu;
}

QMenu* ThemeEditController::subMenu(QMenu* parent, const QString& title,
                                    std::initializer_list<std::string_view> ids) {
    auto* menu = new QMenu(title, parent);
    // The submenu's entries are the registry's shared actions, so their enabled and checked states
    // also show wherever else those actions appear.
    m_actions.fill(menu, ids);
    parent->addMenu(menu);
    return menu;
}

// "Edit Item", "Expand" and "Collapse" are commands of every tree, shared with the project
// tree and the tool bar: each menu has its own entries for them, so that a menu's enabled
// states stay its own and the entries act on the menu's tree only.
QAction* ThemeEditController::mirror(const char* id, QMenu* owner) {
    QAction* source = m_actions.action(id);
    // The entry gets no shortcut of its own, which keeps one key press from firing both it and the
    // registry action. The key text after the tab shows in the menu's shortcut column only.
    auto* entry = new QAction(owner);
    entry->setObjectName(QString::fromLatin1(id));
    const auto copy = [entry, source] {
        const QString keys = source->shortcut().toString(QKeySequence::NativeText);
        entry->setText(keys.isEmpty() ? source->text() : source->text() + u'\t' + keys);
        entry->setIcon(source->icon());
        entry->setToolTip(source->toolTip());
        entry->setStatusTip(source->statusTip());
    };
    // An unknown id leaves the entry without text or icon.
    if (source) {
        copy();
        // The connection's context is entry, so the copy stops when the entry is deleted; later
        // text, icon or shortcut changes on the source update the entry.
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
    // These entries run on this menu's own kind, whereas the registry's FullExpand and
    // FullCollapse act on whichever theme tree has the focus.
    connect(tree.expand, &QAction::triggered, this,
            [this, kind] { run(kind, [this, kind] { ExpandThemeItem(m_session, kind); }); });
    connect(tree.collapse, &QAction::triggered, this,
            [this, kind] { run(kind, [this, kind] { CollapseThemeTree(m_session, kind); }); });
}

void ThemeEditController::buildMenus() {
    for (ThemeKind kind : AllThemeKinds) {
        Tree& tree = m_trees[Slot(kind)];
        QMenu* menu = newMenu(kind, kind == ThemeKind::Selectors    ? "SelectorMenu"
                                    : kind == ThemeKind::Properties ? "PropertyMenu"
                                                                    : "ValuePopupMenu");
        tree.editItem = mirror("TreeEditNode", menu);
        // The caption edited is the one at the view's current index, which contextMenuRequested
        // has already moved to the clicked row.
        connect(tree.editItem, &QAction::triggered, this, [this, kind] {
            QTreeView* view = m_trees[Slot(kind)].view;
            editCaption(kind, m_trees[Slot(kind)].model->nodeAt(view->currentIndex()));
        });
        const int i = Slot(kind);
        // Change is made before the switch so that each case can add it after Delete and fill it
        // in that tree's own order.
        auto* change = new QMenu(QStringLiteral("Change"), menu);
        switch (kind) {
        case ThemeKind::Selectors:
            m_add[i] = subMenu(menu, QStringLiteral("Add"),
                               {"AddSelectorGroup", "AddSelector", "-", "AddSelectorTheme"});
            m_delete[i] = subMenu(menu, QStringLiteral("Delete"),
                                  {"DeleteSelectorItem", "DeleteContentSelectorItem"});
            menu->addMenu(change);
            // Only Selectors and Properties get an Item Type submenu; the Values tree never writes
            // m_itemType.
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
        // A QActionGroup is exclusive by default, so checking one item type unchecks the other
        // types of the same tree.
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
    // Disabling the submenu's menuAction greys out its entry in the parent menu and keeps the
    // submenu from opening, whatever its own entries' states are.
    if (menu)
        menu->menuAction()->setEnabled(enabled);
}

void ThemeEditController::prepareMenu(ThemeKind kind) {
    const int i = Slot(kind);
    Tree& tree = m_trees[i];
    const ThemeTree& themes = m_session.TreeOf(kind);
    // Unchecking comes first: an exclusive group keeps one checked action at a time.
    const auto check = [this](std::initializer_list<std::pair<std::string_view, bool>> states) {
        // For example, if SetAsGroup was checked and the new states are Group false, Property
        // true, SetAsGroup is unchecked first and SetAsProperty checked after it.
        for (auto [id, checked] : states)
            if (!checked)
                setChecked(id, false);
        for (auto [id, checked] : states)
            if (checked)
                setChecked(id, true);
    };
    switch (kind) {
    case ThemeKind::Selectors: {
        // The previous states go in and the result is stored back, so the next opening starts from
        // what this one showed.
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
        // In the Selectors and Properties trees, Edit Item, Expand and Collapse are always
        // enabled; only the Values tree takes them from its state struct.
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
    // With no focused item, the row is an empty QRect and fails isValid.
    const QRect row = focused ? tree.view->visualRect(tree.model->index(focused)) : QRect();
    // A focused row scrolled out of the viewport does not intersect it, so the menu opens at pos
    // instead.
    if (row.isValid() && viewport->rect().intersects(row))
        return viewport->mapToGlobal(QPoint(row.left(), row.bottom() + kMenuGap));
    return viewport->mapToGlobal(pos);
}

} // namespace plimo
