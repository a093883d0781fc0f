/*
 * Presents a ThemeTree as a one-column Qt item model in which each index's internal pointer is its
 * ThemeNode. The model registers as the tree's observer on construction and unregisters in the
 * destructor. Row insertions and removals are forwarded as begin/end pairs at once. Record changes
 * made during a batch are kept, without duplicates, in m_changed and announced by FlushChanges
 * when the batch ends or before rows are removed. Check and caption edits are handed to the hooks,
 * and the tree's own events bring the results back.
 */
#include "gui/themes/ThemeTreeModel.h"

#include "core/themes/ThemeImages.h"
#include "gui/common/TextCodec.h"

#include <algorithm>
#include <unordered_map>

namespace plimo {

namespace {

// Any value not listed falls through to Qt::Unchecked.
Qt::CheckState QtCheckState(CheckState state) {
    switch (state) {
    case CheckState::Checked:
        return Qt::Checked;
    case CheckState::Mixed:
        return Qt::PartiallyChecked;
    case CheckState::Unchecked:
        break;
    }
    return Qt::Unchecked;
}

// The inverse of QtCheckState; any other Qt state also becomes Unchecked.
CheckState CoreCheckState(Qt::CheckState state) {
    switch (state) {
    case Qt::Checked:
        return CheckState::Checked;
    case Qt::PartiallyChecked:
        return CheckState::Mixed;
    case Qt::Unchecked:
        break;
    }
    return CheckState::Unchecked;
}

} // namespace

ThemeTreeModel::ThemeTreeModel(ThemeTree& tree, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree) {
    m_tree.AddObserver(this);
}

ThemeTreeModel::~ThemeTreeModel() {
    m_tree.RemoveObserver(this);
}

// Only ForegroundRole changes here, so the model announces it for the top level and then for the
// children of every node that has any.
void ThemeTreeModel::setColors(const ThemeTreeColors& colors) {
    m_colors = colors;
    EmitForegroundChanged(nullptr);
    m_tree.Walk([this](const ThemeNode* node) {
        if (node->HasChildren())
            EmitForegroundChanged(node);
        return true;
    });
}

void ThemeTreeModel::EmitForegroundChanged(const ThemeNode* parent) {
    // For example, a parent with 4 children gets a single signal for rows 0 to 3 of column 0; a
    // parent with none gets no signal.
    const int rows = int(m_tree.ChildCountOf(parent));
    if (rows == 0)
        return;
    const QModelIndex parentIndex = index(parent);
    emit dataChanged(index(0, 0, parentIndex), index(rows - 1, 0, parentIndex),
                     {Qt::ForegroundRole});
}

QModelIndex ThemeTreeModel::index(const ThemeNode* node) const {
    if (!node)
        return {};
    // Only a node reachable from the top level through its parents belongs to this tree.
    for (const ThemeNode* n = node; n; n = n->Parent()) {
        const int row = n->Row();
        const ThemeNode* parent = n->Parent();
        if (row < 0 || std::size_t(row) >= m_tree.ChildCountOf(parent) ||
            m_tree.ChildOf(parent, std::size_t(row)) != n)
            return {};
    }
    return createIndex(node->Row(), 0, const_cast<ThemeNode*>(node));
}

ThemeNode* ThemeTreeModel::nodeAt(const QModelIndex& index) const {
    // Indexes of other models are refused, because their internal pointers are not ThemeNodes.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ThemeNode*>(index.internalPointer());
}

QModelIndex ThemeTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists; a parent index in any other column has no children.
    if (row < 0 || column != 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const ThemeNode* parentNode = nodeAt(parent);
    // A valid parent index that carries no node has no children; an invalid parent means the top
    // level, which nodeAt maps to nullptr.
    if (parent.isValid() && !parentNode)
        return {};
    // Row was checked to be non-negative above, so the cast to size_t cannot wrap.
    if (std::size_t(row) >= m_tree.ChildCountOf(parentNode))
        return {};
    return createIndex(row, 0, m_tree.ChildOf(parentNode, std::size_t(row)));
}

QModelIndex ThemeTreeModel::parent(const QModelIndex& child) const {
    const ThemeNode* node = nodeAt(child);
    ThemeNode* parentNode = node ? node->Parent() : nullptr;
    // Top-level nodes have no parent node, which gives the invalid root index Qt expects.
    if (!parentNode)
        return {};
    return createIndex(parentNode->Row(), 0, parentNode);
}

int ThemeTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const ThemeNode* node = nodeAt(parent);
    if (parent.isValid() && !node)
        return 0;
    return int(m_tree.ChildCountOf(node));
}

int ThemeTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.column() > 0 ? 0 : 1;
}

// A theme made from a list shows its expand button before its file is read.
bool ThemeTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return !m_tree.Empty();
    const ThemeNode* node = nodeAt(parent);
    // HasChildrenMark shows an expand arrow while rowCount is still 0.
    return node && parent.column() == 0 && (node->HasChildren() || node->HasChildrenMark);
}

QVariant ThemeTreeModel::data(const QModelIndex& index, int role) const {
    ThemeNode* node = nodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FromBytes(node->Caption());
    case Qt::CheckStateRole:
        // Nodes of type None get no check box at all.
        if (node->Type == CheckType::None)
            return {};
        return int(QtCheckState(node->State));
    case Qt::ForegroundRole:
        // Only item nodes take the configured color; other nodes use the view's default.
        if (!node->IsItem())
            return {};
        return m_tree.Kind() == ThemeKind::Selectors ? m_colors.selector : m_colors.property;
    case ValuesRole:
        return FromBytes(node->Data.Values);
    case CheckTypeRole:
        return int(node->Type);
    case NodePointerRole:
        return QVariant::fromValue(quintptr(node));
    case ImageIndexRole:
        // With a lookup set, the image is worked out by ThemeImageOf; without one, the stored
        // ImageIndex is returned as it is.
        return m_icons ? ThemeImageOf(m_tree, node, *m_icons) : int(node->Data.ImageIndex);
    default:
        return {};
    }
}

bool ThemeTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    ThemeNode* node = nodeAt(index);
    if (!node)
        return false;
    if (role == Qt::CheckStateRole) {
        bool ok = false;
        const int state = value.toInt(&ok);
        // Refused if the value is not an integer, the node has no check box, or no hook is set;
        // the model never changes State itself.
        if (!ok || node->Type == CheckType::None || !m_checkHook)
            return false;
        // The core changes the marks; the tree's events bring them back here.
        return m_checkHook(node, CoreCheckState(Qt::CheckState(state)));
    }
    if (role == Qt::EditRole) {
        if (!m_captionHook)
            return false;
        // Typed text is encoded like the caption it replaces, so Latin-1 themes stay Latin-1.
        m_captionHook(node, ToBytes(value.toString(), EncodingOf(node->Caption())));
        // Reports success whenever a hook exists, because the hook returns no result.
        return true;
    }
    return false;
}

Qt::ItemFlags ThemeTreeModel::flags(const QModelIndex& index) const {
    const ThemeNode* node = nodeAt(index);
    // An invalid index here is the top level.
    if (!node)
        return Qt::ItemIsDropEnabled; // the top level takes drops
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                          Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // Groups are not auto-tristate: the core works their states out from the project.
    if (node->Type != CheckType::None)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QHash<int, QByteArray> ThemeTreeModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(ValuesRole, "values");
    names.insert(CheckTypeRole, "checkType");
    names.insert(NodePointerRole, "node");
    names.insert(ImageIndexRole, "imageIndex");
    return names;
}

// --- the tree's events

void ThemeTreeModel::BatchEnded() {
    FlushChanges();
}

void ThemeTreeModel::ItemsAboutToBeInserted(ThemeNode* parent, int first, int last) {
    beginInsertRows(index(parent), first, last);
}

void ThemeTreeModel::ItemsInserted(ThemeNode*, int, int) {
    endInsertRows();
}

void ThemeTreeModel::ItemsAboutToBeRemoved(ThemeNode* parent, int first, int last) {
    // Changes still held back may concern the rows that go: announce them while they stand.
    FlushChanges();
    beginRemoveRows(index(parent), first, last);
}

void ThemeTreeModel::ItemsRemoved(ThemeNode*, int, int) {
    endRemoveRows();
}

void ThemeTreeModel::ItemChanged(ThemeNode* node) {
    if (m_tree.InBatch()) {
        // The set keeps each node from being queued twice, while the vector keeps the order of
        // first changes.
        if (m_changedSet.insert(node).second)
            m_changed.push_back(node);
        return;
    }
    // Outside a batch, each change becomes its own signal with no roles listed, so views treat
    // every role as changed.
    const QModelIndex at = index(node);
    if (at.isValid())
        emit dataChanged(at, at);
}

void ThemeTreeModel::FlushChanges() {
    if (m_changed.empty())
        return;
    std::vector<ThemeNode*> changed;
    // The buffers are emptied before any signal is emitted.
    changed.swap(m_changed);
    m_changedSet.clear();
    // One range per parent, from its first to its last changed row.
    struct Range {
        QModelIndex parent;
        int first;
        int last;
    };
    std::vector<Range> ranges;
    std::unordered_map<const ThemeNode*, std::size_t> rangeOf;
    for (ThemeNode* node : changed) {
        const QModelIndex at = index(node);
        // Nodes that have left the tree since they changed are skipped.
        if (!at.isValid())
            continue;
        // Grouped by parent: changed rows 5, 2 and 7 under one parent become a single range from 2
        // to 7, which also covers the unchanged rows 3, 4 and 6.
        auto [it, added] = rangeOf.try_emplace(node->Parent(), ranges.size());
        if (added) {
            ranges.push_back({at.parent(), at.row(), at.row()});
        } else {
            Range& range = ranges[it->second];
            range.first = std::min(range.first, at.row());
            range.last = std::max(range.last, at.row());
        }
    }
    // The ranges are emitted in the order in which their parents first appeared.
    for (const Range& range : ranges)
        emit dataChanged(index(range.first, 0, range.parent), index(range.last, 0, range.parent));
}

} // namespace plimo
