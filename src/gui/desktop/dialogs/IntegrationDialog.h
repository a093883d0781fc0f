#pragma once

#include "core/app/DesktopIntegration.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QRadioButton;

namespace plimo {

// "Integration": makes the program the desktop's default editor of style sheets and puts a
// launcher on the desktop of the current user or of all users. Each click takes effect at
// once; a refusal is reported and the box keeps what the user gave it until the next refresh.
class IntegrationDialog : public QDialog {
    Q_OBJECT
public:
    IntegrationDialog(const DesktopPlaces& places, std::function<void(const std::string&)> report,
                      QWidget* parent = nullptr);

    // Shows the boxes as the desktop is now, without changing anything.
    void refresh();
    ShortcutScope scope() const;

    QCheckBox* defaultBox() const { return m_default; }
    QCheckBox* shortcutBox() const { return m_shortcut; }
    QRadioButton* allUsersButton() const { return m_allUsers; }

private:
    void DefaultClicked(bool checked);
    void ShortcutClicked(bool checked);

    DesktopPlaces m_places;
    std::function<void(const std::string&)> m_report;
    QCheckBox* m_default = nullptr;
    QCheckBox* m_shortcut = nullptr;
    QRadioButton* m_currentUser = nullptr;
    QRadioButton* m_allUsers = nullptr;
};

} // namespace plimo
