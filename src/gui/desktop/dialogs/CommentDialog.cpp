#include "gui/desktop/dialogs/CommentDialog.h"

#include "gui/desktop/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace plimo {

QFont CommentLook::DefaultCodeFont() {
    QFont font(QStringLiteral("Courier"), 10);
    // "Courier" is rarely installed here; any fixed-pitch face keeps the comment's columns.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

CommentDialog::CommentDialog(QWidget* parent, const QString& initial, const QString& okCaption,
                             const CommentLook& look)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Comment"));
    setModal(true);

    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("commentEdit"));
    // Tab moves on to the buttons, so the dialog can be answered from the keyboard.
    m_edit->setTabChangesFocus(true);
    ApplyLook(look);
    m_edit->setPlainText(initial);
    PlaceCaret();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit, 1);
    layout->addWidget(MakeOkCancel(this, okCaption));

    const QFontMetrics metrics(m_edit->font());
    resize(metrics.horizontalAdvance(QLatin1Char('m')) * 48, metrics.lineSpacing() * 10);
    m_edit->setFocus();
}

QString CommentDialog::text() const {
    return m_edit->toPlainText();
}

void CommentDialog::ApplyLook(const CommentLook& look) {
    QFont font = look.codeFont;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + FontEnlargement);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + FontEnlargement * 4 / 3);
    m_edit->setFont(font);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, look.commentColor);
    m_edit->setPalette(palette);
}

// An existing comment ends in its closing "*/": the caret waits just inside it.
void CommentDialog::PlaceCaret() {
    QTextCursor cursor = m_edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    const int end = cursor.position();
    cursor.setPosition(std::max(0, end - 2));
    m_edit->setTextCursor(cursor);
}

} // namespace plimo
