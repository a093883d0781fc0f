/*
 * Runs the Files page of the Values tab: a mask box, a name box with a browse button and a menu
 * button, and a tree over a FileSystemModel. The value box and the tree follow each other. A
 * change of the value box reveals and checks its file through synchronise and revealPath. Checking
 * a file in the tree writes it as the value through SetAsValue, and m_checking keeps that write
 * from echoing back. The places are read once, on the first show or sync. The mask hides rows
 * rather than removing them and is applied again to each batch of inserted rows. chooseFile and
 * openUrl are replaceable callables.
 */
#include "gui/pickers/FilePage.h"

#include "core/app/FilePageCommands.h"
#include "core/app/Session.h"
#include "gui/common/PathText.h"
#include "gui/pickers/FileDesktop.h"
#include "gui/pickers/FileItemDelegate.h"
#include "gui/pickers/FileSystemModel.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Each preset is both an item of the mask box and a name filter offered by the file dialog.
const char* const kPresetMasks[] = {"*.*", "*.bmp;*.gif;*.png;*.jpg;*.jpeg", "*.cur",
                                    "*.css;*.htm;*.html;*.xhtml", "*.js; *.htc"};

// Default, minimum and maximum pixel width of the four tree columns, by column number.
struct ColumnWidth {
    int width, minimum, maximum;
};
constexpr ColumnWidth kWidths[] = {
    {215, 60, 10000}, {120, 20, 300}, {100, 20, 140}, {100, 20, 140}};

} // namespace

FilePage::FilePage(Session& session, ValueToolBar* valueBar, QWidget* parent)
    : QWidget(parent), m_session(session), m_valueBar(valueBar) {
    setObjectName(QStringLiteral("FileTabSheet"));
    setStatusTip(QStringLiteral("File link values"));
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // Returns the chosen file, or an empty string when the dialog is cancelled. filter is both in
    // and out: it selects the dialog's filter on entry and holds the one the user ended with.
    chooseFile = [this](const QString& folder, const QString& name, const QStringList& filters,
                        QString& filter) {
        QFileDialog dialog(this, QStringLiteral("Choose File"), folder);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filter);
        if (!name.isEmpty())
            dialog.selectFile(name);
        // Another filter in the dialog filters the tree the same way.
        connect(&dialog, &QFileDialog::filterSelected, this, [this](const QString& chosen) {
            m_mask->setCurrentText(chosen);
            MaskChanged();
        });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        filter = dialog.selectedNameFilter();
        return dialog.selectedFiles().constFirst();
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    BuildBar();
    BuildView();
    BuildHeaderMenus();

    // The tree follows the value box, whoever changed it.
    if (m_valueBar)
        if (auto* edit = m_valueBar->valueEdit()->findChild<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, [this] {
                if (isVisible() && !m_checking && m_placesRead)
                    synchronise(true);
            });
}

void FilePage::BuildBar() {
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 0);
    m_mask = new QComboBox(this);
    m_mask->setObjectName(QStringLiteral("FileMaskCokmboBox"));
    m_mask->setStatusTip(QStringLiteral("Filter Mask"));
    m_mask->setEditable(true);
    // Typed masks are not added on Enter; the browse button adds them when it opens the dialog.
    m_mask->setInsertPolicy(QComboBox::NoInsert);
    for (const char* preset : kPresetMasks)
        m_mask->addItem(QString::fromLatin1(preset));
    m_mask->setMinimumContentsLength(12);
    m_mask->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_mask, &QComboBox::currentTextChanged, this, [this] { MaskChanged(); });
    // Closing the drop-down hands the keys to the tree.
    connect(m_mask, &QComboBox::activated, this, [this] { m_view->setFocus(); });

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("FileNameEdit"));
    m_name->setStatusTip(QStringLiteral("The focused file or folder"));
    QAction* browse = m_name->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                        QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("FileNameEditButton"));
    browse->setToolTip(QStringLiteral("Choose File"));
    connect(browse, &QAction::triggered, this, &FilePage::DialogClicked);

    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("FileNameToolButton"));
    m_menuButton->setToolTip(QStringLiteral("Open or copy the file"));
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_nameMenu = new QMenu(m_menuButton);
    m_nameMenu->setObjectName(QStringLiteral("FileNamePopupMenu"));
    m_menuButton->setMenu(m_nameMenu);
    connect(m_nameMenu, &QMenu::aboutToShow, this, &FilePage::FillNameMenu);

    bar->addWidget(m_mask);
    // The name box takes the rest of the bar, however wide the page is.
    bar->addWidget(m_name, 1);
    bar->addWidget(m_menuButton);
    // layout() is the vertical layout made in the constructor, so it must exist before this runs.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

void FilePage::BuildView() {
    m_model = new FileSystemModel(this);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("FileTree"));
    m_view->setUniformRowHeights(true);
    m_view->setModel(m_model);
    m_delegate = new FileItemDelegate(m_view);
    m_view->setItemDelegate(m_delegate);
    // A row is renamed with the edit key (F2, through the filter below) or with a click on a row
    // already selected.
    m_view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is watched for F2 and its viewport for resizes.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    // Long names are clipped instead of elided, and the delegate's bar marks the clipped cells.
    m_view->setTextElideMode(Qt::ElideNone);
    QHeaderView* header = m_view->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Column -1 means no column is sorted at first.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setMinimumSectionSize(20);
    for (int column = 0; column < 4; ++column)
        header->resizeSection(column, kWidths[column].width);
    // A drag outside a column's bounds is pulled back: a Size column dragged to 400 pixels is set
    // to 300.
    connect(header, &QHeaderView::sectionResized, this, [header](int column, int, int size) {
        const int bounded = std::clamp(size, kWidths[column].minimum, kWidths[column].maximum);
        if (bounded != size)
            header->resizeSection(column, bounded);
    });
    connect(header, &QHeaderView::sectionClicked, this, &FilePage::HeaderClicked);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_view, 1);

    connect(m_model, &FileSystemModel::fileChecked, this, &FilePage::FileChecked);
    connect(m_model, &FileSystemModel::renamed, this, &FilePage::Renamed);
    connect(m_model, &FileSystemModel::editRefused, this, &FilePage::Refused);
    connect(m_model, &FileSystemModel::folderListed, this,
            [this](const QString& path, const QString& error) {
                if (!error.isEmpty())
                    emit message(QStringLiteral("%1: %2").arg(path, error));
            });
    // Rows appear as folders are listed, so each new batch is filtered for its parent.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent) { ApplyMask(parent); });
    // A closed folder is read anew when it opens again.
    connect(m_view, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { m_model->dropListing(index); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    connect(m_view, &QWidget::customContextMenuRequested, this, &FilePage::ShowItemMenu);
}

// With a 700-pixel viewport and 120 + 100 + 100 pixels of other columns, Name gets 380 pixels.
// With a 500-pixel viewport it would get 180, so it keeps 215.
void FilePage::FitNameColumn() {
    // Deep folders indent the names away: the Name column takes the room the other
    // columns leave, never less than its own width.
    QHeaderView* header = m_view->header();
    int others = 0;
    for (int column = 1; column < 4; ++column)
        others += header->sectionSize(column);
    header->resizeSection(0, std::max(kWidths[0].width, m_view->viewport()->width() - others));
}

bool FilePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        FitNameColumn();
    // F2 is the window's "Change" elsewhere; in this tree it renames the row, as in a file
    // manager.
    if (watched == m_view && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The places are read only once. The model gets the current mask before it gets the places.
void FilePage::EnsurePlaces() {
    if (m_placesRead)
        return;
    m_placesRead = true;
    m_model->setMask(m_mask->currentText());
    m_model->setPlaces(DesktopPlaces());
}

// The sub-page and the fitting declaration are set, and the value box refreshed, before the tree
// follows that value.
void FilePage::pageShown() {
    m_session.SetSubPage(ValuesPage::Files);
    FocusFileDeclaration(m_session);
    if (m_valueBar)
        m_valueBar->refresh();
    EnsurePlaces();
    synchronise(true);
    m_view->setFocus(Qt::OtherFocusReason);
}

// The target comes from the session's value with a flag telling whether it names a file. With no
// target, nothing is checked and the tree stays where it is.
void FilePage::synchronise(bool select) {
    if (m_checking)
        return;
    EnsurePlaces();
    bool isFile = false;
    const std::string target = FileTreeTarget(m_session, isFile);
    if (target.empty()) {
        m_model->setCheckedPath({});
        return;
    }
    revealPath(PathText(target), isFile, select);
    // The current index moves to column 0 of its row.
    if (select && m_view->currentIndex().isValid())
        m_view->setCurrentIndex(m_view->currentIndex().siblingAtColumn(0));
}

// reveal returns the deepest index it could reach on the way to the path. Only a file that was
// actually reached, and is the same file as the path, gets checked; anything else clears the
// check. The ancestors are expanded, and a target folder is expanded as well. When the mask hides
// the reached row, its parent becomes current instead.
void FilePage::revealPath(const QString& path, bool isFile, bool select) {
    EnsurePlaces();
    const QModelIndex reached = m_model->reveal(path, isFile);
    const QString reachedPath = m_model->pathOf(reached);
    const bool found =
        isFile && !m_model->isFolder(reached) && QFileInfo(reachedPath) == QFileInfo(path);
    m_model->setCheckedPath(found ? reachedPath : QString());
    for (QModelIndex at = reached.parent(); at.isValid(); at = at.parent())
        m_view->expand(at);
    if (!isFile && reached.isValid())
        m_view->expand(reached);
    if (!select || !reached.isValid())
        return;
    QModelIndex shown = reached;
    if (m_view->isRowHidden(shown.row(), shown.parent()))
        shown = shown.parent();
    m_view->setCurrentIndex(shown);
    m_view->scrollTo(shown, QAbstractItemView::PositionAtCenter);
}

// Before the places are read there is no tree to search.
void FilePage::find(bool focusTree) {
    if (!m_placesRead)
        return;
    synchronise(true);
    if (focusTree)
        m_view->setFocus(Qt::OtherFocusReason);
}

// An empty string means no row is current.
std::string FilePage::focusedPath() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? PathBytes(m_model->pathOf(current)) : std::string();
}

void FilePage::FileChecked(const QString& path) {
    SetAsValue(path);
    if (const QModelIndex index = m_model->indexOfPath(path); index.isValid())
        m_view->setCurrentIndex(index);
    m_view->setFocus(Qt::OtherFocusReason);
}

// m_checking stays set while the value is written and the value bar refreshed, so the textChanged
// handler does not sync the tree back in the middle. The check mark is set afterwards.
void FilePage::SetAsValue(const QString& path) {
    m_checking = true;
    SetFileAsValue(m_session, PathBytes(path));
    if (m_valueBar)
        m_valueBar->refresh();
    m_checking = false;
    m_model->setCheckedPath(path);
}

// When the current row was renamed, the name box and menu icon are refreshed. When the user
// renamed the checked file, the value takes the new name; renames not made by the user leave the
// value alone.
void FilePage::Renamed(const QString& oldPath, const QString& newPath, bool byUser) {
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && m_model->pathOf(current) == newPath)
        CurrentChanged(current);
    // The checked file renamed in place: the value follows its new name.
    if (byUser && m_model->checkedPath() == newPath && !oldPath.isEmpty())
        SetAsValue(newPath);
}

// Before the places are read there is nothing to filter; EnsurePlaces reads the mask then. A
// current row hidden by the new mask hands the current index to its parent.
void FilePage::MaskChanged() {
    if (!m_placesRead)
        return;
    m_model->setMask(m_mask->currentText());
    ApplyMask({});
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && m_view->isRowHidden(current.row(), current.parent()))
        m_view->setCurrentIndex(current.parent());
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

// Only folders already listed are walked. Folders listed later are filtered when their rows are
// inserted.
void FilePage::ApplyMask(const QModelIndex& parent) {
    const int rows = m_model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = m_model->index(row, 0, parent);
        m_view->setRowHidden(row, parent, !m_model->matchesMask(child));
        if (m_model->isListed(child))
            ApplyMask(child);
    }
}

// The menu button shows the icon of the current row's name cell; without a current row it shows
// none.
void FilePage::CurrentChanged(const QModelIndex& current) {
    m_name->setText(m_model->pathOf(current));
    m_menuButton->setIcon(current.isValid()
                              ? current.siblingAtColumn(0).data(Qt::DecorationRole).value<QIcon>()
                              : QIcon());
}

void FilePage::Refused(const QString& reason) {
    QApplication::beep();
    emit message(reason);
}

// A typed mask missing from the box is added and selected, so the dialog offers it and starts with
// it. The dialog opens in the name box's folder with no file selected, or in a file's folder with
// that file selected. Cancelling changes nothing. A chosen file becomes the value, is revealed and
// selected, and the tree takes the focus.
void FilePage::DialogClicked() {
    const QString mask = m_mask->currentText();
    if (m_mask->findText(mask) < 0) {
        m_mask->addItem(mask);
        m_mask->setCurrentIndex(m_mask->count() - 1);
    }
    QStringList filters;
    for (int i = 0; i < m_mask->count(); ++i)
        filters << m_mask->itemText(i);
    const QString text = m_name->text();
    const QFileInfo info(text);
    const bool folder = info.isDir();
    QString filter = mask;
    const QString chosen = chooseFile(folder ? text : info.absolutePath(),
                                      folder ? QString() : info.fileName(), filters, filter);
    if (chosen.isEmpty())
        return;
    SetAsValue(chosen);
    revealPath(chosen, true, true);
    m_view->setFocus(Qt::OtherFocusReason);
}

} // namespace plimo
