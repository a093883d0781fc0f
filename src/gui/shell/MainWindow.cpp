/*
 * Assembles the editor's main window and wires its controllers to the session: a tool bar, a
 * splitter with the project tree on the left and tabbed pages on the right (three theme pages,
 * then the code page), previews, a three-panel status bar and the menus. The core reports back
 * through the session follower, whose signals refresh the status bar, the project focus, the value
 * bar and the code view. Start-up is split in two: the constructor builds widgets while file
 * reading is held off, and showEvent queues startUp once so that theme lists, icons and
 * command-line files load after the empty window is painted. The destructor deletes views before
 * models and nulls the members that still-connected lambdas check.
 */
#include "gui/shell/MainWindow.h"

#include "core/app/ActionImages.h"
#include "core/app/ThemeKinds.h"
#include "core/app/ThemeLoading.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/StringUtils.h"
#include "core/engine/UserData.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileImages.h"
#include "core/project/ProjectPaths.h"
#include "gui/code/CodeCommandController.h"
#include "gui/code/CodeEditor.h"
#include "gui/code/CodeToolBar.h"
#include "gui/code/CodeViewController.h"
#include "gui/code/CodeViewTools.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/AfterPaint.h"
#include "gui/common/PanelTip.h"
#include "gui/common/PathText.h"
#include "gui/common/TextCodec.h"
#include "gui/common/ToolImages.h"
#include "gui/common/TreeViewStyle.h"
#include "gui/dragdrop/TreeDragController.h"
#include "gui/edit/EditController.h"
#include "gui/preview/Previews.h"
#include "gui/project/ProjectController.h"
#include "gui/project/ProjectItemDelegate.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/project/ReadProgressWatch.h"
#include "gui/shell/AboutBox.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainMenus.h"
#include "gui/shell/OptionsWiring.h"
#include "gui/shell/PageKeys.h"
#include "gui/shell/ShorthandModeMenu.h"
#include "gui/shell/WhatsThisTopics.h"
#include "gui/themes/ThemeEditController.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ThemeToolbars.h"
#include "gui/themes/ThemeTreeModel.h"
#include "gui/themes/ValueToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

namespace plimo {

namespace {

// The project tree's starting width in the splitter. The pages get the rest of the window.
constexpr int kProjectWidth = 290;
// Minimum widths of the three status panels: file name, state word, messages. The last panel also
// stretches over the remaining width.
constexpr int kStatusWidths[3] = {290, 100, 100};

} // namespace

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_ui(this), m_session(m_ui),
      m_follower(std::make_unique<SessionFollower>(m_session)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(FromBytes(std::string(Project::ApplicationTitle)));
    resize(1000, 700);
    // Arguments are turned into byte paths with PathBytes before ReadCommandLine sees them, so
    // startUp gets m_commandLine's request and paths in the form the core uses.
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(PathBytes(argument));
    m_commandLine = ReadCommandLine(args);
    // Files are read on demand only once the icons are there (the second half).
    m_session.GetProject().SetStarted(false);
    // Cleared again at the end of the destructor, before m_icons goes.
    m_session.GetProject().SetIconLookup(&m_icons);

    // closeQuestion, openUrl and showIntegration are replaceable function members holding the
    // default behaviour. closeEvent, openIconFile and the Integration command call whatever they
    // hold at that moment.
    closeQuestion = [this](const std::string& question) { return m_ui.AskSaveChanges(question); };
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    showIntegration = [this] { m_ui.ShowIntegration(ImageOf(ToolImage::Integration)); };

    m_actions = new ActionRegistry(this);
    // Adding every action to the window keeps its shortcut working in the whole window, also for
    // commands that are on no visible tool bar or menu.
    addActions(QList<QAction*>(m_actions->actions().begin(), m_actions->actions().end()));
    // The tool bar has to exist before the search box is inserted into it and before BuildMenus
    // attaches the button drop-downs.
    BuildToolBar();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_projectView = NewTreeView(m_splitter, QStringLiteral("CSSTree"));
    m_projectView->setStatusTip(QStringLiteral("Project Area"));
    m_projectModel = new ProjectTreeModel(m_session.Tree(), this);
    m_projectModel->setIconLookup(&m_icons);
    m_projectView->setModel(m_projectModel);
    auto* projectDelegate = new ProjectItemDelegate(m_projectView);
    projectDelegate->setImageSource([this](int index) { return ImageOf(index); });
    m_projectView->setItemDelegate(projectDelegate);
    m_projectController =
        new ProjectController(m_session, *m_actions, m_projectView, m_projectModel, this);
    // The file chooser stays the window's to replace, as it always was.
    chooseFiles = m_projectController->chooseFiles;
    m_projectController->chooseFiles = [this](const QString& title, const QString& folder) {
        return chooseFiles(title, folder);
    };

    // BuildPages must come before ThemeToolbars, which takes the first two tabs of m_pages.
    BuildPages();
    m_themeToolbars = new ThemeToolbars(m_session, *m_follower, *m_actions, m_icons, m_projectModel,
                                        m_pages->widget(0), m_pages->widget(1), this);
    m_themeToolbars->setThemeViews(*m_themePages);
    m_editController = new EditController(m_session, *m_actions, this);
    m_editController->setThemeViews(*m_themePages);
    m_editController->findInCode = [this](const QString& text, bool matchCase, bool wholeWord,
                                          bool fromStart) {
        return m_codeView->findText(text, matchCase, wholeWord, fromStart);
    };
    // insertWidget puts the search box just before the Find Next button. Without that action the
    // box is never placed on the tool bar.
    if (QAction* findNext = m_actions->action("CSSFindItem"))
        m_toolBar->insertWidget(findNext, m_editController->searchBox());
    // addWidget fixes the order, project tree at index 0 and pages at index 1, which the stretch
    // factors and sizes below rely on.
    m_splitter->addWidget(m_projectView);
    m_splitter->addWidget(m_pages);
    new Previews(m_session, *m_follower, *m_actions, m_splitter, m_pages, this);
    // Stretch 0 on the tree means that widening the window goes to the pages only. With the
    // 1000-pixel width set above, the split starts at 290 and 710.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kProjectWidth, width() - kProjectWidth});
    setCentralWidget(m_splitter);
    // Needs m_projectController, which receives the read-progress watch built there.
    BuildStatusBar();
    BuildMenus();

    ConnectProject();
    ConnectFocusAreas();
    ConnectCommands();
    m_themePages->connectCaptionEditing(*m_actions, this);
    // After the theme views' edit triggers are set: it adds the click-to-edit trigger.
    m_themeEditController = new ThemeEditController(m_session, *m_actions, *m_themePages, this);
    connect(m_themeEditController, &ThemeEditController::iconFileRequested, this,
            &MainWindow::openIconFile);
    auto* drags = new TreeDragController(m_session, m_projectView, m_projectModel, this);
    m_themePages->addDragTrees(*drags);
    AttachWhatsThisTopics(this, m_toolBar);
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::PageChanged);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty documents location leaves the project's documents folder unset.
    if (!documents.isEmpty())
        m_session.GetProject().SetDocumentsFolder(PathBytes(documents));
    LoadImages();
    new OptionsWiring(*this);
    setAcceptDrops(true);
    // Fills the status panels and the title before any file is opened.
    RefreshStatus();
}

MainWindow::~MainWindow() {
    // The focus moves on while the views below are deleted; following it would look at
    // views already gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The held theme syncs may still be waiting for the first paint that never came.
    m_startSyncs.reset(); // while every tree and model is still there
    // The views go before the models and the models before the session's trees.
    delete m_splitter;
    m_splitter = nullptr;
    delete m_projectModel;
    m_themePages->deleteModels();
    // The session follower outlives this body; it finds nothing left to update.
    m_projectModel = nullptr;
    m_themePages = nullptr;
    m_pages = nullptr;
    m_codeView = nullptr;
    m_codeController = nullptr;
    for (QLabel*& panel : m_status)
        panel = nullptr;
    m_session.GetProject().SetIconLookup(nullptr);
}

void MainWindow::startUp() {
    // showEvent queues this only once, and this flag also keeps a direct second call from loading
    // everything again.
    if (m_started)
        return;
    m_started = true;
    // The empty window is on the screen while the rest loads.
    repaint();
    LoadThemeListsAtStart(m_session);
    for (const std::string& folder : DataFoldersToRead("Icons")) // the user's icons win
        m_icons.loadIcons(PathText(folder));
    // Only from here does the project read files, now that the theme lists and icons are loaded.
    m_session.GetProject().SetStarted(true);
    // The theme trees follow the opened files once, after the theme files are read and the
    // window with its project tree is on the screen: on a large sheet that filling takes
    // longer than drawing everything else.
    m_startSyncs = std::make_unique<HeldThemeSyncs>(m_session);
    // A notice from opening the command-line files goes to the message panel instead of a dialog.
    if (m_commandLine.request == StartRequest::Open) {
        const QString notice = m_projectController->openCommandLine(m_commandLine.paths);
        if (!notice.isEmpty())
            m_status[2]->setText(notice);
    }
    LoadThemeFilesAtStart(m_session);
    m_themeToolbars->startUp();
    m_projectView->setFocus();
    // The focused file is read now, the first moment reading is allowed.
    if (ProjectItem* focused = m_session.GetProject().Focused())
        LoadFileItem(m_session.GetProject(), focused);
    // Files made or deleted by other programs show the right icon when the user comes back.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    RefreshFileImages(m_session.GetProject());
            });
    if (m_commandLine.request == StartRequest::ShowIntegration && showIntegration)
        showIntegration();
    // The held theme syncs are released only after the project tree's first paint, so the window
    // shows the tree before the theme trees fill.
    RunAfterNextPaint(m_projectView->viewport(), [this] {
        m_startSyncs.reset();
        if (qEnvironmentVariableIsSet("PLIMO_QUIT_AFTER_PAINT"))
            QuitAfterNextPaint();
    });
}

// Only for timing the start (PLIMO_QUIT_AFTER_PAINT): the run ends once the window, with
// the opened file read and the theme trees filled, has been painted.
void MainWindow::QuitAfterNextPaint() {
    // This is a second after-paint wait: the one in startUp released the syncs, and this one waits
    // for the paint that shows the filled trees. The zero timer quits from the event loop once
    // that paint has finished.
    RunAfterNextPaint(m_projectView->viewport(),
                      [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
}

void MainWindow::LoadImages() {
    // The tool image strip is loaded with the window's palette and shared by the actions and m_ui
    // through a copying lambda.
    const QList<QIcon> tools = LoadToolImages(PathText(ProgramPath("Images/Tools.bmp")), palette());
    m_actions->setToolImages(tools);
    m_ui.setToolImages([tools](int index) { return tools.value(index); });
    m_ui.setIconLibrary(&m_icons);
    QIcon appIcon = QIcon::fromTheme(QStringLiteral("plimo-css-editor"));
    // Falls back to the strip's eighteenth image only when the desktop theme has no icon of that
    // name and the strip is long enough to hold it.
    if (appIcon.isNull() && tools.size() > 17)
        appIcon = tools[17];
    setWindowIcon(appIcon);
}

QIcon MainWindow::ImageOf(int index) const {
    // A negative index means no image and gives an empty icon instead of a lookup.
    return index >= 0 ? m_icons.icon(index) : QIcon();
}

void MainWindow::BuildToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Standard Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_toolBar->setStatusTip(QStringLiteral("Standard Toolbar"));
    m_toolBar->setIconSize(QSize(16, 16));
    // The ids come from MainToolBarIds in MainMenus.cpp, where "-" becomes a separator.
    m_actions->fill(m_toolBar, MainToolBarIds());
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void MainWindow::BuildMenus() {
    BuildMainMenus(menuBar(), *m_actions);
    AttachToolButtonMenus(*m_actions, m_toolBar);
}

void MainWindow::BuildPages() {
    m_pages = new QTabWidget(m_splitter);
    m_pages->setObjectName(QStringLiteral("MainPageControl"));
    m_themePages = new ThemePages(
        m_session, m_icons, [this](int index) { return ImageOf(index); }, m_pages, this);
    BuildCodePage();
    connect(m_themePages, &ThemePages::message, this,
            [this](const QString& text) { m_status[2]->setText(text); });
}

void MainWindow::BuildCodePage() {
    m_codePage = new QWidget(m_pages);
    m_codePage->setObjectName(QStringLiteral("SourceTabSheet"));
    // Zero margins let the code view reach the tab's edges.
    auto* codeLayout = new QVBoxLayout(m_codePage);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    m_codeView = new CodeEditor(m_codePage);
    m_codeController = new CodeViewController(m_session.GetProject(), m_codeView, m_actions, this);
    m_codeToolBar = new CodeToolBar(m_session, *m_actions, m_codeView, m_codePage);
    m_codeTools = new CodeViewTools(m_session, *m_actions, m_codeView);
    m_codeCommands = new CodeCommandController(m_session, *m_actions, m_codeView, *m_codeController,
                                               *m_codeTools, *m_codeToolBar, m_codePage);
    // Code commands can bring the Code tab to the front themselves.
    m_codeCommands->showCodePage = [this] { m_pages->setCurrentWidget(m_codePage); };
    codeLayout->addWidget(m_codeToolBar->toolBar());
    // Stretch 1 gives the editor all spare height, between the code tool bar above it and the
    // message list below it.
    codeLayout->addWidget(m_codeView, 1);
    codeLayout->addWidget(m_codeCommands->messages());
    // This tab must stay at index 3 for PageChanged's mapping.
    m_pages->addTab(m_codePage, QStringLiteral("Code"));
}

void MainWindow::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 shows the file name, panel 1 the state word and panel 2 messages and hints. Only
    // panel 2 gets stretch 1.
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(bar);
        m_status[i]->setMinimumWidth(kStatusWidths[i]);
        bar->addWidget(m_status[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);
    m_readWatch = new ReadProgressWatch(bar, this);
    m_projectController->setReadWatch(m_readWatch);
    // Panel 2 reports a stopped open, since nothing else is shown when the file is not read.
    connect(m_projectController, &ProjectController::openStopped, this, [this] {
        m_status[2]->setText(QStringLiteral("Opening stopped; the file was not read."));
    });
}

// What the window does when it hears from the core, all through the session follower.
void MainWindow::ConnectProject() {
    // What was just typed in the code view belongs to the item it showed.
    connect(m_projectController, &ProjectController::focusLeaving, m_codeController,
            &CodeViewController::settle);
    // m_projectModel is null during teardown, so focus following is skipped then. The code view is
    // refreshed only while its tab is visible; PageChanged refreshes it when the tab is opened.
    connect(m_follower.get(), &SessionFollower::activeItemsDerived, this, [this] {
        if (m_projectModel)
            m_projectController->followFocus();
        RefreshStatus();
        if (ValueToolBar* bar = valueBar())
            bar->refresh();
        if (CodePageShown())
            RefreshCode();
    });
    // A save of the file shown in the code view writes what the view holds.
    m_follower->setCodeTextSource([this](ProjectItem* item) -> std::optional<std::string> {
        // Code text is offered only while the code page is on screen, because only then can the
        // view hold edits that differ from the item.
        if (!m_codeController || !CodePageShown())
            return std::nullopt;
        return m_codeController->textFor(item);
    });
    connect(m_follower.get(), &SessionFollower::previewRefreshed, this, [this] {
        if (CodePageShown())
            RefreshCode();
    });
    connect(m_follower.get(), &SessionFollower::statusChanged, this, &MainWindow::RefreshStatus);
}

void MainWindow::ConnectFocusAreas() {
    // The branches are checked in order: the project tree, then a theme view, then the code view
    // or any widget inside it, then any other widget of this window. Focus moving to a widget
    // outside the window, such as a dialog, leaves the session's focus area unchanged, but the
    // edit controller still hears of it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !m_themePages) // nothing to follow once the window is going
            return;
        if (now == m_projectView)
            m_session.SetFocusArea(FocusArea::Project);
        else if (const auto kind = m_themePages->kindOfView(now))
            m_session.SetFocusArea(FactsOf(*kind).focus);
        else if (now == m_codeView || m_codeView->isAncestorOf(now))
            m_session.SetFocusArea(FocusArea::CodeView);
        else if (isAncestorOf(now))
            m_session.SetFocusArea(FocusArea::Other);
        m_editController->focusMoved(now);
    });
}

void MainWindow::ConnectCommands() {
    connect(m_projectController, &ProjectController::valueBoxRequested, m_themePages,
            &ThemePages::showValueBox);
    // A command that changes the focused item without moving the focus (sort, media edit)
    // must not leave the code view showing, and a save writing, the text from before.
    connect(m_projectController, &ProjectController::commandRan, this, [this] {
        if (CodePageShown())
            RefreshCode();
    });
    ConnectShorthandModes(*m_actions, m_session.GetProject(), this);
    ConnectPageKeys(*m_actions, m_pages);
    // The writer's settings changed: the code view shows the text as it would be written.
    connect(m_codeToolBar, &CodeToolBar::formatChanged, this, [this] {
        if (CodePageShown())
            RefreshCode();
    });
    connect(
        m_codeTools, &CodeViewTools::statusText, this,
        [this](const QString& text, const QString& tip) { SetPanelText(m_status[2], text, tip); });
    connect(m_codeTools, &CodeViewTools::caretMoved, m_editController,
            &EditController::codeCaretMoved);
    // Each command is looked up by id, and a command missing from the registry is simply left
    // unconnected.
    if (QAction* exit = m_actions->action("ExitAction"))
        connect(exit, &QAction::triggered, this, &QWidget::close);
    if (QAction* help = m_actions->action("HelpContens"))
        connect(help, &QAction::triggered, this, [this] { HelpWindow::showContents(this); });
    if (QAction* integration = m_actions->action("IntegrationAction"))
        connect(integration, &QAction::triggered, this, [this] { showIntegration(); });
    if (QAction* about = m_actions->action("About"))
        connect(about, &QAction::triggered, this, [this] { AboutBox::showAbout(this); });
}

void MainWindow::openPaths(const QStringList& paths) {
    m_projectController->openPaths(paths);
}

void MainWindow::openIconFile(ThemeKind kind) {
    m_themeEditController->openIconFile(kind, m_icons, openUrl);
}

void MainWindow::PageChanged(int index) {
    // Tab index to page, in the order the tabs are added. For example index 3 is Code, while -1
    // (no current tab) or anything past 3 is ignored.
    static constexpr MainPage pages[] = {MainPage::Selectors, MainPage::Properties,
                                         MainPage::Values, MainPage::Code};
    if (index < 0 || index >= int(std::size(pages)))
        return;
    // The search box in the main tool bar searches the code view only, so it is enabled on the
    // Code tab alone.
    m_editController->searchBox()->setEnabled(pages[index] == MainPage::Code);
    // The theme pages handle their own tabs. The Code tab is not one of theirs, so the session is
    // told directly and the view is refreshed, because it was not kept current while hidden.
    if (m_themePages->pageShown(pages[index])) {
        m_editController->locateActiveItem();
    } else if (pages[index] == MainPage::Code) {
        m_session.SetPage(MainPage::Code);
        RefreshCode();
    }
}

void MainWindow::RefreshStatus() {
    // Null only after the destructor has cleared the panels.
    if (!m_status[0])
        return;
    const Project& project = m_session.GetProject();
    m_status[0]->setText(PathText(project.StatusFileName()));
    SetPanelText(m_status[1], FromBytes(project.StatusStateWord()),
                 FromBytes(project.StatusStateTip()));
    // The project's caption replaces the fixed title set in the constructor.
    setWindowTitle(FromBytes(project.WindowCaption()));
}

void MainWindow::RefreshCode() {
    if (m_codeController)
        m_codeController->refresh();
}

bool MainWindow::CodePageShown() const {
    return m_pages && m_pages->currentWidget() == m_codePage;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // What was typed in the code view is settled into its item before CloseQuery asks about
    // unsaved changes, so that the question covers it.
    m_codeController->settle();
    if (CloseQuery(m_session.GetProject(), closeQuestion))
        event->accept();
    else
        event->ignore();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The rest of the start-up runs once the empty window is on the screen.
    if (!m_startQueued) {
        m_startQueued = true;
        // A zero timer runs startUp from the event loop after this show has been handled, so the
        // empty window gets painted first.
        QTimer::singleShot(0, this, &MainWindow::startUp);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here. Non-local files are only filtered out at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    // A drop of only non-local URLs is not accepted and opens nothing.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    openPaths(paths);
    // The drag came from another program, so the window is brought forward to show the opened
    // files.
    activateWindow();
}

bool MainWindow::event(QEvent* event) {
    // Hints go to their own status panel instead of covering the other two.
    if (event->type() == QEvent::StatusTip) {
        if (m_status[2])
            m_status[2]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        // The tip is consumed even while panel 2 is gone, so QMainWindow never shows it over the
        // panels.
        return true;
    }
    return QMainWindow::event(event);
}

QLabel* MainWindow::statusPanel(int index) const {
    // Any index outside 0 to 2 gives null instead of reading past the array.
    return index >= 0 && index < 3 ? m_status[index] : nullptr;
}

} // namespace plimo
