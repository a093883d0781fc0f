/*
 * Builds the two-way "Item or Contents" question for each ChoiceDialog kind on top of the
 * ConfirmDialog, whose question text stays empty and hidden. A table gives each kind its caption,
 * button labels and tool image index. The two radio buttons share one button group, which makes
 * them exclusive. The constructor checks an enabled button, and choice() checks enabled again, so
 * OK never returns a choice whose button was disabled.
 */
#include "gui/desktop/dialogs/ChooseDialog.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

struct ChoiceTexts {
    const char* caption;
    const char* first;
    const char* second;
    int toolImage;
};

ChoiceTexts TextsOf(ChoiceDialog kind) {
    switch (kind) {
    case ChoiceDialog::Delete:
        return {"Delete", "Delete Item", "Delete Contents", 2};
    case ChoiceDialog::Cut:
        return {"Cut", "Cut Item", "Cut Contents", 4};
    case ChoiceDialog::Copy:
        return {"Copy", "Copy Item", "Copy Contents", 5};
    case ChoiceDialog::Paste:
        return {"Paste", "Paste as Text", "Paste as File(s)", 6};
    }
    // A kind outside the enum gets generic texts and the index -1.
    return {"Choose", "Item", "Contents", -1};
}

} // namespace

// The base class is made first, so the table is read once for its caption and again for the button
// texts.
ChooseDialog::ChooseDialog(QWidget* parent, ChoiceDialog kind, bool firstEnabled,
                           bool secondEnabled, Choice preselected, const QIcon& icon)
    : ConfirmDialog(parent, QString::fromLatin1(TextsOf(kind).caption), {}, icon) {
    const ChoiceTexts texts = TextsOf(kind);
    m_first = new QRadioButton(QString::fromLatin1(texts.first), this);
    m_first->setObjectName(QStringLiteral("firstChoice"));
    m_second = new QRadioButton(QString::fromLatin1(texts.second), this);
    m_second->setObjectName(QStringLiteral("secondChoice"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_first);
    group->addButton(m_second);
    body()->addWidget(m_first);
    body()->addWidget(m_second);

    m_first->setEnabled(firstEnabled);
    m_second->setEnabled(secondEnabled);
    // A disabled choice is never left checked: OK must not carry out what cannot be done.
    QRadioButton* wanted = preselected == Choice::First ? m_first : m_second;
    QRadioButton* other = wanted == m_first ? m_second : m_first;
    if (wanted->isEnabled())
        wanted->setChecked(true);
    else if (other->isEnabled())
        other->setChecked(true);
}

int ChooseDialog::toolImage(ChoiceDialog kind) {
    return TextsOf(kind).toolImage;
}

// A choice counts only while its button is both enabled and checked.
std::optional<Choice> ChooseDialog::choice() const {
    if (m_first->isEnabled() && m_first->isChecked())
        return Choice::First;
    if (m_second->isEnabled() && m_second->isChecked())
        return Choice::Second;
    return std::nullopt;
}

} // namespace plimo
