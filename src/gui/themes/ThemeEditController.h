#pragma once

#include "core/themes/SpaceData.h"
#include "core/themes/ThemeMenus.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <string_view>

class QAction;
class QEvent;
class QMenu;
class QTreeView;
class QUrl;
class QWidget;

namespace plimo {

class ActionRegistry;
class IconLibrary;
class Session;
class ThemeNode;
class ThemePages;
class ThemeTreeModel;

// Editing the three theme trees: their context menus (a right click), the caption editor
// opened for new items, Alt+Ins and Alt+Del, Ctrl with the keypad's + and - while a theme
// tree has the focus, and "Save as HTML Page". Every entry runs its core command; the view
// then follows the tree's expanded marks and focused item.
class ThemeEditController : public QObject {
    Q_OBJECT
public:
    ThemeEditController(Session& session, ActionRegistry& actions, const ThemePages& pages,
                        QWidget* window);

    // The focused item's icon file opens in the desktop's program (a new one, a copy of the
    // blank icon, when the item has none).
    void openIconFile(ThemeKind kind, IconLibrary& icons,
                      const std::function<void(const QUrl&)>& openUrl);

    // SelectorMenu, PropertyMenu and ValuePopupMenu.
    QMenu* menu(ThemeKind kind) const { return m_trees[Slot(kind)].menu; }
    // Sets the enabled and checked states of a tree's menu from its focused item.
    void prepareMenu(ThemeKind kind);
    // Where a tree's menu opens for a right click at pos (viewport coordinates): under the
    // focused item's row, or at the click when no item is focused (global coordinates).
    QPoint menuPosition(ThemeKind kind, const QPoint& pos) const;
    // The view shows the tree's expanded marks and its focused item.
    void followTree(ThemeKind kind);

protected:
    // Right clicks (and the menu key) reach the trees through here, with their modifiers.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A right click with Ctrl held asks for the focused item's icon file instead of the menu.
    void iconFileRequested(ThemeKind kind);

private:
    struct Tree {
        QTreeView* view = nullptr;
        ThemeTreeModel* model = nullptr;
        QMenu* menu = nullptr;
        QAction* editItem = nullptr;
        QAction* expand = nullptr;
        QAction* collapse = nullptr;
    };
    static int Slot(ThemeKind kind) { return int(kind); }

    void buildMenus();
    QMenu* newMenu(ThemeKind kind, const char* name);
    QMenu* subMenu(QMenu* parent, const QString& title,
                   std::initializer_list<std::string_view> ids);
    QAction* mirror(const char* id, QMenu* owner);
    void addExpandEntries(ThemeKind kind, QMenu* menu);
    void connectCommands();
    void connectViews();
    void on(std::string_view id, ThemeKind kind, std::function<void()> command);
    void run(ThemeKind kind, const std::function<void()>& command);
    void addItem(ThemeKind kind, CheckType type);
    void editCaption(ThemeKind kind, ThemeNode* node);
    void contextMenuRequested(ThemeKind kind, const QPoint& pos, bool mouse, bool ctrl);
    // The theme tree that has the input focus, if any.
    bool focusedTree(ThemeKind& kind) const;
    void setEnabled(std::string_view id, bool enabled);
    void setChecked(std::string_view id, bool checked);
    static void setEnabled(QMenu* menu, bool enabled);

    Session& m_session;
    ActionRegistry& m_actions;
    QWidget* m_window;
    Tree m_trees[3];
    // Submenus whose enabled state the menus' tables set.
    QMenu* m_add[3] = {};
    QMenu* m_delete[3] = {};
    QMenu* m_change[3] = {};
    QMenu* m_itemType[2] = {};
    QMenu* m_values[3] = {};
    // A plain focused item leaves a menu as it was last shown.
    SelectorMenuStates m_selectorStates;
    PropertyMenuStates m_propertyStates;
    ValueMenuStates m_valueStates;
};

} // namespace plimo
