/*
 * Implements a text spin box whose value is the line edit's text. Each arrow step sends the text
 * to StepValue as bytes in the box's encoding and writes back the result only when it has changed.
 */
#include "gui/themes/ValueSpinBox.h"

#include "core/engine/CSSTypes.h"

#include <QLineEdit>

namespace plimo {

ValueSpinBox::ValueSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ValueSpinBox::textEdited);
}

QString ValueSpinBox::text() const {
    return lineEdit()->text();
}

void ValueSpinBox::setText(const QString& text) {
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

// Only the sign of steps is used, so a page step of 10 moves by one unit, just like a step of 1.
void ValueSpinBox::stepBy(int steps) {
    if (steps == 0)
        return;
    const StepResult result =
        StepValue(ToBytes(text(), m_encoding), steps > 0 ? 1 : -1, m_colorWriter);
    // On an error the reason is emitted and the text stays as it was.
    if (!result.error.empty()) {
        emit stepRefused(FromBytes(result.error));
        return;
    }
    if (!result.changed)
        return;
    const QString stepped = FromBytes(result.text, m_encoding);
    lineEdit()->setText(stepped);
    emit textEdited(stepped);
}

// Both arrows are always enabled; whether a step can be made is left to StepValue.
QAbstractSpinBox::StepEnabled ValueSpinBox::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

} // namespace plimo
