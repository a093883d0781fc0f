#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace plimo {

// The OK and Cancel row every dialog of the program ends with: OK accepts, Cancel rejects.
// The OK caption is the caller's ("Add", "Change"); empty keeps "OK".
QDialogButtonBox* MakeOkCancel(QDialog* dialog, const QString& okCaption = {});

} // namespace plimo
