#include "gui/project/ProjectController.h"

#include "core/app/ArrangeCommands.h"
#include "core/app/CommandLine.h"
#include "core/app/FileOpenCommands.h"
#include "core/app/LayoutCommands.h"
#include "core/app/Session.h"
#include "core/engine/FileChecks.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/LoadProgress.h"
#include "core/project/ProjectPaths.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/CollapseFocus.h"
#include "gui/common/PathText.h"
#include "gui/common/TextCodec.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/project/ReadProgressWatch.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace plimo {

namespace {

// The project tree's item menu; file-only entries are switched per item.
constexpr std::string_view kContextMenu[] = {"CSSEdit",
                                             "DeleteAction",
                                             "-",
                                             "CopyAction",
                                             "CutAction",
                                             "PasteAction",
                                             "CSSSaveFile",
                                             "CSSReloadFile",
                                             "-",
                                             "ImportFormatMenuItem",
                                             "ImportantMenuItem",
                                             "-",
                                             "CSSMoveUp",
                                             "CSSMoveDown",
                                             "CSSSort",
                                             "FullExpand",
                                             "FullCollapse"};

// The add menu, on the tool bar's "Add" button and on a right click off the items.
constexpr std::string_view kAddMenu[] = {"CSSAddDirectory", "CSSAddFile",     "CSSAddMedia",
                                         "CSSAddSelector",  "CSSAddProperty", "-",
                                         "CSSAddComment"};

const QString kOpenFilter =
    QStringLiteral("All support files (*.css *.xml *.xhtml *.svg *.htm *.html);;CSS (*.css);;"
                   "XML (*.xml *.xhtml *.svg);;HTML (*.html *.htm);;All files (*)");

// Width of the image before an item's text: a click there is a click on the icon.
constexpr int kIconWidth = 4 + 16 + 2;
// Expand all in the view tells its progress this often (rows of the item expanded).
constexpr int kRowsPerReport = 256;

// The file an item stands for: a file or directory item's own, a declaration's url().
std::string FileOfItem(ProjectItem* item) {
    if (!item)
        return {};
    if (item->IsKind(FileKinds + DirectoryKind))
        return FileNameOf(item);
    if (item->Kind() == ItemKind::Property)
        return UrlFileOf(item);
    return {};
}

} // namespace

ProjectController::ProjectController(Session& session, ActionRegistry& actions, QTreeView* view,
                                     ProjectTreeModel* model, QWidget* window)
    : QObject(window), m_session(session), m_actions(actions), m_view(view), m_model(model),
      m_window(window) {
    buildMenus();
    connectActions();
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setExpandsOnDoubleClick(false);
    connect(m_view, &QTreeView::customContextMenuRequested, this,
            &ProjectController::contextMenuRequested);
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_model->itemAt(index) == m_session.GetProject().Focused())
            if (QAction* change = m_actions.action("CSSEdit"))
                change->trigger();
    });
    connect(m_view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (ProjectItem* item = m_model->itemAt(index))
            item->Expanded = true;
    });
    connect(m_view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (ProjectItem* item = m_model->itemAt(index))
            item->Expanded = false;
    });
    FocusCollapsedNodes(m_view);
    // Items that arrive open (read again from text typed in the code view) show open, so
    // the tree keeps its expansion while the user types.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last; ++row)
                    expandOpenItems(m_model->index(row, 0, parent));
            });

    Project& project = m_session.GetProject();
    m_model->setFetchMoreHook([&project](ProjectItem* item) { LoadFileItem(project, item); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (m_followingFocus)
                    return;
                emit focusLeaving();
                if (ProjectItem* item = m_model->itemAt(current))
                    m_session.GetProject().Focus(item);
            });
    chooseFiles = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileNames(m_window, title, folder, kOpenFilter);
    };
}

void ProjectController::openPaths(const QStringList& paths) {
    std::vector<std::string> absolute;
    for (const QString& path : paths)
        absolute.push_back(PathBytes(QFileInfo(path).absoluteFilePath()));
    watchedOpen([&] { return AddPaths(m_session.GetProject(), absolute, nullptr); });
}

QString ProjectController::openCommandLine(const std::vector<std::string>& paths) {
    // Made absolute against the current folder.
    std::vector<std::string> absolute;
    for (const std::string& path : paths)
        absolute.push_back(PathBytes(QFileInfo(PathText(path)).absoluteFilePath()));
    OpenedPaths opened;
    watchedOpen([&] {
        opened = OpenCommandLinePaths(m_session.GetProject(), absolute);
        return opened.items;
    });
    return FromBytes(opened.notice);
}

void ProjectController::watched(const QString& what, const std::function<void()>& work) {
    if (m_readWatch)
        m_readWatch->run(work, what);
    else
        work();
}

void ProjectController::watchedOpen(const std::function<std::vector<ProjectItem*>()>& open) {
    if (!m_readWatch) {
        open();
        return;
    }
    ProjectTree& tree = m_session.Tree();
    std::vector<const ProjectItem*> roots;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        roots.push_back(tree.ChildOf(nullptr, i));
    std::vector<ProjectItem*> added;
    if (m_readWatch->run([&] { added = open(); }))
        return;
    // Stopped by the user: the files left unread go again, with the folder items made only
    // to hold them (never a folder that was there before), so the project is as it was.
    const auto existed = [&](const ProjectItem* item) {
        while (item->Parent())
            item = item->Parent();
        return std::find(roots.begin(), roots.end(), item) != roots.end();
    };
    for (auto it = added.rbegin(); it != added.rend(); ++it) {
        ProjectItem* item = *it;
        if (!item->IsKind(FileKinds) || item->ContentLoaded || item->ReadFailed)
            continue;
        if (!existed(item))
            while (item->Parent() && item->Parent()->Kind() == ItemKind::Directory &&
                   item->Parent()->ChildCount() == 1)
                item = item->Parent();
        tree.Delete(item);
    }
    emit openStopped();
}

void ProjectController::openFiles(bool belowFocus) {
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
    watchedOpen([&] { return AddPaths(project, paths, belowFocus ? focused : nullptr); });
    m_view->setFocus();
}

void ProjectController::followFocus() {
    ProjectItem* focused = m_session.GetProject().Focused();
    const QModelIndex index = focused ? m_model->index(focused) : QModelIndex();
    if (!index.isValid() || index == m_view->currentIndex())
        return;
    m_followingFocus = true;
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
    m_followingFocus = false;
}

void ProjectController::on(std::string_view id, std::function<void()> command) {
    if (QAction* action = m_actions.action(id))
        connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
            command();
            afterCommand();
        });
}

void ProjectController::connectActions() {
    Session& s = m_session;
    Project& project = s.GetProject();
    on("CSSClearProject", [&s] { ClearProject(s); });
    on("OpenFile", [this] { openFiles(false); });
    on("CSSAddFile", [this] { openFiles(true); });
    on("CSSAddDirectory", [this, &s] {
        if (AddDirectory(s))
            m_view->setFocus();
    });
    on("CSSChangeRootDirectory", [&s] { ReplaceDirectory(s); });
    on("CSSReplaceFile", [&s] { ReplaceFile(s); });
    on("CSSSaveFile", [&project] { SaveActiveFile(project); });
    on("SavaAllAndReloadTB", [&project] { SaveAllFromActiveDocument(project); });
    on("CSSReloadFile", [&s] { ReloadFile(s); });
    on("ReloadFromBakCopy", [&s] { ReloadFileFromBackup(s); });
    on("FormatFile", [&project] { FormatActiveFile(project); });
    if (QAction* keep = m_actions.action("KeepFileLayout")) {
        keep->setCheckable(true);
        keep->setChecked(project.Format().KeepLayout);
        // The code view shows the text as a save would write it.
        connect(keep, &QAction::toggled, this, [this, &project](bool on) {
            SetKeepLayout(project, on);
            afterCommand();
        });
    }
    on("CSSRemoveFile", [&s] { RemoveFileToTrash(s); });
    on("OpenRecycleBin", [] { QDesktopServices::openUrl(QUrl(QStringLiteral("trash:///"))); });
    on("AddAction", [this] { m_addMenu->popup(QCursor::pos()); });
    on("CSSAddMedia", [&s] { AddMedia(s); });
    on("CSSAddSelector", [this, &s] { emit valueBoxRequested(AddSelector(s)); });
    on("CSSAddProperty", [this, &s] { emit valueBoxRequested(AddProperty(s)); });
    on("CSSAddValue", [this, &s] { emit valueBoxRequested(AddValue(s)); });
    on("CSSAddComment", [&s] { AddComment(s); });
    on("QuicklyAddItem", [&s] {
        if (s.Focus() == FocusArea::Project)
            QuicklyAddItem(s);
    });
    on("CSSEdit", [this, &s] {
        const ChangeResult result = Change(s);
        if (result.picker)
            s.SetSubPage(*result.picker);
        if (result.box != ValueBox::None)
            emit valueBoxRequested(result.box);
    });
    on("CSSMediaEdit", [&s] { MediaEdit(s); });
    on("CSSSetFocus", [this] { m_view->setFocus(); });
    on("DeleteAction", [&s] { Delete(s); });
    on("CSSDeleteItem", [&s] { DeleteItem(s); });
    on("CSSDeleteContent", [&s] { DeleteContent(s); });
    on("QuickDeleteAction", [&s] {
        if (s.Focus() == FocusArea::Project)
            QuickDeleteProjectItem(s);
    });
    // Moving, sorting, expanding and collapsing belong to the tree that has the focus; in an
    // edit box or the code view these keys are the control's own.
    on("CSSMoveUp", [&s] {
        if (s.Focus() == FocusArea::Project)
            MoveProjectItemUp(s);
    });
    on("CSSMoveDown", [&s] {
        if (s.Focus() == FocusArea::Project)
            MoveProjectItemDown(s);
    });
    on("CSSSort", [this, &s] {
        if (s.Focus() == FocusArea::Project)
            watched(QStringLiteral("Sorting"), [&s] { SortItem(s); });
    });
    on("ImportFormatMenuItem", [&s] { SwitchImport(s); });
    on("ImportantMenuItem", [&s] { SwitchImportant(s); });
    on("FullExpand", [this, &s] {
        if (s.Focus() != FocusArea::Project)
            return;
        watched(QStringLiteral("Expanding"), [this, &s] {
            FullExpandProjectItem(s);
            expandAll(m_model->index(s.GetProject().Focused()));
        });
    });
    on("FullCollapse", [this, &s] {
        if (s.Focus() != FocusArea::Project)
            return;
        FullCollapseProjectItem(s);
        collapseAll(m_model->index(s.GetProject().Focused()));
    });
}

void ProjectController::afterCommand() {
    followExpanded(m_session.GetProject().Focused());
    emit commandRan();
}

void ProjectController::followExpanded(ProjectItem* item) {
    for (ProjectItem* a = item; a; a = a->Parent()) {
        if (!a->Expanded)
            continue;
        const QModelIndex index = m_model->index(a);
        if (index.isValid() && !m_view->isExpanded(index))
            m_view->expand(index);
    }
}

void ProjectController::expandOpenItems(const QModelIndex& index) {
    const ProjectItem* item = m_model->itemAt(index);
    // An unread file stays as it is: expanding it would read it in the middle of a change.
    if (!item || !item->Expanded || m_model->canFetchMore(index))
        return;
    if (!m_view->isExpanded(index))
        m_view->expand(index);
    for (int row = 0, rows = m_model->rowCount(index); row < rows; ++row)
        expandOpenItems(m_model->index(row, 0, index));
}

// The view follows the marks Expand all left (all of them, or those set before the user
// stopped it). Below a shown row every expand lays out all shown rows again, below a closed
// one it only records the mark: so the row is closed while the rows inside are marked, in
// parts that let the window paint, and opened at the end with a single layout.
void ProjectController::expandAll(const QModelIndex& index) {
    ProjectItem* item = m_model->itemAt(index);
    if (!item || !item->Expanded || m_model->canFetchMore(index))
        return;
    m_view->collapse(index);
    const int rows = m_model->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        // A stop asked for here comes too late to matter: the marks are set already.
        if (row % kRowsPerReport == 0)
            ReportProgress(std::size_t(row), std::size_t(rows));
        expandOpenItems(m_model->index(row, 0, index));
    }
    // Opened through a full layout: expand() would insert the open rows below one by one,
    // moving all the rows after them each time.
    m_view->expandRecursively(index, 0);
}

void ProjectController::collapseAll(const QModelIndex& index) {
    if (!index.isValid())
        return;
    for (int row = 0, rows = m_model->rowCount(index); row < rows; ++row) {
        const QModelIndex child = m_model->index(row, 0, index);
        if (m_view->isExpanded(child))
            collapseAll(child);
    }
    m_view->collapse(index);
}

void ProjectController::buildMenus() {
    m_addMenu = new QMenu(QStringLiteral("Add"), m_window);
    m_addMenu->setObjectName(QStringLiteral("CSSAddMenu"));
    m_actions.fill(m_addMenu, kAddMenu);
    if (QAction* add = m_actions.action("AddAction"))
        add->setMenu(m_addMenu);

    m_contextMenu = new QMenu(m_window);
    m_contextMenu->setObjectName(QStringLiteral("CSSContextMenu"));
    m_actions.fill(m_contextMenu, kContextMenu);
    // The add commands sit second, as a sub-menu.
    QAction* first = m_contextMenu->actions().value(1);
    m_contextMenu->insertMenu(first, m_addMenu);
    for (std::string_view id : {"ImportFormatMenuItem", "ImportantMenuItem"})
        if (QAction* action = m_actions.action(id))
            action->setCheckable(true);
}

void ProjectController::prepareContextMenu(ProjectItem* item) {
    const bool file = item->IsKind(FileKinds);
    if (QAction* import = m_actions.action("ImportFormatMenuItem")) {
        import->setVisible(file);
        import->setEnabled(item->Kind() == ItemKind::StyleSheet);
        import->setChecked(item->Name().starts_with("@import "));
    }
    if (QAction* important = m_actions.action("ImportantMenuItem")) {
        important->setEnabled(item->Kind() == ItemKind::Property);
        important->setChecked(item->Data.Important);
    }
}

bool ProjectController::onIcon(const QModelIndex& index, const QPoint& pos) const {
    const QRect rect = m_view->visualRect(index);
    return pos.x() >= rect.left() && pos.x() < rect.left() + kIconWidth;
}

QMenu* ProjectController::menuAt(const QPoint& pos) {
    const QModelIndex index = m_view->indexAt(pos);
    ProjectItem* item = m_model->itemAt(index);
    if (!item || item != m_session.GetProject().Focused())
        return m_addMenu;
    prepareContextMenu(item);
    return m_contextMenu;
}

void ProjectController::contextMenuRequested(const QPoint& pos) {
    const QModelIndex index = m_view->indexAt(pos);
    // A right click focuses the item under it first, as a left click would.
    if (index.isValid())
        m_view->setCurrentIndex(index);
    ProjectItem* item = m_model->itemAt(index);
    const QPoint global = m_view->viewport()->mapToGlobal(pos);
    if (item && onIcon(index, pos) && !FileOfItem(item).empty()) {
        showFileMenu(item, global);
        return;
    }
    menuAt(pos)->popup(global);
}

void ProjectController::showFileMenu(ProjectItem* item, const QPoint& globalPos) {
    const QString path = PathText(FileOfItem(item));
    QMenu menu(m_window);
    menu.setObjectName(QStringLiteral("FileMenu"));
    QAction* open = menu.addAction(QStringLiteral("Open with the Desktop's Program"));
    QAction* folder = menu.addAction(QStringLiteral("Open Containing Folder"));
    const QFileInfo info(path);
    open->setEnabled(info.exists());
    folder->setEnabled(info.absoluteDir().exists());
    QAction* chosen = menu.exec(globalPos);
    // Handing a path to the desktop as a URL never runs it through a shell.
    if (chosen == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    else if (chosen == folder)
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
    m_window->activateWindow();
    m_session.GetProject().RefreshImage(item);
}

} // namespace plimo
