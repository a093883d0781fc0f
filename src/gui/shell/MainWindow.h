#pragma once

#include "core/app/CommandLine.h"
#include "core/app/ProjectCommands.h"
#include "core/app/Session.h"
#include "core/project/FileCommands.h"
#include "gui/common/IconLibrary.h"
#include "gui/common/SessionFollower.h"
#include "gui/desktop/DialogUi.h"
#include "gui/themes/ThemePages.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeView;
class QUrl;

namespace plimo {

class ActionRegistry;
class CodeCommandController;
class CodeEditor;
class CodeToolBar;
class CodeViewController;
class CodeViewTools;
class EditController;
class HeldThemeSyncs;
class ProjectController;
class ProjectTreeModel;
class ReadProgressWatch;
class ThemeEditController;
class ThemeToolbars;
class ThemeTreeModel;
class ValueToolBar;

// The editor's main window. It only assembles the widgets over a Session and hands what
// the user does to the controllers and the core's commands; the logic lives in the core.
//
// Start-up runs in two halves: the constructor builds the window (nothing is read), and
// startUp() — run once the window first shows — reads the themes and icons and opens the
// command line's paths, so that the empty window is on screen while the rest loads.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line after the program's name (":0", ":1" or paths to open).
    explicit MainWindow(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The second half of the start-up; runs once (later calls do nothing).
    void startUp();
    // The start-up has run, the theme trees' first filling after the first paint included.
    bool started() const { return m_started && !m_startSyncs; }

    Session& session() { return m_session; }
    IconLibrary& icons() { return m_icons; }
    // Adds paths as files dropped on the window are added (folders as top-level items).
    void openPaths(const QStringList& paths);

    // The question asked for each modified file when the window closes; a message box by
    // default, replaceable so that a script can answer.
    std::function<CloseAnswer(const std::string&)> closeQuestion;
    // The files chosen in the open dialog; a file dialog by default, replaceable by tests.
    std::function<QStringList(const QString& title, const QString& folder)> chooseFiles;
    // Opens a file in the desktop's program for it; replaceable by tests.
    std::function<void(const QUrl&)> openUrl;
    // Ctrl with a right click on a theme item: its icon file opens in the desktop's program
    // (a new one, a copy of the blank icon, when the item has none).
    void openIconFile(ThemeKind kind);
    // The Integration dialog, for its action and ":1"; replaceable by tests.
    std::function<void()> showIntegration;

    ActionRegistry* actions() const { return m_actions; }
    QToolBar* mainToolBar() const { return m_toolBar; }
    QTreeView* projectView() const { return m_projectView; }
    ProjectTreeModel* projectModel() const { return m_projectModel; }
    ProjectController* projectController() const { return m_projectController; }
    EditController* editController() const { return m_editController; }
    QTabWidget* pages() const { return m_pages; }
    ThemePages* themePages() const { return m_themePages; }
    QTabWidget* valuesPages() const { return m_themePages ? m_themePages->valuesPages() : nullptr; }
    ValueToolBar* valueBar() const { return m_themePages ? m_themePages->valueBar() : nullptr; }
    QTreeView* themeView(ThemeKind kind) const {
        return m_themePages ? m_themePages->view(kind) : nullptr;
    }
    ThemeTreeModel* themeModel(ThemeKind kind) const {
        return m_themePages ? m_themePages->model(kind) : nullptr;
    }
    CodeEditor* codeView() const { return m_codeView; }
    CodeToolBar* codeToolBar() const { return m_codeToolBar; }
    QLabel* statusPanel(int index) const;
    // Runs the reads of opened files while the window keeps answering (progress, Esc).
    ReadProgressWatch* readWatch() const { return m_readWatch; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildToolBar();
    void BuildMenus();
    void BuildPages();
    void BuildCodePage();
    void BuildStatusBar();
    void ConnectProject();
    void ConnectFocusAreas();
    void ConnectCommands();
    void LoadImages();
    void PageChanged(int index);
    void RefreshStatus();
    void RefreshCode();
    void QuitAfterNextPaint();
    bool CodePageShown() const;
    QIcon ImageOf(int index) const;

    DialogUi m_ui;
    Session m_session;
    // After the session, so that it goes first: the widgets hear the core only through it.
    std::unique_ptr<SessionFollower> m_follower;
    IconLibrary m_icons;
    CommandLine m_commandLine;
    bool m_started = false;
    bool m_startQueued = false;
    // Held from the start-up's reading until the window is first painted.
    std::unique_ptr<HeldThemeSyncs> m_startSyncs;
    ActionRegistry* m_actions = nullptr;
    ProjectController* m_projectController = nullptr;
    EditController* m_editController = nullptr;
    ThemeToolbars* m_themeToolbars = nullptr;
    ThemeEditController* m_themeEditController = nullptr;
    QToolBar* m_toolBar = nullptr;
    QSplitter* m_splitter = nullptr;
    QTreeView* m_projectView = nullptr;
    ProjectTreeModel* m_projectModel = nullptr;
    QTabWidget* m_pages = nullptr;
    ThemePages* m_themePages = nullptr;
    QWidget* m_codePage = nullptr;
    CodeEditor* m_codeView = nullptr;
    CodeViewController* m_codeController = nullptr;
    CodeToolBar* m_codeToolBar = nullptr;
    CodeViewTools* m_codeTools = nullptr;
    CodeCommandController* m_codeCommands = nullptr;
    QLabel* m_status[3] = {};
    ReadProgressWatch* m_readWatch = nullptr;
};

} // namespace plimo
