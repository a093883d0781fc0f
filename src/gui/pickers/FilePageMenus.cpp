// The Files page's menus: the header's sort and time stamp menus, the file name menu and
// the menu of a row.
#include "core/app/FilePageCommands.h"
#include "core/app/Session.h"
#include "gui/common/PathText.h"
#include "gui/pickers/FileDesktop.h"
#include "gui/pickers/FilePage.h"
#include "gui/pickers/FileSystemModel.h"
#include "gui/themes/ValueToolBar.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

namespace plimo {

namespace {

// Adds a checkable entry that joins an action group, so checking one entry of the group unchecks
// the others; the action is returned for connecting.
QAction* AddChoice(QMenu* menu, QActionGroup* group, const QString& caption, bool checked) {
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setChecked(checked);
    group->addAction(action);
    return action;
}

} // namespace

// The Name column's menu chooses sorting by name or by extension, the Date and Time columns' menu
// chooses which time stamp is shown and sorted on.
void FilePage::BuildHeaderMenus() {
    m_sortMenu = new QMenu(this);
    m_sortMenu->setObjectName(QStringLiteral("FilesPopupMenu"));
    auto* sortGroup = new QActionGroup(m_sortMenu);
    // Changes only the byExtension flag, keeping the sort column and direction; setSortState
    // re-sorts every folder read, so the current row is scrolled back into view.
    const auto byExtension = [this](bool on) {
        FileSortState state = m_model->sortState();
        state.byExtension = on;
        m_model->setSortState(state);
        if (m_view->currentIndex().isValid())
            m_view->scrollTo(m_view->currentIndex());
    };
    connect(AddChoice(m_sortMenu, sortGroup, QStringLiteral("Sort by Name"), true),
            &QAction::triggered, this, [byExtension] { byExtension(false); });
    connect(AddChoice(m_sortMenu, sortGroup, QStringLiteral("Sort by Extension"), false),
            &QAction::triggered, this, [byExtension] { byExtension(true); });

    m_stampMenu = new QMenu(this);
    m_stampMenu->setObjectName(QStringLiteral("DateTimePopupMenu"));
    auto* stampGroup = new QActionGroup(m_stampMenu);
    // Caption and kind of each time stamp entry; Creation starts checked.
    const std::pair<const char*, TimeStampKind> stamps[] = {
        {"Creation Time", TimeStampKind::Creation},
        {"Access Time", TimeStampKind::Access},
        {"Write Time", TimeStampKind::Write}};
    for (const auto& [caption, kind] : stamps)
        connect(AddChoice(m_stampMenu, stampGroup, QString::fromLatin1(caption),
                          kind == TimeStampKind::Creation),
                &QAction::triggered, this, [this, kind = kind] {
                    // setTimeStamp re-sorts and reports only the top rows' cells changed, so the
                    // whole viewport is repainted here.
                    m_model->setTimeStamp(kind);
                    m_view->viewport()->update();
                    if (m_view->currentIndex().isValid())
                        m_view->scrollTo(m_view->currentIndex());
                });

    QHeaderView* header = m_view->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& pos) {
        const int column = header->logicalIndexAt(pos);
        // Name (column 0) gets the sort menu, Date and Time (2 and up) the time stamp menu, and
        // Size has none.
        QMenu* menu = column == 0 ? m_sortMenu : column >= 2 ? m_stampMenu : nullptr;
        if (menu)
            menu->popup(header->mapToGlobal(pos));
    });
}

void FilePage::HeaderClicked(int column) {
    FileSortState state = m_model->sortState();
    // HeaderClick works out the new column and direction, and the header's arrow is then set from
    // that state so it matches the model's order.
    state.HeaderClick(column);
    m_model->setSortState(state);
    m_view->header()->setSortIndicator(state.column,
                                       state.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

// Rebuilt each time from the name edit's text. Open is enabled only for a non-empty path that
// exists; the two copy entries only for a non-empty path that is not a folder.
void FilePage::FillNameMenu() {
    m_nameMenu->clear();
    const QString path = m_name->text();
    const bool folder = QFileInfo(path).isDir();
    const OpenChoice open = OpenChoiceFor(path);
    QAction* openAction = m_nameMenu->addAction(open.caption);
    openAction->setObjectName(QStringLiteral("Open1"));
    openAction->setStatusTip(open.hint);
    openAction->setEnabled(!path.isEmpty() && QFileInfo::exists(path));
    // The url is captured as it was when the menu was filled.
    connect(openAction, &QAction::triggered, this, [this, open] { openUrl(open.url); });
    // Shared by both copy entries: after a copy that also set the value, the value bar is
    // refreshed and the tree shows the new value checked; a plain copy changes nothing on the
    // page.
    const auto copy = [this, path](bool setAsValue) {
        const bool copied = CopyIntoCssLocation(m_session, PathBytes(path), setAsValue);
        if (copied && setAsValue) {
            if (m_valueBar)
                m_valueBar->refresh();
            synchronise(true);
        }
    };
    QAction* copyAndSet =
        m_nameMenu->addAction(QStringLiteral("Copy into CSS location and set as value"));
    copyAndSet->setObjectName(QStringLiteral("CopyToCSSLocationAndChoose1"));
    copyAndSet->setStatusTip(
        QStringLiteral("Copies the current file to CSS location and chooses it"));
    copyAndSet->setEnabled(!folder && !path.isEmpty());
    connect(copyAndSet, &QAction::triggered, this, [copy] { copy(true); });
    QAction* copyOnly = m_nameMenu->addAction(QStringLiteral("Copy into CSS location"));
    copyOnly->setObjectName(QStringLiteral("CopyToCSSLocation1"));
    copyOnly->setStatusTip(QStringLiteral("Copies the current file to CSS location"));
    copyOnly->setEnabled(!folder && !path.isEmpty());
    connect(copyOnly, &QAction::triggered, this, [copy] { copy(false); });
}

// A new menu is built for every request and the previous one deleted, so at most one item menu
// exists; an invalid index gives nullptr.
QMenu* FilePage::itemMenu(const QModelIndex& index) {
    if (!index.isValid())
        return nullptr;
    const QString path = m_model->pathOf(index);
    // QFileInfo::exists follows links, so a link whose target is gone counts as missing there but
    // still has a row and keeps its menu.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        // Gone already: its folder is shown as it is now.
        const QModelIndex parent = index.parent();
        if (parent.isValid()) {
            m_view->setCurrentIndex(parent);
            m_view->collapse(parent);
        }
        return nullptr;
    }
    // Deleting the previous menu deletes its actions and their connections too; on the first call
    // the pointer is null.
    delete m_itemMenu;
    m_itemMenu = new QMenu(this);
    m_itemMenu->setObjectName(QStringLiteral("FileItemMenu"));
    const OpenChoice open = OpenChoiceFor(path);
    QAction* openAction = m_itemMenu->addAction(QStringLiteral("Open"));
    openAction->setStatusTip(open.caption + QStringLiteral(": ") + open.hint);
    connect(openAction, &QAction::triggered, this, [this, open] { openUrl(open.url); });
    const QString folder = QFileInfo(path).absolutePath();
    connect(m_itemMenu->addAction(QStringLiteral("Open containing folder")), &QAction::triggered,
            this, [this, folder] { openUrl(QUrl::fromLocalFile(folder)); });
    m_itemMenu->addSeparator();
    // A persistent index of the Name column, so Rename edits the name cell and still finds the row
    // after a re-sort; once the row is gone it turns invalid and Rename does nothing.
    const QPersistentModelIndex kept(index.siblingAtColumn(0));
    QAction* rename = m_itemMenu->addAction(QStringLiteral("Rename"));
    // Places can be neither renamed nor trashed.
    rename->setEnabled(!m_model->isPlace(index));
    connect(rename, &QAction::triggered, this, [this, kept] {
        if (kept.isValid())
            m_view->edit(kept);
    });
    QAction* trash = m_itemMenu->addAction(QStringLiteral("Move to Trash"));
    trash->setEnabled(!m_model->isPlace(index));
    connect(trash, &QAction::triggered, this, [this, kept, path] {
        const TrashResult result = m_session.Ui().MoveToTrash(PathBytes(path));
        if (!result.moved) {
            // On failure the row stays and Refused reports the path with the place given by the
            // result.
            Refused(QStringLiteral("%1 stays: %2").arg(path, PathText(result.place)));
            return;
        }
        // The focus moves before the folder is read again: trashing row 3 makes row 2 current,
        // trashing row 0 makes the folder itself current.
        const QModelIndex parent = kept.parent();
        // The row above takes the focus, as the row is gone.
        if (kept.isValid() && kept.row() > 0)
            m_view->setCurrentIndex(m_model->index(kept.row() - 1, 0, parent));
        else if (parent.isValid())
            m_view->setCurrentIndex(parent);
        // Re-reading the parent's path is what removes the trashed row.
        m_model->folderChanged(m_model->pathOf(parent));
    });
    m_itemMenu->addSeparator();
    connect(m_itemMenu->addAction(QStringLiteral("Copy path")), &QAction::triggered, this,
            [path] { QApplication::clipboard()->setText(path); });
    return m_itemMenu;
}

void FilePage::ShowItemMenu(const QPoint& pos) {
    QModelIndex index = m_view->indexAt(pos);
    QPoint at = pos;
    // The menu key: the focused row, at its centre.
    if (!index.isValid() || !m_view->viewport()->rect().contains(pos)) {
        index = m_view->currentIndex();
        // With no current row the index is invalid and itemMenu returns nullptr, so no menu
        // appears.
        at = m_view->visualRect(index).center();
    }
    if (QMenu* menu = itemMenu(index))
        menu->popup(m_view->viewport()->mapToGlobal(at));
}

} // namespace plimo
