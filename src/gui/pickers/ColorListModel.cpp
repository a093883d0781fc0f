/*
 * Presents a ColorList as a two-level Qt item model. The list's top-level items are the top-level
 * rows, and their children form the only level below them. Each index carries in its internal id
 * the heading it belongs to, so itemAt, parent and rowCount find their item without stored
 * pointers. Marks are read from the list and are changed only through synchroniseMarks, which
 * follows a value text; a user's check is passed on as itemChecked for the page to write. A header
 * click sorts through the list, and persistent indexes of children are moved to their items' new
 * rows.
 */
#include "gui/pickers/ColorListModel.h"

#include "core/project/ItemImages.h"

#include <QColor>
#include <QIcon>

namespace plimo {

namespace {

// internalId: 0 for a top-level row, else 1 + the row of its heading.
constexpr quintptr kTop = 0;

// One header cell: its caption and its tool tip; an empty hint gives no tool tip.
struct Heading {
    const char* caption;
    const char* hint;
};
// One heading per column in column order, looked up by section in headerData.
constexpr Heading kHeadings[ColorColumnCount] = {
    {"Name", ""}, {"R", "Red"},       {"G", "Green"},     {"B", "Blue"},
    {"H", "Hue"}, {"L", "Luminance"}, {"S", "Saturation"}};

} // namespace

ColorListModel::ColorListModel(QObject* parent) : QAbstractItemModel(parent) {}

// Both are optional. Without icons ImageOf gives -1, and without images data gives no decoration.
void ColorListModel::setIcons(IconLookup* icons, ImageSource images) {
    m_icons = icons;
    m_images = std::move(images);
}

void ColorListModel::build() {
    // A full reset, since building replaces every row; views drop all their indexes.
    beginResetModel();
    m_list.Build();
    endResetModel();
}

const ColorItem* ColorListModel::itemAt(const QModelIndex& index) const {
    // Indexes of another model are refused, since their internal ids mean nothing here.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto& top = m_list.TopLevel();
    if (index.internalId() == kTop)
        return index.row() < int(top.size()) ? &top[std::size_t(index.row())] : nullptr;
    const auto& group = top[std::size_t(index.internalId() - 1)];
    return index.row() < int(group.Children.size()) ? &group.Children[std::size_t(index.row())]
                                                    : nullptr;
}

// A negative child addresses a top-level row. indexOf(3, -1) is top row 3, while indexOf(3, 5) is
// row 5 under top row 3, with id 4.
QModelIndex ColorListModel::indexOf(int top, int child, int column) const {
    if (child < 0)
        return createIndex(top, column, kTop);
    return createIndex(child, column, quintptr(top) + 1);
}

// The list sets its marks from the text, and then every mark column is announced. There is one
// range over the top-level rows and one per group, since a dataChanged range must share a single
// parent.
std::optional<ParsedColor> ColorListModel::synchroniseMarks(std::string_view valueText) {
    auto read = m_list.SynchroniseMarks(valueText);
    const int rows = rowCount();
    if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
        for (int row = 0; row < rows; ++row)
            if (const int n = rowCount(index(row, 0)); n > 0)
                emit dataChanged(indexOf(row, 0), indexOf(row, n - 1), {Qt::CheckStateRole});
    }
    return read;
}

QModelIndex ColorListModel::firstChecked() const {
    const auto at = m_list.FirstChecked();
    // at holds the top row and the child row, and indexOf takes a negative child row as a
    // top-level item.
    return at ? indexOf(at->first, at->second) : QModelIndex();
}

void ColorListModel::headerClick(int column) {
    // The layout signals around the sort let views keep their persistent indexes, such as the
    // current row and the selection, instead of being reset.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Children move within their group only: remember each persistent index's item.
    const QModelIndexList before = persistentIndexList();
    // Each persistent index is remembered by its group id and its item's Order, which finds the
    // item again after sorting; -1 when the index has no item.
    std::vector<std::pair<quintptr, int>> orders;
    for (const QModelIndex& i : before) {
        const ColorItem* item = itemAt(i);
        orders.emplace_back(i.internalId(), item ? item->Order : -1);
    }
    m_list.HeaderClick(column);
    QModelIndexList after;
    for (std::size_t k = 0; k < std::size_t(before.size()); ++k) {
        const QModelIndex& i = before[qsizetype(k)];
        // Top-level indexes are passed on unchanged, since the sort moves children only within
        // their groups.
        if (orders[k].first == kTop) {
            after.append(i);
            continue;
        }
        const auto& children = m_list.TopLevel()[std::size_t(orders[k].first - 1)].Children;
        int row = i.row();
        // The child with the remembered Order gives the new row; if none matches, the old row
        // stays.
        for (std::size_t r = 0; r < children.size(); ++r)
            if (children[r].Order == orders[k].second)
                row = int(r);
        after.append(createIndex(row, i.column(), orders[k].first));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex ColorListModel::index(int row, int column, const QModelIndex& parent) const {
    // A row or column out of range gives an invalid index.
    if (row < 0 || column < 0 || column >= ColorColumnCount || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, kTop);
    // A child's id is its heading's row + 1, which lets parent() rebuild the heading's index: a
    // child under top row 2 has id 3.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex ColorListModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kTop)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kTop);
}

int ColorListModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(m_list.TopLevel().size());
    // Only column 0 of a top-level row has children. Children never have any, which keeps the tree
    // two levels deep.
    if (parent.column() != 0 || parent.internalId() != kTop)
        return 0;
    const ColorItem* item = itemAt(parent);
    return item ? int(item->Children.size()) : 0;
}

int ColorListModel::columnCount(const QModelIndex&) const {
    return ColorColumnCount;
}

int ColorListModel::ImageOf(const ColorItem& item) const {
    // Groups have no image. Special items take the icon of their name, and colors take a swatch
    // asked for by value and hexadecimal text.
    if (!m_icons || item.Kind == ColorItemKind::Group)
        return -1;
    if (item.Kind == ColorItemKind::Special)
        return m_icons->IconIndexOf(item.Name);
    return m_icons->ColorSwatchOf(item.Value, ColorToHexadecimal(item.Value));
}

QVariant ColorListModel::data(const QModelIndex& index, int role) const {
    const ColorItem* item = itemAt(index);
    if (!item)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tool tip repeats the cell text, so a clipped name can be read in full.
        return QString::fromStdString(ColorList::CellText(*item, column));
    case Qt::DecorationRole:
        // Only the name column shows a picture, and only when an image source is set.
        if (column == 0 && m_images) {
            const int image = ImageOf(*item);
            if (image >= 0)
                return m_images(image);
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // The channels in their own colors; names and H, L, S in the text color.
        if (column == 1)
            return QColor(Qt::red);
        if (column == 2)
            return QColor(Qt::darkGreen);
        if (column == 3)
            return QColor(Qt::blue);
        return {};
    case Qt::CheckStateRole:
        // Groups have no mark; the list's Checked flag gives the state.
        if (column != 0 || item->Kind == ColorItemKind::Group)
            return {};
        return item->Checked ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool ColorListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const ColorItem* item = itemAt(index);
    if (!item || role != Qt::CheckStateRole || index.column() != 0 ||
        item->Kind == ColorItemKind::Group)
        return false;
    // A radio mark: checking is the user's choice, unchecking by a click is not offered.
    if (value.toInt() != Qt::Checked)
        return false;
    // Returns true with the item unchanged. Its mark moves only once the page has written the
    // value and synchroniseMarks runs.
    emit itemChecked(index);
    return true;
}

Qt::ItemFlags ColorListModel::flags(const QModelIndex& index) const {
    const ColorItem* item = itemAt(index);
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (item->Kind != ColorItemKind::Group && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    // ItemNeverHasChildren lets the view skip asking for the children of leaf rows.
    if (item->Children.empty())
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant ColorListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColorColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kHeadings[section].caption);
    // A column with an empty hint, such as Name, gets no tool tip.
    if (role == Qt::ToolTipRole && *kHeadings[section].hint)
        return QString::fromLatin1(kHeadings[section].hint);
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

} // namespace plimo
