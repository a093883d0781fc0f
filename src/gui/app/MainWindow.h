#pragma once

#include "core/app/Session.h"
#include "core/project/FileCommands.h"
#include "gui/app/DialogUi.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeView;

namespace plimo {

class ActionRegistry;
class ProjectTreeModel;
class ThemeTreeModel;

// The editor's main window. It only assembles the widgets over a Session and hands what
// the user does to the core's commands; the logic lives in the core.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The themes are read from the program folder (set before); each path then joins the
    // project: a folder as a root directory, anything else as a file.
    explicit MainWindow(const QStringList& paths = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return m_session; }
    void openPaths(const QStringList& paths);

    // The question asked for each modified file when the window closes; a message box by
    // default, replaceable so that a script can answer.
    std::function<CloseAnswer(const std::string&)> closeQuestion;

    ActionRegistry* actions() const { return m_actions; }
    QToolBar* mainToolBar() const { return m_toolBar; }
    QTreeView* projectView() const { return m_projectView; }
    ProjectTreeModel* projectModel() const { return m_projectModel; }
    QTabWidget* pages() const { return m_pages; }
    QTabWidget* valuesPages() const { return m_valuesPages; }
    QTreeView* themeView(ThemeKind kind) const;
    ThemeTreeModel* themeModel(ThemeKind kind) const;
    QPlainTextEdit* codeView() const { return m_codeView; }
    QLabel* statusPanel(int index) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildToolBar();
    QWidget* BuildThemePage(ThemeKind kind, QTreeView*& view, ThemeTreeModel*& model);
    void ConnectProject();
    void ConnectCommands();
    void PageChanged(int index);
    void FollowFocus();
    void RefreshStatus();
    void RefreshCode();
    void OpenFiles();

    DialogUi m_ui;
    Session m_session;
    ActionRegistry* m_actions = nullptr;
    QToolBar* m_toolBar = nullptr;
    QSplitter* m_splitter = nullptr;
    QTreeView* m_projectView = nullptr;
    ProjectTreeModel* m_projectModel = nullptr;
    QTabWidget* m_pages = nullptr;
    QTabWidget* m_valuesPages = nullptr;
    QTreeView* m_selectorView = nullptr;
    QTreeView* m_spaceView = nullptr;
    QTreeView* m_valueView = nullptr;
    ThemeTreeModel* m_selectorModel = nullptr;
    ThemeTreeModel* m_spaceModel = nullptr;
    ThemeTreeModel* m_valueModel = nullptr;
    QPlainTextEdit* m_codeView = nullptr;
    QLabel* m_status[3] = {};
    // Set while the view's current item follows the project's focus, so the change is not
    // handed back as a new focus.
    bool m_followingFocus = false;
};

} // namespace plimo
