/*
 * A line edit for captions that takes its text colour at construction, claims plain Return, Enter
 * and Esc before the window's shortcuts see them, and on its first focus clears the selection and
 * puts the cursor at the end.
 */
#include "gui/themes/CaptionEditor.h"

#include <QKeyEvent>

namespace plimo {

CaptionEditor::CaptionEditor(const QColor& textColor, QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("CaptionEditor"));
    setFrame(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Text, textColor);
    setPalette(colors);
}

QColor CaptionEditor::textColor() const {
    return palette().color(QPalette::Text);
}

bool CaptionEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that keypad Enter counts; accepting the override makes Qt
        // deliver the key to the box as a key press.
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             key->key() == Qt::Key_Escape)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CaptionEditor::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The view selects the whole text as it opens the editor; the caption is kept unselected.
    if (!m_entered) {
        m_entered = true;
        deselect();
        setCursorPosition(int(text().size()));
    }
}

} // namespace plimo
