#include "gui/themes/ValueToolBar.h"

#include "core/app/Session.h"
#include "core/app/ThemeWiring.h"
#include "core/app/ValueBarEdits.h"
#include "gui/common/TextCodec.h"
#include "gui/themes/ValueSpinBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace plimo {

namespace {

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* tip) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setStatusTip(QString::fromLatin1(tip));
    edit->setClearButtonEnabled(false);
    return edit;
}

QToolButton* NewButton(QWidget* parent, const char* name, const char* tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStatusTip(QString::fromLatin1(tip));
    button->setAutoRaise(true);
    // The caption names the box that follows; the icon shows the active item's image.
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Tab goes from box to box: a button in between would take the next typing and lose it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Keeps the caret where the user types: a box is only rewritten when its text differs.
void ShowText(QLineEdit* edit, const std::string& bytes) {
    const QString text = FromBytes(bytes);
    if (edit->text() != text)
        edit->setText(text);
}

// The encoding a box's text goes back to bytes in: that of the text it shows.
std::string BytesOf(const QLineEdit* edit, const std::string& shown) {
    return ToBytes(edit->text(), EncodingOf(shown));
}

} // namespace

ValueToolBar::ValueToolBar(Session& session, QWidget* parent)
    : QToolBar(QStringLiteral("Values"), parent), m_session(session) {
    setObjectName(QStringLiteral("ValuesToolBar"));
    setMovable(false);
    setIconSize(QSize(16, 16));

    m_selectorButton = NewButton(this, "SelectorToolButton", "Switch to the Selectors");
    m_selectorButton->setToolTip(QStringLiteral("Switch to the Selectors"));
    m_selectorButton->setText(QStringLiteral("Selector"));
    m_selectorEdit = NewEdit(this, "SelectorEdit", "Selector of the active rule");
    m_propertyButton = NewButton(this, "PropertyToolButton", "Switch to the Properties");
    m_propertyButton->setToolTip(QStringLiteral("Switch to the Properties"));
    m_propertyButton->setText(QStringLiteral("Property"));
    m_propertyEdit = NewEdit(this, "PropertyEdit", "Property of the active declaration");
    m_valueEdit = new ValueSpinBox(this);
    m_valueEdit->setObjectName(QStringLiteral("ValueEdit"));
    m_valueEdit->setStatusTip(QStringLiteral("Value of the active declaration"));

    // A tool bar gives its spare width to whichever box asks first; in a row of their own
    // the boxes share it by what they hold. Values run longest (rgb(), gradients, font
    // lists), property names shortest.
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("ValueBarBoxes"));
    auto* boxes = new QHBoxLayout(row);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(m_selectorButton);
    boxes->addWidget(m_selectorEdit, 3);
    boxes->addWidget(m_propertyButton);
    boxes->addWidget(m_propertyEdit, 2);
    boxes->addWidget(m_valueEdit, 5);
    m_valueEdit->setSizePolicy(QSizePolicy::Expanding, m_valueEdit->sizePolicy().verticalPolicy());
    m_selectorEdit->setMinimumWidth(100);
    m_propertyEdit->setMinimumWidth(80);
    m_valueEdit->setMinimumWidth(160);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(row);
    setTabOrder(m_selectorEdit, m_propertyEdit);
    setTabOrder(m_propertyEdit, m_valueEdit);

    connect(m_selectorEdit, &QLineEdit::textEdited, this, [this] {
        m_session.Bar().SelectorEdit = BytesOf(m_selectorEdit, m_session.Bar().SelectorEdit);
        SelectorEditChange(m_session);
        refreshImages();
    });
    connect(m_propertyEdit, &QLineEdit::textEdited, this, [this] {
        m_session.Bar().PropertyEdit = BytesOf(m_propertyEdit, m_session.Bar().PropertyEdit);
        PropertyEditChange(m_session);
        refreshImages();
    });
    connect(m_valueEdit, &ValueSpinBox::textEdited, this, [this](const QString& text) {
        m_session.Bar().ValueEdit = ToBytes(text, m_valueEdit->encoding());
        ValueEditChange(m_session);
        refreshImages();
    });
    connect(m_valueEdit, &ValueSpinBox::stepRefused, this, &ValueToolBar::message);
    connect(m_selectorButton, &QToolButton::clicked, this, &ValueToolBar::selectorsRequested);
    connect(m_propertyButton, &QToolButton::clicked, this, &ValueToolBar::propertiesRequested);
    // A question takes the keyboard to a window of its own and may move the project's focus
    // meanwhile; when the keyboard comes back, the bar shows what is focused now.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now)
            return;
        if (now->window() != window()) {
            m_questionAsked = true;
        } else if (m_questionAsked) {
            m_questionAsked = false;
            RefillValueBar(m_session);
            refresh();
        }
    });
}

void ValueToolBar::setImageSource(std::function<QIcon(int)> images,
                                  std::function<QIcon()> propertyIcon) {
    m_images = std::move(images);
    m_propertyIcon = std::move(propertyIcon);
    refreshImages();
}

void ValueToolBar::refresh() {
    ShowText(m_selectorEdit, m_session.Bar().SelectorEdit);
    ShowText(m_propertyEdit, m_session.Bar().PropertyEdit);
    m_valueEdit->setEncoding(EncodingOf(m_session.Bar().ValueEdit));
    m_valueEdit->setText(FromBytes(m_session.Bar().ValueEdit));
    refreshImages();
}

void ValueToolBar::focusBox(ValueBox box) {
    QWidget* target = box == ValueBox::Selector   ? static_cast<QWidget*>(m_selectorEdit)
                      : box == ValueBox::Property ? static_cast<QWidget*>(m_propertyEdit)
                      : box == ValueBox::Value    ? static_cast<QWidget*>(m_valueEdit)
                                                  : nullptr;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

QIcon ValueToolBar::imageOf(int index) const {
    return m_images && index >= 0 ? m_images(index) : QIcon();
}

void ValueToolBar::refreshImages() {
    const ActiveItems& active = m_session.Active();
    m_selectorButton->setIcon(active.Selector ? imageOf(active.Selector->Data.ImageIndex)
                                              : QIcon());
    QIcon property = active.Property ? imageOf(active.Property->Data.ImageIndex) : QIcon();
    if (property.isNull() && m_propertyIcon)
        property = m_propertyIcon();
    m_propertyButton->setIcon(property);
}

} // namespace plimo
