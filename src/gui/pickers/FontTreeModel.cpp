/*
 * Exposes a FontTree as a three-level Qt item model: headings at the top, heads below them and
 * members below heads, in one column. Every index carries its position in internalId, so pathOf
 * and indexOf convert between indexes and FontPath without pointers into the tree, and index,
 * parent, rowCount, data and flags all go through that path. Nothing shows until build has filled
 * the tree. filter, setMarks and setPreviewHeight change the tree or a setting and then announce
 * every row as changed. Checking a row only emits fontChecked and leaves the marks to a later
 * setMarks.
 */
#include "gui/pickers/FontTreeModel.h"

#include "core/project/ItemImages.h"

#include <QIcon>

namespace plimo {

namespace {

// internalId: 0 for a heading; a head below heading h has 1 + h; a member of head i below
// heading h has kMember + (h << 24) + i.
constexpr quintptr kMember = 16;

// Maps a face's kind to the name that data() passes to IconIndexOf for a font row's icon; any
// other kind gives "Nothing".
std::string_view KindName(FontType type) {
    switch (type) {
    case FontType::Raster:
        return "Raster Font";
    case FontType::Vector:
        return "Vector Font";
    case FontType::TrueType:
        return "TrueType";
    case FontType::OpenType:
        return "OpenType";
    default:
        return "Nothing";
    }
}

} // namespace

FontTreeModel::FontTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void FontTreeModel::setIcons(IconLookup* icons, ImageSource images) {
    m_icons = icons;
    m_images = std::move(images);
}

void FontTreeModel::build(const std::vector<FontFace>& faces) {
    beginResetModel();
    m_tree.Build(faces);
    m_built = true;
    endResetModel();
}

// Reports every heading, every range of heads and every range of members as changed, walking the
// model through its own index and rowCount; an empty role list stands for all roles. Five headings
// of ten heads, each head with members, send 5 × (1 + 1 + 10) = 60 signals, and fewer when a level
// is empty.
void FontTreeModel::AllChanged(const QList<int>& roles) {
    for (int h = 0; h < rowCount(); ++h) {
        const QModelIndex heading = index(h, 0);
        emit dataChanged(heading, heading, roles);
        const int heads = rowCount(heading);
        if (heads == 0)
            continue;
        emit dataChanged(index(0, 0, heading), index(heads - 1, 0, heading), roles);
        for (int i = 0; i < heads; ++i) {
            const QModelIndex head = index(i, 0, heading);
            if (const int members = rowCount(head); members > 0)
                emit dataChanged(index(0, 0, head), index(members - 1, 0, head), roles);
        }
    }
}

void FontTreeModel::filter(const FontFilter& filter) {
    m_tree.Filter(filter);
    // Heads and members may have exchanged what they show.
    AllChanged({});
}

void FontTreeModel::setMarks(const std::vector<std::string>& names) {
    m_tree.SetMarks(names);
    AllChanged({Qt::CheckStateRole});
}

void FontTreeModel::setPreviewHeight(int pixels) {
    m_previewHeight = pixels;
    AllChanged({Qt::FontRole, Qt::SizeHintRole});
}

// Decodes internalId: 0 is a heading at this row, 1 to 15 is a head whose heading is the id less
// one, and from kMember up the bits above 24 hold the heading and the low 24 bits the head. For
// example, member 3 of head 7 under heading 2 has id 16 + (2 << 24) + 7 = 33554455, which gives
// back {2, 7, 3}. An invalid index, or one from another model, gives all -1.
FontPath FontTreeModel::pathOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return {-1, -1, -1};
    const quintptr id = index.internalId();
    if (id == 0)
        return {index.row(), -1, -1};
    if (id < kMember)
        return {int(id - 1), index.row(), -1};
    const quintptr packed = id - kMember;
    return {int(packed >> 24), int(packed & 0xFFFFFF), index.row()};
}

// Builds the index with the id layout that pathOf reads; only the heading is checked here, against
// the top-level row count.
QModelIndex FontTreeModel::indexOf(const FontPath& path) const {
    if (path.heading < 0 || path.heading >= rowCount())
        return {};
    if (path.head < 0)
        return createIndex(path.heading, 0, quintptr(0));
    if (path.member < 0)
        return createIndex(path.head, 0, quintptr(path.heading) + 1);
    return createIndex(path.member, 0,
                       kMember + (quintptr(path.heading) << 24) + quintptr(path.head));
}

// Checks the row against rowCount(parent) first, so a row past the end, or any column but 0, gives
// an invalid index; the child's path is the parent's with one more level filled in.
QModelIndex FontTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return indexOf({row, -1, -1});
    const FontPath above = pathOf(parent);
    if (above.head < 0)
        return indexOf({above.heading, row, -1});
    return indexOf({above.heading, above.head, row});
}

// Drops the deepest level of the path: a heading has the invalid root as parent, a head its
// heading and a member its head.
QModelIndex FontTreeModel::parent(const QModelIndex& child) const {
    const FontPath path = pathOf(child);
    if (path.head < 0)
        return {};
    if (path.member < 0)
        return indexOf({path.heading, -1, -1});
    return indexOf({path.heading, path.head, -1});
}

// Before build the model is empty at every level. Members and any column other than 0 have no
// rows; a heading counts its heads and a head its members, or none when the tree has no node at
// its path.
int FontTreeModel::rowCount(const QModelIndex& parent) const {
    if (!m_built)
        return 0;
    if (!parent.isValid())
        return int(m_tree.Headings().size());
    if (parent.column() != 0)
        return 0;
    const FontPath path = pathOf(parent);
    if (path.member >= 0)
        return 0;
    if (path.head < 0)
        return int(m_tree.Headings()[std::size_t(path.heading)].Heads.size());
    const FontNode* node = m_tree.NodeAt(path);
    return node ? int(node->Members.size()) : 0;
}

int FontTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant FontTreeModel::data(const QModelIndex& index, int role) const {
    const FontPath path = pathOf(index);
    if (path.heading < 0)
        return {};
    const FontNode* node = m_tree.NodeAt(path);
    const QString name = QString::fromStdString(std::string(m_tree.NameAt(path)));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return name;
    case Qt::CheckStateRole:
        return m_tree.CheckedAt(path) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
        if (!m_icons || !m_images)
            return {};
        // A row with a node takes the icon of its font kind, and one without takes the icon filed
        // under its own name; a name the list lacks (index below 0) shows no icon.
        const int image =
            m_icons->IconIndexOf(node ? KindName(node->Face.Type) : m_tree.NameAt(path));
        return image >= 0 ? QVariant(m_images(image)) : QVariant();
    }
    case Qt::FontRole: {
        // The preview draws each font (not the headings) in its own face.
        if (!node || m_previewHeight <= 0)
            return {};
        // The family is asked for by the displayed name; a height of 0 or less has already
        // returned, leaving the view's own font.
        QFont face(name);
        face.setPixelSize(m_previewHeight);
        return face;
    }
    default:
        return {};
    }
}

// Takes only a check state on a valid index and leaves the tree alone: it emits fontChecked and
// returns true, and the shown mark changes only when setMarks is called with the new names.
bool FontTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || pathOf(index).heading < 0)
        return false;
    emit fontChecked(index, value.toInt() == Qt::Checked);
    return true;
}

// Every valid row is enabled, selectable and checkable. Members, and heads without members, say
// they never have children, so the view draws no expander for them, while headings keep the
// default.
Qt::ItemFlags FontTreeModel::flags(const QModelIndex& index) const {
    const FontPath path = pathOf(index);
    if (path.heading < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (path.member >= 0 || (path.head >= 0 && m_tree.NodeAt(path)->Members.empty()))
        f |= Qt::ItemNeverHasChildren;
    return f;
}

} // namespace plimo
