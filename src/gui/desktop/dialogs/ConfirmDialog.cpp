#include "gui/desktop/dialogs/ConfirmDialog.h"

#include "gui/desktop/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Tool images are 16 pixels; shown twice as large they read as the dialog's symbol.
constexpr int kIconSize = 32;

} // namespace

ConfirmDialog::ConfirmDialog(QWidget* parent, const QString& caption, const QString& text,
                             const QIcon& icon)
    : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);
    if (!icon.isNull())
        setWindowIcon(icon);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("iconLabel"));
    m_icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_icon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    m_icon->setVisible(!icon.isNull());

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("textLabel"));
    m_text->setVisible(!text.isEmpty());

    m_body = new QVBoxLayout;
    m_body->addWidget(m_text);

    auto* row = new QHBoxLayout;
    row->addWidget(m_icon, 0, Qt::AlignTop);
    // Only the gap beside the icon is wider; the choices keep the style's spacing.
    if (!icon.isNull())
        row->addSpacing(10);
    row->addLayout(m_body, 1);

    QDialogButtonBox* buttons = MakeOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ConfirmDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_ok->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace plimo
