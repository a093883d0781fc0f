#pragma once

#include "core/engine/CSSTypes.h"
#include "gui/common/TextCodec.h"

#include <QAbstractSpinBox>

namespace plimo {

// The value box: free text with spin arrows. An arrow (or Up/Down, or the wheel) steps the
// number or color in the text by the value-type rules; a step that changes nothing leaves
// the text alone, and one that cannot be made shows its reason in the status bar.
class ValueSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit ValueSpinBox(QWidget* parent = nullptr);

    QString text() const;
    // Sets the text without it counting as the user's change.
    void setText(const QString& text);
    // How the text is turned back into bytes (that of the value it was read from).
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }
    TextEncoding encoding() const { return m_encoding; }

    // How a stepped color is written (the Colors page's format box); hexadecimal without.
    void setColorWriter(ColorWriter writer) { m_colorWriter = std::move(writer); }

    void stepBy(int steps) override;

signals:
    // The user changed the text, by typing or by an arrow.
    void textEdited(const QString& text);
    // A step that could not be made, with the reason.
    void stepRefused(const QString& reason);

protected:
    StepEnabled stepEnabled() const override;

private:
    TextEncoding m_encoding = TextEncoding::Utf8;
    ColorWriter m_colorWriter;
};

} // namespace plimo
