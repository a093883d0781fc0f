#pragma once

#include "core/pickers/ColorList.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QIcon;
class QToolButton;
class QTreeView;

namespace plimo {

class ColorListModel;
class Dropper;
class IconLibrary;
class Session;
class ValueToolBar;

// The Colors page of the Values tab: every color in one list, the format box, the color
// dialog and the dropper. Whatever it picks goes into the value box and from there into
// the active declaration; the list's marks follow the value box.
class ColorPage : public QWidget {
    Q_OBJECT
public:
    using ImageSource = std::function<QIcon(int)>;

    ColorPage(Session& session, IconLibrary& icons, const ImageSource& imageOf,
              ValueToolBar* valueBar, QWidget* parent = nullptr);

    QTreeView* view() const { return m_view; }
    ColorListModel* model() const { return m_model; }
    QComboBox* formatBox() const { return m_format; }
    QToolButton* dialogButton() const { return m_dialogButton; }
    Dropper* dropper() const { return m_dropper; }
    ColorFormat format() const;

    // The page has become the visible one: a fitting declaration is focused, the list is
    // built the first time, the marks follow the value and the first mark is shown.
    void pageShown();
    // The marks follow the value box (while the page shows).
    void synchroniseMarks();
    // Writes a color in the chosen form, as the dialog and the dropper do: only over a
    // value that is a color already.
    void takeColor(const QColor& color);
    // Find First / Find Next on this page: selects the first marked item from the current
    // one (from the top with fromStart), stepping over it with next; clears the selection
    // when there is none.
    void findMark(bool next, bool fromStart, bool focusList);
    // Stepping the value box writes the stepped color in the format box's form.
    std::string writeStepped(Color color, std::uint8_t alpha) const;

    // Opens the color dialog; the tests replace it.
    std::function<QColor(const QColor& initial)> chooseColor;

signals:
    void message(const QString& text);

private:
    void ItemChecked(const QModelIndex& index);
    void FormatChanged();
    void DialogClicked();
    void Write(const std::string& text);

    Session& m_session;
    ValueToolBar* m_valueBar;
    ColorListModel* m_model = nullptr;
    QTreeView* m_view = nullptr;
    QComboBox* m_format = nullptr;
    QToolButton* m_dialogButton = nullptr;
    Dropper* m_dropper = nullptr;
    std::function<QIcon()> m_dialogIcon;
};

} // namespace plimo
