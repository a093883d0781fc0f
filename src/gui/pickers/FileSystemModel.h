#pragma once

#include "core/pickers/FileMask.h"
#include "core/pickers/FileSort.h"
#include "gui/pickers/FileListing.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <memory>
#include <vector>

class QFileIconProvider;
class QFileSystemWatcher;

namespace plimo {

// A place at the top of the Files page: the file system's root, the home folder, a volume.
struct FilePlace {
    QString display;
    QString path;
    QString label; // the volume's label, where it has one
};

// The Files page's tree over the file system: the places at the top, a folder's entries
// read only when it is opened and dropped again when it is closed, one file checked at a
// time. Renames and deletions in the folders shown are followed through a watcher; new
// entries appear when their folder is read again.
class FileSystemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Roles { PathRole = Qt::UserRole + 1, FolderRole };

    explicit FileSystemModel(QObject* parent = nullptr);
    ~FileSystemModel() override;

    void setPlaces(const QVector<FilePlace>& places);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString pathOf(const QModelIndex& index) const;
    bool isFolder(const QModelIndex& index) const;
    bool isPlace(const QModelIndex& index) const;
    bool isListed(const QModelIndex& index) const;
    // The row of a path among the rows read so far (invalid when not read).
    QModelIndex indexOfPath(const QString& path) const;

    // Reads a folder's entries (again, when read already: dropped first).
    void list(const QModelIndex& folder);
    void dropListing(const QModelIndex& folder);
    // Walks down from the places to path, reading each folder on the way; the deepest row
    // reached (a file row only when the file is there).
    QModelIndex reveal(const QString& path, bool isFile);

    const FileSortState& sortState() const { return m_sort; }
    void setSortState(const FileSortState& state);
    TimeStampKind timeStamp() const { return m_stamp; }
    void setTimeStamp(TimeStampKind kind);
    void setMask(const QString& text);
    bool matchesMask(const QModelIndex& index) const;

    QString checkedPath() const { return m_checked; }
    // The one checked file (empty: none).
    void setCheckedPath(const QString& path);

    // The rows of a folder follow what another program did to it.
    void folderChanged(const QString& folder);

    QFileSystemWatcher* watcher() const { return m_watcher; }
    // The time stamp column texts; the editors read and write them.
    static QString dateText(std::int64_t msecs);
    static QString timeText(std::int64_t msecs);
    // 1234567 as "1 234 567".
    static QString groupedSize(std::uint64_t size);

signals:
    // The user checked a file's box.
    void fileChecked(const QString& path);
    // A folder was read; error tells why it stayed empty.
    void folderListed(const QString& path, const QString& error);
    // A rename or time stamp edit could not be done (the page beeps and shows why).
    void editRefused(const QString& reason);
    // A row's name changed: renamed in place here (byUser), or by another program.
    void renamed(const QString& oldPath, const QString& newPath, bool byUser);

private:
    // One row: a place, a folder or a file.
    struct Node {
        FileEntry entry;
        QString display; // places only
        QString label;   // places only
        QString path;
        bool place = false;
        bool listed = false;
        std::int64_t id = 0;
        int row = 0;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;

        void renumber() {
            for (std::size_t i = 0; i < children.size(); ++i)
                children[i]->row = int(i);
        }
    };

    static QString JoinPath(const QString& folder, const QString& name);
    static QString TimeFormat();
    Node* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node, int column = 0) const;
    Node* findChild(const Node* parent, const QString& name) const;
    // The place whose folder holds path most nearly (the home folder before "/").
    Node* placeOf(const QString& path) const;
    Node* findPath(const QString& path) const;
    void sortChildren(Node* node);
    void sortAll(Node* node);
    void resort();
    void renameNode(Node* node, const QString& newName, bool byUser);
    void removeNode(Node* node);
    std::int64_t stampOf(const FileEntry& entry) const;
    QIcon iconOf(const Node* node) const;
    bool rename(Node* node, const QString& newName);
    bool setStamp(Node* node, int column, const QString& text);

    std::unique_ptr<Node> m_root;
    std::int64_t m_nextId = 1;
    FileSortState m_sort;
    TimeStampKind m_stamp = TimeStampKind::Creation;
    FileMask m_mask;
    QString m_checked;
    QFileSystemWatcher* m_watcher;
    QFileIconProvider* m_icons;
    mutable QHash<QString, QIcon> m_iconCache;
};

} // namespace plimo
