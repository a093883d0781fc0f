#pragma once

#include "core/pickers/FontTree.h"

#include <QAbstractItemModel>
#include <QFont>
#include <functional>

class QIcon;

namespace plimo {

class IconLookup;

// The Fonts page's tree as a model: the five generic families at the top level, the heads
// of the font families below them and their members below the heads, one column. Checking
// a node does not change the marks here: the page writes the value, and the marks follow it.
class FontTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using ImageSource = std::function<QIcon(int)>;

    explicit FontTreeModel(QObject* parent = nullptr);

    // The headings' and kinds' icons come from the program's shared icon list.
    void setIcons(IconLookup* icons, ImageSource images);
    // Builds the tree from these faces (the first showing of the page).
    void build(const std::vector<FontFace>& faces);
    bool built() const { return m_built; }
    const FontTree& tree() const { return m_tree; }

    // Shows and hides fonts; the view hides the rows whose nodes are hidden.
    void filter(const FontFilter& filter);
    // The marks follow the value's names.
    void setMarks(const std::vector<std::string>& names);
    // Fonts drawn in their own face at this pixel height (0 for the view's font).
    void setPreviewHeight(int pixels);

    FontPath pathOf(const QModelIndex& index) const;
    QModelIndex indexOf(const FontPath& path) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The user checked or unchecked a node: the page writes the value.
    void fontChecked(const QModelIndex& index, bool checked);

private:
    void AllChanged(const QList<int>& roles);

    FontTree m_tree;
    bool m_built = false;
    int m_previewHeight = 0;
    IconLookup* m_icons = nullptr;
    ImageSource m_images;
};

} // namespace plimo
