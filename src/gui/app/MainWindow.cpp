/*
 * Builds and runs the main window: a tool bar, a splitter with the project tree on the left and
 * tabbed pages on the right (Selectors, Properties, a Values tab holding a nested Sets tab, and a
 * read-only Code view), and a status bar with three panels. Qt models wrap the session's project
 * tree and its three theme trees, and checks and caption edits in the theme views reach the
 * session through model hooks. The window chains its own work onto the project's
 * OnActiveItemsDerived and OnStatusChanged hooks to keep selection, status and code view in step,
 * and reports focus and page changes back to the session. The constructor wires all of this before
 * loading themes and the paths given at start, and the destructor removes views before models.
 */
#include "gui/app/MainWindow.h"

#include "core/app/ActionTable.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeCommands.h"
#include "core/app/ThemeLoading.h"
#include "core/project/CodeView.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "gui/app/ActionRegistry.h"
#include "gui/app/TextCodec.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/themes/ThemeTreeModel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <vector>

namespace plimo {

namespace {

// The main tool bar, left to right; ids the action table does not hold yet are left out.
constexpr std::string_view kMainToolBar[] = {"CSSClearProject",
                                             "-",
                                             "OpenFile",
                                             "CSSSaveFile",
                                             "CSSReloadFile",
                                             "CSSRemoveFile",
                                             "-",
                                             "AddAction",
                                             "DeleteAction",
                                             "CSSEdit",
                                             "-",
                                             "CSSMoveUp",
                                             "CSSMoveDown",
                                             "-",
                                             "CSSSort",
                                             "-",
                                             "FullCollapse",
                                             "FullExpand",
                                             "-",
                                             "CopyAction",
                                             "PasteAction",
                                             "CutAction",
                                             "-",
                                             "ToolbarsAction",
                                             "ActionPreview",
                                             "-",
                                             "CSSFindFirst",
                                             "CSSFindItem",
                                             "-",
                                             "IntegrationAction",
                                             "ActionOptions"};

// Starting width of the project pane; the pages get the rest, 1000 - 290 = 710 pixels at the
// window's starting width.
constexpr int kProjectWidth = 290;
// Minimum widths of the file name, state and hint panels; only the hint panel also stretches.
constexpr int kStatusWidths[3] = {290, 100, 100};

QString PathText(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Every tree view shares this look: no header, and uniform row heights so Qt can size rows without
// measuring each one.
QTreeView* NewTreeView(QWidget* parent, const QString& name) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    return view;
}

} // namespace

// The session is built on the dialog UI, which takes this window as the parent of its dialogs.
MainWindow::MainWindow(const QStringList& paths, QWidget* parent)
    : QMainWindow(parent), m_ui(this), m_session(m_ui) {
    setObjectName(QStringLiteral("MainWindow"));
    resize(1000, 700);

    // Asked by CloseQuery when the window closes: Yes is the default, and any answer other than
    // Yes or No counts as Cancel.
    closeQuestion = [this](const std::string& question) {
        const auto answer = QMessageBox::warning(
            this, FromBytes(std::string(Project::ApplicationTitle)), FromBytes(question),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            return CloseAnswer::Yes;
        if (answer == QMessageBox::No)
            return CloseAnswer::No;
        return CloseAnswer::Cancel;
    };

    // The registry comes first because BuildToolBar fills the tool bar from it.
    m_actions = new ActionRegistry(this);
    BuildToolBar();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_projectView = NewTreeView(m_splitter, QStringLiteral("CSSTree"));
    m_projectView->setStatusTip(QStringLiteral("Project Area"));
    m_projectModel = new ProjectTreeModel(m_session.Tree(), this);
    m_projectView->setModel(m_projectModel);

    m_pages = new QTabWidget(m_splitter);
    m_pages->setObjectName(QStringLiteral("MainPageControl"));
    m_pages->addTab(BuildThemePage(ThemeKind::Selectors, m_selectorView, m_selectorModel),
                    QStringLiteral("Selectors"));
    m_pages->addTab(BuildThemePage(ThemeKind::Properties, m_spaceView, m_spaceModel),
                    QStringLiteral("Properties"));
    // The Values tab is itself a tab widget whose one page shows the value sets tree.
    m_valuesPages = new QTabWidget(m_pages);
    m_valuesPages->setObjectName(QStringLiteral("ValuesPageControl"));
    m_valuesPages->addTab(BuildThemePage(ThemeKind::Values, m_valueView, m_valueModel),
                          QStringLiteral("Sets"));
    m_pages->addTab(m_valuesPages, QStringLiteral("Values"));
    m_codeView = new QPlainTextEdit(m_pages);
    m_codeView->setObjectName(QStringLiteral("CodeEditor"));
    m_codeView->setReadOnly(true);
    m_codeView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pages->addTab(m_codeView, QStringLiteral("Code"));

    m_splitter->addWidget(m_projectView);
    m_splitter->addWidget(m_pages);
    // The project pane keeps its width when the window is resized; the pages take all the growth.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kProjectWidth, width() - kProjectWidth});
    setCentralWidget(m_splitter);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(bar);
        m_status[i]->setMinimumWidth(kStatusWidths[i]);
        // The third panel gets stretch 1 and so takes whatever width is left; event() writes hints
        // into it.
        bar->addWidget(m_status[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);

    // The hooks and connections go in before the themes and paths load below, so whatever those
    // loads report already reaches the window.
    ConnectProject();
    ConnectCommands();
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::PageChanged);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a known documents folder the project's setting is left untouched.
    if (!documents.isEmpty())
        m_session.GetProject().SetDocumentsFolder(PathBytes(documents));
    LoadThemesAtStart(m_session);
    openPaths(paths);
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
    // The session's hooks outlive this body; they find nothing left to update.
    m_projectModel = nullptr;
    m_pages = nullptr;
    m_codeView = nullptr;
    // Nulling the panels makes RefreshStatus and event() skip their work when late calls arrive.
    for (QLabel*& panel : m_status)
        panel = nullptr;
}

// Keeps only the ids the action table holds, then tidies separators: if "CSSSort" were missing,
// the "-" before it is kept and the one after it is dropped as a second in a row, so one separator
// still parts CSSMoveDown from FullCollapse.
void MainWindow::BuildToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Standart Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
    std::vector<std::string_view> ids;
    for (std::string_view id : kMainToolBar) {
        if (id == ActionRegistry::kSeparator) {
            // No separator at the start nor two in a row.
            if (!ids.empty() && ids.back() != ActionRegistry::kSeparator)
                ids.push_back(id);
        } else if (FindAction(id)) {
            ids.push_back(id);
        }
    }
    // Drops a separator left at the end, as when both IntegrationAction and ActionOptions are
    // missing.
    while (!ids.empty() && ids.back() == ActionRegistry::kSeparator)
        ids.pop_back();
    m_actions->fill(m_toolBar, ids);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Builds one theme page: a view named after the kind, any kind other than Selectors and Properties
// counting as values, and a model over the session's tree of that kind. The view starts without a
// parent and is reparented when the caller adds it as a tab.
QWidget* MainWindow::BuildThemePage(ThemeKind kind, QTreeView*& view, ThemeTreeModel*& model) {
    static const char* const names[] = {"SelectorTree", "SpaceTree", "ValueTree"};
    view = NewTreeView(nullptr, QString::fromLatin1(names[kind == ThemeKind::Selectors    ? 0
                                                          : kind == ThemeKind::Properties ? 1
                                                                                          : 2]));
    model = new ThemeTreeModel(m_session.TreeOf(kind), this);
    // Check clicks go to CheckThemeNode, whose result the model gets back; caption edits go to
    // EndCaptionEdit with a flag that is true only when the text differs from the caption before
    // the edit.
    model->setCheckHook([this, kind](ThemeNode* node, CheckState state) {
        return CheckThemeNode(m_session, kind, node, state);
    });
    model->setCaptionHook([this, kind](ThemeNode* node, const std::string& text) {
        EndCaptionEdit(m_session, kind, node, text, text != node->Caption());
    });
    view->setModel(model);
    return view;
}

void MainWindow::ConnectProject() {
    Project& project = m_session.GetProject();
    // Lets the model load a file's contents on demand through LoadFileItem when the view asks for
    // more rows.
    m_projectModel->setFetchMoreHook(
        [&project](ProjectItem* item) { LoadFileItem(project, item); });

    connect(m_projectView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Set while FollowFocus moves the current row, so that move is not sent back to
                // the project as a new focus.
                if (m_followingFocus)
                    return;
                if (ProjectItem* item = m_projectModel->itemAt(current))
                    m_session.GetProject().Focus(item);
            });

    // Hooks are chained: the session's theme wiring has set its own already.
    auto derived = std::move(project.OnActiveItemsDerived);
    // The session's own hook runs first, then the view follows the newly focused item, the status
    // bar updates, and the code page redraws only while it is the visible tab; m_pages is null
    // after destruction.
    project.OnActiveItemsDerived = [this, derived] {
        if (derived)
            derived();
        FollowFocus();
        RefreshStatus();
        if (m_pages && m_pages->currentWidget() == m_codeView)
            RefreshCode();
    };
    auto status = std::move(project.OnStatusChanged);
    project.OnStatusChanged = [this, status] {
        if (status)
            status();
        RefreshStatus();
    };

    // Focus moving to a widget outside this window, or to none, leaves the session's focus area as
    // it was; any other widget inside the window counts as Other.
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
        else if (now == m_codeView)
            m_session.SetFocusArea(FocusArea::CodeView);
        else if (isAncestorOf(now))
            m_session.SetFocusArea(FocusArea::Other);
    });
}

void MainWindow::ConnectCommands() {
    // Only these two commands are wired here; an action the registry lacks is simply not
    // connected.
    if (QAction* open = m_actions->action("OpenFile"))
        connect(open, &QAction::triggered, this, &MainWindow::OpenFiles);
    if (QAction* save = m_actions->action("CSSSaveFile"))
        connect(save, &QAction::triggered, this,
                [this] { SaveActiveFile(m_session.GetProject()); });
}

// Relative paths resolve against the current directory; a folder becomes a root directory of the
// project, anything else is added as a file.
void MainWindow::openPaths(const QStringList& paths) {
    Project& project = m_session.GetProject();
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (QFileInfo(absolute).isDir())
            AddRootDirectory(project, PathBytes(absolute));
        else
            AddPaths(project, {PathBytes(absolute)}, nullptr);
    }
}

void MainWindow::OpenFiles() {
    // Starts in the documents folder; cancelling returns an empty list and adds nothing.
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Open File"), PathText(m_session.GetProject().DocumentsFolder()));
    if (files.isEmpty())
        return;
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(PathBytes(file));
    AddPaths(m_session.GetProject(), paths, nullptr);
}

void MainWindow::PageChanged(int index) {
    // Maps a tab index to its page, in the order the constructor added the tabs; -1, given when no
    // tab is current, is ignored.
    static constexpr MainPage pages[] = {MainPage::Selectors, MainPage::Properties,
                                         MainPage::Values, MainPage::Code};
    if (index < 0 || index >= int(std::size(pages)))
        return;
    m_session.SetPage(pages[index]);
    // Showing Values also selects its Sets sub-page and fills it; showing Code regenerates the
    // text.
    if (pages[index] == MainPage::Values) {
        m_session.SetSubPage(ValuesPage::Sets);
        ShowSetsPage(m_session);
    } else if (pages[index] == MainPage::Code) {
        RefreshCode();
    }
}

void MainWindow::FollowFocus() {
    if (!m_projectModel)
        return;
    ProjectItem* focused = m_session.GetProject().Focused();
    const QModelIndex index = focused ? m_projectModel->index(focused) : QModelIndex();
    // Nothing happens when the focused item has no row or already is the current one, which also
    // keeps the selection signal from firing again.
    if (!index.isValid() || index == m_projectView->currentIndex())
        return;
    m_followingFocus = true;
    m_projectView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_projectView->scrollTo(index);
    m_followingFocus = false;
}

void MainWindow::RefreshStatus() {
    // Returns at once after the destructor has nulled the panels.
    if (!m_status[0])
        return;
    const Project& project = m_session.GetProject();
    m_status[0]->setText(PathText(project.StatusFileName()));
    m_status[1]->setText(FromBytes(project.StatusStateWord()));
    setWindowTitle(FromBytes(project.WindowCaption()));
}

void MainWindow::RefreshCode() {
    Project& project = m_session.GetProject();
    // The code page shows the text generated for the project's focused item, replacing the whole
    // contents each time.
    const CodeViewContent content = CodeViewContentFor(project, project.Focused());
    m_codeView->setPlainText(FromBytes(content.text));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // CloseQuery decides, asking through closeQuestion; false keeps the window open.
    if (CloseQuery(m_session.GetProject(), closeQuestion))
        event->accept();
    else
        event->ignore();
}

bool MainWindow::event(QEvent* event) {
    // Hints go to their own status panel instead of covering the other two.
    if (event->type() == QEvent::StatusTip) {
        if (m_status[2])
            m_status[2]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true keeps QMainWindow from also showing the tip as a status bar message.
        return true;
    }
    return QMainWindow::event(event);
}

// Any kind other than Selectors or Properties maps to the value tree, as in BuildThemePage.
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
    // Indexes outside 0 to 2 give null.
    return index >= 0 && index < 3 ? m_status[index] : nullptr;
}

} // namespace plimo
