#pragma once

#include <QLineEdit>

namespace plimo {

// The in-place editor of a theme item's caption: a one-line box with a single border whose
// text is not selected when it opens, so typing goes on from the end of the caption.
//
// Return, Enter and Esc belong to the box while it is open: the window binds them to "Edit
// Item" and to the project focus, and either would end the edit the wrong way.
class CaptionEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CaptionEditor(const QColor& textColor, QWidget* parent = nullptr);

    QColor textColor() const;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_entered = false;
};

} // namespace plimo
