#include "gui/shell/MainWindow.h"

#include "core/app/ThemeChecks.h"
#include "core/app/ThemeCommands.h"
#include "core/app/ThemeLoading.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/StringUtils.h"
#include "core/project/CodeView.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/FileImages.h"
#include "core/project/ProjectPaths.h"
#include "core/themes/IconFiles.h"
#include "gui/code/CodeEditor.h"
#include "gui/code/CodeViewController.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/PathText.h"
#include "gui/common/TextCodec.h"
#include "gui/common/ToolImages.h"
#include "gui/common/TreeViewStyle.h"
#include "gui/dragdrop/TreeDragController.h"
#include "gui/edit/EditController.h"
#include "gui/project/ProjectController.h"
#include "gui/project/ProjectItemDelegate.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/AboutBox.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainMenus.h"
#include "gui/shell/ShorthandModeMenu.h"
#include "gui/shell/WhatsThisTopics.h"
#include "gui/themes/ThemeEditController.h"
#include "gui/themes/ThemeItemDelegate.h"
#include "gui/themes/ThemeToolbars.h"
#include "gui/themes/ThemeTreeModel.h"
#include "gui/themes/ValueToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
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

constexpr int kProjectWidth = 290;
constexpr int kStatusWidths[3] = {290, 100, 100};

const QString kOpenFilter =
    QStringLiteral("All support files (*.css *.xml *.xhtml *.svg *.htm *.html);;CSS (*.css);;"
                   "XML (*.xml *.xhtml *.svg);;HTML (*.html *.htm);;All files (*)");

QTreeView* NewTreeView(QWidget* parent, const QString& name) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setStyle(new TreeViewStyle(view));
    // Widths come from the items' size hints, so long texts scroll sideways.
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setStretchLastSection(false);
    return view;
}

// A path from the command line or a drop, made absolute against the current folder.
std::string AbsolutePath(const QString& path) {
    return PathBytes(QFileInfo(path).absoluteFilePath());
}

} // namespace

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_ui(this), m_session(m_ui),
      m_follower(std::make_unique<SessionFollower>(m_session)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(FromBytes(std::string(Project::ApplicationTitle)));
    resize(1000, 700);
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(PathBytes(argument));
    m_commandLine = ReadCommandLine(args);
    // Files are read on demand only once the icons are there (the second half).
    m_session.GetProject().SetStarted(false);
    m_session.GetProject().SetIconLookup(&m_icons);

    closeQuestion = [this](const std::string& question) { return m_ui.AskSaveChanges(question); };
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    chooseFiles = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileNames(this, title, folder, kOpenFilter);
    };

    m_actions = new ActionRegistry(this);
    addActions(QList<QAction*>(m_actions->actions().begin(), m_actions->actions().end()));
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

    BuildPages();
    m_themeToolbars = new ThemeToolbars(m_session, *m_follower, *m_actions, m_icons, m_projectModel,
                                        m_pages->widget(0), m_pages->widget(1), this);
    m_themeToolbars->setThemeViews(m_selectorView, m_selectorModel, m_spaceView, m_spaceModel);
    m_editController = new EditController(m_session, *m_actions, this);
    m_editController->setThemeViews(m_selectorView, m_selectorModel, m_spaceView, m_spaceModel,
                                    m_valueView, m_valueModel);
    m_editController->findInCode = [this](const QString& text, bool matchCase, bool wholeWord,
                                          bool fromStart) {
        return m_codeView->findText(text, matchCase, wholeWord, fromStart);
    };
    if (QAction* findNext = m_actions->action("CSSFindItem"))
        m_toolBar->insertWidget(findNext, m_editController->searchBox());
    m_splitter->addWidget(m_projectView);
    m_splitter->addWidget(m_pages);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kProjectWidth, width() - kProjectWidth});
    setCentralWidget(m_splitter);
    BuildStatusBar();
    BuildMenus();

    ConnectProject();
    ConnectFocusAreas();
    ConnectCommands();
    ConnectThemeViews();
    // After the theme views' edit triggers are set: it adds the click-to-edit trigger.
    m_themeEditController =
        new ThemeEditController(m_session, *m_actions, m_selectorView, m_selectorModel, m_spaceView,
                                m_spaceModel, m_valueView, m_valueModel, this);
    auto* drags = new TreeDragController(m_session, m_projectView, m_projectModel, this);
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
        drags->addThemeTree(kind, themeView(kind), themeModel(kind));
    ConnectHelpTopics();
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::PageChanged);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        m_session.GetProject().SetDocumentsFolder(PathBytes(documents));
    LoadImages();
    setAcceptDrops(true);
    RefreshStatus();
}

MainWindow::~MainWindow() {
    // The views go before the models and the models before the session's trees.
    delete m_splitter;
    m_splitter = nullptr;
    delete m_projectModel;
    delete m_selectorModel;
    delete m_spaceModel;
    delete m_valueModel;
    // The session follower outlives this body; it finds nothing left to update.
    m_projectModel = nullptr;
    m_pages = nullptr;
    m_codeView = nullptr;
    m_codeController = nullptr;
    m_valueBar = nullptr;
    for (QLabel*& panel : m_status)
        panel = nullptr;
    m_session.GetProject().SetIconLookup(nullptr);
}

void MainWindow::startUp() {
    if (m_started)
        return;
    m_started = true;
    // The empty window is on the screen while the rest loads.
    repaint();
    LoadThemeListsAtStart(m_session);
    m_icons.loadIcons(PathText(ProgramPath("Icons")));
    m_session.GetProject().SetStarted(true);
    if (m_commandLine.request == StartRequest::Open) {
        std::vector<std::string> paths;
        for (const std::string& path : m_commandLine.paths)
            paths.push_back(AbsolutePath(PathText(path)));
        const OpenedPaths opened = OpenCommandLinePaths(m_session.GetProject(), paths);
        if (!opened.notice.empty())
            m_status[2]->setText(FromBytes(opened.notice));
    }
    LoadThemeFilesAtStart(m_session);
    m_themeToolbars->startUp();
    m_projectView->setFocus();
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
}

void MainWindow::LoadImages() {
    const QList<QIcon> tools = LoadToolImages(PathText(ProgramPath("Images/Tools.bmp")), palette());
    m_actions->setToolImages(tools);
    m_ui.setToolImages([tools](int index) { return tools.value(index); });
    m_ui.setIconLibrary(&m_icons);
    QIcon appIcon = QIcon::fromTheme(QStringLiteral("plimo-css-editor"));
    if (appIcon.isNull() && tools.size() > 17)
        appIcon = tools[17];
    setWindowIcon(appIcon);
}

QIcon MainWindow::ImageOf(int index) const {
    return index >= 0 ? m_icons.icon(index) : QIcon();
}

void MainWindow::BuildToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Standard Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_toolBar->setStatusTip(QStringLiteral("Standard Toolbar"));
    m_toolBar->setIconSize(QSize(16, 16));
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
    m_pages->addTab(
        BuildThemePage(ThemeKind::Selectors, m_selectorView, m_selectorModel, "SelectorTabSheet"),
        QStringLiteral("Selectors"));
    m_pages->addTab(
        BuildThemePage(ThemeKind::Properties, m_spaceView, m_spaceModel, "PropertyTabSheet"),
        QStringLiteral("Properties"));

    m_valuePage = new QWidget(m_pages);
    m_valuePage->setObjectName(QStringLiteral("ValueTabSheet"));
    auto* valueLayout = new QVBoxLayout(m_valuePage);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(0);
    m_valueBar = new ValueToolBar(m_session, m_valuePage);
    m_valueBar->setImageSource([this](int index) { return ImageOf(index); },
                               [this] { return ImageOf(m_icons.IconIndexOf("property")); });
    valueLayout->addWidget(m_valueBar);
    m_valuesPages = new QTabWidget(m_valuePage);
    m_valuesPages->setObjectName(QStringLiteral("ValuesPageControl"));
    m_valuesPages->addTab(
        BuildThemePage(ThemeKind::Values, m_valueView, m_valueModel, "SetsTabSheet"),
        QStringLiteral("Sets"));
    // The picker pages are not built yet: a declaration's Change stays on the Sets page.
    for (ValuesPage missing : {ValuesPage::Colors, ValuesPage::Files, ValuesPage::Fonts})
        m_session.SetSubPageAvailable(missing, false);
    valueLayout->addWidget(m_valuesPages);
    m_pages->addTab(m_valuePage, QStringLiteral("Values"));

    auto* codePage = new QWidget(m_pages);
    codePage->setObjectName(QStringLiteral("SourceTabSheet"));
    auto* codeLayout = new QVBoxLayout(codePage);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    m_codeView = new CodeEditor(codePage);
    m_codeController = new CodeViewController(m_session.GetProject(), m_codeView, this);
    codeLayout->addWidget(m_codeView);
    m_codePage = codePage;
    m_pages->addTab(codePage, QStringLiteral("Code"));

    // Showing the page locates the active item first; the button focuses the first theme
    // only when that left nothing focused.
    connect(m_valueBar, &ValueToolBar::selectorsRequested, this, [this] {
        m_pages->setCurrentIndex(0);
        SelectorToolButtonClick(m_session);
        ShowThemePage(ThemeKind::Selectors);
    });
    connect(m_valueBar, &ValueToolBar::propertiesRequested, this, [this] {
        m_pages->setCurrentIndex(1);
        PropertyToolButtonClick(m_session);
        ShowThemePage(ThemeKind::Properties);
    });
    connect(m_valueBar, &ValueToolBar::message, this,
            [this](const QString& text) { m_status[2]->setText(text); });
}

QWidget* MainWindow::BuildThemePage(ThemeKind kind, QTreeView*& view, ThemeTreeModel*& model,
                                    const char* pageName) {
    static const char* const names[] = {"SelectorTree", "SpaceTree", "ValueTree"};
    static const char* const hints[] = {"Selector space for the active style",
                                        "Property space for the active selector", ""};
    const int i = kind == ThemeKind::Selectors ? 0 : kind == ThemeKind::Properties ? 1 : 2;
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(pageName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    view = NewTreeView(page, QString::fromLatin1(names[i]));
    if (*hints[i])
        view->setStatusTip(QString::fromLatin1(hints[i]));
    layout->addWidget(view);
    model = new ThemeTreeModel(m_session.TreeOf(kind), this);
    model->setIconLookup(&m_icons);
    model->setCheckHook([this, kind](ThemeNode* node, CheckState state) {
        return CheckThemeNode(m_session, kind, node, state);
    });
    model->setCaptionHook([this, kind](ThemeNode* node, const std::string& text) {
        EndCaptionEdit(m_session, kind, node, text, text != node->Caption());
    });
    auto* delegate = new ThemeItemDelegate(kind, view);
    delegate->setImageSource([this](int index) { return ImageOf(index); });
    view->setItemDelegate(delegate);
    view->setModel(model);
    return page;
}

void MainWindow::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(bar);
        m_status[i]->setMinimumWidth(kStatusWidths[i]);
        bar->addWidget(m_status[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);
}

void MainWindow::ConnectProject() {
    Project& project = m_session.GetProject();
    m_projectModel->setFetchMoreHook(
        [&project](ProjectItem* item) { LoadFileItem(project, item); });

    connect(m_projectView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (m_followingFocus)
                    return;
                // What was just typed in the code view belongs to the item it showed.
                if (m_codeView && m_codeView->hasPendingEdit())
                    m_codeView->deliverPendingEdit();
                if (ProjectItem* item = m_projectModel->itemAt(current))
                    m_session.GetProject().Focus(item);
            });

    connect(m_follower.get(), &SessionFollower::activeItemsDerived, this, [this] {
        FollowFocus();
        RefreshStatus();
        if (m_valueBar)
            m_valueBar->refresh();
        if (m_pages && m_pages->currentWidget() == m_codePage)
            RefreshCode();
    });
    // A save of the file shown in the code view writes what the view holds.
    m_follower->setCodeTextSource([this](ProjectItem* item) -> std::optional<std::string> {
        if (!m_codeController || !m_pages || m_pages->currentWidget() != m_codePage)
            return std::nullopt;
        return m_codeController->textFor(item);
    });
    connect(m_follower.get(), &SessionFollower::previewRefreshed, this, [this] {
        if (m_pages && m_pages->currentWidget() == m_codePage)
            RefreshCode();
    });
    connect(m_follower.get(), &SessionFollower::statusChanged, this, &MainWindow::RefreshStatus);
}

void MainWindow::ConnectFocusAreas() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now)
            return;
        if (now == m_projectView)
            m_session.SetFocusArea(FocusArea::Project);
        else if (now == m_selectorView)
            m_session.SetFocusArea(FocusArea::SelectorTree);
        else if (now == m_spaceView)
            m_session.SetFocusArea(FocusArea::SpaceTree);
        else if (now == m_valueView)
            m_session.SetFocusArea(FocusArea::ValueTree);
        else if (now == m_codeView || m_codeView->isAncestorOf(now))
            m_session.SetFocusArea(FocusArea::CodeView);
        else if (isAncestorOf(now))
            m_session.SetFocusArea(FocusArea::Other);
        m_editController->focusMoved(now);
    });
    // The theme trees' focused node follows the view's current row (copy, find next).
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        QTreeView* view = themeView(kind);
        ThemeTreeModel* model = themeModel(kind);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, kind, model](const QModelIndex& current) {
                    m_session.TreeOf(kind).SetFocused(model->nodeAt(current));
                });
    }
}

void MainWindow::ConnectCommands() {
    connect(m_projectController, &ProjectController::openRequested, this, &MainWindow::OpenFiles);
    connect(m_projectController, &ProjectController::valueBoxRequested, this,
            &MainWindow::ShowValueBox);
    // A command that changes the focused item without moving the focus (sort, media edit)
    // must not leave the code view showing, and a save writing, the text from before.
    connect(m_projectController, &ProjectController::commandRan, this, [this] {
        if (m_pages->currentWidget() == m_codePage)
            RefreshCode();
    });
    ConnectShorthandModes(*m_actions, m_session.GetProject(), this);
    if (QAction* exit = m_actions->action("ExitAction"))
        connect(exit, &QAction::triggered, this, &QWidget::close);
    if (QAction* help = m_actions->action("HelpContens"))
        connect(help, &QAction::triggered, this, [this] { HelpWindow::showContents(this); });
    if (QAction* about = m_actions->action("About"))
        connect(about, &QAction::triggered, this, [this] { AboutBox::showAbout(this); });
}

void MainWindow::ConnectThemeViews() {
    // Enter edits the focused theme item's caption; it belongs to the theme trees only, so
    // that Enter keeps its meaning in edit boxes and the search box.
    QAction* editNode = m_actions->action("TreeEditNode");
    QAction* setFocus = m_actions->action("CSSSetFocus");
    for (QAction* local : {editNode, setFocus}) {
        removeAction(local);
        local->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    m_pages->addAction(setFocus);
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        QTreeView* view = themeView(kind);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->addAction(editNode);
        if (kind != ThemeKind::Values)
            connect(view, &QTreeView::doubleClicked, this,
                    [this, kind] { LocateThemeItem(m_session, kind); });
    }
    connect(editNode, &QAction::triggered, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
            QTreeView* view = themeView(kind);
            if (focus == view) {
                if (view->currentIndex().isValid())
                    view->edit(view->currentIndex());
            } else if (focus && view->isAncestorOf(focus)) {
                // Enter in the caption editor ends the edit: the editor commits as it closes.
                view->setFocus();
            }
        }
    });
}

void MainWindow::ConnectHelpTopics() {
    auto* topics = new WhatsThisTopics(this);
    topics->load(HelpWindow::defaultFolder() + QLatin1Char('/') +
                 QLatin1String(WhatsThisTopics::kFileName));
    topics->apply(this);
    connect(topics, &WhatsThisTopics::linkActivated, this,
            [this](const QString& page) { HelpWindow::showTopic(this, page); });
    QAction* whatsThis = NewWhatsThisAction(this);
    m_toolBar->addAction(whatsThis);
    if (QMenu* help = menuBar()->findChild<QMenu*>(QStringLiteral("HelpMenu")))
        help->insertAction(help->actions().value(1), whatsThis);
}

void MainWindow::openPaths(const QStringList& paths) {
    std::vector<std::string> absolute;
    for (const QString& path : paths)
        absolute.push_back(AbsolutePath(path));
    AddPaths(m_session.GetProject(), absolute, nullptr);
}

void MainWindow::OpenFiles(bool belowFocus) {
    Project& project = m_session.GetProject();
    ProjectItem* focused = project.Focused();
    std::string folder = DirectoryOf(focused);
    if (folder.empty())
        folder = project.DocumentsFolder();
    const QStringList files = chooseFiles(
        belowFocus ? QStringLiteral("Add File") : QStringLiteral("Open File"), PathText(folder));
    if (files.isEmpty())
        return;
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(PathBytes(file));
    AddPaths(project, paths, belowFocus ? focused : nullptr);
    m_projectView->setFocus();
}

void MainWindow::openIconFile(ThemeKind kind) {
    ThemeNode* node = m_session.TreeOf(kind).Focused();
    ThemeTreeModel* model = themeModel(kind);
    if (!node || !model)
        return;
    const int image = model->index(node).data(ThemeTreeModel::ImageIndexRole).toInt();
    QString file = m_icons.fileOf(image);
    if (file.isEmpty()) {
        const IconFileResult made = NewIconFileFor(ProgramPath("Icons"), node->Caption());
        if (!made.error.empty()) {
            m_ui.ShowMessage(made.error);
            return;
        }
        file = PathText(made.path);
    }
    // A file URL hands the path to the desktop; nothing runs through a shell.
    openUrl(QUrl::fromLocalFile(file));
}

void MainWindow::ShowValueBox(ValueBox box) {
    if (box == ValueBox::None)
        return;
    m_pages->setCurrentWidget(m_valuePage);
    m_valueBar->focusBox(box);
}

void MainWindow::ShowThemePage(ThemeKind kind) {
    m_pages->setCurrentIndex(kind == ThemeKind::Selectors ? 0 : 1);
    QTreeView* view = themeView(kind);
    ThemeTreeModel* model = themeModel(kind);
    if (ThemeNode* focused = m_session.TreeOf(kind).Focused())
        view->setCurrentIndex(model->index(focused));
    view->setFocus();
}

void MainWindow::PageChanged(int index) {
    static constexpr MainPage pages[] = {MainPage::Selectors, MainPage::Properties,
                                         MainPage::Values, MainPage::Code};
    if (index < 0 || index >= int(std::size(pages)))
        return;
    m_editController->searchBox()->setEnabled(pages[index] == MainPage::Code);
    switch (pages[index]) {
    case MainPage::Selectors:
        ShowSelectorsPage(m_session);
        m_editController->locateActiveItem();
        break;
    case MainPage::Properties:
        ShowPropertiesPage(m_session);
        m_editController->locateActiveItem();
        break;
    case MainPage::Values:
        m_valueBar->refresh();
        ShowSetsPage(m_session);
        m_editController->locateActiveItem();
        break;
    case MainPage::Code:
        m_session.SetPage(MainPage::Code);
        RefreshCode();
        break;
    default:
        break;
    }
}

void MainWindow::FollowFocus() {
    if (!m_projectModel)
        return;
    ProjectItem* focused = m_session.GetProject().Focused();
    const QModelIndex index = focused ? m_projectModel->index(focused) : QModelIndex();
    if (!index.isValid() || index == m_projectView->currentIndex())
        return;
    m_followingFocus = true;
    m_projectView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_projectView->scrollTo(index);
    m_followingFocus = false;
}

void MainWindow::RefreshStatus() {
    if (!m_status[0])
        return;
    const Project& project = m_session.GetProject();
    m_status[0]->setText(PathText(project.StatusFileName()));
    m_status[1]->setText(FromBytes(project.StatusStateWord()));
    setWindowTitle(FromBytes(project.WindowCaption()));
}

void MainWindow::RefreshCode() {
    if (m_codeController)
        m_codeController->refresh();
}

void MainWindow::closeEvent(QCloseEvent* event) {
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
        QTimer::singleShot(0, this, &MainWindow::startUp);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    openPaths(paths);
    activateWindow();
}

bool MainWindow::event(QEvent* event) {
    // Hints go to their own status panel instead of covering the other two.
    if (event->type() == QEvent::StatusTip) {
        if (m_status[2])
            m_status[2]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

QTreeView* MainWindow::themeView(ThemeKind kind) const {
    switch (kind) {
    case ThemeKind::Selectors:
        return m_selectorView;
    case ThemeKind::Properties:
        return m_spaceView;
    default:
        return m_valueView;
    }
}

ThemeTreeModel* MainWindow::themeModel(ThemeKind kind) const {
    switch (kind) {
    case ThemeKind::Selectors:
        return m_selectorModel;
    case ThemeKind::Properties:
        return m_spaceModel;
    default:
        return m_valueModel;
    }
}

QLabel* MainWindow::statusPanel(int index) const {
    return index >= 0 && index < 3 ? m_status[index] : nullptr;
}

} // namespace plimo
