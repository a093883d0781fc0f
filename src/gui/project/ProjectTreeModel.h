#pragma once

#include "core/project/ProjectTree.h"

#include <QAbstractItemModel>
#include <QColor>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plimo {

class IconLookup;

// Text colors by item kind; the options replace these defaults. An invalid color leaves
// the view's own text color.
struct ProjectTreeColors {
    QColor Selector{0, 0, 255};
    QColor Comment{0, 128, 0};
};

// The project tree as a one-column item model. The core tree stays the truth; the model
// follows its events and shows the visible children of each item as its rows.
//
// Hidden items: the model keeps its own record of which items it treats as hidden (read
// from ProjectItem::Visible when an item arrives and on every ItemChanged), so that it
// can tell a view which row went even after the flag has changed. A parent with at least
// one hidden child keeps the sorted tree rows of its shown children, updated in place on
// every insertion and removal; every other parent maps rows one to one, so index() and
// parent() cost a hash look-up and a binary search at most, with no scan of the siblings.
//
// Batch updates: insertions are announced one contiguous run at a time. Rows added at the
// same place in one parent (a parser appending rules) gather into one pending run, and
// whatever is added below a pending item needs no signal of its own; the run is announced
// when the batch ends or when an event that does not continue it arrives. Until then the
// model simply does not show the pending rows, so it stays consistent at every moment and
// views keep their expanded items, selection and current item (no reset).
class ProjectTreeModel : public QAbstractItemModel, private ProjectTreeObserver {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // int(ItemKind)
        NameRole,
        ValueRole,
        ImportantRole,   // bool
        ItemPointerRole, // the ProjectItem* as a quintptr
        ImageIndexRole,  // CSSData::ImageIndex as stored (-2: not yet worked out)
    };

    // The tree must outlive the model.
    explicit ProjectTreeModel(ProjectTree& tree, QObject* parent = nullptr);
    ~ProjectTreeModel() override;

    ProjectTree& tree() const { return m_tree; }

    // The item of an index of this model; nullptr for the root or a foreign index.
    ProjectItem* itemAt(const QModelIndex& index) const;
    // The index of an item; invalid for the root and for an item that is not shown (hidden,
    // below a hidden item, or detached). An item added in a running batch update is
    // announced at once so that it can be selected.
    QModelIndex index(const ProjectItem* item);

    // Expanding an item whose content has not been read calls this (the window loads the
    // file); without a hook nothing happens.
    void setFetchMoreHook(std::function<void(ProjectItem*)> hook) { m_fetchMore = std::move(hook); }

    // With a lookup, ImageIndexRole works out images still marked "not yet worked out".
    void setIconLookup(IconLookup* icons) { m_icons = icons; }

    const ProjectTreeColors& colors() const { return m_colors; }
    void setColors(const ProjectTreeColors& colors);

    // The text an item shows: "name: value" (and " ! important") for a declaration, else
    // the name.
    static QString displayText(const ProjectItem& item);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // Children inserted in a batch update and not yet announced: tree rows
    // [first, first + count) of parent, which take model rows [shownFirst, shownFirst + shown).
    struct PendingRun {
        const ProjectItem* parent = nullptr;
        int first = 0;
        int count = 0;
        int shownFirst = 0;
        int shown = 0;
    };

    // ProjectTreeObserver
    void ItemsAboutToBeInserted(ProjectItem* parent, int first, int last) override;
    void ItemsInserted(ProjectItem* parent, int first, int last) override;
    void ItemsAboutToBeRemoved(ProjectItem* parent, int first, int last) override;
    void ItemsRemoved(ProjectItem* parent, int first, int last) override;
    void ItemChanged(ProjectItem* item) override;
    void BatchEnded() override;

    // Rows as the hidden record sees them (pending runs included).
    const std::vector<int>* ShownRows(const ProjectItem* parent) const;
    int ChildCount(const ProjectItem* parent) const;
    int ShownCount(const ProjectItem* parent) const;
    int ShownBefore(const ProjectItem* parent, int treeRow) const;
    int TreeRowOfShown(const ProjectItem* parent, int shownRow) const;
    bool IsHidden(const ProjectItem* item) const;

    // Rows as the model shows them (pending runs left out).
    int RowCountOf(const ProjectItem* parent) const;
    ProjectItem* ChildAtRow(const ProjectItem* parent, int row) const;
    int RowOf(const ProjectItem* item) const;
    QModelIndex IndexOf(const ProjectItem* item) const;
    bool HasUnreadContent(const ProjectItem* item) const;

    bool Attached(const ProjectItem* item) const;
    bool IsPending(const ProjectItem* item) const;
    bool ContinuesRun(const ProjectItem* parent, int treeRow) const;
    // The item is shown and every ancestor too: views may hold its index.
    bool Exposed(const ProjectItem* item) const;
    bool Reachable(const ProjectItem* parent) const { return !parent || Exposed(parent); }

    void Flush();
    void ReadHidden(const ProjectItem* item);
    void RebuildRows(const ProjectItem* parent);
    void RowsInserted(const ProjectItem* parent, int first, int last);
    void RowsRemoved(const ProjectItem* parent, int first, int last);
    void Forget(const ProjectItem* item);
    void SetShown(const ProjectItem* item, bool shown);

    ProjectTree& m_tree;
    IconLookup* m_icons = nullptr;
    std::function<void(ProjectItem*)> m_fetchMore;
    ProjectTreeColors m_colors;
    // Items the model treats as hidden.
    std::unordered_set<const ProjectItem*> m_hidden;
    // Parents with a hidden child (nullptr: the top level): the tree rows of the shown ones.
    std::unordered_map<const ProjectItem*, std::vector<int>> m_shownRows;
    PendingRun m_pending;
    bool m_announcing = false;
    bool m_removing = false;
};

} // namespace plimo
