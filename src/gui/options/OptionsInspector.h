#pragma once

#include "core/options/Options.h"

#include <QFont>
#include <QTreeWidget>
#include <functional>
#include <optional>

namespace plimo {

struct OptionProperty;

// The Options window's property tree: the categories Colors, Fonts and Trees with one item
// per option, named with blanks between the words. Boolean items are check boxes, numbers
// spin boxes, enumerations lists, colors an editable list of the named colors with a swatch
// that opens the color dialog, fonts a font dialog. Every change goes straight into the
// options and is announced; a value that cannot be taken is announced as an error and the
// old one stays.
class OptionsInspector : public QTreeWidget {
    Q_OBJECT
public:
    OptionsInspector(Options& options, QWidget* parent = nullptr);

    // Shows the options' values again (after a load or "Default"); ends an edit first.
    void refresh();
    // The item of an option by its name in the file ("Colors.TextColor"), or nullptr.
    QTreeWidgetItem* item(const QString& name) const;
    // Opens the value's dialog or editor, as a click does.
    void activate(QTreeWidgetItem* item);
    // The width the longest option name takes, with its indentation.
    int nameWidth() const { return sizeHintForColumn(0) + indentation(); }
    // Sets an option from text as typed into its editor; false (and an error) when refused.
    bool setText(QTreeWidgetItem* item, const QString& text);

    // The dialogs; replaceable by tests. Nothing when cancelled.
    std::function<std::optional<QFont>(const QFont& initial, bool fixedPitchOnly)> chooseFont;
    std::function<std::optional<QColor>(const QColor& initial)> chooseColor;

signals:
    // An option changed: the program applies the options again.
    void changed();
    void error(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void showValue(QTreeWidgetItem* item);
    const OptionProperty* propertyOf(const QTreeWidgetItem* item) const;
    void chooseColorOf(QTreeWidgetItem* item);
    void chooseFontOf(QTreeWidgetItem* item);

    Options& m_options;
    bool m_filling = false;
};

} // namespace plimo
