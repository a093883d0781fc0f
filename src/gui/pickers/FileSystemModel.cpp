/*
 * Presents the file system as a lazily read tree below a list of root places, for a tree view.
 * Each Node owns its children through unique_ptr, and every valid index carries a raw Node
 * pointer, so an index stays good only until its folder's listing is dropped or the places are
 * reset. Folders are read on demand through fetchMore or reveal, sorted by the FileSortState and
 * the chosen time stamp, and watched so that directoryChanged reaches folderChanged. The model
 * also keeps one checked path, which sets the check box of the matching file row.
 */
#include "gui/pickers/FileSystemModel.h"

#include "gui/common/PathText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QImageReader>
#include <QLocale>
#include <QUrl>
#include <algorithm>

namespace plimo {

// Joins without doubling the slash: "/home/" and "a" give "/home/a", as do "/home" and "a".
QString FileSystemModel::JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString FileSystemModel::TimeFormat() {
    // The user's time format with seconds, without a time zone: the column is edited too.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // In Qt's format letters 't' is the time zone, and trimming drops the space it leaves:
    // "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

namespace {

bool IsImageFile(const QString& name) {
    return IsImageFileName(PathBytes(name));
}

} // namespace

// The root is an invisible top whose children are the places; it is marked listed and a folder so
// it is never read. m_icons is owned here and deleted in the destructor.
FileSystemModel::FileSystemModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>()),
      m_watcher(new QFileSystemWatcher(this)), m_icons(new QFileIconProvider) {
    m_root->listed = true;
    m_root->entry.folder = true;
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &FileSystemModel::folderChanged);
}

FileSystemModel::~FileSystemModel() {
    delete m_icons;
}

// Replaces the whole tree in one reset, so every earlier index and Node pointer is invalid
// afterwards. Places start unread, which shows their expand buttons, and each one gets a fresh id.
void FileSystemModel::setPlaces(const QVector<FilePlace>& places) {
    beginResetModel();
    // Qt warns when removePaths gets an empty list, hence the check.
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_root->children.clear();
    for (const FilePlace& place : places) {
        auto node = std::make_unique<Node>();
        node->place = true;
        node->display = place.display;
        node->label = place.label;
        node->path = place.path;
        node->entry.name = place.display;
        node->entry.folder = true;
        node->id = m_nextId++;
        node->parent = m_root.get();
        m_root->children.push_back(std::move(node));
    }
    // indexOf builds indexes from node->row, so rows are renumbered whenever children change.
    m_root->renumber();
    endResetModel();
}

FileSystemModel::Node* FileSystemModel::nodeAt(const QModelIndex& index) const {
    // An invalid index stands for the root; each valid one points at its Node.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex FileSystemModel::indexOf(const Node* node, int column) const {
    // Both null and the root map to the invalid index, the model's top.
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row, column, const_cast<Node*>(node));
}

QModelIndex FileSystemModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = nodeAt(parent);
    // Columns run from 0 to FileColumnCount - 1, the four headings Name, Size, Date and Time.
    if (row < 0 || column < 0 || column >= FileColumnCount || row >= int(node->children.size()))
        return {};
    return createIndex(row, column, node->children[std::size_t(row)].get());
}

QModelIndex FileSystemModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return indexOf(nodeAt(child)->parent);
}

int FileSystemModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 carries children, as tree views expect.
    if (parent.column() > 0)
        return 0;
    return int(nodeAt(parent)->children.size());
}

int FileSystemModel::columnCount(const QModelIndex&) const {
    return FileColumnCount;
}

bool FileSystemModel::hasChildren(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return false;
    const Node* node = nodeAt(parent);
    // A folder not read yet shows its expand button; reading it tells.
    return node->entry.folder && (!node->listed || !node->children.empty());
}

bool FileSystemModel::canFetchMore(const QModelIndex& parent) const {
    const Node* node = nodeAt(parent);
    // The root is never fetched, and a folder is fetched once until dropListing clears its listed
    // flag.
    return parent.isValid() && node->entry.folder && !node->listed;
}

void FileSystemModel::fetchMore(const QModelIndex& parent) {
    // Read once control is back in the event loop: a view asks for more while it handles
    // other changes of this model, and rows must not be added in the middle of those.
    if (!canFetchMore(parent))
        return;
    // The persistent index turns invalid if the folder's row goes before the queued call runs, and
    // canFetchMore is asked again because an earlier queued call or a reveal may have read the
    // folder already.
    QMetaObject::invokeMethod(
        this,
        [this, folder = QPersistentModelIndex(parent)] {
            if (folder.isValid() && canFetchMore(folder))
                list(folder);
        },
        Qt::QueuedConnection);
}

// The stamp picked in the header menu; any kind other than Access or Write shows the creation
// time.
std::int64_t FileSystemModel::stampOf(const FileEntry& entry) const {
    switch (m_stamp) {
    case TimeStampKind::Access:
        return entry.accessed;
    case TimeStampKind::Write:
        return entry.written;
    default:
        return entry.created;
    }
}

QString FileSystemModel::dateText(std::int64_t msecs) {
    // INT64_MIN marks an unknown stamp, shown as an empty cell.
    if (msecs == INT64_MIN)
        return {};
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(msecs).date(), QLocale::ShortFormat);
}

QString FileSystemModel::timeText(std::int64_t msecs) {
    if (msecs == INT64_MIN)
        return {};
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(msecs).time(), TimeFormat());
}

// Inserts a space every three digits from the right: 1234567 gives "1 234 567"; for "123" the loop
// starts at 0 and never runs.
QString FileSystemModel::groupedSize(std::uint64_t size) {
    QString digits = QString::number(size);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

QIcon FileSystemModel::iconOf(const Node* node) const {
    // A place that is the home folder shows the desktop icon; every other place shows a drive.
    if (node->place)
        return m_icons->icon(node->path == QDir::homePath() ? QFileIconProvider::Desktop
                                                            : QFileIconProvider::Drive);
    if (node->entry.folder)
        return m_icons->icon(QFileIconProvider::Folder);
    // One look-up per kind of file: the desktop's icon theme is slow to ask for every row.
    const QString suffix = QFileInfo(node->entry.name).suffix().toLower();
    // Executables share one cache entry whatever their suffix; other files are keyed by lower-case
    // suffix, so the first ".png" asked decides the icon of every ".png", and files without a
    // suffix share the empty key.
    const QString key = node->entry.executable ? QStringLiteral("*exec") : suffix;
    auto found = m_iconCache.constFind(key);
    if (found != m_iconCache.constEnd())
        return *found;
    const QIcon icon = m_icons->icon(QFileInfo(node->path));
    m_iconCache.insert(key, icon);
    return icon;
}

QVariant FileSystemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node* node = nodeAt(index);
    const FileEntry& entry = node->entry;
    const int column = index.column();
    const bool file = !entry.folder;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A place shows its display name but, in the editor, its label when it has one; other rows
        // show the file name.
        if (column == 0)
            return node->place ? (role == Qt::EditRole && !node->label.isEmpty() ? node->label
                                                                                 : node->display)
                               : entry.name;
        // Places have no size, date or time.
        if (node->place)
            return {};
        if (column == 1)
            return file ? groupedSize(entry.size) : QVariant();
        if (column == 2)
            return dateText(stampOf(entry));
        return timeText(stampOf(entry));
    case Qt::DecorationRole:
        return column == 0 ? QVariant(iconOf(node)) : QVariant();
    case Qt::CheckStateRole:
        if (column == 0 && file)
            return node->path == m_checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::ToolTipRole: {
        if (column != 0)
            return data(index, Qt::DisplayRole);
        QString tip = QStringLiteral("<p style='white-space:pre'>") +
                      (node->place ? node->path : entry.name).toHtmlEscaped() +
                      QStringLiteral("</p>");
        if (node->place && !node->label.isEmpty())
            tip += QStringLiteral("<p>") + node->label.toHtmlEscaped() + QStringLiteral("</p>");
        if (file && IsImageFile(entry.name)) {
            // The picture below the name, no larger than a tool tip should be; one that
            // cannot be read is left out.
            QImageReader reader(node->path);
            QSize size = reader.size();
            if (size.isValid() && reader.canRead()) {
                // Scales down to fit 256 by 256, keeping the proportions: 1024x512 becomes
                // 256x128, 300x100 becomes 256x85, and 100x50 stays as it is.
                size.scale(size.boundedTo(QSize(256, 256)), Qt::KeepAspectRatio);
                tip += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                           .arg(QUrl::fromLocalFile(node->path).toString().toHtmlEscaped())
                           .arg(size.width())
                           .arg(size.height());
            }
        }
        return tip;
    }
    case PathRole:
        return node->path;
    case FolderRole:
        return entry.folder;
    default:
        return {};
    }
}

Qt::ItemFlags FileSystemModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Column 0 renames a row and columns 2 and 3 edit a non-place's time stamp; only column 0 can
    // be checked (files) or dragged, and a file row never has children.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Node* node = nodeAt(index);
    if (index.column() == 0 && !node->entry.folder)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == 0 || (index.column() >= 2 && !node->place))
        flags |= Qt::ItemIsEditable;
    if (node->entry.folder && index.column() == 0)
        flags |= Qt::ItemIsDragEnabled;
    else if (index.column() == 0)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    return flags;
}

QVariant FileSystemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kHeadings[] = {"Name", "Size", "Date", "Time"};
    if (orientation != Qt::Horizontal || section < 0 || section >= FileColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kHeadings[section]);
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

// Paths, folder, place and listed flags of an invalid index are empty or false.
QString FileSystemModel::pathOf(const QModelIndex& index) const {
    return index.isValid() ? nodeAt(index)->path : QString();
}

bool FileSystemModel::isFolder(const QModelIndex& index) const {
    return index.isValid() && nodeAt(index)->entry.folder;
}

bool FileSystemModel::isPlace(const QModelIndex& index) const {
    return index.isValid() && nodeAt(index)->place;
}

bool FileSystemModel::isListed(const QModelIndex& index) const {
    return index.isValid() && nodeAt(index)->listed;
}

// Reads the folder again if it was read: the old listing goes first with every folder below it, so
// children get new ids and new Nodes each time.
void FileSystemModel::list(const QModelIndex& folder) {
    Node* node = nodeAt(folder);
    if (!folder.isValid() || !node->entry.folder)
        return;
    if (node->listed)
        dropListing(folder);
    FolderListing listing = ListFolder(node->path);
    node->listed = true;
    std::vector<std::unique_ptr<Node>> children;
    children.reserve(std::size_t(listing.entries.size()));
    for (FileEntry& entry : listing.entries) {
        auto child = std::make_unique<Node>();
        child->path = JoinPath(node->path, entry.name);
        child->entry = std::move(entry);
        child->id = m_nextId++;
        child->parent = node;
        children.push_back(std::move(child));
    }
    if (!children.empty()) {
        // The new rows are sorted before endInsertRows, so views see them only in sorted order.
        beginInsertRows(folder, 0, int(children.size()) - 1);
        node->children = std::move(children);
        sortChildren(node);
        endInsertRows();
    } else {
        // The expand button goes when the folder turns out empty.
        emit dataChanged(folder, folder);
    }
    // Only a folder read without error is watched; folderListed reports the outcome in both cases.
    if (listing.error.isEmpty())
        m_watcher->addPath(node->path);
    emit folderListed(node->path, listing.error);
}

// Walks the subtree with a stack rather than recursion, collecting every read folder.
void FileSystemModel::dropListing(const QModelIndex& folder) {
    Node* node = nodeAt(folder);
    if (!folder.isValid() || !node->listed)
        return;
    // Every folder below goes with it; their watches too.
    std::vector<Node*> stack{node};
    QStringList watched;
    while (!stack.empty()) {
        Node* at = stack.back();
        stack.pop_back();
        if (at->listed)
            watched << at->path;
        for (auto& child : at->children)
            stack.push_back(child.get());
    }
    // Only paths the watcher really holds are removed, since a folder read with an error was never
    // added.
    const QStringList current = m_watcher->directories();
    QStringList remove;
    for (const QString& path : watched)
        if (current.contains(path))
            remove << path;
    if (!remove.isEmpty())
        m_watcher->removePaths(remove);
    if (!node->children.empty()) {
        beginRemoveRows(folder, 0, int(node->children.size()) - 1);
        node->children.clear();
        endRemoveRows();
    }
    // Unread again, the folder shows its expand button and can be fetched once more.
    node->listed = false;
    // A closed folder forgets the checked file inside it.
    if (m_checked.startsWith(node->path.endsWith('/') ? node->path : node->path + QLatin1Char('/')))
        m_checked.clear();
}

// Linear search by exact name; the first match wins.
FileSystemModel::Node* FileSystemModel::findChild(const Node* parent, const QString& name) const {
    for (const auto& child : parent->children)
        if (child->entry.name == name)
            return child.get();
    return nullptr;
}

// The place with the longest path that holds the given one: with places "/" and "/home/u",
// "/home/u/a" goes to "/home/u". Only an exact match or a prefix ending in a slash counts, so
// "/home/us" is not inside "/home/u".
FileSystemModel::Node* FileSystemModel::placeOf(const QString& path) const {
    Node* place = nullptr;
    for (const auto& candidate : m_root->children) {
        const QString& base = candidate->path;
        const bool holds =
            path == base || path.startsWith(base.endsWith('/') ? base : base + QLatin1Char('/'));
        if (holds && (!place || base.size() > place->path.size()))
            place = candidate.get();
    }
    return place;
}

// Looks only at folders already read; nothing is read here, so an unread folder on the way gives
// nullptr.
FileSystemModel::Node* FileSystemModel::findPath(const QString& path) const {
    // The place that holds the path most nearly, then one name per folder.
    Node* place = placeOf(path);
    if (!place)
        return nullptr;
    Node* at = place;
    // What follows the place, one name per element: place "/home/u" and path "/home/u/a/b.png"
    // give "a" and "b.png"; empty parts from doubled slashes are skipped.
    const QStringList parts = path.mid(place->path.size()).split('/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        at = findChild(at, part);
        if (!at)
            return nullptr;
    }
    return at;
}

QModelIndex FileSystemModel::indexOfPath(const QString& path) const {
    // cleanPath brings the text to the stored form, for instance "/a//b/../c" to "/a/c".
    return indexOf(findPath(QDir::cleanPath(path)));
}

// Unlike findPath, reads each unread folder on the way, and returns the deepest row reached: if
// "b" is missing under "/home/u/a", the index of "a" comes back, as it does when a file stands
// where a folder is needed.
QModelIndex FileSystemModel::reveal(const QString& rawPath, bool isFile) {
    const QString path = QDir::cleanPath(rawPath);
    Node* place = placeOf(path);
    if (!place)
        return {};
    Node* at = place;
    const QStringList parts = path.mid(place->path.size()).split('/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        if (!at->listed)
            list(indexOf(at));
        Node* next = findChild(at, parts[i]);
        const bool last = i + 1 == parts.size();
        // A file made since the folder was read: read it once more.
        if (!next && last && isFile && QFileInfo::exists(path)) {
            list(indexOf(at));
            next = findChild(at, parts[i]);
        }
        if (!next || (!last && !next->entry.folder))
            return indexOf(at);
        at = next;
    }
    return indexOf(at);
}

// Builds each key once per child and moves the Nodes out and back in sorted order; the child's id
// goes into the key along with name, kind, size and stamp.
void FileSystemModel::sortChildren(Node* node) {
    std::vector<std::pair<FileSortKey, std::unique_ptr<Node>>> rows;
    rows.reserve(node->children.size());
    for (auto& child : node->children) {
        FileSortKey key;
        key.name = PathBytes(child->entry.name);
        key.folder = child->entry.folder;
        key.size = child->entry.size;
        key.stamp = stampOf(child->entry);
        // Milliseconds since midnight of the stamp, or -1 when it is unknown.
        key.timeOfDay =
            key.stamp == INT64_MIN
                ? -1
                : QDateTime::fromMSecsSinceEpoch(key.stamp).time().msecsSinceStartOfDay();
        key.id = child->id;
        rows.emplace_back(std::move(key), std::move(child));
    }
    std::sort(rows.begin(), rows.end(),
              [this](const auto& a, const auto& b) { return m_sort.Less(a.first, b.first); });
    for (std::size_t i = 0; i < rows.size(); ++i)
        node->children[i] = std::move(rows[i].second);
    node->renumber();
}

// The root's children, the places, keep the order they were given; only folders already read are
// sorted below.
void FileSystemModel::sortAll(Node* node) {
    if (node != m_root.get())
        sortChildren(node);
    for (auto& child : node->children)
        if (child->listed)
            sortAll(child.get());
}

// Each persistent index is recorded as Node and column before sorting and rebuilt from the Node's
// new row afterwards, so selections and the current row follow their files.
void FileSystemModel::resort() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<Node*, int>> nodes;
    nodes.reserve(std::size_t(before.size()));
    for (const QModelIndex& index : before)
        nodes.emplace_back(nodeAt(index), index.column());
    sortAll(m_root.get());
    QModelIndexList after;
    after.reserve(before.size());
    for (const auto& [node, column] : nodes)
        after << indexOf(node, column);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileSystemModel::setSortState(const FileSortState& state) {
    m_sort = state;
    resort();
}

// The stamp decides both the sort order and the shown dates and times, hence the re-sort.
void FileSystemModel::setTimeStamp(TimeStampKind kind) {
    m_stamp = kind;
    resort();
    // Only the top-level rows' Date and Time cells are reported changed.
    if (rowCount() > 0)
        emit dataChanged(index(0, 2), index(rowCount() - 1, 3));
    // Rows below the top: the whole view repaints them on layoutChanged.
}

void FileSystemModel::setMask(const QString& text) {
    // The mask is only stored; matchesMask applies it, and folders always pass it.
    m_mask = FileMask(PathBytes(text));
}

bool FileSystemModel::matchesMask(const QModelIndex& index) const {
    const Node* node = nodeAt(index);
    return node->entry.folder || m_mask.Matches(PathBytes(node->entry.name));
}

// Setting the same path again emits nothing. Otherwise the rows of the old and new path are
// reported changed, but only if they are already read into the tree; an empty path is skipped.
void FileSystemModel::setCheckedPath(const QString& path) {
    if (path == m_checked)
        return;
    const QString old = m_checked;
    m_checked = path;
    for (const QString& changed : {old, path})
        if (Node* node = changed.isEmpty() ? nullptr : findPath(changed)) {
            const QModelIndex index = indexOf(node);
            emit dataChanged(index, index, {Qt::CheckStateRole});
        }
}

} // namespace plimo
