/*
 * Builds a modal folder picker over a file-system model that lists only folders and drives, shown
 * as a one-column tree. Browse moves the current row to a path, and FolderFocused, run on every
 * change of the current row, selects that row and puts its native path in the title, so folder()
 * reads whatever row is current. CreateFolder makes a uniquely named child of the current folder
 * and opens its name for editing; when the rename lands, the model's fileRenamed signal sends
 * Browse to the new path. keyPressEvent keeps Enter in the tree or its editor from reaching
 * QDialog, so Enter there never accepts the dialog.
 */
#include "gui/desktop/dialogs/FolderDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace plimo {

FolderDialog::FolderDialog(QWidget* parent, const QString& start, const QString& okCaption)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FolderDialog"));
    setWindowTitle(QStringLiteral("Folders"));
    setModal(true);

    m_model = new QFileSystemModel(this);
    // Directories and drives without the "." and ".." entries and without files, so every row is a
    // folder that can be picked.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Folders may be renamed in place, the new one above all.
    m_model->setReadOnly(false);
    // The model gathers from the file-system root, the top of the tree that is shown.
    m_model->setRootPath(QDir::rootPath());

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("VET"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Only column 0, the name, stays visible; the model's other columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    // A rename starts only by the platform's edit key or a click on a row that is already
    // selected, so a double click still just opens or closes the folder.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);

    m_create = new QPushButton(QStringLiteral("Create Folder"), this);
    m_create->setObjectName(QStringLiteral("ButtonCreateFilder"));
    // Not auto-default, so giving Create Folder the focus does not make Enter press it.
    m_create->setAutoDefault(false);
    m_ok = new QPushButton(okCaption.isEmpty() ? QStringLiteral("OK") : okCaption, this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(m_create, &QPushButton::clicked, this, &FolderDialog::CreateFolder);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_create);
    bar->addStretch(1);
    bar->addWidget(m_ok);
    bar->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(bar);

    // Fires for key moves, clicks and Browse alike, so the selection and the title always track
    // the current row.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderDialog::FolderFocused);
    // After a rename the folder keeps the focus under its new name.
    connect(m_model, &QFileSystemModel::fileRenamed, this,
            [this](const QString& path, const QString&, const QString& newName) {
                // path is the parent folder and newName the new leaf; for example "/home/a" and
                // "Docs" give "/home/a/Docs", which becomes current again.
                Browse(QDir(path).filePath(newName));
            });

    if (!start.isEmpty())
        setWindowIcon(QFileIconProvider().icon(QFileInfo(start)));
    resize(420, 480);
    // A start that is empty or not an existing folder, such as a file's path, falls back to the
    // home folder.
    Browse(start.isEmpty() || !QFileInfo(start).isDir() ? QDir::homePath() : start);
    m_tree->setFocus();
}

QString FolderDialog::folder() const {
    return m_model->filePath(m_tree->currentIndex());
}

void FolderDialog::Browse(const QString& path) {
    // cleanPath drops trailing separators and "." or ".." parts so the model can match the path;
    // an unknown path gives an invalid index and the focus stays where it was.
    const QModelIndex index = m_model->index(QDir::cleanPath(path));
    if (!index.isValid())
        return;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    // Called directly as well, because setCurrentIndex emits currentChanged only when the row
    // really changes, and the selection and title must be set even then.
    FolderFocused();
}

void FolderDialog::FolderFocused() {
    const QModelIndex index = m_tree->currentIndex();
    if (!index.isValid())
        return;
    // ClearAndSelect leaves exactly the current row selected.
    m_tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    setWindowTitle(QDir::toNativeSeparators(m_model->filePath(index)));
}

void FolderDialog::CreateFolder() {
    // The new folder goes inside the current one; with no current row nothing is made.
    const QModelIndex parent = m_tree->currentIndex();
    if (!parent.isValid())
        return;
    const QDir inside(m_model->filePath(parent));
    QString name = newFolderName();
    // Probes "New Folder", then "New Folder (2)", "New Folder (3)" and so on until a name is free
    // in the parent.
    for (int n = 2; inside.exists(name); ++n)
        name = newFolderName() + QStringLiteral(" (%1)").arg(n);
    // mkdir gives an invalid index when the folder cannot be made, which only beeps.
    const QModelIndex made = m_model->mkdir(parent, name);
    if (!made.isValid()) {
        QApplication::beep();
        return;
    }
    // The parent is expanded so the new row can be shown, made current and opened for its name;
    // ending that edit reaches the fileRenamed handler.
    m_tree->expand(parent);
    m_tree->setCurrentIndex(made);
    m_tree->scrollTo(made);
    m_tree->setFocus();
    m_tree->edit(made);
}

void FolderDialog::keyPressEvent(QKeyEvent* event) {
    QWidget* focused = focusWidget();
    // The rename editor is a child of the tree, so it counts as in the tree too.
    const bool inTree = focused && (focused == m_tree || m_tree->isAncestorOf(focused));
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && inTree) {
        // The editor has ended the rename by now; in the tree itself Enter opens or closes
        // the folder. Neither picks it.
        if (focused == m_tree) {
            const QModelIndex index = m_tree->currentIndex();
            if (index.isValid())
                m_tree->setExpanded(index, !m_tree->isExpanded(index));
        }
        // Accepting here keeps QDialog::keyPressEvent from pressing the default button for Enter.
        event->accept();
        return;
    }
    // Every other key, Esc included, gets QDialog's handling, which rejects on Esc.
    QDialog::keyPressEvent(event);
}

} // namespace plimo
