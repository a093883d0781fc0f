#pragma once

#include "core/app/ProjectCommands.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QModelIndex;
class QPoint;
class QTreeView;
class QWidget;

namespace plimo {

class ActionRegistry;
class ProjectItem;
class ProjectTreeModel;
class ReadProgressWatch;
class Session;

// Joins the project commands to their actions and the project tree view: each action runs
// its core command, then the view follows (expanded items, focus); right clicks open the
// item's menu, the add menu or the file menu; a double click changes the item.
class ProjectController : public QObject {
    Q_OBJECT
public:
    ProjectController(Session& session, ActionRegistry& actions, QTreeView* view,
                      ProjectTreeModel* model, QWidget* window);

    QMenu* addMenu() const { return m_addMenu; }
    QMenu* contextMenu() const { return m_contextMenu; }
    // Shows the menu a right click at pos (view coordinates) opens; returns it without
    // running it when exec is false (tests look at it).
    QMenu* menuAt(const QPoint& pos);

    // Makes the view show the item's expanded mark and that of its ancestors.
    void followExpanded(ProjectItem* item);
    void expandAll(const QModelIndex& index);
    // Expands the item when it is marked open, and so on below it.
    void expandOpenItems(const QModelIndex& index);
    void collapseAll(const QModelIndex& index);

    // Open and Add File: the files chosen are added (Open: from the root; Add File: below
    // the focused item). The chooser is a file dialog unless the window replaces it.
    void openFiles(bool belowFocus);
    std::function<QStringList(const QString& title, const QString& folder)> chooseFiles;
    // Adds paths as files dropped on the window are added (folders as top-level items);
    // relative paths are taken from the current folder.
    void openPaths(const QStringList& paths);
    // The paths the program was started with; the notice for the status bar, if any.
    QString openCommandLine(const std::vector<std::string>& paths);
    // The view's current row follows the project's focus.
    void followFocus();
    // The opens above read their files with the window answering, and sorting and Expand all
    // keep it answering too; a file whose read the user stops goes again (none: reads and
    // commands run to their end without a window event).
    void setReadWatch(ReadProgressWatch* watch) { m_readWatch = watch; }

signals:
    // A command wants a value bar box to take the input (the window shows the Values page).
    void valueBoxRequested(ValueBox box);
    // The view's current row moves to another item on the user's behalf: whatever holds
    // an edit of the item before hands it over first (the code view).
    void focusLeaving();
    // A command has run: whatever shows the focused item's text follows (the code view).
    void commandRan();
    // The user stopped the reading of files being opened; they were taken out again.
    void openStopped();

private:
    void connectActions();
    void on(std::string_view id, std::function<void()> command);
    void afterCommand();
    void buildMenus();
    void prepareContextMenu(ProjectItem* item);
    void showFileMenu(ProjectItem* item, const QPoint& globalPos);
    void contextMenuRequested(const QPoint& pos);
    bool onIcon(const QModelIndex& index, const QPoint& pos) const;
    void watchedOpen(const std::function<std::vector<ProjectItem*>()>& open);
    // Runs a long command with the window painting and its progress shown, as a read is.
    void watched(const QString& what, const std::function<void()>& work);

    Session& m_session;
    ActionRegistry& m_actions;
    QTreeView* m_view;
    ProjectTreeModel* m_model;
    QWidget* m_window;
    QMenu* m_addMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
    ReadProgressWatch* m_readWatch = nullptr;
    // Set while the view's current item follows the project's focus, so the change is not
    // handed back as a new focus.
    bool m_followingFocus = false;
};

} // namespace plimo
