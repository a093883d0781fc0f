#pragma once

#include "core/app/ActionTable.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace plimo {

// The main window's commands as QActions, one per row of the action table, owned by the
// registry. Menus and tool bars are filled from lists of ids, "-" standing for a separator.
// An id the table does not know is reported (a warning and unknownIds()) and left out, so
// a typo in a menu list shows up instead of taking the window down.
class ActionRegistry : public QObject {
    Q_OBJECT
public:
    explicit ActionRegistry(QObject* parent = nullptr,
                            std::span<const ActionInfo> table = MainActions());

    // nullptr, reported, for an unknown id.
    QAction* action(std::string_view id);
    const std::vector<QAction*>& actions() const { return m_actions; }

    void fill(QMenu* menu, std::span<const std::string_view> ids);
    void fill(QMenu* menu, std::initializer_list<std::string_view> ids) {
        fill(menu, std::span<const std::string_view>(ids.begin(), ids.size()));
    }
    void fill(QToolBar* toolBar, std::span<const std::string_view> ids);
    void fill(QToolBar* toolBar, std::initializer_list<std::string_view> ids) {
        fill(toolBar, std::span<const std::string_view>(ids.begin(), ids.size()));
    }
    // A new menu with this title, owned by parent.
    QMenu* buildMenu(const QString& title, std::initializer_list<std::string_view> ids,
                     QWidget* parent = nullptr);

    // Gives each action its picture from the tool images (numbered as ActionImages says);
    // an action whose number the list does not reach keeps the picture it has.
    void setToolImages(const QList<QIcon>& images);

    // Ids asked for that the table does not hold, in the order they were met.
    const QStringList& unknownIds() const { return m_unknown; }

    static constexpr std::string_view kSeparator = "-";

signals:
    // A command is about to run (before any handler of its action): what it reads must be
    // up to date by then.
    void commandStarting();

public:
    // The name of the QAction property that holds the command's category.
    static constexpr const char* kCategoryProperty = "category";

private:
    void reportUnknown(std::string_view id);

    std::vector<QAction*> m_actions;
    std::map<std::string, QAction*, std::less<>> m_byId;
    QStringList m_unknown;
};

} // namespace plimo
