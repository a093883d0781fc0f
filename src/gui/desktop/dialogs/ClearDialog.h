#pragma once

#include "gui/desktop/dialogs/ConfirmDialog.h"

namespace plimo {

// "Clear Project?": the question before every item of the project is deleted.
class ClearDialog : public ConfirmDialog {
    Q_OBJECT
public:
    static constexpr int ToolImage = 11;

    explicit ClearDialog(QWidget* parent, const QIcon& icon = {});
};

} // namespace plimo
