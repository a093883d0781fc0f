#pragma once

#include "core/pickers/ColorList.h"

#include <QAbstractItemModel>
#include <functional>

class QIcon;

namespace plimo {

class IconLookup;

// The Colors page's list as a model: headings and special items at the top level, the
// colors of a group below their heading, seven columns. Checking an item does not change
// the marks here: the page writes the value, and the marks follow the value.
class ColorListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using ImageSource = std::function<QIcon(int)>;

    explicit ColorListModel(QObject* parent = nullptr);

    // Swatches and the named icons come from the program's shared icon list.
    void setIcons(IconLookup* icons, ImageSource images);
    // Builds the list (the first showing of the page).
    void build();
    bool built() const { return m_list.Built(); }
    const ColorList& list() const { return m_list; }

    const ColorItem* itemAt(const QModelIndex& index) const;
    QModelIndex indexOf(int top, int child, int column = 0) const;
    // The marks follow the value; the value read, when it is a color.
    std::optional<ParsedColor> synchroniseMarks(std::string_view valueText);
    // The first marked item, or an invalid index.
    QModelIndex firstChecked() const;
    // A heading click: ascending, descending, the order the list was built in.
    void headerClick(int column);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user checked an item: the page writes it.
    void itemChecked(const QModelIndex& index);

private:
    int ImageOf(const ColorItem& item) const;

    ColorList m_list;
    IconLookup* m_icons = nullptr;
    ImageSource m_images;
};

} // namespace plimo
