/*
 * Adapts the core project tree to a one-column Qt item model whose rows are the children each item
 * shows. Qt's calls (index, parent, rowCount, data) resolve rows through two records kept here:
 * the set of items treated as hidden and, for each parent with a hidden child, the sorted tree
 * rows of its shown children. The tree's observer callbacks update those records and turn changes
 * into begin/end row signals. Inserted rows gather into one pending run that stays out of the
 * model until Flush announces it, and removals or visibility changes outside that run flush it
 * first.
 */
#include "gui/project/ProjectTreeModel.h"

#include "core/project/ItemImages.h"
#include "gui/common/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plimo {

ProjectTreeModel::ProjectTreeModel(ProjectTree& tree, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree) {
    bool anyHidden = false;
    for (std::size_t i = 0; i < m_tree.TopLevelCount(); ++i) {
        ReadHidden(m_tree.TopLevel(i));
        anyHidden = anyHidden || !m_tree.TopLevel(i)->Visible;
    }
    // ReadHidden builds the shown-row list only for items below the top level, so the top level's
    // own list is built here, and only when some top-level item is hidden.
    if (anyHidden)
        RebuildRows(nullptr);
    // Registered only after both records are filled, so the first tree event finds them complete.
    m_tree.AddObserver(this);
}

ProjectTreeModel::~ProjectTreeModel() {
    // Unregisters so that the tree sends no further events to a destroyed model.
    m_tree.RemoveObserver(this);
}

ProjectItem* ProjectTreeModel::itemAt(const QModelIndex& index) const {
    // An index of another model yields nullptr, the same as the root, so a caller that must tell
    // the two apart checks index.model() itself, as rowCount does.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ProjectItem*>(index.internalPointer());
}

QModelIndex ProjectTreeModel::index(const ProjectItem* item) {
    if (!item)
        return {};
    // A pending item has no model row yet, and flushing its run gives it one; a detached item is
    // not flushed for, and Exposed then yields an invalid index.
    if (IsPending(item) && Attached(item))
        Flush();
    return Exposed(item) ? IndexOf(item) : QModelIndex();
}

void ProjectTreeModel::setColors(const ProjectTreeColors& colors) {
    m_colors = colors;
    // Every row may change its look; no row moves, so no persistent index changes.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QString ProjectTreeModel::displayText(const ProjectItem& item) {
    // Each part decoded on its own, so that the name is the text's first characters (the
    // delegate colors them) even when the value is in another encoding.
    QString text = FromBytes(item.Name());
    // Example: a property named color with value red and the important flag shows as "color: red !
    // important".
    if (item.Kind() == ItemKind::Property) {
        text += QStringLiteral(": ") + FromBytes(item.Data.Value);
        if (item.Data.Important)
            text += QStringLiteral(" ! important");
    }
    return text;
}

// --- QAbstractItemModel

QModelIndex ProjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists, and children hang only from column-0 parents; a foreign parent, or a
    // row at or past the shown count, gives an invalid index.
    if (row < 0 || column != 0 || parent.column() > 0)
        return {};
    const ProjectItem* container = itemAt(parent);
    if (parent.isValid() && !container)
        return {};
    if (row >= RowCountOf(container))
        return {};
    // The internal pointer is the item itself, which itemAt reads back; ChildAtRow maps the model
    // row past any pending run and through the shown-row list to a tree row.
    return createIndex(row, 0, ChildAtRow(container, row));
}

QModelIndex ProjectTreeModel::parent(const QModelIndex& child) const {
    const ProjectItem* item = itemAt(child);
    // A top-level item's parent is nullptr, which IndexOf turns into the invalid root index.
    return item ? IndexOf(item->Parent()) : QModelIndex();
}

int ProjectTreeModel::rowCount(const QModelIndex& parent) const {
    // The model check matters: itemAt returns nullptr for a foreign index, which would otherwise
    // be counted as the root.
    if (parent.column() > 0 || (parent.isValid() && parent.model() != this))
        return 0;
    return RowCountOf(itemAt(parent));
}

int ProjectTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.column() > 0 ? 0 : 1;
}

bool ProjectTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return RowCountOf(nullptr) > 0;
    const ProjectItem* item = itemAt(parent);
    // An unread file gets an expand arrow while it has no rows, and expanding it leads the view to
    // canFetchMore and fetchMore.
    return item && parent.column() == 0 && (RowCountOf(item) > 0 || HasUnreadContent(item));
}

QVariant ProjectTreeModel::data(const QModelIndex& index, int role) const {
    // Not const: the image of an item is worked out the first time it is asked for.
    ProjectItem* item = itemAt(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return displayText(*item);
    case Qt::ForegroundRole: {
        // Only selectors and comments get a color; other kinds, or a color left invalid in the
        // options, return no value, so the view uses its own.
        QColor color = item->Kind() == ItemKind::Selector  ? m_colors.Selector
                       : item->Kind() == ItemKind::Comment ? m_colors.Comment
                                                           : QColor();
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case KindRole:
        return int(item->Kind());
    case NameRole:
        return FromBytes(item->Name());
    case ValueRole:
        return FromBytes(item->Data.Value);
    case ImportantRole:
        return item->Data.Important;
    case ItemPointerRole:
        return QVariant::fromValue(quintptr(item));
    case ImageIndexRole:
        // Images are worked out when first shown: a large sheet reads without icon lookups.
        if (item->Data.ImageIndex == -2 && m_icons) {
            // Example: an image of 40000 is past 32767, so the stored -2 stays and the next call
            // works the image out again.
            const int image = ImageIndexOf(item, *m_icons);
            // The record keeps 16 bits; an image past them (a sheet of thousands of distinct
            // colors) is worked out again each time it is asked for.
            if (image <= std::numeric_limits<std::int16_t>::max())
                item->Data.ImageIndex = std::int16_t(image);
            return image;
        }
        // Reached with the stored value, -2 included, when no icon lookup is set.
        return int(item->Data.ImageIndex);
    default:
        return {};
    }
}

Qt::ItemFlags ProjectTreeModel::flags(const QModelIndex& index) const {
    if (!itemAt(index))
        return Qt::NoItemFlags;
    // Every item is selectable and can be dragged; none is editable.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

bool ProjectTreeModel::canFetchMore(const QModelIndex& parent) const {
    const ProjectItem* item = itemAt(parent);
    return item && HasUnreadContent(item);
}

void ProjectTreeModel::fetchMore(const QModelIndex& parent) {
    ProjectItem* item = itemAt(parent);
    if (item && HasUnreadContent(item) && m_fetchMore)
        m_fetchMore(item);
}

// --- rows

const std::vector<int>* ProjectTreeModel::ShownRows(const ProjectItem* parent) const {
    // With nothing hidden anywhere the map is empty and every parent maps rows one to one, with no
    // hash look-up.
    if (m_shownRows.empty())
        return nullptr;
    auto it = m_shownRows.find(parent);
    return it == m_shownRows.end() ? nullptr : &it->second;
}

int ProjectTreeModel::ChildCount(const ProjectItem* parent) const {
    return int(m_tree.ChildCountOf(parent));
}

int ProjectTreeModel::ShownCount(const ProjectItem* parent) const {
    const std::vector<int>* rows = ShownRows(parent);
    return rows ? int(rows->size()) : ChildCount(parent);
}

// The number of shown children before a tree row.
int ProjectTreeModel::ShownBefore(const ProjectItem* parent, int treeRow) const {
    const std::vector<int>* rows = ShownRows(parent);
    if (!rows)
        return treeRow;
    // Example: with shown rows {0, 2, 3}, tree row 3 gives 2, and the hidden tree row 1 gives 1,
    // the count of shown rows below it.
    return int(std::lower_bound(rows->begin(), rows->end(), treeRow) - rows->begin());
}

int ProjectTreeModel::TreeRowOfShown(const ProjectItem* parent, int shownRow) const {
    const std::vector<int>* rows = ShownRows(parent);
    // shownRow must be below ShownCount(parent); no bounds check is made.
    return rows ? (*rows)[std::size_t(shownRow)] : shownRow;
}

bool ProjectTreeModel::IsHidden(const ProjectItem* item) const {
    return !m_hidden.empty() && m_hidden.contains(item);
}

int ProjectTreeModel::RowCountOf(const ProjectItem* parent) const {
    int count = ShownCount(parent);
    // Example: 5 shown children, 2 of them in a pending run, leave 3 model rows.
    if (m_pending.count > 0 && m_pending.parent == parent)
        count -= m_pending.shown;
    return count;
}

ProjectItem* ProjectTreeModel::ChildAtRow(const ProjectItem* parent, int row) const {
    // Model rows at or after the run's start skip its unannounced rows: with shownFirst 2 and
    // shown 3, model row 2 is shown row 5.
    if (m_pending.count > 0 && m_pending.parent == parent && row >= m_pending.shownFirst)
        row += m_pending.shown;
    return m_tree.ChildOf(parent, std::size_t(TreeRowOfShown(parent, row)));
}

int ProjectTreeModel::RowOf(const ProjectItem* item) const {
    const ProjectItem* parent = item->Parent();
    int row = ShownBefore(parent, item->Row());
    // The inverse of ChildAtRow: shown rows after the pending run move back by the run's shown
    // count.
    if (m_pending.count > 0 && m_pending.parent == parent && row >= m_pending.shownFirst)
        row -= m_pending.shown;
    return row;
}

QModelIndex ProjectTreeModel::IndexOf(const ProjectItem* item) const {
    return item ? createIndex(RowOf(item), 0, item) : QModelIndex();
}

// A file item whose content has not been read shows an expand button; expanding reads it.
bool ProjectTreeModel::HasUnreadContent(const ProjectItem* item) const {
    return item->HasChildrenMark && !item->ContentLoaded && item->ChildCount() == 0;
}

// A detached item (taken out by a move) reports itself as row 0 of the top level.
bool ProjectTreeModel::Attached(const ProjectItem* item) const {
    // Climbs to the root; only a root still stored at its own row among the top-level items counts
    // as in the tree.
    while (const ProjectItem* up = item->Parent())
        item = up;
    std::size_t row = std::size_t(item->Row());
    return row < m_tree.TopLevelCount() && m_tree.TopLevel(row) == item;
}

bool ProjectTreeModel::IsPending(const ProjectItem* item) const {
    if (m_pending.count == 0)
        return false;
    // Climbs to the ancestor whose parent is the run's parent, and the item is pending when that
    // ancestor lies in the run; this also covers anything added below a pending item.
    for (; item; item = item->Parent())
        if (item->Parent() == m_pending.parent) {
            int row = item->Row();
            return row >= m_pending.first && row < m_pending.first + m_pending.count;
        }
    return false;
}

bool ProjectTreeModel::ContinuesRun(const ProjectItem* parent, int treeRow) const {
    // A row equal to first + count continues the run, so rows appended right after it join it: a
    // run with first 4 and count 3 takes a new row 7.
    return m_pending.count > 0 && m_pending.parent == parent && treeRow >= m_pending.first &&
           treeRow <= m_pending.first + m_pending.count;
}

bool ProjectTreeModel::Exposed(const ProjectItem* item) const {
    if (!item)
        return false;
    // Each ancestor is checked against the hidden record, not its Visible flag, so the answer
    // matches what views were told.
    for (const ProjectItem* up = item; up; up = up->Parent())
        if (IsHidden(up))
            return false;
    return !IsPending(item) && Attached(item);
}

// --- following the tree

void ProjectTreeModel::Flush() {
    // Inside beginInsertRows a connected slot may call index(item) and so reach Flush;
    // m_announcing makes that inner call return.
    if (m_pending.count == 0 || m_announcing)
        return;
    PendingRun run = m_pending;
    // A run of hidden rows only adds no model rows, so it is dropped without a signal.
    if (run.shown == 0) {
        m_pending = {};
        return;
    }
    m_announcing = true;
    // The run stays pending during beginInsertRows, so the model still shows the old rows while
    // views prepare; it is cleared before endInsertRows so that the new rows exist when views read
    // them.
    beginInsertRows(IndexOf(run.parent), run.shownFirst, run.shownFirst + run.shown - 1);
    m_announcing = false;
    m_pending = {};
    endInsertRows();
}

// Only reachable parents flush here: insertions under a hidden or pending parent are ignored by
// ItemsInserted as well.
void ProjectTreeModel::ItemsAboutToBeInserted(ProjectItem* parent, int first, int /*last*/) {
    // Decided while the tree still matches the model: a run that this row does not
    // continue is announced now.
    if (m_pending.count > 0 && !ContinuesRun(parent, first) && Reachable(parent))
        Flush();
}

void ProjectTreeModel::ItemsInserted(ProjectItem* parent, int first, int last) {
    // The new items' hidden flags are recorded first so that RowsInserted leaves the hidden ones
    // out of the parent's shown list.
    for (int row = first; row <= last; ++row)
        ReadHidden(m_tree.ChildOf(parent, std::size_t(row)));
    RowsInserted(parent, first, last);
    if (!Reachable(parent))
        return;
    int count = last - first + 1;
    // Counted after RowsInserted has updated the list: inserting tree rows 3 to 4, where row 4 is
    // hidden, gives shown 1.
    int shown = ShownBefore(parent, last + 1) - ShownBefore(parent, first);
    if (ContinuesRun(parent, first)) {
        m_pending.count += count;
        m_pending.shown += shown;
    } else {
        // A new run records where its rows will appear among the parent's shown rows.
        m_pending = {parent, first, count, ShownBefore(parent, first), shown};
    }
    // Outside a batch each insertion is announced at once; inside one, BatchEnded or a
    // non-continuing event announces it.
    if (!m_tree.InBatch())
        Flush();
}

void ProjectTreeModel::ItemsAboutToBeRemoved(ProjectItem* parent, int first, int last) {
    if (Reachable(parent)) {
        // Shown positions are taken before the tree drops the rows, while the shown list still
        // holds them.
        int shownFirst = ShownBefore(parent, first);
        int shownEnd = ShownBefore(parent, last + 1);
        if (m_pending.count > 0 && m_pending.parent == parent && first >= m_pending.first &&
            last < m_pending.first + m_pending.count) {
            // Rows that were never announced go without a word.
            m_pending.count -= last - first + 1;
            m_pending.shown -= shownEnd - shownFirst;
            if (m_pending.count == 0)
                m_pending = {};
        } else {
            // A removal outside the run announces the run first, so the removal is signalled
            // against rows the views already have; m_removing carries the pending endRemoveRows
            // over to ItemsRemoved.
            Flush();
            if (shownEnd > shownFirst) {
                beginRemoveRows(IndexOf(parent), shownFirst, shownEnd - 1);
                m_removing = true;
            }
        }
    }
    // Removing the whole top level drops both records at once instead of walking every item.
    if (!parent && first == 0 && last + 1 == int(m_tree.TopLevelCount())) {
        m_hidden.clear();
        m_shownRows.clear();
    } else {
        // The items are forgotten now, before the tree may destroy them, because Forget walks
        // their children.
        for (int row = first; row <= last; ++row)
            Forget(m_tree.ChildOf(parent, std::size_t(row)));
    }
}

void ProjectTreeModel::ItemsRemoved(ProjectItem* parent, int first, int last) {
    // The parent's shown list is shifted before endRemoveRows, so the model's rows match the tree
    // when views read them.
    RowsRemoved(parent, first, last);
    if (m_removing) {
        m_removing = false;
        endRemoveRows();
    }
}

void ProjectTreeModel::ItemChanged(ProjectItem* item) {
    if (!item || !Attached(item))
        return;
    // Compares the record with the new flag: if they are equal, only the item's text or look
    // changed.
    bool wasShown = !IsHidden(item);
    if (wasShown == item->Visible) {
        if (Exposed(item)) {
            QModelIndex changed = IndexOf(item);
            emit dataChanged(changed, changed);
        }
        return;
    }
    const ProjectItem* parent = item->Parent();
    if (m_pending.count > 0 && m_pending.parent == parent && item->Row() >= m_pending.first &&
        item->Row() < m_pending.first + m_pending.count) {
        // A row inside the pending run changes only the run's shown count, with no signal, since
        // views have not seen it.
        m_pending.shown += item->Visible ? 1 : -1;
        SetShown(item, item->Visible);
        return;
    }
    // Under an unshown parent only the record changes; views hold no row there.
    if (!Reachable(parent)) {
        SetShown(item, item->Visible);
        return;
    }
    Flush();
    QModelIndex parentIndex = IndexOf(parent);
    // Taken before SetShown: a row being shown gets the place it will take, and a row being hidden
    // keeps its current place.
    int row = ShownBefore(parent, item->Row());
    if (item->Visible) {
        beginInsertRows(parentIndex, row, row);
        SetShown(item, true);
        endInsertRows();
    } else {
        beginRemoveRows(parentIndex, row, row);
        SetShown(item, false);
        endRemoveRows();
    }
}

void ProjectTreeModel::BatchEnded() {
    Flush();
}

// --- the record of hidden items

// An item that arrives brings its flags along (a moved item keeps them).
void ProjectTreeModel::ReadHidden(const ProjectItem* item) {
    // Walks the whole subtree, so an arriving branch brings every hidden descendant into the
    // record and gets a shown list for each parent with a hidden child.
    if (!item->Visible)
        m_hidden.insert(item);
    bool anyHidden = false;
    item->ForEachChild([&](const ProjectItem* child) {
        ReadHidden(child);
        anyHidden = anyHidden || !child->Visible;
    });
    if (anyHidden)
        RebuildRows(item);
}

// Builds the list from scratch by scanning the children; a parent whose children are all shown
// loses its entry, which keeps the one-to-one fast path.
void ProjectTreeModel::RebuildRows(const ProjectItem* parent) {
    int count = ChildCount(parent);
    std::vector<int> rows;
    rows.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row)
        if (!IsHidden(m_tree.ChildOf(parent, std::size_t(row))))
            rows.push_back(row);
    if (int(rows.size()) == count)
        m_shownRows.erase(parent);
    else
        m_shownRows[parent] = std::move(rows);
}

void ProjectTreeModel::RowsInserted(const ProjectItem* parent, int first, int last) {
    auto it = m_shownRows.find(parent);
    if (it == m_shownRows.end()) {
        for (int row = first; row <= last; ++row)
            if (IsHidden(m_tree.ChildOf(parent, std::size_t(row)))) {
                RebuildRows(parent);
                return;
            }
        return;
    }
    std::vector<int>& rows = it->second;
    // Example: shown rows {0, 2, 5} and tree rows 2 to 3 inserted, both shown: 2 and 5 shift to 4
    // and 7, then 2 and 3 go in, giving {0, 2, 3, 4, 7}.
    auto at = std::lower_bound(rows.begin(), rows.end(), first);
    for (auto later = at; later != rows.end(); ++later)
        *later += last - first + 1;
    std::vector<int> added;
    for (int row = first; row <= last; ++row)
        if (!IsHidden(m_tree.ChildOf(parent, std::size_t(row))))
            added.push_back(row);
    rows.insert(at, added.begin(), added.end());
}

void ProjectTreeModel::RowsRemoved(const ProjectItem* parent, int first, int last) {
    auto it = m_shownRows.find(parent);
    if (it == m_shownRows.end())
        return;
    std::vector<int>& rows = it->second;
    // Example: shown rows {0, 2, 3, 5} and tree rows 2 to 3 removed: 5 shifts down to 3 and rows 2
    // and 3 are erased, giving {0, 3}.
    auto from = std::lower_bound(rows.begin(), rows.end(), first);
    auto to = std::lower_bound(from, rows.end(), last + 1);
    for (auto later = to; later != rows.end(); ++later)
        *later -= last - first + 1;
    rows.erase(from, to);
    if (int(rows.size()) == ChildCount(parent))
        m_shownRows.erase(it);
}

// A removed item may be destroyed and its address reused: nothing of it may stay.
void ProjectTreeModel::Forget(const ProjectItem* item) {
    // With both records empty nothing can refer to the item, so the subtree walk is skipped.
    if (m_hidden.empty() && m_shownRows.empty())
        return;
    m_hidden.erase(item);
    m_shownRows.erase(item);
    item->ForEachChild([&](const ProjectItem* child) { Forget(child); });
}

void ProjectTreeModel::SetShown(const ProjectItem* item, bool shown) {
    const ProjectItem* parent = item->Parent();
    int row = item->Row();
    auto it = m_shownRows.find(parent);
    // Showing inserts the row in sorted order, and once the list covers every child the entry is
    // dropped.
    if (shown) {
        m_hidden.erase(item);
        if (it == m_shownRows.end())
            return;
        std::vector<int>& rows = it->second;
        rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
        if (int(rows.size()) == ChildCount(parent))
            m_shownRows.erase(it);
        return;
    }
    m_hidden.insert(item);
    // The parent's first hidden child starts a list of every other child's row: hiding row 1 of 4
    // gives {0, 2, 3}.
    if (it == m_shownRows.end()) {
        std::vector<int> rows;
        rows.reserve(std::size_t(ChildCount(parent)));
        for (int other = 0; other < ChildCount(parent); ++other)
            if (other != row)
                rows.push_back(other);
        m_shownRows.emplace(parent, std::move(rows));
        return;
    }
    std::vector<int>& rows = it->second;
    auto at = std::lower_bound(rows.begin(), rows.end(), row);
    // The row is erased only if it is present, so hiding an item that is already left out changes
    // nothing.
    if (at != rows.end() && *at == row)
        rows.erase(at);
}

} // namespace plimo
