/*
 * A modal one-line prompt: the caption becomes the title and the prompt a label above a line edit
 * that starts with the initial text selected; text() reads the edit once the dialog has closed.
 */
#include "gui/desktop/dialogs/TextQueryDialog.h"

#include "gui/desktop/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace plimo {

TextQueryDialog::TextQueryDialog(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& initial)
    : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);

    m_edit = new QLineEdit(initial, this);
    m_edit->setObjectName(QStringLiteral("textEdit"));
    // Room for thirty 'm' characters, about the widest letter, in the edit's own font.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 30);
    // The old value is proposed whole: typing replaces it, an arrow key keeps it.
    m_edit->selectAll();
    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("promptLabel"));
    // As the buddy, a mnemonic in the prompt such as "&Name" focuses the edit.
    label->setBuddy(m_edit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(MakeOkCancel(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_edit->setFocus();
}

QString TextQueryDialog::text() const {
    return m_edit->text();
}

} // namespace plimo
