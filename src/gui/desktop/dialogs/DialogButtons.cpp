/*
 * Builds the OK and Cancel row for a dialog, owned by the dialog and connected to its accept and
 * reject.
 */
#include "gui/desktop/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace plimo {

QDialogButtonBox* MakeOkCancel(QDialog* dialog, const QString& okCaption) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    if (!okCaption.isEmpty())
        ok->setText(okCaption);
    // OK is the default button, so Return accepts the dialog; the object names let the buttons be
    // found by name.
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace plimo
