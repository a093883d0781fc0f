#pragma once

#include "core/app/SessionUi.h"
#include "gui/desktop/dialogs/ConfirmDialog.h"

#include <optional>

class QRadioButton;

namespace plimo {

// The "Item" or "Contents" question of Delete, Cut, Copy and Paste: two radio buttons,
// each enabled only when its choice can be carried out.
class ChooseDialog : public ConfirmDialog {
    Q_OBJECT
public:
    ChooseDialog(QWidget* parent, ChoiceDialog kind, bool firstEnabled, bool secondEnabled,
                 Choice preselected, const QIcon& icon = {});

    // The tool image each of these dialogs shows.
    static int toolImage(ChoiceDialog kind);

    // The checked choice; none when neither choice could be enabled.
    std::optional<Choice> choice() const;

    QRadioButton* firstButton() const { return m_first; }
    QRadioButton* secondButton() const { return m_second; }

private:
    QRadioButton* m_first = nullptr;
    QRadioButton* m_second = nullptr;
};

} // namespace plimo
