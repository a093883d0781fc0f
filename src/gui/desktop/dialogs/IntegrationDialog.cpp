/*
 * Shows two check boxes and a choice of scope that act on the desktop the moment they are clicked.
 * refresh reads the desktop's state into the boxes with their signals blocked. A click calls
 * SetDefaultEditor, or SetShortcut with the scope chosen at that moment, and passes any failure's
 * error text to the report callback. Switching the radio buttons re-reads the boxes for the new
 * scope.
 */
#include "gui/desktop/dialogs/IntegrationDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plimo {

IntegrationDialog::IntegrationDialog(const DesktopPlaces& places,
                                     std::function<void(const std::string&)> report,
                                     QWidget* parent)
    : QDialog(parent), m_places(places), m_report(std::move(report)) {
    setObjectName(QStringLiteral("IntegrationForm"));
    setWindowTitle(QStringLiteral("Integration"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("IntegrationIcon"));
    // The application's window icon, drawn at 48 by 48 pixels.
    picture->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_default = new QCheckBox(QStringLiteral("Default CSS editor"), this);
    m_default->setObjectName(QStringLiteral("SetAsDefaultCheckBox"));
    m_shortcut = new QCheckBox(QStringLiteral("Shortcut on Desktop "), this);
    m_shortcut->setObjectName(QStringLiteral("ShortcutOnDesktopCheckBox"));

    auto* group = new QGroupBox(QStringLiteral("For"), this);
    group->setObjectName(QStringLiteral("UserRadioGroup"));
    m_currentUser = new QRadioButton(QStringLiteral("Current user"), group);
    m_allUsers = new QRadioButton(QStringLiteral("All users"), group);
    // Current user is checked first, so scope() starts as CurrentUser.
    m_currentUser->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_currentUser);
    groupLayout->addWidget(m_allUsers);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(m_default);
    boxes->addWidget(m_shortcut);
    boxes->addWidget(group);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(boxes, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked, unlike toggled, is not emitted by setChecked, so refresh never calls the setters.
    connect(m_default, &QCheckBox::clicked, this, &IntegrationDialog::DefaultClicked);
    connect(m_shortcut, &QCheckBox::clicked, this, &IntegrationDialog::ShortcutClicked);
    // The choice of scope concerns the launcher only; the boxes show its state anew.
    connect(m_allUsers, &QRadioButton::toggled, this, [this] { refresh(); });
    refresh();
    m_default->setFocus();
}

ShortcutScope IntegrationDialog::scope() const {
    return m_allUsers->isChecked() ? ShortcutScope::AllUsers : ShortcutScope::CurrentUser;
}

void IntegrationDialog::refresh() {
    // The blockers keep any toggled or stateChanged listener quiet while the boxes mirror the
    // desktop.
    const QSignalBlocker blockDefault(m_default);
    const QSignalBlocker blockShortcut(m_shortcut);
    m_default->setChecked(IsDefaultEditor(m_places));
    m_shortcut->setChecked(HasShortcut(m_places, scope()));
}

void IntegrationDialog::DefaultClicked(bool checked) {
    // A failure only reports; the box keeps the state the user clicked until refresh runs again.
    const IntegrationResult result = SetDefaultEditor(m_places, checked);
    if (!result.ok && m_report)
        m_report(result.error);
}

void IntegrationDialog::ShortcutClicked(bool checked) {
    // The scope is read at click time, so the radio button shown decides which launcher changes.
    const IntegrationResult result = SetShortcut(m_places, scope(), checked);
    if (!result.ok && m_report)
        m_report(result.error);
}

} // namespace plimo
