#pragma once

#include "core/themes/ThemeTree.h"
#include "core/themes/ThemeTreeObserver.h"

#include <QAbstractItemModel>
#include <QColor>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace plimo {

class IconLookup;

// The caption colors of the items that carry a selector or a property.
struct ThemeTreeColors {
    QColor selector{0, 0, 255};   // selector items of the selector tree
    QColor property{0, 128, 192}; // property items of the property and value-set trees
};

// One theme tree as a one-column item model. It only shows the tree and forwards what the
// user does: a check request or an edited caption goes to the hooks the window sets, and
// the core's changes come back through the tree's events.
//
// Structural events become row signals at once, also inside a batch update, so that
// expansion, selection and the current item survive every command. Record changes inside
// a batch are collected and announced when it ends (or before rows go, while their
// indexes still stand), one range per parent, so a synchronisation does not repaint once
// per node.
//
// The tree must outlive the model.
class ThemeTreeModel : public QAbstractItemModel, private ThemeTreeObserver {
    Q_OBJECT
public:
    enum Role {
        ValuesRole = Qt::UserRole + 1, // the name of the node's value set (QString)
        CheckTypeRole,                 // int(CheckType)
        NodePointerRole,               // quintptr of the ThemeNode
        ImageIndexRole,                // int: the image, worked out when an icon lookup is set
    };

    // Asks the core to change a check mark; returns whether the change was taken.
    using CheckHook = std::function<bool(ThemeNode*, CheckState)>;
    // Hands the text of a finished caption edit to the core.
    using CaptionHook = std::function<void(ThemeNode*, const std::string&)>;

    explicit ThemeTreeModel(ThemeTree& tree, QObject* parent = nullptr);
    ~ThemeTreeModel() override;

    using QObject::parent;
    ThemeTree& tree() const { return m_tree; }

    void setCheckHook(CheckHook hook) { m_checkHook = std::move(hook); }
    void setCaptionHook(CaptionHook hook) { m_captionHook = std::move(hook); }
    // With a lookup, ImageIndexRole works out images still marked "not yet worked out".
    void setIconLookup(IconLookup* icons) { m_icons = icons; }
    const ThemeTreeColors& colors() const { return m_colors; }
    void setColors(const ThemeTreeColors& colors);

    // The index of a node of this tree; invalid for nullptr or a node not in the tree.
    QModelIndex index(const ThemeNode* node) const;
    // The node behind an index of this model; nullptr for the root or a foreign index.
    ThemeNode* nodeAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // ThemeTreeObserver
    void BatchEnded() override;
    void ItemsAboutToBeInserted(ThemeNode* parent, int first, int last) override;
    void ItemsInserted(ThemeNode* parent, int first, int last) override;
    void ItemsAboutToBeRemoved(ThemeNode* parent, int first, int last) override;
    void ItemsRemoved(ThemeNode* parent, int first, int last) override;
    void ItemChanged(ThemeNode* node) override;

    void FlushChanges();
    void EmitForegroundChanged(const ThemeNode* parent);

    ThemeTree& m_tree;
    CheckHook m_checkHook;
    CaptionHook m_captionHook;
    IconLookup* m_icons = nullptr;
    ThemeTreeColors m_colors;
    // Nodes changed during the current batch, in the order of their first change.
    std::vector<ThemeNode*> m_changed;
    std::unordered_set<const ThemeNode*> m_changedSet;
};

} // namespace plimo
