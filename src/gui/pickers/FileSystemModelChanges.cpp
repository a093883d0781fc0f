// What changes rows after they were read: edits in place and what other programs do.
#include "gui/pickers/FileSystemModel.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocale>

namespace plimo {

// Check-state edits apply only to column 0 of a file row, and only a Checked value acts: it makes
// this the single checked path and emits fileChecked, while an unchecked value still returns true
// without clearing m_checked. Edit-role values rename in column 0 and set a time stamp in columns
// 2 and up, and column 1 refuses.
bool FileSystemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Node* node = nodeAt(index);
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0 || node->entry.folder)
            return false;
        if (Qt::CheckState(value.toInt()) == Qt::Checked) {
            setCheckedPath(node->path);
            emit fileChecked(node->path);
        }
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    if (index.column() == 0)
        return rename(node, value.toString());
    if (index.column() >= 2)
        return setStamp(node, index.column(), value.toString());
    return false;
}

// The typed name is trimmed first, and the model is updated only after the rename on disk
// succeeded. An unchanged name returns false without emitting editRefused, while every other
// refusal emits a reason.
bool FileSystemModel::rename(Node* node, const QString& typed) {
    const QString newName = typed.trimmed();
    if (node->place) {
        emit editRefused(QStringLiteral("A volume's label cannot be changed here."));
        return false;
    }
    if (newName == node->entry.name)
        return false;
    // A name is one entry of the same folder: a separator or ".." would move the file.
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName == QLatin1String(".") ||
        newName == QLatin1String("..")) {
        emit editRefused(QStringLiteral("\"%1\" is not a file name.").arg(newName));
        return false;
    }
    const QString target = JoinPath(node->parent->path, newName);
    // An existing name is never replaced: rename(2) would silently delete that file.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        emit editRefused(QStringLiteral("\"%1\" already exists.").arg(target));
        return false;
    }
    if (!QDir().rename(node->path, target)) {
        emit editRefused(QStringLiteral("\"%1\" could not be renamed.").arg(node->path));
        return false;
    }
    renameNode(node, newName, true);
    return true;
}

// The edited stamp is the access or the write time, chosen by m_stamp. Column 2 replaces only the
// date and the other column only the time, so the untouched half keeps its old value, and a
// missing stamp (INT64_MIN) starts from the epoch.
bool FileSystemModel::setStamp(Node* node, int column, const QString& text) {
    if (m_stamp == TimeStampKind::Creation) {
        emit editRefused(QStringLiteral("The creation time of a file cannot be set here."));
        return false;
    }
    const bool access = m_stamp == TimeStampKind::Access;
    const std::int64_t old = access ? node->entry.accessed : node->entry.written;
    QDateTime stamp = QDateTime::fromMSecsSinceEpoch(old == INT64_MIN ? 0 : old);
    const QLocale locale;
    if (column == 2) {
        // The locale's short format is tried first, then ISO text.
        QDate date = locale.toDate(text.trimmed(), QLocale::ShortFormat);
        if (!date.isValid())
            date = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!date.isValid()) {
            emit editRefused(QStringLiteral("\"%1\" is not a date.").arg(text));
            return false;
        }
        stamp.setDate(date);
    } else {
        QTime time = locale.toTime(text.trimmed(), TimeFormat());
        if (!time.isValid())
            time = QTime::fromString(text.trimmed(), Qt::ISODate);
        if (!time.isValid()) {
            emit editRefused(QStringLiteral("\"%1\" is not a time.").arg(text));
            return false;
        }
        stamp.setTime(time);
    }
    QString error;
    if (!SetFileTime(node->path, access, stamp.toMSecsSinceEpoch(), error)) {
        emit editRefused(QStringLiteral("%1: %2").arg(node->path, error));
        return false;
    }
    // The entry is read back from disk so the row shows the stamp the file system actually stored,
    // then both stamp columns are refreshed.
    StatEntry(node->path, node->entry);
    emit dataChanged(indexOf(node, 2), indexOf(node, 3));
    return true;
}

// Renames the row and every row below it in the model only; the disk is already changed, by rename
// or by another program.
void FileSystemModel::renameNode(Node* node, const QString& newName, bool byUser) {
    const QString oldPath = node->path;
    node->entry.name = newName;
    node->path = JoinPath(node->parent->path, newName);
    // The rows below carry the folder's path in theirs.
    std::vector<Node*> stack;
    for (auto& child : node->children)
        stack.push_back(child.get());
    while (!stack.empty()) {
        Node* at = stack.back();
        stack.pop_back();
        at->path = JoinPath(at->parent->path, at->entry.name);
        for (auto& child : at->children)
            stack.push_back(child.get());
    }
    // A checked file below the folder moves too: old "/a/b", checked "/a/b/c.txt", new "/a/d"
    // gives "/a/d/c.txt".
    if (m_checked == oldPath)
        m_checked = node->path;
    else if (m_checked.startsWith(oldPath + QLatin1Char('/')))
        m_checked = node->path + m_checked.mid(oldPath.size());
    if (node->listed) {
        m_watcher->removePath(oldPath);
        m_watcher->addPath(node->path);
    }
    const QModelIndex index = indexOf(node);
    emit dataChanged(index, indexOf(node, FileColumnCount - 1));
    emit renamed(oldPath, node->path, byUser);
}

// The listing is dropped first so the rows below and the folder's watch go while the node still
// exists; only an exact match of the checked path is cleared.
void FileSystemModel::removeNode(Node* node) {
    Node* parent = node->parent;
    if (node->listed)
        dropListing(indexOf(node));
    if (m_checked == node->path)
        m_checked.clear();
    beginRemoveRows(indexOf(parent), node->row, node->row);
    // Erasing destroys the node, and renumbering keeps every later sibling's row equal to its
    // position, which indexOf relies on.
    parent->children.erase(parent->children.begin() + node->row);
    parent->renumber();
    endRemoveRows();
}

// Only folders the model has read are compared. A listing error empties the entries, so every row
// of that folder is removed. Names new on disk are not added here.
void FileSystemModel::folderChanged(const QString& folder) {
    Node* node = findPath(folder);
    if (!node || !node->listed)
        return;
    FolderListing listing = ListFolder(node->path);
    if (!listing.error.isEmpty()) {
        // The folder itself went: its parent's watch tells about it; the rows go with it.
        listing.entries.clear();
    }
    QHash<QString, const FileEntry*> present;
    // When several entries share an inode, the last one read wins.
    QHash<std::uint64_t, const FileEntry*> byInode;
    for (const FileEntry& entry : listing.entries) {
        present.insert(entry.name, &entry);
        byInode.insert(entry.inode, &entry);
    }
    // The missing rows are gathered before any change because removeNode erases from
    // node->children.
    std::vector<Node*> gone;
    for (auto& child : node->children)
        if (!present.contains(child->entry.name))
            gone.push_back(child.get());
    for (Node* child : gone) {
        // A rename shows as the old name gone and a name not shown before with the same file.
        const FileEntry* same = byInode.value(child->entry.inode);
        // The old row takes the new name only when no row has that name yet; otherwise it is
        // removed.
        if (same && !findChild(node, same->name)) {
            renameNode(child, same->name, false);
            // The entry is replaced after renameNode so the row also takes the new file's stat
            // data.
            child->entry = *same;
        } else {
            removeNode(child);
        }
    }
}

} // namespace plimo
