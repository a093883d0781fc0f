/*
 * Fixes the caption and question of a ConfirmDialog; only its icon is the caller's.
 */
#include "gui/desktop/dialogs/ClearDialog.h"

namespace plimo {

ClearDialog::ClearDialog(QWidget* parent, const QIcon& icon)
    : ConfirmDialog(parent, QStringLiteral("Clear"), QStringLiteral("Clear Project?"), icon) {}

} // namespace plimo
